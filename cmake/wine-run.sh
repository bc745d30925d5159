#!/usr/bin/env bash
# wine-run.sh PREFIX PROGRAM.exe [ARGS...]: runs a Windows program under Wine in PREFIX.
#
# A cold Wine start costs seconds, and the services it starts then keep the standard streams
# they inherit, so a test runner reading those streams would wait for ever. The first caller
# therefore starts a persistent wineserver and brings the services up with their streams on
# /dev/null; every later program starts in a fraction of a second. `wineserver -k` with the
# same WINEPREFIX ends it all (CTest does so after the tests).
set -u
export WINEPREFIX="$1"
shift
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko installer: the programs need neither.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"

wine=$(command -v wine64 || true)
[ -n "$wine" ] || { [ -x /usr/lib/wine/wine64 ] && wine=/usr/lib/wine/wine64; } || wine=wine

mkdir -p "$WINEPREFIX"
{
  flock 9
  # It answers 0 only when it was not running yet. The lock's descriptor is closed for it and
  # for the services, or they would hold the lock for as long as they run.
  if wineserver -p </dev/null >/dev/null 2>&1 9>&-; then
    "$wine" cmd /c exit </dev/null >/dev/null 2>&1 9>&-
  fi
} 9>"$WINEPREFIX.lock"

exec "$wine" "$@"
