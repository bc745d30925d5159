#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the default build, the sanitizer
# build, the fuzz target, then the Windows build with its tests under Wine, and last the
# release made of the default and Windows builds, installed and removed as a user would, and a
# second release on the same day, signed, made from scratch in a clone of the committed tree.
# Exits non-zero on the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
need_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" \
  "${RELEASE_PACKAGES[@]}"

jobs=$(nproc)
# The windows preset's tests end its Wine server themselves; if they stop early, this does.
trap 'WINEPREFIX="$PWD/build/windows/wineprefix" wineserver -k 2>/dev/null || true' EXIT
for preset in default asan fuzz windows; do
  echo "=== $preset ==="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
echo "=== release ==="
scripts/release.sh --from-test-builds
bash tests/release/install_test.sh build/dist-test \
  "$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/CMakeCache.txt)"
bash tests/release/second_release_test.sh
echo "All tests passed."
