#!/usr/bin/env bash
# A second release on the day of the first, as a developer makes it, in a scratch clone of the
# committed tree (run by scripts/test.sh after the install test):
#   - the version raised to the next patch version without its CHANGELOG.md entry: the default
#     preset still configures, and release.sh stops, saying which entry to add;
#   - with the entry, dated the day of the newest one and committed a minute after it,
#     release.sh makes the release, signed with a throwaway OpenPGP key and a self-signed
#     certificate: lintian passes (the Debian changelog's entries are a minute apart on one
#     day), dist/ holds the .deb, the zip, the MSI, the source tarball of the commit and
#     SHA256SUMS of them all, `gpg --verify` accepts SHA256SUMS.asc, and `osslsigncode verify`
#     the signatures of the MSI and of blitedit.exe in the zip and in the MSI.
#
# usage: tests/release/second_release_test.sh
set -uo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "PASS: $*"; }

work=$(mktemp -d "${TMPDIR:-/tmp}/blitedit-second-release-XXXXXX")
export GNUPGHOME="$work/gnupg"
cleanup() {
  [ -d "$GNUPGHOME" ] && gpgconf --kill gpg-agent 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

clone="$work/blitedit"
git clone -q --no-hardlinks "$repo" "$clone" || fail "git clone $repo"
cd "$clone" || fail "no clone"
version=$(sed -n 's/^project(blitedit VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
next="${version%.*}.$((${version##*.} + 1))"
day=$(sed -n 's/^## [0-9.]* (\(.*\))$/\1/p' CHANGELOG.md | head -n 1)
[ -n "$version" ] && [ -n "$day" ] || fail "no version in CMakeLists.txt or no entry in CHANGELOG.md"

# --- The version raised first, its entry not yet written ------------------------------------
sed -i "s/^project(blitedit VERSION $version /project(blitedit VERSION $next /" CMakeLists.txt
grep -q "^project(blitedit VERSION $next " CMakeLists.txt || fail "could not raise the version"
cmake --preset default >"$work/configure.log" 2>&1 ||
  fail "the default preset does not configure $next without its entry: $(tail -n 5 "$work/configure.log")"
scripts/release.sh >"$work/release.log" 2>&1 && fail "release.sh made $next without its CHANGELOG.md entry"
grep -q "add an entry \"## $next (" "$work/release.log" ||
  fail "release.sh does not say which entry to add: $(tail -n 3 "$work/release.log")"
rm -rf build
pass "$next without its entry: the default preset configures, release.sh asks for \"## $next (...)\""

# --- The entry, and the commit a minute after the first release's ---------------------------
awk -v entry="## $next ($day)" '!done && /^## / { print entry "\n\n- A second release on the same day.\n"; done = 1 } { print }' \
  CHANGELOG.md >"$work/CHANGELOG.md" && cp "$work/CHANGELOG.md" CHANGELOG.md
first=$(git log -1 --format=%ct)
at="@$((first + 60)) +0000"
GIT_AUTHOR_DATE=$at GIT_COMMITTER_DATE=$at git -c user.name="Release test" \
  -c user.email=release-test@example.invalid commit -qam "Release $next" || fail "git commit"

# --- A throwaway key and certificate --------------------------------------------------------
mkdir -m 700 "$GNUPGHOME"
gpg --batch --pinentry-mode loopback --passphrase '' \
  --quick-gen-key "blitedit release test <release-test@example.invalid>" rsa2048 sign 1d \
  >"$work/gpg.log" 2>&1 || fail "gpg could not make a key: $(tail -n 3 "$work/gpg.log")"
key=$(gpg --batch --list-secret-keys --with-colons 2>/dev/null | awk -F: '$1 == "fpr" { print $10; exit }')
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/key.pem" -out "$work/cert.pem" -days 2 \
  -subj "/CN=blitedit release test" -addext extendedKeyUsage=codeSigning >/dev/null 2>&1 &&
  openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/cert.pem" -out "$work/cert.p12" \
    -passout pass:release-test || fail "openssl could not make a certificate"

# --- The release ----------------------------------------------------------------------------
started=$SECONDS
GPG_KEY=$key SIGN_PKCS12="$work/cert.p12" SIGN_PASSWORD=release-test scripts/release.sh \
  >"$work/release.log" 2>&1 || fail "release.sh of $next: $(tail -n 20 "$work/release.log")"
pass "release.sh made $next, signed, in $((SECONDS - started)) s"

deb="blitedit_${next}_amd64.deb" zip="blitedit-$next-windows-x64.zip" msi="blitedit-$next-x64.msi"
tarball="blitedit-$next.tar.gz"
cd dist || fail "no dist/"
listed() { LC_ALL=C sort | tr '\n' ' '; }
[ "$(ls | listed)" = "$(printf '%s\n' SHA256SUMS SHA256SUMS.asc "$deb" "$zip" "$msi" "$tarball" | listed)" ] ||
  fail "dist/ holds: $(ls)"
[ "$(awk '{ print $2 }' SHA256SUMS | listed)" = "$(printf '%s\n' "$deb" "$zip" "$msi" "$tarball" | listed)" ] ||
  fail "SHA256SUMS covers: $(awk '{ print $2 }' SHA256SUMS)"
sha256sum --quiet -c SHA256SUMS || fail "sha256sum -c SHA256SUMS"
gpg --batch --verify SHA256SUMS.asc SHA256SUMS >"$work/verify.log" 2>&1 ||
  fail "gpg --verify: $(cat "$work/verify.log")"
pass "dist/: the packages and the tarball, SHA256SUMS of them, gpg --verify of SHA256SUMS.asc"

# The tarball is the commit's tree.
mkdir "$work/tree" && tar -xzf "$tarball" -C "$work/tree" || fail "tar cannot read $tarball"
git -C "$clone" archive --format=tar --prefix="blitedit-$next/" HEAD | tar -x -C "$work" ||
  fail "git archive"
diff -r "$work/tree/blitedit-$next" "$work/blitedit-$next" >/dev/null ||
  fail "$tarball is not the tree of the commit"
pass "$tarball: the tree of the release's commit"

# Authenticode: the MSI, and blitedit.exe as the zip and the MSI carry it (the same bytes).
verify() {
  osslsigncode verify -CAfile "$work/cert.pem" -in "$1" >"$work/osslsigncode.log" 2>&1 ||
    fail "osslsigncode verify $2: $(tail -n 5 "$work/osslsigncode.log")"
}
verify "$msi" "the MSI"
unzip -q -d "$work/zip" "$zip" blitedit.exe || fail "unzip $zip"
verify "$work/zip/blitedit.exe" "blitedit.exe of the zip"
(mkdir "$work/msi" && cd "$work/msi" && msiextract "$clone/dist/$msi" >/dev/null) || fail "msiextract $msi"
from_msi=$(find "$work/msi" -name blitedit.exe | head -n 1)
cmp -s "$from_msi" "$work/zip/blitedit.exe" || fail "the MSI's blitedit.exe is not the zip's"
unzip -p "$zip" README.txt | grep -q "are signed (Authenticode)" || fail "README.txt does not say it is signed"
pass "osslsigncode verify: the MSI and blitedit.exe; README.txt says they are signed"

# Two entries a minute apart on one day, the newer first (lintian passed them in release.sh).
stamps=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/blitedit/changelog.gz | zcat |
  sed -n 's/^ -- .*  \(.*\)$/\1/p' | head -n 2)
newer=$(date -u -d "$(sed -n 1p <<<"$stamps")" +%s) older=$(date -u -d "$(sed -n 2p <<<"$stamps")" +%s)
[ $((newer - older)) -eq 60 ] || fail "the changelog's two newest entries are stamped $stamps"
pass "the Debian changelog: $next and $version stamped 60 s apart ($(sed -n 1p <<<"$stamps"))"
