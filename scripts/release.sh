#!/usr/bin/env bash
# Builds a release into dist/: the Debian package, the Windows zip and MSI, the source tarball,
# and SHA256SUMS of them all. Each program is built in a tree of its own (build/release,
# build/release-windows) with SOURCE_DATE_EPOCH set to the time of the last commit, so that the
# same commit gives the same bytes wherever it is built. The .deb must pass lintian (no error,
# no warning), its AppStream data `appstreamcli validate --pedantic`, its desktop entry
# desktop-file-validate. The AppStream screenshot, packaging/screenshot.png, is made from the
# release build; where it is not that picture the release stops (with the new picture written
# there, to be committed).
#
# Signatures, each made only when asked for (the release says which it has):
#   GPG_KEY=KEY                  SHA256SUMS.asc, a detached OpenPGP signature of SHA256SUMS
#                                made with gpg's key KEY
#   SIGN_PKCS12=FILE SIGN_PASSWORD=PASSWORD
#                                blitedit.exe (in the zip and the MSI) and the MSI signed
#                                (Authenticode, osslsigncode) with the certificate and key of
#                                the PKCS#12 FILE; SIGN_TIMESTAMP_URL optionally names a
#                                time-stamping server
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

# The version of project() must have its CHANGELOG.md entry, the newest: say what to add.
version=$(sed -n 's/^project(blitedit VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
newest=$(sed -n 's/^## \([0-9][0-9.]*\) (.*/\1/p' CHANGELOG.md | head -n 1)
if [ "$newest" != "$version" ]; then
  echo "release.sh: CHANGELOG.md's newest entry is ${newest:-none}, the version in" \
    "CMakeLists.txt $version: add an entry \"## $version ($(date -u +%Y-%m-%d))\" with this" \
    "release's changes at the top of CHANGELOG.md" >&2
  exit 1
fi

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
fi
export SOURCE_DATE_EPOCH
if [ -n "$(git status --porcelain --untracked-files=no 2>/dev/null)" ]; then
  echo "warning: the tree has changes that are not committed; the release is not that of a commit" >&2
fi

# What is signed, checked before anything is built.
signed=()
if [ -n "${GPG_KEY:-}" ]; then
  gpg --batch --list-secret-keys "$GPG_KEY" >/dev/null 2>&1 ||
    { echo "release.sh: gpg has no secret key \"$GPG_KEY\" (GPG_KEY)" >&2; exit 1; }
  signed+=("SHA256SUMS.asc (gpg key $GPG_KEY)")
fi
authenticode=OFF
if [ -n "${SIGN_PKCS12:-}" ]; then
  [ -r "$SIGN_PKCS12" ] || { echo "release.sh: cannot read $SIGN_PKCS12 (SIGN_PKCS12)" >&2; exit 1; }
  [ -n "${SIGN_PASSWORD+set}" ] ||
    { echo "release.sh: SIGN_PKCS12 needs its password in SIGN_PASSWORD" >&2; exit 1; }
  authenticode=ON
  signed+=("blitedit.exe and the MSI (Authenticode, $SIGN_PKCS12)")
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
cmake --build --preset "$linux_preset" --target blitedit blitedit-screenshot
rm -rf "$linux_tree/packages"
(cd "$linux_tree" && cpack -G DEB >/dev/null)
deb="$linux_tree/packages/blitedit_${version}_amd64.deb"

echo "=== Screenshot ==="
# The editor window on the bundled example directory, at its fixed size, offscreen.
shot="$linux_tree/screenshot.png"
if ! "$linux_tree/bin/blitedit-screenshot" examples/vuno "$shot" 2>"$linux_tree/screenshot.log"; then
  cat "$linux_tree/screenshot.log" >&2
  echo "release.sh: no screenshot of the editor window" >&2
  exit 1
fi
if ! cmp -s "$shot" packaging/screenshot.png; then
  if [ "$linux_preset" = release ]; then
    cp "$shot" packaging/screenshot.png
    echo "release.sh: packaging/screenshot.png was not this release's window; the new picture" \
      "is written there: commit it and run release.sh again" >&2
  else
    echo "release.sh: packaging/screenshot.png is not the window of this build ($shot is)" >&2
  fi
  exit 1
fi
echo "packaging/screenshot.png is the window of this build"

echo "=== Windows program ($windows_preset) ==="
cmake --preset "$windows_preset" -D BLITEDIT_AUTHENTICODE=$authenticode >/dev/null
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
# The sources of the commit: git's archive of its tree (each file with the commit's time),
# compressed without a name or time of its own.
if ! git rev-parse -q --verify "refs/tags/v$version" >/dev/null; then
  echo "note: no tag v$version yet; the source tarball is of HEAD (tag it when it is published)"
elif [ "$(git rev-parse "v$version^{commit}")" != "$(git rev-parse HEAD)" ]; then
  echo "warning: the tag v$version is not HEAD; the release is of HEAD" >&2
fi
git archive --format=tar --prefix="blitedit-$version/" HEAD |
  gzip -9n >"$dist/blitedit-$version.tar.gz"
(cd "$dist" && sha256sum -- * >SHA256SUMS)
if [ -n "${GPG_KEY:-}" ]; then
  gpg --batch --yes --local-user "$GPG_KEY" --armor --detach-sign \
    --output "$dist/SHA256SUMS.asc" "$dist/SHA256SUMS"
fi
echo "=== $dist/ ==="
cat "$dist/SHA256SUMS"
if [ ${#signed[@]} -eq 0 ]; then
  echo "Unsigned: no GPG_KEY and no SIGN_PKCS12 given (README.txt says so)."
else
  printf 'Signed: %s\n' "${signed[@]}"
  [ "$authenticode" = ON ] || echo "Unsigned: blitedit.exe and the MSI (no SIGN_PKCS12 given)."
  [ -n "${GPG_KEY:-}" ] || echo "Unsigned: SHA256SUMS (no GPG_KEY given)."
fi
