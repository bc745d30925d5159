#!/usr/bin/env bash
# Builds the bench preset, generates the blitter files, runs every benchmark and prints one
# table: each figure beside its floor or peer, measured side by side in this one run, the
# ratio and its goal. Absolute times on a shared machine mean little; the ratios are the result.
#
#   bench/run.sh            (REPS=N sets the repetitions of each figure, default 5)
#   ONLY=huge bench/run.sh  (only the rows of the window with one huge line)
#   ONLY=chooser bench/run.sh  (only the rows of start-up through the chooser, both views)
#   WINDOWS=0 bench/run.sh  (without the Win32 window under Wine, at 32,000 modes and on one huge line)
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
ONLY=${ONLY:-}
if [ -n "$ONLY" ] && [ "$ONLY" != huge ] && [ "$ONLY" != chooser ]; then
  echo "bench: ONLY=huge, ONLY=chooser or nothing" >&2
  exit 2
fi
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
  bench_qt_window bench_qt_bare_list bench_qt_huge_line >&2

if [ -z "$ONLY" ]; then
  echo "=== generating the files" >&2
  mkdir -p "$DATA/window" "$DATA/window-50"
  for n in 50 1000 32000 320000; do "$BIN/blt-gen" "$n" 1 >"$DATA/modes-$n.blt"; done
  cp "$DATA/modes-32000.blt" "$DATA/window/Vuno.blt"
  cp "$DATA/modes-50.blt" "$DATA/window-50/Vuno.blt"  # the size of a usual file
  # The generated files must read without a single message.
  if ! "$BIN/blt-roundtrip" "$DATA/modes-320000.blt" 2>"$DATA/messages.txt" >/dev/null ||
    [ -s "$DATA/messages.txt" ]; then
    echo "bench: the 320,000-mode file does not read cleanly:" >&2
    head -5 "$DATA/messages.txt" >&2
    exit 1
  fi
fi

mkdir -p "$DATA"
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
if [ -z "$ONLY" ]; then
  run_gbench bench_file
  run_gbench bench_editor
fi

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

if [ -z "$ONLY" ]; then
  # A figure and its peer take turns, so that a change in the machine's load meets both.
  echo "=== blt-roundtrip and cp on 320,000 modes, the real window and the bare Qt list at 32,000 and 50 ($REPS runs each)" >&2
  big="$DATA/modes-320000.blt"
  for ((i = 0; i < REPS; i++)); do
    time_once roundtrip sh -c "\"$BIN/blt-roundtrip\" \"$big\" >\"$DATA/roundtrip-out.blt\""
    time_once cp cp "$big" "$DATA/cp-out.blt"
    time_once window "$BIN/bench_qt_window" "$DATA/window" 32000
    time_once bare "$BIN/bench_qt_bare_list" "$DATA/modes-32000.blt" 32000
    time_once window50 "$BIN/bench_qt_window" "$DATA/window-50" 50
    time_once bare50 "$BIN/bench_qt_bare_list" "$DATA/modes-50.blt" 50
  done
  for key in roundtrip cp window bare window50 bare50; do
    echo "$key.wall ${best_wall[$key]}" >>"$results"
    echo "$key.rss ${peak_rss[$key]}" >>"$results"
  done
fi

# An X server of its own for the programs under Wine, and `wine_run`, which runs one in the
# benchmarks' prefix. All of it runs on one CPU: a program under Wine hands over to the Wine
# server and the X server thousands of times, and on an idle virtual machine each hand-over to
# another, sleeping CPU waits for it to wake, which doubled every figure from one run to the
# next. On one CPU both programs of a comparison meet the same conditions.
start_wine() {
  need_packages "${WINDOWS_PACKAGES[@]}" xvfb
  prefix="$PWD/build/windows/wineprefix-bench"
  source scripts/xvfb.sh
  start_xvfb 171 210 /dev/null || true
  [ -n "$display" ] || { echo "bench: Xvfb did not start" >&2; exit 1; }
  taskset -cp 0 "$xvfb_pid" >/dev/null
  wine_run=(taskset -c 0 env DISPLAY="$display" bash cmake/wine-run.sh "$prefix")
}
stop_wine() {
  WINEPREFIX="$prefix" wineserver -k 2>/dev/null
  kill "$xvfb_pid" 2>/dev/null
}

