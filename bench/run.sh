#!/usr/bin/env bash
# Builds the bench preset, generates the blitter files, runs every benchmark and prints one
# table: each figure beside its floor or peer, measured side by side in this one run, the
# ratio and its goal. Absolute times on a shared machine mean little; the ratios are the result.
#
#   bench/run.sh               (REPS=N sets the repetitions of each figure, default 5)
#   ONLY=huge bench/run.sh     (only the rows of one group; ONLY=window,win32 for two)
#   WINDOWS=0 bench/run.sh     (without the rows of the Win32 window under Wine)
#
# The runs are the table ROWS below, one line a run: its group (what ONLY selects), its kind,
# the key its figures are stored under and the command. Kinds:
#   gbench  a Google Benchmark program: the fastest of REPS repetitions of CPU time of each of
#           its benchmarks, all interleaved in random order (KEY is unused: "-")
#   time    one whole process under /usr/bin/time -v, REPS times: the fastest wall time
#           (KEY.wall, from the shell's clock around the run) and the largest peak resident
#           memory (KEY.rss); its standard output goes to a file
#   lines   a program that prints "FIGURE VALUE" lines, REPS times: the fastest of each
#           figure as KEY.FIGURE ("idle" figures are left to `once`)
#   once    the same, run once after the repetitions, every figure as printed
#   wine, wine-lines, wine-once: the same three under Wine, on an X server of its own
# Within a repetition every selected row runs once, in table order, so that a figure and its
# peer take turns and meet the same changes in the machine's load. The whole table is also left
# in build/bench/data/table.md.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
need_packages "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"

export LC_ALL=C  # a decimal point in every number read or printed
REPS=${REPS:-5}
ONLY=${ONLY:-}
BIN=build/bench/bin
WINBIN=build/windows/bin
DATA=build/bench/data
export QT_QPA_PLATFORM=offscreen

