#!/usr/bin/env bash
# Makes the Windows icon files from the same pictures as the Linux window's icons
# (src/qt/icons/*.png): each .ico holds the 16 and the 32 pixel picture as bitmaps.
# Needs ImageMagick; run it again when a picture changes, and commit the .ico files.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
pictures="$here/../../qt/icons"
for name in blitedit choose-dir; do
  convert "$pictures/$name-16.png" "$pictures/$name-32.png" "ICO:$here/$name.ico"
done
