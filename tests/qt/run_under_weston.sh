#!/usr/bin/env bash
# run_under_weston.sh [--keys] PROGRAM [ARGS...]: runs a Qt program on a Wayland compositor of its
# own, a headless Weston (which, like GNOME, leaves title bars to its clients), with its own
# XDG_RUNTIME_DIR. With --keys Weston runs in a window on an X server of its own (Xvfb) instead,
# whose keys reach Weston's own bindings: the program finds that server in
# BLITEDIT_WESTON_KEYS_DISPLAY (xdotool). The program's Wayland requests are logged where it
# finds them (with_request_log.sh). Exits 77 (skipped) without Weston or when it does not
# start; the program itself exits 77 where Qt has no Wayland plugin (qt6-wayland).
set -u
keys=""
if [ "${1:-}" = "--keys" ]; then
  keys=1
  shift
fi
command -v weston >/dev/null || { echo "SKIP: weston is not installed (scripts/deps.sh TEST_PACKAGES)"; exit 77; }
source "$(dirname "$0")/compositor_session.sh"
new_session weston
backend=headless-backend.so
if [ -n "$keys" ]; then
  command -v Xvfb >/dev/null && command -v xdotool >/dev/null ||
    { echo "SKIP: Xvfb or xdotool is not installed"; exit 77; }
  start_xvfb 300 360 "$work/xvfb.log" 1280x900
  [ -n "$display" ] || { echo "SKIP: Xvfb did not start"; exit 77; }
  session_pids+=("$xvfb_pid")
  export DISPLAY=$display
  backend=x11-backend.so
fi
weston --backend=$backend --use-pixman --socket=blitedit --idle-time=0 \
  --width=1024 --height=768 --log="$work/weston.log" &
weston_pid=$!
session_pids=("$weston_pid" "${session_pids[@]}")  # ended before its X server
compositor_up "$weston_pid" test -S "$XDG_RUNTIME_DIR/blitedit" ||
  { echo "SKIP: Weston did not start: $(tail -n 3 "$work/weston.log")"; exit 77; }
if [ -n "$keys" ]; then
  # Weston's window has the X server's keyboard.
  weston_window() { window=$(xdotool search --class "Weston Compositor" 2>/dev/null | head -n 1); [ -n "$window" ]; }
  compositor_up "$weston_pid" weston_window || { echo "SKIP: Weston's window did not appear"; exit 77; }
  xdotool windowfocus --sync "$window"
  export BLITEDIT_WESTON_KEYS_DISPLAY=$DISPLAY
fi
unset DISPLAY
# Offscreen only where the Wayland plugin is missing: the program then skips.
source "$(dirname "$0")/with_request_log.sh"
WAYLAND_DISPLAY=blitedit QT_QPA_PLATFORM="wayland;offscreen" \
  run_with_request_log "$work/requests.log" "$@"
status=$?
# A compositor that ends a client says why in its log.
[ $status -ne 0 ] && [ $status -ne 77 ] && tail -n 5 "$work/weston.log"
exit $status
