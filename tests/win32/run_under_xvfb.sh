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
display=""
for n in $(seq 131 170); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do
    if DISPLAY=":$n" xdpyinfo >/dev/null 2>&1 || [ -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$display" ] && break
  kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; xvfb_pid=""
done
[ -n "$display" ] || { echo "SKIP: Xvfb did not start"; exit 77; }
export DISPLAY=$display
# A server left from an earlier run would still talk to that run's display.
WINEPREFIX=$prefix wineserver -k 2>/dev/null
bash "$(cd "$(dirname "$0")/../../cmake" && pwd)/wine-run.sh" "$prefix" "$@"
