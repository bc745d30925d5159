# The benchmark table of bench/run.sh: reads its results file (a figure's key and its value a
# line) and prints one Markdown row a figure: the figure, its time, the floor or peer, its time,
# the ratio, the goal and whether it is met. `only` is run.sh's ONLY.
  { v[$1] = $2 }
  function us(t) { return t >= 1000 ? sprintf("%.2f ms", t / 1000) : t >= 1 ? sprintf("%.1f µs", t) : sprintf("%.3f µs", t) }
  function row(figure, a, ta, peer, b, tb, goal, limit,   r, met) {
    if (!(a in v) || !(b in v)) { printf "| %s | missing | %s | missing | – | %s | no |\n", figure, peer, goal; bad = 1; return }
    if (v[b] + 0 == 0) { printf "| %s | %s | %s | %s | – | %s | – |\n", figure, ta, peer, tb, goal; return }
    r = v[a] / v[b]
    met = limit == "" ? "–" : (r <= limit ? "yes" : "no")
    if (met == "no") missed = 1
    printf "| %s | %s | %s | %s | %s | %s | %s |\n", figure, ta, peer, tb, (r < 0.01 ? sprintf("%.5f", r) : sprintf("%.2f", r)), goal, met
  }
  function t(k) { return us(v[k]) }
  # A figure whose goal is a limit on its own value; the peer is shown beside it.
  function limit_row(figure, a, ta, peer, b, tb, goal, limit,   r, met) {
    if (!(a in v) || !(b in v)) { printf "| %s | missing | %s | missing | – | %s | no |\n", figure, peer, goal; bad = 1; return }
    r = v[b] + 0 > 0 ? sprintf("%.2f", v[a] / v[b]) : "–"
    met = v[a] <= limit ? "yes" : "no"
    printf "| %s | %s | %s | %s | %s | %s | %s |\n", figure, ta, peer, tb, r, goal, met
  }
  function s(k) { return sprintf("%.4f s", v[k]) }
  function cpu(k) { return sprintf("%.2f %% of a core", v[k]) }
  END {
    print "| figure | time | floor or peer | time | ratio | goal | met |"
    print "| --- | ---: | --- | ---: | ---: | --- | --- |"
    if (only == "") all_rows()
    if (only != "huge") chooser_rows()
    if (only != "chooser") huge_rows("", "")
    if ("win32-short-comment.filled" in v) huge_rows("win32-", "Win32 under Wine: ")
    exit bad ? 2 : 0
  }
  function huge_rows(key, label,   field, place, p, f, m, short, size, what, k) {
    split("comment title", field, " ")
    split("comment line, comments box; title, mode list", place, "; ")
    for (f = 1; f <= 2; f++) {
      split(place[f], p, ", ")
      short = key "short-" field[f]
      for (m = 1; m <= 2; m++) {
        size = m == 1 ? "1m" : "10m"
        what = (m == 1 ? "1 MB " : "10 MB ") p[1]
        k = key field[f] "-" size
        row(label "start to filled window, " what, k ".filled", s(k ".filled"), "same file, short lines", short ".filled", s(short ".filled"), m == 1 ? "≤ 2" : "none set", m == 1 ? 2 : "")
        limit_row(label "focus change into the " p[2] ", " what, k ".focus", s(k ".focus"), "same file, short lines", short ".focus", s(short ".focus"), "≤ 0.2 s", 0.2)
        limit_row(label "idle CPU over 10 s in the " p[2] ", " what, k ".idle", cpu(k ".idle"), "same file, short lines", short ".idle", cpu(short ".idle"), "≤ 1 %", 1)
      }
    }
  }
  # Start-up through the chooser against the same file found at once, per view and case.
  function chooser_rows(   view, key, label, c, name, what, goal) {
    split("qt win32", view, " ")
    split("Qt;Win32 under Wine", label, ";")
    split("5000 200000 200each 200000w3000", name, " ")
    split("5,000 modes;200,000 modes;200 modes each with its own resolution;200,000 modes with 3,000 widths", what, ";")
    for (key = 1; key <= 2; key++)
      for (c = 1; c <= 4; c++) {
        if (!((view[key] "chooser" name[c] ".wall") in v)) continue
        goal = c == 1 ? "" : 1.2
        row(label[key] ": start to filled window through the chooser, " what[c] ", wall", view[key] "chooser" name[c] ".wall", v[view[key] "chooser" name[c] ".wall"] " s", "same file found at once", view[key] "root" name[c] ".wall", v[view[key] "root" name[c] ".wall"] " s", goal == "" ? "none set" : "≤ 1.2", goal)
      }
  }
  function all_rows() {
    split("1000 32000 320000", n, " ")
    split("1,000 32,000 320,000", label, " ")
    for (i = 1; i <= 3; i++)
      row("reading " label[i] " modes", "BM_Read/" n[i], t("BM_Read/" n[i]), "libinih, same bytes", "BM_ReadPeerInih/" n[i], t("BM_ReadPeerInih/" n[i]), "≤ 0.5", 0.5)
    for (i = 1; i <= 3; i++)
      row("reading " label[i] " modes", "BM_Read/" n[i], t("BM_Read/" n[i]), "memchr line count", "BM_ReadFloorMemchr/" n[i], t("BM_ReadFloorMemchr/" n[i]), "≤ 6", 6)
    for (i = 1; i <= 3; i++)
      row("writing " label[i] " modes", "BM_Write/" n[i], t("BM_Write/" n[i]), "copying as many bytes", "BM_WriteFloorCopy/" n[i], t("BM_WriteFloorCopy/" n[i]), "none set", "")
    row("reading 320,000 modes", "BM_Read/320000", t("BM_Read/320000"), "reading 32,000 modes", "BM_Read/32000", t("BM_Read/32000"), "≤ 11 (linear)", 11)
    row("writing 320,000 modes", "BM_Write/320000", t("BM_Write/320000"), "writing 32,000 modes", "BM_Write/32000", t("BM_Write/32000"), "≤ 11 (linear)", 11)
    row("start-up, headless, 32,000 modes", "BM_StartUp", t("BM_StartUp"), "reading the file alone", "BM_StartUpFloorRead", t("BM_StartUpFloorRead"), "≤ 1.5", 1.5)
    floor = "copying the table once"
    row("select a mode", "BM_EditSelect", t("BM_EditSelect"), floor, "BM_EditFloorCopyTable", t("BM_EditFloorCopyTable"), "≤ 0.01", 0.01)
    row("a keystroke in a resolution box", "BM_EditKeystroke", t("BM_EditKeystroke"), floor, "BM_EditFloorCopyTable", t("BM_EditFloorCopyTable"), "≤ 0.01", 0.01)
    row("rename", "BM_EditRename", t("BM_EditRename"), floor, "BM_EditFloorCopyTable", t("BM_EditFloorCopyTable"), "≤ 0.01", 0.01)
    row("select and move up (mid-list)", "BM_EditMoveUp", t("BM_EditMoveUp"), floor, "BM_EditFloorCopyTable", t("BM_EditFloorCopyTable"), "≤ 0.01", 0.01)
    if ("BM_EditCreate" in v) { v["create1"] = v["BM_EditCreate"] / 100 }
    row("create (amortised over 100)", "create1", us(v["create1"]), floor, "BM_EditFloorCopyTable", t("BM_EditFloorCopyTable"), "≤ 0.05", 0.05)
    row("delete the first mode", "BM_EditDeleteFirst", t("BM_EditDeleteFirst"), floor, "BM_EditFloorCopyTable", t("BM_EditFloorCopyTable"), "≤ 2", 2)
    row("blt-roundtrip 320,000 modes, wall", "roundtrip.wall", v["roundtrip.wall"] " s", "cp of the file", "cp.wall", v["cp.wall"] " s", "≤ 5", 5)
    row("blt-roundtrip 320,000 modes, peak memory", "roundtrip.rss", v["roundtrip.rss"] " KB", "cp of the file", "cp.rss", v["cp.rss"] " KB", "none set", "")
    row("real window filled, 32,000 modes, wall", "window.wall", v["window.wall"] " s", "bare Qt list, same names", "bare.wall", v["bare.wall"] " s", "≤ 1.2", 1.2)
    row("real window filled, 32,000 modes, peak memory", "window.rss", v["window.rss"] " KB", "bare Qt list, same names", "bare.rss", v["bare.rss"] " KB", "≤ 1.2", 1.2)
    row("real window filled, 50 modes, wall", "window50.wall", v["window50.wall"] " s", "bare Qt list, same names", "bare50.wall", v["bare50.wall"] " s", "≤ 1.2", 1.2)
    row("real window filled, 50 modes, peak memory", "window50.rss", v["window50.rss"] " KB", "bare Qt list, same names", "bare50.rss", v["bare50.rss"] " KB", "≤ 1.2", 1.2)
    if ("win32window.wall" in v) {
      row("Win32 window filled under Wine, 32,000 modes, wall", "win32window.wall", v["win32window.wall"] " s", "bare Win32 list, same names", "win32bare.wall", v["win32bare.wall"] " s", "≤ 1.2", 1.2)
      row("Win32 window filled under Wine, 32,000 modes, peak memory", "win32window.rss", v["win32window.rss"] " KB", "bare Win32 list, same names", "win32bare.rss", v["win32bare.rss"] " KB", "≤ 1.2", 1.2)
      row("Win32 window filled under Wine, 50 modes, wall", "win32window50.wall", v["win32window50.wall"] " s", "bare Win32 list, same names", "win32bare50.wall", v["win32bare50.wall"] " s", "≤ 1.2", 1.2)
      row("Win32 window filled under Wine, 50 modes, peak memory", "win32window50.rss", v["win32window50.rss"] " KB", "bare Win32 list, same names", "win32bare50.rss", v["win32bare50.rss"] " KB", "≤ 1.2", 1.2)
    }
  }