# The Win32 window (blitedit.exe's start-up) and a bare Win32 list of the same names, under Wine,
# with the Wine server already running for both.
if [ -z "$ONLY" ] && [ "${WINDOWS:-1}" != 0 ]; then
  echo "=== the windows preset's window benchmarks" >&2
  cmake --preset windows >/dev/null
  cmake --build --preset windows -j "$(nproc)" --target bench_win32_window bench_win32_bare_list >&2
  WINBIN=build/windows/bin
  start_wine
  "${wine_run[@]}" "$WINBIN/bench_win32_bare_list.exe" "$DATA/modes-1000.blt" 1000 >&2  # warm
  echo "=== the Win32 window and the bare Win32 list at 32,000 and 50 under Wine ($REPS runs each)" >&2
  for ((i = 0; i < REPS; i++)); do
    time_once win32window "${wine_run[@]}" "$WINBIN/bench_win32_window.exe" "$DATA/window" 32000
    time_once win32bare "${wine_run[@]}" "$WINBIN/bench_win32_bare_list.exe" "$DATA/modes-32000.blt" 32000
    time_once win32window50 "${wine_run[@]}" "$WINBIN/bench_win32_window.exe" "$DATA/window-50" 50
    time_once win32bare50 "${wine_run[@]}" "$WINBIN/bench_win32_bare_list.exe" "$DATA/modes-50.blt" 50
  done
  stop_wine
  for key in win32window win32bare win32window50 win32bare50; do
    echo "$key.wall ${best_wall[$key]}" >>"$results"
    echo "$key.rss ${peak_rss[$key]}" >>"$results"
  done
fi

# Start-up through the chooser, against the same file found at once, in both views: the first
# look (an empty directory) fails, the not-found box is answered at once and the chooser's OK
# pressed as soon as it is up, so the editor window is shown empty and fills while it is shown.
# The cases: NAME MODES WIDTHS HEIGHTS (blt-gen's; 0 the twelve usual resolutions), at 5,000 and
# 200,000 usual modes, 200 modes each with its own resolution, 200,000 with 3,000 widths. The
# Win32 window runs under Wine with a window manager on its X server: without one, Wine waits 2 s
# for the hidden chooser to be withdrawn, a wait a desktop does not have.
chooser_cases=("5000 5000 0 0" "200000 200000 0 0" "200each 200 200 200" "200000w3000 200000 3000 0")
if [ "$ONLY" != huge ]; then
  for c in "${chooser_cases[@]}"; do
    read -r name n widths heights <<<"$c"
    mkdir -p "$DATA/chooser-$name" "$DATA/chooser-$name-empty"
    "$BIN/blt-gen" "$n" 1 "$widths" "$heights" >"$DATA/chooser-$name/Vuno.blt"
  done
  echo "=== start-up through the chooser in the Qt window ($REPS runs each)" >&2
  for ((i = 0; i < REPS; i++)); do
    for c in "${chooser_cases[@]}"; do
      read -r name n widths heights <<<"$c"
      time_once "qtroot$name" "$BIN/bench_qt_window" "$DATA/chooser-$name" "$n"
      time_once "qtchooser$name" "$BIN/bench_qt_window" "$DATA/chooser-$name" "$n" chooser
    done
  done
  for c in "${chooser_cases[@]}"; do
    read -r name n widths heights <<<"$c"
    for key in "qtroot$name" "qtchooser$name"; do echo "$key.wall ${best_wall[$key]}" >>"$results"; done
  done
fi
if [ "$ONLY" != huge ] && [ "${WINDOWS:-1}" != 0 ]; then
  echo "=== start-up through the chooser under Wine ($REPS runs each)" >&2
  cmake --preset windows >/dev/null
  cmake --build --preset windows -j "$(nproc)" --target bench_win32_window >&2
  WINBIN=build/windows/bin
  start_wine
  taskset -c 0 env DISPLAY="$display" evilwm -fn fixed >/dev/null 2>&1 &
  wm_pid=$!
  "${wine_run[@]}" "$WINBIN/bench_win32_window.exe" "$DATA/chooser-5000" 5000 chooser >&2  # warm
  for ((i = 0; i < REPS; i++)); do
    for c in "${chooser_cases[@]}"; do
      read -r name n widths heights <<<"$c"
      time_once "win32root$name" "${wine_run[@]}" "$WINBIN/bench_win32_window.exe" "$DATA/chooser-$name" "$n"
      time_once "win32chooser$name" "${wine_run[@]}" "$WINBIN/bench_win32_window.exe" "$DATA/chooser-$name" "$n" chooser
    done
  done
  kill "$wm_pid" 2>/dev/null
  stop_wine
  for c in "${chooser_cases[@]}"; do
    read -r name n widths heights <<<"$c"
    for key in "win32root$name" "win32chooser$name"; do echo "$key.wall ${best_wall[$key]}" >>"$results"; done
  done
fi

