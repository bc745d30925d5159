#!/usr/bin/env bash
# run_under_weston.sh PROGRAM [ARGS...]: runs a Qt program on a Wayland compositor of its own, a
# headless Weston (which, like GNOME, leaves title bars to its clients), with its own
# XDG_RUNTIME_DIR. Exits 77 (skipped) without Weston or when it does not start; the program
# itself exits 77 where Qt has no Wayland plugin (qt6-wayland).
set -u
command -v weston >/dev/null || { echo "SKIP: weston is not installed (scripts/deps.sh TEST_PACKAGES)"; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/blitedit-weston-XXXXXX")
weston_pid=""
cleanup() {
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
weston --backend=headless-backend.so --use-pixman --socket=blitedit --idle-time=0 \
  --width=1024 --height=768 --log="$work/weston.log" &
weston_pid=$!
for _ in $(seq 100); do
  [ -S "$XDG_RUNTIME_DIR/blitedit" ] && break
  kill -0 "$weston_pid" 2>/dev/null || break
  sleep 0.05
done
[ -S "$XDG_RUNTIME_DIR/blitedit" ] || { echo "SKIP: Weston did not start: $(tail -n 3 "$work/weston.log")"; exit 77; }
unset DISPLAY
# Offscreen only where the Wayland plugin is missing: the program then skips.
WAYLAND_DISPLAY=blitedit QT_QPA_PLATFORM="wayland;offscreen" "$@"
status=$?
# A compositor that ends a client says why in its log.
[ $status -ne 0 ] && [ $status -ne 77 ] && tail -n 5 "$work/weston.log"
exit $status
