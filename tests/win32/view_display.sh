#!/usr/bin/env bash
# view_display.sh start|run|stop PREFIX [COUNT | PROGRAM.exe ARGS...]: screens for the cases of
# the Win32 view's tests, which CTest runs as tests of their own. Each screen is one X server
# (Xvfb) with one Wine server on it, in a Wine prefix of its own (PREFIX-0, PREFIX-1, ...): a
# cold Wine start costs seconds, a start on a running server a fraction of one. A case moves the
# focus and types, as a person at a screen does, so a screen runs one case at a time; the cases
# run side by side on the screens there are.
#   start  starts COUNT screens, each on a display nobody uses, and notes each display in
#          PREFIX-K.display; without Xvfb or Wine it notes nothing.
#   run    runs PROGRAM under Wine on a screen no other case holds: the one CTest gave the case
#          (CTEST_RESOURCE_GROUP_0_SCREENS), or else the first one free, waiting for it; exits
#          77 (skipped) when start noted none. A listing of the cases (--gtest_list_tests) needs
#          no screen.
#   stop   ends the Wine servers and the X servers.
set -u
step=$1 prefix=$2
shift 2
wine_run() { bash "$(cd "$(dirname "$0")/../../cmake" && pwd)/wine-run.sh" "$1" "${@:2}"; }
end_server() { WINEPREFIX=$1 wineserver -k 2>/dev/null; }
screens() { ls "$prefix"-[0-9].display 2>/dev/null; }

# Holds, on descriptor 8, the lock of a screen that no other case holds, waiting at most ten
# minutes for one; sets `screen` to its number.
hold_a_screen() {
  local deadline=$((SECONDS + 600)) k count given=${CTEST_RESOURCE_GROUP_0_SCREENS:-}
  # The screen CTest gave, if start could make it.
  if [[ $given =~ ^id:([0-9]+), ]] && [ -e "$prefix-${BASH_REMATCH[1]}.display" ]; then
    screen=${BASH_REMATCH[1]}
    exec 8>"$prefix-$screen.held"
    flock -w 600 8
    return
  fi
  count=$(screens | wc -l)
  while ((SECONDS < deadline)); do
    for ((k = 0; k < count; k++)); do
      exec 8>"$prefix-$k.held"
      if flock -n 8; then
        screen=$k
        return 0
      fi
      exec 8>&-
    done
    # Every screen is busy: wait a moment on one of them, then look at them all again.
    exec 8>"$prefix-0.held"
    if flock -w 0.5 8; then
      screen=0
      return 0
    fi
    exec 8>&-
  done
  return 1
}

case $step in
  start)
    bash "$0" stop "$prefix"
    command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed"; exit 0; }
    command -v wineserver >/dev/null || { echo "SKIP: Wine is not installed"; exit 0; }
    source "$(dirname "$0")/../../scripts/xvfb.sh"
    count=${1:-1}
    for ((k = 0; k < count; k++)); do
      # A screen that holds the editor window at 192 dpi (1126 x 786 inside): windows are
      # never made larger than the screen.
      start_xvfb 131 170 "$prefix-$k.xvfb.log" 1600x1200 </dev/null
      if [ -z "$display" ]; then
        ((k > 0)) && break
        echo "SKIP: Xvfb did not start: $(tail -n 3 "$prefix-$k.xvfb.log")"
        exit 0
      fi
      echo "$display $xvfb_pid" >"$prefix-$k.starting"
    done
    # The services of each prefix come up on its display, their streams away from CTest's; the
    # prefixes are made side by side.
    making=()
    for started in "$prefix"-[0-9].starting; do
      k=${started%.starting}
      k=${k##*-}
      read -r display _ <"$started"
      DISPLAY=$display wine_run "$prefix-$k" cmd /c exit </dev/null >/dev/null 2>&1 &
      making+=($!)
    done
    # Only these: the X servers are children of this script too, and run on.
    wait "${making[@]}"
    for started in "$prefix"-[0-9].starting; do mv "$started" "${started%.starting}.display"; done
    ;;
  run)
    for arg in "$@"; do
      if [ "$arg" = --gtest_list_tests ]; then
        wine_run "$prefix-0" "$@"
        status=$?
        # Nothing else of the view's tests runs now: no server is left behind for them.
        [ -e "$prefix-0.display" ] || end_server "$prefix-0"
        exit $status
      fi
    done
    [ -n "$(screens)" ] || { echo "SKIP: no X server for the view's tests (see the start step)"; exit 77; }
    hold_a_screen || { echo "no screen of the view's tests came free in ten minutes"; exit 1; }
    read -r display xvfb_pid <"$prefix-$screen.display"
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "the view's X server $display has ended"; exit 1; }
    # The screen stays held by this script, not by what Wine starts and may leave running.
    DISPLAY=$display wine_run "$prefix-$screen" "$@" 8>&-
    ;;
  stop)
    for k in 0 1 2 3 4 5 6 7 8 9; do
      [ -d "$prefix-$k" ] && end_server "$prefix-$k"
      for state in "$prefix-$k.display" "$prefix-$k.starting"; do
        if [ -e "$state" ]; then
          read -r _ xvfb_pid <"$state"
          kill "$xvfb_pid" 2>/dev/null
          rm -f "$state"
        fi
      done
    done
    exit 0
    ;;
  *)
    echo "usage: view_display.sh start|run|stop PREFIX [PROGRAM.exe ARGS...]" >&2
    exit 2
    ;;
esac
