# Sourced by the scripts that need an X server of their own (the end-to-end sessions, the
# release's install test, the Win32 view's tests, the benchmarks of the windows).
#
# start_xvfb FIRST LAST LOG [SIZE]: starts Xvfb on the first display number from FIRST to LAST
# that nobody uses, with a screen of SIZE (default 1024x768), waits until it answers, and sets
# `display` (":N") and `xvfb_pid`; both stay empty when no server could be started. The server's
# output goes to LOG. The caller ends it. Scripts started side by side may try the same number:
# the server that holds the number's lock file is the one that got it, and the other goes on to
# the next number.
start_xvfb() {
  local first=$1 last=$2 log=$3 size=${4:-1024x768} n holder
  display="" xvfb_pid=""
  for n in $(seq "$first" "$last"); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    # -noreset: an X server resets when its last client leaves, and a program that connects
    # during that reset (right after the check below) is refused.
    Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp -noreset >"$log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
      holder=$({ tr -d ' \n' <"/tmp/.X$n-lock"; } 2>/dev/null)
      [ -n "$holder" ] && [ "$holder" != "$xvfb_pid" ] && break
      if [ "$holder" = "$xvfb_pid" ] && [ -e "/tmp/.X11-unix/X$n" ] &&
        { ! command -v xdotool >/dev/null || DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1; }; then
        display=":$n"
        return 0
      fi
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
  done
  return 1
}

# start_x_session WORK: an X server of the caller's own (display 90 to 130, its log WORK/xvfb.log)
# for the programs it starts from then on: DISPLAY names it, no Wayland session is seen, and
# XDG_RUNTIME_DIR is a fresh WORK/runtime. Returns 1 when no server could be started. The caller
# ends the server (`xvfb_pid`).
start_x_session() {
  local work=$1
  start_xvfb 90 130 "$work/xvfb.log" || return 1
  export DISPLAY=$display
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
}

# wait_until SECONDS COMMAND [ARGS...]: runs COMMAND every tenth of a second until it succeeds
# (returns 0) or SECONDS have passed (returns 1).
wait_until() {
  local deadline=$(( ${EPOCHREALTIME/./} + $1 * 1000000 ))
  shift
  until "$@"; do
    [ "${EPOCHREALTIME/./}" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# wait_ended PID: waits at most ten seconds for the program PID (a child of the caller) to end
# and sets `status` to its exit status. Returns 1 when it is still running.
program_gone() { ! kill -0 "$1" 2>/dev/null; }
wait_ended() {
  wait_until 10 program_gone "$1" || return 1
  wait "$1"
  status=$?
}
