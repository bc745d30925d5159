#!/usr/bin/env bash
# run_under_sway.sh PROGRAM [ARGS...]: runs a Qt program on a tiling Wayland compositor of its
# own, a headless sway (wlroots), with its own XDG_RUNTIME_DIR; the program finds sway's IPC
# socket in SWAYSOCK (swaymsg), and its Wayland requests logged (with_request_log.sh). sway
# refuses to run as root: as root it runs as nobody. Exits 77 (skipped) without sway or when it
# does not start; the program itself exits 77 where Qt has no Wayland plugin (qt6-wayland).
set -u
command -v sway >/dev/null || { echo "SKIP: sway is not installed (scripts/deps.sh TEST_PACKAGES)"; exit 77; }
source "$(dirname "$0")/compositor_session.sh"
new_session sway
# One output of the size the Weston tests use; no bar, no wallpaper, sway's own title bars.
printf 'output * resolution 1024x768\n' >"$work/config"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null || { echo "SKIP: running as root and setpriv is missing"; exit 77; }
  chown -R 65534:65534 "$work"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
HOME="$work" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  "${as_user[@]}" sway -c "$work/config" >"$work/sway.log" 2>&1 &
session_pids+=($!)
# Its IPC socket and its Wayland display, once both are there.
sway_up() {
  socket=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock 2>/dev/null | head -n 1)
  display=$(cd "$XDG_RUNTIME_DIR" && ls -d wayland-[0-9] 2>/dev/null | head -n 1)
  [ -n "$socket" ] && [ -n "$display" ]
}
compositor_up "${session_pids[0]}" sway_up || { echo "SKIP: sway did not start: $(tail -n 3 "$work/sway.log")"; exit 77; }
unset DISPLAY
# Offscreen only where the Wayland plugin is missing: the program then skips.
source "$(dirname "$0")/with_request_log.sh"
SWAYSOCK=$socket WAYLAND_DISPLAY=$display QT_QPA_PLATFORM="wayland;offscreen" \
  run_with_request_log "$work/requests.log" "$@"
status=$?
[ $status -ne 0 ] && [ $status -ne 77 ] && tail -n 5 "$work/sway.log"
exit $status