# ---- the table -----------------------------------------------------------------------------
ROWS=(
  'file     gbench     -                    bench_file'
  'editor   gbench     -                    bench_editor'
  'window   time       roundtrip            $BIN/blt-roundtrip $DATA/modes-320000.blt'
  'window   time       cp                   cp $DATA/modes-320000.blt $DATA/cp-out.blt'
  'window   time       inih                 $BIN/bench_inih_read $DATA/modes-320000.blt'
  'window   time       window               $BIN/bench_qt_window $DATA/window 32000'
  'window   time       bare                 $BIN/bench_qt_bare_list $DATA/modes-32000.blt 32000'
  'window   time       window50             $BIN/bench_qt_window $DATA/window-50 50'
  'window   time       bare50               $BIN/bench_qt_bare_list $DATA/modes-50.blt 50'
  'window   time       barewindow           $BIN/bench_qt_bare_window $DATA/modes-32000.blt 32000'
  'window   time       barewindow50         $BIN/bench_qt_bare_window $DATA/modes-50.blt 50'
  'window   time       hello                $BIN/bench_qt_bare_list $DATA/modes-0.blt 0'
  'win32    wine       win32window          $WINBIN/bench_win32_window.exe $DATA/window 32000'
  'win32    wine       win32bare            $WINBIN/bench_win32_bare_list.exe $DATA/modes-32000.blt 32000'
  'win32    wine       win32window50        $WINBIN/bench_win32_window.exe $DATA/window-50 50'
  'win32    wine       win32bare50          $WINBIN/bench_win32_bare_list.exe $DATA/modes-50.blt 50'
  'win32    wine       win32hello           $WINBIN/bench_win32_bare_list.exe $DATA/modes-0.blt 0'
  'win32    wine       win32barewindow      $WINBIN/bench_win32_bare_window.exe $DATA/modes-32000.blt 32000'
  'win32    wine       win32barewindow50    $WINBIN/bench_win32_bare_window.exe $DATA/modes-50.blt 50'
  'chooser  time       qtroot5000           $BIN/bench_qt_window $DATA/chooser-5000 5000'
  'chooser  time       qtchooser5000        $BIN/bench_qt_window $DATA/chooser-5000 5000 chooser'
  'chooser  time       qtroot200000         $BIN/bench_qt_window $DATA/chooser-200000 200000'
  'chooser  time       qtchooser200000      $BIN/bench_qt_window $DATA/chooser-200000 200000 chooser'
  'chooser  time       qtroot200each        $BIN/bench_qt_window $DATA/chooser-200each 200'
  'chooser  time       qtchooser200each     $BIN/bench_qt_window $DATA/chooser-200each 200 chooser'
  'chooser  time       qtroot200000w3000    $BIN/bench_qt_window $DATA/chooser-200000w3000 200000'
  'chooser  time       qtchooser200000w3000 $BIN/bench_qt_window $DATA/chooser-200000w3000 200000 chooser'
  'chooser  wine       win32root5000        $WINBIN/bench_win32_window.exe $DATA/chooser-5000 5000'
  'chooser  wine       win32chooser5000     $WINBIN/bench_win32_window.exe $DATA/chooser-5000 5000 chooser'
  'chooser  wine       win32root200000      $WINBIN/bench_win32_window.exe $DATA/chooser-200000 200000'
  'chooser  wine       win32chooser200000   $WINBIN/bench_win32_window.exe $DATA/chooser-200000 200000 chooser'
  'chooser  wine       win32root200each     $WINBIN/bench_win32_window.exe $DATA/chooser-200each 200'
  'chooser  wine       win32chooser200each  $WINBIN/bench_win32_window.exe $DATA/chooser-200each 200 chooser'
  'chooser  wine       win32root200000w3000 $WINBIN/bench_win32_window.exe $DATA/chooser-200000w3000 200000'
  'chooser  wine       win32chooser200000w3000 $WINBIN/bench_win32_window.exe $DATA/chooser-200000w3000 200000 chooser'
  'million  time       m1-roundtrip         $BIN/blt-roundtrip $DATA/million/Vuno.blt'
  'million  time       m1-headless          $BIN/bench_headless_startup $DATA/million 1000000'
  'million  time       m1-window            $BIN/bench_qt_window $DATA/million 1000000'
  'million  lines      m1-qt                $BIN/bench_qt_actions $DATA/million-actions 1000000'
  'million  wine       m1-win32window       $WINBIN/bench_win32_window.exe $DATA/million 1000000'
  'million  wine-lines m1-win32             $WINBIN/bench_win32_actions.exe $DATA/million-actions 1000000'
  'comments time       c10m-roundtrip       $BIN/blt-roundtrip $DATA/comments-10m/Vuno.blt'
  'comments time       c10m-window          $BIN/bench_qt_window $DATA/comments-10m 1'
  'comments wine       c10m-win32window     $WINBIN/bench_win32_window.exe $DATA/comments-10m 1'
  'huge     lines      short-comment        $BIN/bench_qt_huge_line $DATA/huge/short C 0'
  'huge     lines      comment-1m           $BIN/bench_qt_huge_line $DATA/huge/comment-1m C 0'
  'huge     lines      comment-10m          $BIN/bench_qt_huge_line $DATA/huge/comment-10m C 0'
  'huge     lines      short-title          $BIN/bench_qt_huge_line $DATA/huge/short M 0'
  'huge     lines      title-1m             $BIN/bench_qt_huge_line $DATA/huge/title-1m M 0'
  'huge     lines      title-10m            $BIN/bench_qt_huge_line $DATA/huge/title-10m M 0'
  'huge     once       short-comment        $BIN/bench_qt_huge_line $DATA/huge/short C 10'
  'huge     once       comment-1m           $BIN/bench_qt_huge_line $DATA/huge/comment-1m C 10'
  'huge     once       comment-10m          $BIN/bench_qt_huge_line $DATA/huge/comment-10m C 10'
  'huge     once       short-title          $BIN/bench_qt_huge_line $DATA/huge/short M 10'
  'huge     once       title-1m             $BIN/bench_qt_huge_line $DATA/huge/title-1m M 10'
  'huge     once       title-10m            $BIN/bench_qt_huge_line $DATA/huge/title-10m M 10'
  'huge     wine-lines win32-short-comment  $WINBIN/bench_win32_huge_line.exe $DATA/huge/short C 0'
  'huge     wine-lines win32-comment-1m     $WINBIN/bench_win32_huge_line.exe $DATA/huge/comment-1m C 0'
  'huge     wine-lines win32-comment-10m    $WINBIN/bench_win32_huge_line.exe $DATA/huge/comment-10m C 0'
  'huge     wine-lines win32-short-title    $WINBIN/bench_win32_huge_line.exe $DATA/huge/short M 0'
  'huge     wine-lines win32-title-1m       $WINBIN/bench_win32_huge_line.exe $DATA/huge/title-1m M 0'
  'huge     wine-lines win32-title-10m      $WINBIN/bench_win32_huge_line.exe $DATA/huge/title-10m M 0'
  'huge     wine-once  win32-short-comment  $WINBIN/bench_win32_huge_line.exe $DATA/huge/short C 10'
  'huge     wine-once  win32-comment-1m     $WINBIN/bench_win32_huge_line.exe $DATA/huge/comment-1m C 10'
  'huge     wine-once  win32-comment-10m    $WINBIN/bench_win32_huge_line.exe $DATA/huge/comment-10m C 10'
  'huge     wine-once  win32-short-title    $WINBIN/bench_win32_huge_line.exe $DATA/huge/short M 10'
  'huge     wine-once  win32-title-1m       $WINBIN/bench_win32_huge_line.exe $DATA/huge/title-1m M 10'
  'huge     wine-once  win32-title-10m      $WINBIN/bench_win32_huge_line.exe $DATA/huge/title-10m M 10'
)

