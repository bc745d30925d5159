# Sourced by run_under_weston.sh and run_under_sway.sh: the session of a Wayland compositor of
# the test's own.
#
# new_session NAME: a fresh work directory `work` and XDG_RUNTIME_DIR=$work/runtime in it. At
# the end the programs whose ids the script has added to `session_pids` are ended, each waited
# for at most ten seconds, and `work` is removed.
# compositor_up PID CONDITION...: waits at most five seconds until CONDITION holds or the
# compositor PID has ended; returns whether CONDITION holds.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"
session_pids=()
end_session() {
  local pid
  for pid in "${session_pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${session_pids[@]}"; do
    wait_until 10 program_gone "$pid" || kill -KILL "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
new_session() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/blitedit-$1-XXXXXX")
  trap end_session EXIT
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
}
up_or_gone() {
  local pid=$1
  shift
  "$@" || program_gone "$pid"
}
compositor_up() {
  wait_until 5 up_or_gone "$@"
  shift
  "$@"
}
