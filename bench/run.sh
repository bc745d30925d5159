#!/usr/bin/env bash
# Builds the bench preset, generates the blitter files, runs every benchmark and prints one
# table: each figure beside its floor or peer, measured side by side in this one run, the
# ratio and its goal. Absolute times on a shared machine mean little; the ratios are the result.
#
#   bench/run.sh            (REPS=N sets the repetitions of each figure, default 5)
#
# In-process figures are the fastest of REPS repetitions of CPU time (Google Benchmark);
# whole-process figures are the fastest wall time of REPS runs and the largest peak resident
# memory of a run under /usr/bin/time -v (the wall time from the shell's clock around that
# run). The whole table is also left in build/bench/data/table.md.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
need_packages "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"

export LC_ALL=C  # a decimal point in every number read or printed
REPS=${REPS:-5}
BIN=build/bench/bin
DATA=build/bench/data
export QT_QPA_PLATFORM=offscreen
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d /tmp/blitedit-bench-runtime-XXXXXX)
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
  export XDG_RUNTIME_DIR
fi

echo "=== building the bench preset" >&2
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(nproc)" --target blt-gen blt-roundtrip bench_file bench_editor \
  bench_qt_window bench_qt_bare_list >&2

echo "=== generating the files" >&2
mkdir -p "$DATA/window"
for n in 1000 32000 320000; do "$BIN/blt-gen" "$n" 1 >"$DATA/modes-$n.blt"; done
cp "$DATA/modes-32000.blt" "$DATA/window/Vuno.blt"
# The generated files must read without a single message.
if ! "$BIN/blt-roundtrip" "$DATA/modes-320000.blt" 2>"$DATA/messages.txt" >/dev/null ||
  [ -s "$DATA/messages.txt" ]; then
  echo "bench: the 320,000-mode file does not read cleanly:" >&2
  head -5 "$DATA/messages.txt" >&2
  exit 1
fi

results="$DATA/results.txt"
: >"$results"

# Google Benchmark: "key microseconds" for the fastest repetition of each benchmark. The
# repetitions of all benchmarks of a program run interleaved in random order, so that a figure
# and its floor meet the same changes in the machine's load.
run_gbench() {
  local program=$1
  echo "=== $program ($REPS repetitions)" >&2
  "$BIN/$program" --benchmark_repetitions="$REPS" --benchmark_report_aggregates_only=true \
    --benchmark_enable_random_interleaving=true --benchmark_format=csv 2>/dev/null \
    >"$DATA/$program.csv"
  # With one repetition there are no aggregates: the plain row is the figure.
  awk -F, 'NR > 1 && ($1 ~ /_min"?$/ || $1 !~ /_(mean|median|stddev|cv|min)"?$/) {
      name = $1; gsub(/"/, "", name)
      if (sub(/_min$/, "", name) == 0 && reps > 1) next
      sub(/\/iterations:[0-9]+$/, "", name)
      t = $4; u = $5
      if (u == "ns") t /= 1000; else if (u == "ms") t *= 1000; else if (u == "s") t *= 1e6
      print name, t
    }' reps="$REPS" "$DATA/$program.csv" >>"$results"
}
run_gbench bench_file
run_gbench bench_editor

# One run under /usr/bin/time -v: keeps the fastest wall time and the largest peak memory per key.
declare -A best_wall peak_rss
time_once() {
  local key=$1
  shift
  local report="$DATA/time-$key.txt" start end wall kb
  start=$EPOCHREALTIME
  if ! /usr/bin/time -v -o "$report" "$@" >/dev/null 2>"$DATA/stderr-$key.txt"; then
    echo "bench: '$*' failed:" >&2
    cat "$DATA/stderr-$key.txt" "$report" >&2
    exit 1
  fi
  end=$EPOCHREALTIME
  # time's own wall clock counts in hundredths, too coarse for cp; the shell's clock around the
  # same run has microseconds (and includes starting time itself, for both sides alike).
  wall=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }')
  kb=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$report")
  if [ -z "${best_wall[$key]:-}" ] || awk -v a="$wall" -v b="${best_wall[$key]}" 'BEGIN { exit !(a < b) }'; then
    best_wall[$key]=$wall
  fi
  if [ "$kb" -gt "${peak_rss[$key]:-0}" ]; then peak_rss[$key]=$kb; fi
}

# A figure and its peer take turns, so that a change in the machine's load meets both.
echo "=== blt-roundtrip and cp on 320,000 modes, the real window and the bare Qt list at 32,000 ($REPS runs each)" >&2
big="$DATA/modes-320000.blt"
for ((i = 0; i < REPS; i++)); do
  time_once roundtrip sh -c "\"$BIN/blt-roundtrip\" \"$big\" >\"$DATA/roundtrip-out.blt\""
  time_once cp cp "$big" "$DATA/cp-out.blt"
  time_once window "$BIN/bench_qt_window" "$DATA/window" 32000
  time_once bare "$BIN/bench_qt_bare_list" "$DATA/modes-32000.blt" 32000
done
for key in roundtrip cp window bare; do
  echo "$key.wall ${best_wall[$key]}" >>"$results"
  echo "$key.rss ${peak_rss[$key]}" >>"$results"
done

# The table: figure, its time, the floor or peer, its time, the ratio, the goal and whether met.
awk '
  { v[$1] = $2 }
  function us(t) { return t >= 1000 ? sprintf("%.2f ms", t / 1000) : t >= 1 ? sprintf("%.1f µs", t) : sprintf("%.3f µs", t) }
  function row(figure, a, ta, peer, b, tb, goal, limit,   r, met) {
    if (!(a in v) || !(b in v)) { printf "| %s | missing | %s | missing | – | %s | no |\n", figure, peer, goal; bad = 1; return }
    r = v[a] / v[b]
    met = limit == "" ? "–" : (r <= limit ? "yes" : "no")
    if (met == "no") missed = 1
    printf "| %s | %s | %s | %s | %s | %s | %s |\n", figure, ta, peer, tb, (r < 0.01 ? sprintf("%.5f", r) : sprintf("%.2f", r)), goal, met
  }
  function t(k) { return us(v[k]) }
  END {
    print "| figure | time | floor or peer | time | ratio | goal | met |"
    print "| --- | ---: | --- | ---: | ---: | --- | --- |"
    split("1000 32000 320000", n, " ")
    split("1,000 32,000 320,000", label, " ")
    for (i = 1; i <= 3; i++)
      row("reading " label[i] " modes", "BM_Read/" n[i], t("BM_Read/" n[i]), "libinih, same bytes", "BM_ReadPeerInih/" n[i], t("BM_ReadPeerInih/" n[i]), "≤ 1.0", 1.0)
    for (i = 1; i <= 3; i++)
      row("reading " label[i] " modes", "BM_Read/" n[i], t("BM_Read/" n[i]), "memchr line count", "BM_ReadFloorMemchr/" n[i], t("BM_ReadFloorMemchr/" n[i]), "≤ 10", 10)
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
    row("real window filled, 32,000 modes, wall", "window.wall", v["window.wall"] " s", "bare Qt list, same names", "bare.wall", v["bare.wall"] " s", "≤ 1.3", 1.3)
    row("real window filled, 32,000 modes, peak memory", "window.rss", v["window.rss"] " KB", "bare Qt list, same names", "bare.rss", v["bare.rss"] " KB", "≤ 1.3", 1.3)
    exit bad ? 2 : 0
  }
' "$results" | tee "$DATA/table.md"