# One huge line in the first mode's title or comment, against the same file with short lines:
# start to the filled window and a focus change into the box (the fastest of REPS runs), and
# the CPU the idle window uses over 10 s with the focus there (one run).
if [ "$ONLY" != chooser ]; then
echo "=== the window with one huge line ($REPS runs each, then 10 s idle)" >&2
huge_file() {  # huge_file NAME TITLE COMMENT: the file DATA/huge/NAME/Vuno.blt
  local dir="$DATA/huge/$1"
  mkdir -p "$dir"
  {
    printf '; Vuno blitter file with one huge line\r\n\r\n'
    printf '[%s]\r\nres = 640x480\r\nblitter = tvmode\r\ndriver = auto\r\nvsync\r\n;%s\r\n\r\n' "$2" "$3"
    for i in 1 2 3 4 5 6 7 8; do
      printf '[Mode %d]\r\nres = %dx%d\r\nblitter = normal\r\ndriver = vesa2l\r\n; comment %d\r\n\r\n' \
        "$i" $((320 * i)) $((200 * i)) "$i"
    done
  } >"$dir/Vuno.blt"
  if ! "$BIN/blt-roundtrip" "$dir/Vuno.blt" 2>"$DATA/messages.txt" >/dev/null ||
    [ -s "$DATA/messages.txt" ]; then
    echo "bench: $dir/Vuno.blt does not read cleanly" >&2
    exit 1
  fi
}
words() { yes 'Lorem ipsum dolor sit amet, consectetur adipiscing elit. ' | tr -d '\n' | head -c "$1"; }
huge_file short "640x480 TV Mode" " A short comment."
huge_file comment-1m "640x480 TV Mode" "$(words 1048576)"
huge_file comment-10m "640x480 TV Mode" "$(words 10485760)"
huge_file title-1m "$(words 1048576)" " A short comment."
huge_file title-10m "$(words 10485760)" " A short comment."
declare -A fastest
huge_once() {  # huge_once KEY NAME LETTER IDLE_SECONDS [PROGRAM...]: the Qt window unless given
  local out program=("${@:5}")
  [ ${#program[@]} -gt 0 ] || program=("$BIN/bench_qt_huge_line")
  if ! out=$("${program[@]}" "$DATA/huge/$2" "$3" "$4" 2>"$DATA/stderr-huge.txt"); then
    echo "bench: ${program[*]} on $2 failed:" >&2
    cat "$DATA/stderr-huge.txt" >&2
    exit 1
  fi
  local figure value
  while read -r figure value; do
    local key="$1.$figure"
    if [ "$figure" = idle ]; then
      if [ "$4" -gt 0 ]; then echo "$key $value" >>"$results"; fi
    elif [ -z "${fastest[$key]:-}" ] || awk -v a="$value" -v b="${fastest[$key]}" 'BEGIN { exit !(a < b) }'; then
      fastest[$key]=$value
    fi
  done <<<"$out"
}
huge_cases=("short-comment short C" "comment-1m comment-1m C" "comment-10m comment-10m C"
  "short-title short M" "title-1m title-1m M" "title-10m title-10m M")
# huge_all KEYS [PROGRAM...]: every case REPS times, then each once idle for 10 s; the keys
# are KEYS followed by the case's.
huge_all() {
  local keys=$1 i c key name letter
  shift
  for ((i = 0; i < REPS; i++)); do
    for c in "${huge_cases[@]}"; do
      read -r key name letter <<<"$c"
      huge_once "$keys$key" "$name" "$letter" 0 "$@"
    done
  done
  for c in "${huge_cases[@]}"; do
    read -r key name letter <<<"$c"
    huge_once "$keys$key" "$name" "$letter" 10 "$@"
  done
}
huge_all ""
# The same files in the Win32 window under Wine (the windows preset's bench_win32_huge_line), on
# an X server of its own with the Wine server already running.
if [ "${WINDOWS:-1}" != 0 ]; then
  echo "=== the Win32 window with one huge line under Wine ($REPS runs each, then 10 s idle)" >&2
  cmake --preset windows >/dev/null
  cmake --build --preset windows -j "$(nproc)" --target bench_win32_huge_line >&2
  start_wine
  huge_all win32- "${wine_run[@]}" build/windows/bin/bench_win32_huge_line.exe
  stop_wine
fi
for key in "${!fastest[@]}"; do echo "$key ${fastest[$key]}" >>"$results"; done
fi

# The table: figure, its time, the floor or peer, its time, the ratio, the goal and whether met.
awk -f bench/table.awk only="$ONLY" "$results" | tee "$DATA/table.md"