# ---- the files each group reads ------------------------------------------------------------
gen() {  # gen MODES FILE: a generated file, made once
  [ -s "$2" ] || "$BIN/blt-gen" "$1" 1 >"$2"
}
reads_cleanly() {
  if ! "$BIN/blt-roundtrip" "$1" 2>"$DATA/messages.txt" >/dev/null || [ -s "$DATA/messages.txt" ]; then
    echo "bench: $1 does not read cleanly:" >&2
    head -5 "$DATA/messages.txt" >&2
    exit 1
  fi
}
file_size() {  # file_size KEY FILE: the size that a peak memory is measured against, in KB
  echo "$1-file.kb $(($(stat -c %s "$2") / 1024))" >>"$results"
}
prepare_window() {
  mkdir -p "$DATA/window" "$DATA/window-50"
  for n in 0 50 32000 320000; do gen "$n" "$DATA/modes-$n.blt"; done
  cp "$DATA/modes-32000.blt" "$DATA/window/Vuno.blt"
  cp "$DATA/modes-50.blt" "$DATA/window-50/Vuno.blt"  # the size of a usual file
  reads_cleanly "$DATA/modes-320000.blt"
  file_size m320k "$DATA/modes-320000.blt"
}
prepare_win32() { prepare_window; }
# Start-up through the chooser (in both views), against the same file found at once: the first
# look (an empty directory) fails, the not-found box is answered at once and the chooser's OK
# pressed as soon as it is up, so the editor window is shown empty and fills while it is shown.
# The chooser's time up to its OK is left out of the figure (its program prints it as untimed).
# The cases: NAME MODES WIDTHS HEIGHTS (blt-gen's; 0 the twelve usual resolutions).
prepare_chooser() {
  local c name n widths heights
  for c in "5000 5000 0 0" "200000 200000 0 0" "200each 200 200 200" "200000w3000 200000 3000 0"; do
    read -r name n widths heights <<<"$c"
    mkdir -p "$DATA/chooser-$name" "$DATA/chooser-$name-empty"
    [ -s "$DATA/chooser-$name/Vuno.blt" ] ||
      "$BIN/blt-gen" "$n" 1 "$widths" "$heights" >"$DATA/chooser-$name/Vuno.blt"
  done
}
prepare_million() {
  mkdir -p "$DATA/million" "$DATA/million-actions"
  gen 1000000 "$DATA/million/Vuno.blt"
  # The actions save into their own copy (each round creates one mode and deletes one).
  cp "$DATA/million/Vuno.blt" "$DATA/million-actions/Vuno.blt"
  reads_cleanly "$DATA/million/Vuno.blt"
  file_size m1 "$DATA/million/Vuno.blt"
}
prepare_comments() {  # one mode of 10,000,000 comment lines ";c"
  mkdir -p "$DATA/comments-10m"
  local file="$DATA/comments-10m/Vuno.blt"
  if [ ! -s "$file" ]; then
    {
      printf '; Vuno blitter file with many comment lines\r\n\r\n'
      printf '[Many comments]\r\nres = 640x480\r\nblitter = normal\r\ndriver = auto\r\n'
      awk 'BEGIN { for (i = 0; i < 10000000; i++) printf ";c\r\n" }'
      printf '\r\n'
    } >"$file"
  fi
  reads_cleanly "$file"
  file_size c10m "$file"
}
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
  reads_cleanly "$dir/Vuno.blt"
}
prepare_huge() {
  words() { yes 'Lorem ipsum dolor sit amet, consectetur adipiscing elit. ' | tr -d '\n' | head -c "$1"; }
  huge_file short "640x480 TV Mode" " A short comment."
  huge_file comment-1m "640x480 TV Mode" "$(words 1048576)"
  huge_file comment-10m "640x480 TV Mode" "$(words 10485760)"
  huge_file title-1m "$(words 1048576)" " A short comment."
  huge_file title-10m "$(words 10485760)" " A short comment."
}

