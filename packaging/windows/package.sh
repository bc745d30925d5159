#!/usr/bin/env bash
# Makes the Windows packages of a build: blitedit-VERSION-windows-x64.zip (blitedit.exe,
# README.txt and LICENSE.txt at the top) and blitedit-VERSION-x64.msi (wixl).
# With SOURCE_DATE_EPOCH set, every file gets that time and the MSI is made at that time (by
# faketime: wixl writes the time of day into it), so the same sources give the same bytes.
# usage: package.sh EXE ICON README LICENSE WXS VERSION OUTDIR
set -euo pipefail
exe=$1 icon=$2 readme=$3 licence=$4 wxs=$5 version=$6 out=$7
stage="$out/windows-x64"
rm -rf "$stage"
mkdir -p "$stage"
cp "$exe" "$stage/blitedit.exe"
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
at=()
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
  at=(env TZ=UTC faketime -f "@$(TZ=UTC date -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')")
fi
(cd "$stage" && "${at[@]}" wixl -a x64 -o "$msi" "$wxs")
# wixl gives every MSI a new random package code; this one is made from what the package holds,
# so that the same contents give the same code and different contents a different one.
hash=$(cat "$wxs" "$stage/blitedit.exe" "$stage/README.txt" "$stage/LICENSE.txt" "$icon" |
  sha256sum | tr a-f A-F)
code="{${hash:0:8}-${hash:8:4}-5${hash:13:3}-A${hash:17:3}-${hash:20:12}}"
info=$(msiinfo suminfo "$msi")
"${at[@]}" msibuild "$msi" -s "$(sed -n 's/^Subject: //p' <<<"$info")" \
  "$(sed -n 's/^Author: //p' <<<"$info")" "$(sed -n 's/^Template: //p' <<<"$info")" "$code"
