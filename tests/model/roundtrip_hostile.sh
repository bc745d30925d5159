#!/usr/bin/env bash
# blt-roundtrip TOOL [sanitized]: on a FIFO, a link to /dev/zero and a file larger than the memory
# it may use, the tool prints one "error N: ..." line and exits with status 1, at once. Each run
# is cut after 10 s, so a tool that waits for a writer or reads without end fails instead of
# hanging. With "sanitized" the memory case is left out (a sanitizer needs more address space).
set -u
tool=$1
sanitized=${2:-}
dir=$(mktemp -d /tmp/blt-hostile-XXXXXX)
trap 'rm -rf "$dir"' EXIT
failed=0

expect() {  # expect NAME STDERR COMMAND...
  local name=$1 want=$2
  shift 2
  local out status
  out=$("$@" 2>"$dir/err" </dev/null)
  status=$?
  if [ "$status" -ne 1 ] || [ "$(cat "$dir/err")" != "$want" ] || [ -n "$out" ]; then
    echo "FAIL $name: status $status, stderr '$(head -c 300 "$dir/err")'" >&2
    failed=1
  else
    echo "ok   $name"
  fi
}

mkfifo "$dir/fifo"
expect "a FIFO" "error 22: Is a named pipe (FIFO), not a regular file" \
  timeout 10 "$tool" "$dir/fifo"
ln -s /dev/zero "$dir/zero"
expect "a link to /dev/zero" "error 22: Is a character device, not a regular file" \
  timeout 10 "$tool" "$dir/zero"
if [ "$sanitized" != sanitized ]; then
  # A sparse file of 4 GiB read with 1 GiB of address space.
  truncate -s 4G "$dir/huge"
  expect "a file larger than the memory allowed" "error 12: Cannot allocate memory" \
    timeout 10 bash -c 'ulimit -v 1048576 && exec "$0" "$1"' "$tool" "$dir/huge"
fi
exit $failed
