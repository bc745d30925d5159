# The benchmark table of bench/run.sh: reads its results file (a figure's key and its value a
# line) and prints one Markdown row a figure: the figure, its time, the floor or peer, its time,
# the ratio, the goal and whether it is met. A row whose runs were not selected (ONLY, WINDOWS=0)
# is left out; one with only one of its two figures says "missing" (a row across two groups is
# left out when ONLY, `only`, picked one of them).
  { v[$1] = $2 }
  function us(t) { return t >= 1000 ? sprintf("%.2f ms", t / 1000) : t >= 1 ? sprintf("%.1f µs", t) : sprintf("%.3f µs", t) }
  function row(figure, a, ta, peer, b, tb, goal, limit,   r, met) {
    if (!(a in v) && !(b in v)) return
    if ((!(a in v) || !(b in v)) && only != "") return
    if (!(a in v) || !(b in v)) { printf "| %s | missing | %s | missing | – | %s | no |\n", figure, peer, goal; bad = 1; return }
    if (v[b] + 0 == 0) { printf "| %s | %s | %s | %s | – | %s | – |\n", figure, ta, peer, tb, goal; return }
    r = v[a] / v[b]
    met = limit == "" ? "–" : (r <= limit ? "yes" : "no")
    if (met == "no") missed = 1
    printf "| %s | %s | %s | %s | %s | %s | %s |\n", figure, ta, peer, tb, (r < 0.01 ? sprintf("%.5f", r) : sprintf("%.2f", r)), goal, met
  }
  # The helpers look a key up without making it (a reference to v[k] would add it to v).
  function t(k) { return (k in v) ? us(v[k]) : "missing" }
  # A figure whose goal is a limit on its own value; the peer is shown beside it.
  function limit_row(figure, a, ta, peer, b, tb, goal, limit,   r, met) {
    if (!(a in v) && !(b in v)) return
    if ((!(a in v) || !(b in v)) && only != "") return
    if (!(a in v) || !(b in v)) { printf "| %s | missing | %s | missing | – | %s | no |\n", figure, peer, goal; bad = 1; return }
    r = v[b] + 0 > 0 ? sprintf("%.2f", v[a] / v[b]) : "–"
    met = v[a] <= limit ? "yes" : "no"
    printf "| %s | %s | %s | %s | %s | %s | %s |\n", figure, ta, peer, tb, r, goal, met
  }
  function s(k) { return (k in v) ? sprintf("%.4f s", v[k]) : "missing" }
  function cpu(k) { return (k in v) ? sprintf("%.2f %% of a core", v[k]) : "missing" }
  END {
    print "| figure | time | floor or peer | time | ratio | goal | met |"
    print "| --- | ---: | --- | ---: | ---: | --- | --- |"
    all_rows()
    million_rows()
    chooser_rows()
    huge_rows("", "")
    huge_rows("win32-", "Win32 under Wine: ")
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
  function kb(k) { return (k in v) ? v[k] " KB" : "missing" }
  # Two rows, the wall time and then the peak memory of KEY against those of PEER_KEY, each with
  # its own limit ("" for none set).
  function wall_and_memory_rows(figure, key, peer, peer_key, wall_limit, memory_limit) {
    row(figure ", wall", key ".wall", s(key ".wall"), peer, peer_key ".wall", s(peer_key ".wall"), goal_text(wall_limit), wall_limit)
    row(figure ", peak memory", key ".rss", kb(key ".rss"), peer, peer_key ".rss", kb(peer_key ".rss"), goal_text(memory_limit), memory_limit)
  }
  function goal_text(limit) { return limit == "" ? "none set" : "≤ " limit }
  function million_rows() {
    row("Qt window, 1,000,000 modes, start to painted", "m1-window.wall", s("m1-window.wall"), "headless start-up, same file", "m1-headless.wall", s("m1-headless.wall"), "≤ 1.5", 1.5)
    row("Qt window, 1,000,000 modes, peak memory", "m1-window.rss", kb("m1-window.rss"), "the file's size", "m1-file.kb", kb("m1-file.kb"), "≤ 3", 3)
    row("Win32 window under Wine, 1,000,000 modes, start to painted", "m1-win32window.wall", s("m1-win32window.wall"), "headless start-up, same file (Linux)", "m1-headless.wall", s("m1-headless.wall"), "none set", "")
    row("Win32 window under Wine, 1,000,000 modes, peak memory", "m1-win32window.rss", kb("m1-win32window.rss"), "the file's size", "m1-file.kb", kb("m1-file.kb"), "≤ 3", 3)
    row("blt-roundtrip 1,000,000 modes, peak memory", "m1-roundtrip.rss", kb("m1-roundtrip.rss"), "the file's size", "m1-file.kb", kb("m1-file.kb"), "≤ 1.5", 1.5)
    row("blt-roundtrip 320,000 modes, peak memory", "roundtrip.rss", kb("roundtrip.rss"), "the file's size", "m320k-file.kb", kb("m320k-file.kb"), "≤ 1.5", 1.5)
    wall_and_memory_rows("blt-roundtrip 320,000 modes", "roundtrip", "libinih's read alone, whole process", "inih", 1.5, "")
    row("one mode of 10,000,000 comment lines: Qt window start to painted", "c10m-window.wall", s("c10m-window.wall"), "blt-roundtrip of the file", "c10m-roundtrip.wall", s("c10m-roundtrip.wall"), "≤ 10", 10)
    row("one mode of 10,000,000 comment lines: Qt window peak memory", "c10m-window.rss", kb("c10m-window.rss"), "the file's size", "c10m-file.kb", kb("c10m-file.kb"), "≤ 20", 20)
    row("one mode of 10,000,000 comment lines: Win32 window under Wine start to painted", "c10m-win32window.wall", s("c10m-win32window.wall"), "blt-roundtrip of the file (Linux)", "c10m-roundtrip.wall", s("c10m-roundtrip.wall"), "none set", "")
    row("one mode of 10,000,000 comment lines: Win32 window under Wine peak memory", "c10m-win32window.rss", kb("c10m-win32window.rss"), "the file's size", "c10m-file.kb", kb("c10m-file.kb"), "none set", "")
    wall_and_memory_rows("real window filled, 32,000 modes", "window", "bare Qt window of the same controls", "barewindow", 1.2, 1.2)
    wall_and_memory_rows("real window filled, 50 modes", "window50", "bare Qt window of the same controls", "barewindow50", 1.2, 1.2)
    row("real window filled, 50 modes, wall", "window50.wall", s("window50.wall"), "bare Qt hello window", "hello.wall", s("hello.wall"), "none set", "")
    row("Win32 window filled under Wine, 50 modes, wall", "win32window50.wall", s("win32window50.wall"), "bare Win32 hello window", "win32hello.wall", s("win32hello.wall"), "none set", "")
    action_rows("m1-qt", "Qt window")
    action_rows("m1-win32", "Win32 window under Wine")
  }
  # Each action at 1,000,000 modes in a window (the slowest of REPS rounds each), Save's fsync
  # beside it (the time Save spent in it), Save without its fsync, and the slowest action but Save.
  function action_rows(key, label,   k, n, name, slowest) {
    n = split("select-first select-last type rename move-up move-down create delete-first save", name, " ")
    slowest = ""
    for (k = 1; k <= n; k++) {
      if (!((key "." name[k]) in v)) continue
      if (name[k] == "save") {
        row(label ", 1,000,000 modes: save", key ".save", s(key ".save"), "its fsync", key ".save-fsync", s(key ".save-fsync"), "none set", "")
        limit_row(label ", 1,000,000 modes: save without its fsync", key ".save-but-fsync", s(key ".save-but-fsync"), "its fsync", key ".save-fsync", s(key ".save-fsync"), "≤ 0.1 s", 0.1)
        continue
      }
      limit_row(label ", 1,000,000 modes: " name[k], key "." name[k], s(key "." name[k]), "Save's fsync", key ".save-fsync", s(key ".save-fsync"), "≤ 0.1 s", 0.1)
      if (slowest == "" || v[key "." name[k]] > v[slowest]) slowest = key "." name[k]
    }
    if (slowest == "") return
    v[key ".slowest"] = v[slowest]
    limit_row(label ", 1,000,000 modes: the slowest action but Save (" substr(slowest, length(key) + 2) ")", key ".slowest", s(key ".slowest"), "start to painted", key ".painted", s(key ".painted"), "≤ 0.1 s", 0.1)
  }
  # Start-up through the chooser against the same file found at once, per view and case: from
  # the chooser's OK (its own time before it left out), and the whole run beside it, no goal set.
  function chooser_rows(   view, key, label, c, name, what, goal, k, root) {
    split("qt win32", view, " ")
    split("Qt;Win32 under Wine", label, ";")
    split("5000 200000 200each 200000w3000", name, " ")
    split("5,000 modes;200,000 modes;200 modes each with its own resolution;200,000 modes with 3,000 widths", what, ";")
    for (key = 1; key <= 2; key++)
      for (c = 1; c <= 4; c++) {
        k = view[key] "chooser" name[c] ".wall"
        if (!(k in v)) continue
        goal = c == 1 ? "" : 1.2
        root = view[key] "root" name[c] ".wall"
        row(label[key] ": start to filled window through the chooser (its time before OK left out), " what[c] ", wall", k, s(k), "same file found at once", root, s(root), goal == "" ? "none set" : "≤ 1.2", goal)
        k = view[key] "chooser" name[c] ".whole"
        if (k in v) row(label[key] ": the same, the chooser's time before OK included, " what[c] ", wall", k, s(k), "same file found at once", root, s(root), "none set", "")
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
    row("create (amortised over 100)", "create1", t("create1"), floor, "BM_EditFloorCopyTable", t("BM_EditFloorCopyTable"), "≤ 0.05", 0.05)
    row("delete the first mode", "BM_EditDeleteFirst", t("BM_EditDeleteFirst"), floor, "BM_EditFloorCopyTable", t("BM_EditFloorCopyTable"), "≤ 2", 2)
    wall_and_memory_rows("blt-roundtrip 320,000 modes", "roundtrip", "cp of the file", "cp", 5, "")
    wall_and_memory_rows("real window filled, 32,000 modes", "window", "bare Qt list, same names", "bare", 1.2, 1.2)
    # At 50 modes a bare one-widget list is not the window: the window's peer there is the bare
    # window of the same controls below, and this row is shown for the record only.
    wall_and_memory_rows("real window filled, 50 modes", "window50", "bare Qt list, same names", "bare50", "", "")
    if ("win32window.wall" in v) {
      wall_and_memory_rows("Win32 window filled under Wine, 32,000 modes", "win32window", "bare Win32 list, same names", "win32bare", 1.2, 1.2)
      # As in Qt: at 50 modes the window's peer is the bare window of the same controls.
      wall_and_memory_rows("Win32 window filled under Wine, 50 modes", "win32window50", "bare Win32 list, same names", "win32bare50", "", "")
      wall_and_memory_rows("Win32 window filled under Wine, 32,000 modes", "win32window", "bare Win32 window of the same controls", "win32barewindow", 1.2, 1.2)
      wall_and_memory_rows("Win32 window filled under Wine, 50 modes", "win32window50", "bare Win32 window of the same controls", "win32barewindow50", 1.2, 1.2)
    }
  }