# ---- the rows selected ---------------------------------------------------------------------
selected=() groups=() windows_targets=()
in_list() {  # in_list WORD LIST...
  local w=$1 x
  shift
  for x in "$@"; do [ "$x" = "$w" ] && return 0; done
  return 1
}
IFS=, read -r -a only <<<"$ONLY"
for row in "${ROWS[@]}"; do
  read -r group kind key command <<<"$row"
  if [ ${#only[@]} -gt 0 ] && ! in_list "$group" "${only[@]}"; then continue; fi
  if [[ $kind == wine* ]] && [ "${WINDOWS:-1}" = 0 ]; then continue; fi
  selected+=("$row")
  in_list "$group" "${groups[@]}" || groups+=("$group")
  if [[ $kind == wine* ]]; then
    program=${command%% *}
    program=$(basename "${program%.exe}")
    in_list "$program" "${windows_targets[@]}" || windows_targets+=("$program")
  fi
done
if [ ${#selected[@]} -eq 0 ]; then
  echo "bench: no row in group '$ONLY'; the groups are:" \
    "$(printf '%s\n' "${ROWS[@]}" | awk '{ print $1 }' | uniq | tr '\n' ' ')" >&2
  exit 2
fi

if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d /tmp/blitedit-bench-runtime-XXXXXX)
  export XDG_RUNTIME_DIR
fi

echo "=== building the bench preset" >&2
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(nproc)" --target blt-gen blt-roundtrip bench_file bench_editor \
  bench_inih_read bench_headless_startup bench_qt_window bench_qt_bare_window bench_qt_bare_list bench_qt_huge_line bench_qt_actions >&2
if [ ${#windows_targets[@]} -gt 0 ]; then
  echo "=== building the windows preset's benchmarks" >&2
  cmake --preset windows >/dev/null
  cmake --build --preset windows -j "$(nproc)" --target "${windows_targets[@]}" >&2
fi

mkdir -p "$DATA"
results="$DATA/results.txt"
: >"$results"
echo "=== generating the files" >&2
for group in "${groups[@]}"; do
  if declare -F "prepare_$group" >/dev/null; then "prepare_$group"; fi
done

# ---- Wine ----------------------------------------------------------------------------------
# An X server of its own for the programs under Wine (the first free display from 171), with a
# window manager (without one, Wine waits 2 s for a hidden window to be withdrawn, a wait a
# desktop does not have), and `wine_run`, which runs a program in the benchmarks' prefix. All of
# it runs on one CPU: a program under Wine hands over to the Wine server and the X server
# thousands of times, and on an idle virtual machine each hand-over to another, sleeping CPU
# waits for it to wake, which doubled every figure from one run to the next. On one CPU both
# programs of a comparison meet the same conditions.
# The window manager is up once it names its window on the root (xprop, of x11-utils).
wine_up=0 wm_pid=""
wm_up() { [[ $(DISPLAY="$display" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *'window id'* ]]; }
start_wine() {
  need_packages "${WINDOWS_PACKAGES[@]}" xvfb
  prefix="$PWD/build/windows/wineprefix-bench"
  source scripts/xvfb.sh
  start_xvfb 171 250 /dev/null || { echo "bench: Xvfb did not start" >&2; exit 1; }
  taskset -cp 0 "$xvfb_pid" >/dev/null
  taskset -c 0 env DISPLAY="$display" evilwm -fn fixed >/dev/null 2>&1 &
  wm_pid=$!
  wait_until 10 wm_up || { echo "bench: the window manager did not start" >&2; exit 1; }
  wine_run=(taskset -c 0 env DISPLAY="$display" bash cmake/wine-run.sh "$prefix")
  wine_up=1
}
stop_wine() {
  [ "$wine_up" = 1 ] || return 0
  WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
  kill "$wm_pid" "$xvfb_pid" 2>/dev/null || true
  wait_until 10 program_gone "$wm_pid" && wait_until 10 program_gone "$xvfb_pid" || true
  wine_up=0
}
cleanup() {
  stop_wine
  case "$XDG_RUNTIME_DIR" in /tmp/blitedit-bench-runtime-*) rm -rf "$XDG_RUNTIME_DIR" ;; esac
}
trap cleanup EXIT

# ---- the runner ----------------------------------------------------------------------------
declare -A best

keep_fastest() {  # keep_fastest KEY VALUE
  if [ -z "${best[$1]:-}" ] || awk -v a="$2" -v b="${best[$1]}" 'BEGIN { exit !(a < b) }'; then
    best[$1]=$2
  fi
}
keep_largest() {  # keep_largest KEY VALUE
  if [ -z "${best[$1]:-}" ] || [ "$2" -gt "${best[$1]}" ]; then best[$1]=$2; fi
}
failed() {  # failed COMMAND...: its output, and the end of the run
  echo "bench: '$*' failed:" >&2
  cat "$DATA/stderr.txt" >&2
  exit 1
}

# Google Benchmark: "key microseconds" for the fastest repetition of each benchmark.
run_gbench() {
  local program=$1
  echo "=== $program ($REPS repetitions)" >&2
  "$BIN/$program" --benchmark_repetitions="$REPS" --benchmark_report_aggregates_only=true \
    --benchmark_enable_random_interleaving=true --benchmark_format=csv 2>"$DATA/stderr.txt" \
    >"$DATA/$program.csv" || failed "$program"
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

# One whole process under /usr/bin/time -v.
run_time() {  # run_time KEY COMMAND...
  local key=$1 start end untimed report="$DATA/time.txt"
  shift
  start=$EPOCHREALTIME
  /usr/bin/time -v -o "$report" "$@" >"$DATA/out-$key" 2>"$DATA/stderr.txt" || failed "$@"
  end=$EPOCHREALTIME
  # time's own wall clock counts in hundredths, too coarse for cp; the shell's clock around the
  # same run has microseconds (and includes starting time itself, for both sides alike). A
  # program may print "untimed SECONDS", a span of its run that its figure leaves out (the
  # chooser's time up to its OK, which the same file found at once never has); the whole run is
  # then kept too, as KEY.whole.
  untimed=$(awk '$1 == "untimed" { s += $2; n++ } END { if (n) printf "%.6f", s }' "$DATA/out-$key")
  keep_fastest "$key.wall" \
    "$(awk -v a="$start" -v b="$end" -v u="${untimed:-0}" 'BEGIN { printf "%.4f", b - a - u }')"
  if [ -n "$untimed" ]; then
    keep_fastest "$key.whole" "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }')"
  fi
  keep_largest "$key.rss" "$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$report")"
}

# A program that prints its own figures.
run_lines() {  # run_lines KEY ONCE COMMAND...
  local key=$1 once=$2 out figure value
  shift 2
  out=$("$@" 2>"$DATA/stderr.txt") || failed "$@"
  while read -r figure value; do
    [ -n "$figure" ] || continue
    if [ "$once" = 1 ]; then
      best[$key.$figure]=$value
    elif [ "$figure" != idle ]; then
      keep_fastest "$key.$figure" "$value"
    fi
  done <<<"$out"
}

run_row() {  # run_row KIND KEY COMMAND (the table's text, with $BIN, $DATA, $WINBIN)
  local kind=$1 key=$2 command
  eval "command=($3)"
  case $kind in
    wine*) [ "$wine_up" = 1 ] || start_wine ;;
  esac
  case $kind in
    gbench) run_gbench "${command[@]}" ;;
    time) run_time "$key" "${command[@]}" ;;
    wine) run_time "$key" "${wine_run[@]}" "${command[@]}" ;;
    lines) run_lines "$key" 0 "${command[@]}" ;;
    once) run_lines "$key" 1 "${command[@]}" ;;
    wine-lines) run_lines "$key" 0 "${wine_run[@]}" "${command[@]}" ;;
    wine-once) run_lines "$key" 1 "${wine_run[@]}" "${command[@]}" ;;
    *) echo "bench: unknown kind '$kind'" >&2; exit 2 ;;
  esac
}

