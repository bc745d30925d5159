# Sourced by run_under_weston.sh and run_under_sway.sh.
# run_with_request_log LOG PROGRAM [ARGS...]: runs the program with the Wayland client library's
# log of its requests and events (WAYLAND_DEBUG=client) in LOG, which the program finds in
# BLITEDIT_WAYLAND_LOG: what it told the compositor, the limits of each window among it. The log
# goes to the program's error output, which is written to LOG as it comes; the rest of that
# output is shown once the program ends. Returns the program's status.
run_with_request_log() {
  local log=$1
  shift
  WAYLAND_DEBUG=client BLITEDIT_WAYLAND_LOG=$log "$@" 2>"$log"
  local status=$?
  # The library's lines begin with their time, "[1234567.890] ".
  grep -v -E '^\[ *[0-9]+\.[0-9]{3}\] ' "$log" >&2
  return $status
}
