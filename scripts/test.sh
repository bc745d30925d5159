#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the default build, the sanitizer
# build, the fuzz target, then the Windows build with its tests under Wine, and last the
# release made of the default and Windows builds, installed and removed as a user would, and a
# second release on the same day, signed, made from scratch in a clone of the committed tree.
# Exits non-zero on the first failure.
#
# The tests run one build at a time, as above. The builds after the first, and the second
# release, are made meanwhile, at the lowest priority, so that they take only the processor
# time the tests leave; each build's output is shown before its tests.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
need_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" \
  "${RELEASE_PACKAGES[@]}"

jobs=$(nproc)
logs=build/test-logs
lane=""
# The windows preset's tests end its Wine server themselves; if they stop early, this does. The
# builds still running are stopped too.
finish() {
  if [ -n "$lane" ]; then kill -- "-$lane" 2>/dev/null || true; fi
  WINEPREFIX="$PWD/build/windows/wineprefix" wineserver -k 2>/dev/null || true
}
trap finish EXIT

build() { cmake --preset "$1" >/dev/null && cmake --build --preset "$1" -j "$jobs"; }
# Each step of the lane into its log, one after another; "STEP STATUS" on standard output as
# each ends.
lane_of() {
  local step status
  for step in "$@"; do
    status=0
    case $step in
      second-release) bash tests/release/second_release_test.sh ;;
      *) build "$step" ;;
    esac >"$logs/$step.log" 2>&1 || status=$?
    echo "$step $status"
  done
}
# Waits for the lane's step, shows its output, and stops here when it failed.
after() {
  local step status
  read -r -u 3 step status || { echo "test.sh: the builds ended before $1" >&2; exit 1; }
  cat "$logs/$step.log"
  [ "$step" = "$1" ] || { echo "test.sh: $step ended where $1 was expected" >&2; exit 1; }
  [ "$status" -eq 0 ] || { echo "test.sh: $1 failed (status $status)" >&2; exit 1; }
}

echo "=== default ==="
build default
rm -rf "$logs"
mkdir -p "$logs"
export -f build lane_of
export jobs logs
exec 3< <(setsid nice -n 19 bash -c 'lane_of "$@"' lane asan fuzz windows second-release)
lane=$!
ctest --preset default -j "$jobs"
for preset in asan fuzz windows; do
  echo "=== $preset ==="
  after "$preset"
  ctest --preset "$preset" -j "$jobs"
done
echo "=== release ==="
scripts/release.sh --from-test-builds
bash tests/release/install_test.sh build/dist-test \
  "$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/CMakeCache.txt)"
after second-release
echo "All tests passed."