for row in "${selected[@]}"; do
  read -r group kind key command <<<"$row"
  if [ "$kind" = gbench ]; then run_row "$kind" "$key" "$command"; fi
done
# Wine's first start in a prefix takes seconds: one untimed run before the repetitions.
for row in "${selected[@]}"; do
  read -r group kind key command <<<"$row"
  if [[ $kind == wine* ]]; then
    echo "=== warming Wine up" >&2
    # The Win32 window on ten million comment lines takes minutes: Wine is warmed up on the
    # window of 50 modes instead.
    if [ "$key" = c10m-win32window ]; then
      mkdir -p "$DATA/window-50"
      gen 50 "$DATA/window-50/Vuno.blt"
      command='$WINBIN/bench_win32_window.exe $DATA/window-50 50'
    fi
    run_row "$kind" warm "$command"
    break
  fi
done
echo "=== ${#selected[@]} rows, $REPS repetitions (groups: ${groups[*]})" >&2
for ((i = 1; i <= REPS; i++)); do
  echo "=== repetition $i" >&2
  for row in "${selected[@]}"; do
    read -r group kind key command <<<"$row"
    case $kind in gbench | once | wine-once) continue ;; esac
    run_row "$kind" "$key" "$command"
  done
done
for row in "${selected[@]}"; do
  read -r group kind key command <<<"$row"
  case $kind in once | wine-once) run_row "$kind" "$key" "$command" ;; esac
done
stop_wine
for key in "${!best[@]}"; do
  [[ $key == warm.* ]] || echo "$key ${best[$key]}" >>"$results"
done

# The table: figure, its time, the floor or peer, its time, the ratio, the goal and whether met.
awk -f bench/table.awk only="$ONLY" "$results" | tee "$DATA/table.md"
