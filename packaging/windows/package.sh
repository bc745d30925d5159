#!/usr/bin/env bash
# Makes the Windows packages of a build: blitedit-VERSION-windows-x64.zip (blitedit.exe,
# README.txt and LICENSE.txt at the top) and blitedit-VERSION-x64.msi (wixl).
# With SOURCE_DATE_EPOCH set, every file gets that time and the MSI is made at that time (by
# faketime: wixl writes the time of day into it), so the same sources give the same bytes.
# SIGN "signed": blitedit.exe (in both packages) and the MSI get an Authenticode signature
# (osslsigncode) with the certificate and key of the PKCS#12 file SIGN_PKCS12, whose password is
# SIGN_PASSWORD; SIGN_TIMESTAMP_URL, when set, names a time-stamping server, so that the
# signature outlives the certificate; the signature names the program NAME and its URL.
# "unsigned": no signature.
# usage: package.sh EXE ICON README LICENSE WXS VERSION OUTDIR SIGN NAME URL
set -euo pipefail
exe=$1 icon=$2 readme=$3 licence=$4 wxs=$5 version=$6 out=$7 sign=$8 name=$9 url=${10}
stage="$out/windows-x64"
rm -rf "$stage"
mkdir -p "$stage"

at=()
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
  at=(env TZ=UTC faketime -f "@$(TZ=UTC date -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')")
fi
signing=()
if [ "$sign" = signed ]; then
  if [ -z "${SIGN_PKCS12:-}" ] || [ -z "${SIGN_PASSWORD+set}" ]; then
    echo "package.sh: a signed build needs SIGN_PKCS12 and SIGN_PASSWORD" >&2
    exit 1
  fi
  # The password goes to osslsigncode in a file of its own, never on a command line.
  passfile=$(mktemp)
  trap 'rm -f "$passfile"' EXIT
  printf '%s' "$SIGN_PASSWORD" >"$passfile"
  signing=(-pkcs12 "$SIGN_PKCS12" -readpass "$passfile" -h sha256
    -n "$name" -i "$url")
  [ -n "${SOURCE_DATE_EPOCH:-}" ] && signing+=(-time "$SOURCE_DATE_EPOCH")
  [ -n "${SIGN_TIMESTAMP_URL:-}" ] && signing+=(-ts "$SIGN_TIMESTAMP_URL")
fi
# sign_file FILE: FILE Authenticode-signed in place.
sign_file() {
  rm -f "$1.signed"
  osslsigncode sign "${signing[@]}" -in "$1" -out "$1.signed" >/dev/null
  mv "$1.signed" "$1"
}

cp "$exe" "$stage/blitedit.exe"
[ ${#signing[@]} -gt 0 ] && sign_file "$stage/blitedit.exe"
cp "$readme" "$stage/README.txt"
cp "$licence" "$stage/LICENSE.txt"
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
  touch -d "@$SOURCE_DATE_EPOCH" "$stage"/*
fi
zip_file="$out/blitedit-$version-windows-x64.zip"
rm -f "$zip_file"
# -X: no extra attributes (owner, times of access); the zip's times are local times: UTC here.
(cd "$stage" && TZ=UTC zip -q -X -D "$zip_file" blitedit.exe README.txt LICENSE.txt)
# wixl takes the files the .wxs names (and the icon) from the working directory.
cp "$icon" "$stage/blitedit.ico"
msi="$out/blitedit-$version-x64.msi"
(cd "$stage" && "${at[@]}" wixl -a x64 -o "$msi" "$wxs")

# What wixl leaves out: the exe's version in the File table (without it Windows Installer treats
# the file as unversioned), and a summary that names the product (wixl's title is "Installation
# Database"). wixl gives every MSI a new random package code; this one is made from what the
# package holds, so that the same contents give the same code and different contents a different
# one.
"${at[@]}" msibuild "$msi" -q "UPDATE File SET Version = '$version.0' WHERE File = 'blitedit.exe'"
hash=$(cat "$wxs" "$stage/blitedit.exe" "$stage/README.txt" "$stage/LICENSE.txt" "$icon" |
  sha256sum | tr a-f A-F)
code="{${hash:0:8}-${hash:8:4}-5${hash:13:3}-A${hash:17:3}-${hash:20:12}}"
product=$(msiinfo export "$msi" Property | tr -d '\r' | sed -n 's/^ProductName\t//p')
summary="$stage/_SummaryInformation.idt"
msiinfo export "$msi" _SummaryInformation | tr -d '\r' |
  awk -F'\t' -v OFS='\t' -v title="$product Installer" -v subject="$product $version" \
    -v code="$code" '$1 == 2 { $2 = title } $1 == 3 { $2 = subject } $1 == 9 { $2 = code }
      { printf "%s\r\n", $0 }' >"$summary"
"${at[@]}" msibuild "$msi" -i "$summary"
[ ${#signing[@]} -gt 0 ] && sign_file "$msi"
exit 0
