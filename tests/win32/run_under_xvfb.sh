#!/usr/bin/env bash
# run_under_xvfb.sh PREFIX PROGRAM.exe [ARGS...]: runs a Windows program that opens windows under
# Wine on an X server of its own (Xvfb), in PREFIX, whose Wine server it starts on that server
# and ends afterwards. Exits 77 (skipped) without Xvfb or Wine.
set -u
prefix=$1
shift
command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed"; exit 77; }
command -v wineserver >/dev/null || { echo "SKIP: Wine is not installed"; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/blitedit-win32-XXXXXX")
xvfb_pid=""
cleanup() {
  WINEPREFIX=$prefix wineserver -k 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$0")/../../scripts/xvfb.sh"
# A screen that holds the editor window at 192 dpi (1126 x 786 inside): windows are never made
# larger than the screen.
start_xvfb 131 170 "$work/xvfb.log" 1600x1200
[ -n "$display" ] || { echo "SKIP: Xvfb did not start"; exit 77; }
export DISPLAY=$display
# A server left from an earlier run would still talk to that run's display.
WINEPREFIX=$prefix wineserver -k 2>/dev/null
bash "$(cd "$(dirname "$0")/../../cmake" && pwd)/wine-run.sh" "$prefix" "$@"
