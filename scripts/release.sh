#!/usr/bin/env bash
# Builds a release into dist/: the Debian package, the Windows zip and MSI, and SHA256SUMS.
# Each is built in a tree of its own (build/release, build/release-windows) with
# SOURCE_DATE_EPOCH set to the time of the last commit, so that the same commit gives the same
# bytes wherever it is built. The .deb must pass lintian (no error, no warning), its AppStream
# data `appstreamcli validate --pedantic`, its desktop entry desktop-file-validate.
#
# usage: scripts/release.sh [--from-test-builds]
#   --from-test-builds  package the programs of the default and windows builds that
#                       scripts/test.sh has made, instead of building them again, into
#                       build/dist-test/ (for the test; dist/ stays as it is)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
need_packages "${BUILD_PACKAGES[@]}" "${RELEASE_PACKAGES[@]}"

linux_preset=release windows_preset=release-windows dist=dist
if [ "${1:-}" = --from-test-builds ]; then
  linux_preset=default windows_preset=windows dist=build/dist-test
elif [ $# -gt 0 ]; then
  echo "usage: scripts/release.sh [--from-test-builds]" >&2
  exit 2
fi

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
fi
export SOURCE_DATE_EPOCH
if [ -n "$(git status --porcelain --untracked-files=no 2>/dev/null)" ]; then
  echo "warning: the tree has changes that are not committed; the release is not that of a commit" >&2
fi

# The build directory of a configure preset, as CMakePresets.json gives it.
tree_of() {
  case $1 in
    default) echo build ;;
    windows) echo build/windows ;;
    *) echo "build/$1" ;;
  esac
}
linux_tree=$(tree_of "$linux_preset")
windows_tree=$(tree_of "$windows_preset")

echo "=== Linux program ($linux_preset) ==="
cmake --preset "$linux_preset" >/dev/null
cmake --build --preset "$linux_preset" --target blitedit
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$linux_tree/CMakeCache.txt")
rm -rf "$linux_tree/packages"
(cd "$linux_tree" && cpack -G DEB >/dev/null)
deb="$linux_tree/packages/blitedit_${version}_amd64.deb"

echo "=== Windows program ($windows_preset) ==="
cmake --preset "$windows_preset" >/dev/null
rm -rf "$windows_tree/packages"
cmake --build --preset "$windows_preset" --target windows_packages

echo "=== Checks ==="
# Informational tags are shown, errors and warnings fail.
status=0
report=$(lintian --fail-on error,warning --display-info "$deb" 2>&1) || status=$?
grep -v '^running with root privileges' <<<"$report" || true
[ "$status" -eq 0 ] || { echo "lintian: errors or warnings in $deb" >&2; exit 1; }
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
# --no-net: the homepage and the screenshot are not looked up (a build needs no network).
appstreamcli validate --pedantic --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml
desktop_check=$(desktop-file-validate "$unpacked"/usr/share/applications/*.desktop 2>&1) || true
if [ -n "$desktop_check" ]; then
  echo "$desktop_check" >&2
  exit 1
fi

rm -rf "$dist"
mkdir -p "$dist"
cp "$deb" "$windows_tree/packages/blitedit-$version-windows-x64.zip" \
  "$windows_tree/packages/blitedit-$version-x64.msi" "$dist/"
(cd "$dist" && sha256sum -- * >SHA256SUMS)
echo "=== $dist/ ==="
cat "$dist/SHA256SUMS"
