#!/usr/bin/env bash
# Makes the Windows icon files from the same pictures as the Linux window's icons
# (src/qt/icons/*.png): each .ico holds the 16 and the 32 pixel picture as bitmaps, and the
# editor's also the 48 and the 256 pixel one that Explorer, the Start menu and the installer
# show. Needs ImageMagick; run it again when a picture changes, and commit the .ico files.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
pictures="$here/../../qt/icons"
convert "$pictures/blitedit-16.png" "$pictures/blitedit-32.png" "$pictures/blitedit-48.png" \
  "$pictures/blitedit-256.png" "ICO:$here/blitedit.ico"
convert "$pictures/choose-dir-16.png" "$pictures/choose-dir-32.png" "ICO:$here/choose-dir.ico"
