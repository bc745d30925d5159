#!/usr/bin/env bash
# view_display.sh start|run|stop PREFIX [PROGRAM.exe ARGS...]: one X server (Xvfb) and one
# Wine server on it, in PREFIX, for every case of the Win32 view's tests, which CTest runs one
# by one: a cold Wine start costs seconds, a start on a running server a fraction of one.
#   start  starts Xvfb on a display nobody uses and PREFIX's Wine server and services on it,
#          and notes the display in PREFIX.display; without Xvfb or Wine it notes nothing.
#   run    runs PROGRAM under Wine on that display; exits 77 (skipped) when start noted none.
#          A listing of the cases (--gtest_list_tests) needs no display.
#   stop   ends the Wine server and the X server.
set -u
step=$1 prefix=$2
shift 2
state=$prefix.display
wine_run() { bash "$(cd "$(dirname "$0")/../../cmake" && pwd)/wine-run.sh" "$prefix" "$@"; }
end_server() { WINEPREFIX=$prefix wineserver -k 2>/dev/null; }

case $step in
  start)
    bash "$0" stop "$prefix"
    command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed"; exit 0; }
    command -v wineserver >/dev/null || { echo "SKIP: Wine is not installed"; exit 0; }
    source "$(dirname "$0")/../../scripts/xvfb.sh"
    # A screen that holds the editor window at 192 dpi (1126 x 786 inside): windows are never
    # made larger than the screen.
    start_xvfb 131 170 "$prefix.xvfb.log" 1600x1200 </dev/null
    [ -n "$display" ] || { echo "SKIP: Xvfb did not start: $(tail -n 3 "$prefix.xvfb.log")"; exit 0; }
    # The services come up on this display, their streams away from CTest's.
    DISPLAY=$display wine_run cmd /c exit </dev/null >/dev/null 2>&1
    echo "$display $xvfb_pid" >"$state"
    ;;
  run)
    for arg in "$@"; do
      if [ "$arg" = --gtest_list_tests ]; then
        wine_run "$@"
        status=$?
        # Nothing else of the view's tests runs now: no server is left behind for them.
        [ -e "$state" ] || end_server
        exit $status
      fi
    done
    [ -e "$state" ] || { echo "SKIP: no X server for the view's tests (see the start step)"; exit 77; }
    read -r display xvfb_pid <"$state"
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "the view's X server $display has ended"; exit 1; }
    DISPLAY=$display wine_run "$@"
    ;;
  stop)
    end_server
    if [ -e "$state" ]; then
      read -r _ xvfb_pid <"$state"
      kill "$xvfb_pid" 2>/dev/null
      rm -f "$state"
    fi
    exit 0
    ;;
  *)
    echo "usage: view_display.sh start|run|stop PREFIX [PROGRAM.exe ARGS...]" >&2
    exit 2
    ;;
esac
