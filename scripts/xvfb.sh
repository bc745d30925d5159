# Sourced by the scripts that need an X server of their own (the end-to-end sessions, the Win32
# view's tests, the benchmarks of the windows).
#
# start_xvfb FIRST LAST LOG [SIZE]: starts Xvfb on the first display number from FIRST to LAST
# that nobody uses, with a screen of SIZE (default 1024x768), waits until it answers, and sets
# `display` (":N") and `xvfb_pid`; both stay empty when no server could be started. The server's
# output goes to LOG. The caller ends it.
start_xvfb() {
  local first=$1 last=$2 log=$3 size=${4:-1024x768} n
  display="" xvfb_pid=""
  for n in $(seq "$first" "$last"); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    # -noreset: an X server resets when its last client leaves, and a program that connects
    # during that reset (right after the check below) is refused.
    Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp -noreset >"$log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
      if [ -e "/tmp/.X11-unix/X$n" ] &&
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
