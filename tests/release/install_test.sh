#!/usr/bin/env bash
# The release as a user gets it (run by scripts/test.sh after scripts/release.sh):
#   - the .deb depends on the package of the window's font and on Qt's platform plugins;
#   - the .deb installs with apt-get, the installed `blitedit` starts from the working directory
#     a desktop menu gives it and shows the not-found box and after it the chooser, its windows'
#     WM_CLASS is the desktop entry's StartupWMClass, on a Wayland compositor (Weston) its app_id
#     is the entry's id, and `apt-get purge` leaves none of its files;
#   - the MSI installs under Wine in a prefix of the test's own: program, README and LICENSE in
#     Program Files, the exe's version in the File table, a summary that names the product, the
#     Start-menu shortcut and the uninstall entry with name, version, publisher, installation
#     folder and the homepage as its links; the program starts from the shortcut (in the user's
#     profile folder) and shows the not-found box and the chooser; the uninstall removes files,
#     shortcut and entry;
#   - blitedit.exe's version resource carries the version, the description and the copyright,
#     its manifest asks for asInvoker, and README.md names exactly the DLLs it imports.
# Both programs run on an X server of the test's own. The .deb is installed system-wide (this
# runs as root, as CI does); a blitedit package installed before is removed by the test.
#
# usage: tests/release/install_test.sh DIST_DIR VERSION
set -uo pipefail

dist=$(cd "$1" && pwd) version=$2
deb="$dist/blitedit_${version}_amd64.deb"
msi="$dist/blitedit-$version-x64.msi"
zip="$dist/blitedit-$version-windows-x64.zip"
here=$(cd "$(dirname "$0")" && pwd)

fail() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "PASS: $*"; }

work=$(mktemp -d "${TMPDIR:-/tmp}/blitedit-release-XXXXXX")
xvfb_pid="" app_pid="" weston_pid="" prefix="$work/wineprefix"
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null
  [ -d "$prefix" ] && WINEPREFIX=$prefix wineserver -k 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

source "$here/../../scripts/xvfb.sh"
start_x_session "$work" || fail "Xvfb did not start: $(tail -n 3 "$work/xvfb.log" 2>/dev/null)"
# The programs look in the root directory first; a blitter file there would skip the box.
if ls / 2>/dev/null | grep -qix 'vuno.blt'; then fail "/ holds a Vuno.blt"; fi

# The id of the visible window of exactly this title, waiting at most 60 s.
wait_window() {
  local title=$1 id="" deadline=$((SECONDS + 60))
  while [ $SECONDS -lt $deadline ]; do
    id=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | tail -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.3
  done
  return 1
}
# Key $2 typed into window $1 once the X server has given it the input focus (10 s at the most).
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
key_to() {
  xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
  wait_until 10 has_focus "$1" || fail "window $1 never took the focus for $2"
  xdotool key "$2"
}

# The not-found box first (its id to `box`), OK by Enter, then the chooser, whose id goes to
# `chooser` (the caller presses Esc in it, which ends the program).
box_then_chooser() {
  local what=$1
  box=$(wait_window "Vuno Blit Mode Editor") || fail "$what: no not-found box; log: $(cat "$work/app.log")"
  [ -n "$wm_class" ] && expect_wm_class "$box"
  key_to "$box" Return
  chooser=$(wait_window "Choose Vuno Directory") || fail "$what: no chooser after the box; log: $(cat "$work/app.log")"
  [ -n "$wm_class" ] && expect_wm_class "$chooser"
}
# One identity with the menu entry: the class of the window's WM_CLASS (and its instance) is
# the entry's StartupWMClass, `wm_class` (empty: not checked).
wm_class=""
expect_wm_class() {
  local shown
  shown=$(xprop -id "$1" WM_CLASS)
  [ "$shown" = "WM_CLASS(STRING) = \"$wm_class\", \"$wm_class\"" ] ||
    fail "a window's $shown, the desktop entry's StartupWMClass $wm_class"
}

# apt-get waits for the lock of another apt on the machine for up to five minutes.
apt() { DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 -y -q "$@"; }

# --- The Debian package --------------------------------------------------------------------
# What the window needs to look as it was measured: its font's package and the platform plugins
# (Qt's GUI library only recommends them).
depends=$(dpkg-deb -f "$deb" Depends)
font_file=$(fc-match -f '%{file}' 'DejaVu Sans Condensed')
font_package=$(dpkg -S "$font_file" 2>/dev/null | cut -d: -f1)
[ -n "$font_package" ] || fail "no package holds the window's font $font_file"
for p in "$font_package" qt6-qpa-plugins; do
  grep -qE "(^|, )$p(,| |$)" <<<"$depends" || fail "the .deb does not depend on $p: $depends"
done
pass "Depends: $font_package (the window's font) and qt6-qpa-plugins"

if dpkg-query -W -f='${Status}' blitedit 2>/dev/null | grep -q installed; then
  apt purge blitedit >/dev/null || fail "could not remove the blitedit installed before"
fi
apt install "$deb" >"$work/apt.log" 2>&1 || fail "apt-get install $deb: $(tail -n 5 "$work/apt.log")"
files=$(dpkg-query -L blitedit)
for f in /usr/bin/blitedit /usr/share/man/man1/blitedit.1.gz /usr/share/doc/blitedit/copyright \
  /usr/share/doc/blitedit/changelog.gz /usr/share/icons/hicolor/256x256/apps/blitedit.png \
  /usr/share/metainfo/io.github.blitedit.blitedit.metainfo.xml \
  /usr/share/applications/io.github.blitedit.blitedit.desktop; do
  grep -qx "$f" <<<"$files" && [ -f "$f" ] || fail "the package did not install $f"
done
[ "$(command -v blitedit)" = /usr/bin/blitedit ] || fail "blitedit is not /usr/bin/blitedit on PATH"
file -b /usr/bin/blitedit | grep -q ', stripped' || fail "/usr/bin/blitedit is not stripped"
pass "apt-get install: $(wc -l <<<"$files") paths, /usr/bin/blitedit stripped"

# Started as a desktop menu starts it: by name, in the home directory (here one of the test's).
entry=/usr/share/applications/io.github.blitedit.blitedit.desktop
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$wm_class" ] || fail "$entry has no StartupWMClass"
mkdir "$work/home"
(cd "$work/home" && HOME="$work/home" exec blitedit) >"$work/app.log" 2>&1 &
app_pid=$!
box_then_chooser "installed blitedit"
key_to "$chooser" Escape
wait_ended "$app_pid" || fail "installed blitedit: Esc in the chooser did not end it"
app_pid=""
[ "$status" -eq 0 ] || fail "installed blitedit ended with status $status"
pass "installed blitedit: the not-found box, the chooser (WM_CLASS $wm_class), Esc ends it with status 0"

# On Wayland: a headless Weston that logs the requests of its clients, where the window's app_id
# must be the desktop entry's id.
runtime="$work/wayland-runtime"
mkdir -m 700 "$runtime"
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --use-pixman --socket=blitedit \
  --idle-time=0 --width=1024 --height=768 --log="$work/weston.log" --logger-scopes=log,proto \
  >/dev/null 2>&1 &
weston_pid=$!
for _ in $(seq 100); do [ -S "$runtime/blitedit" ] && break; sleep 0.1; done
[ -S "$runtime/blitedit" ] || fail "Weston did not start: $(tail -n 3 "$work/weston.log")"
(cd "$work/home" && HOME="$work/home" XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=blitedit \
  QT_QPA_PLATFORM=wayland exec env -u DISPLAY blitedit) >"$work/app.log" 2>&1 &
app_pid=$!
app_id="" deadline=$((SECONDS + 30))
while [ -z "$app_id" ] && [ $SECONDS -lt $deadline ]; do
  app_id=$(sed -n 's/.*xdg_toplevel@[0-9]*\.set_app_id("\(.*\)").*/\1/p' "$work/weston.log" | head -n 1)
  [ -n "$app_id" ] || sleep 0.2
done
kill "$app_pid" 2>/dev/null
wait "$app_pid" 2>/dev/null
app_pid=""
kill "$weston_pid" 2>/dev/null
wait "$weston_pid" 2>/dev/null
weston_pid=""
[ "$app_id" = io.github.blitedit.blitedit ] ||
  fail "on Wayland the app_id is \"$app_id\", not the desktop entry's id; log: $(cat "$work/app.log")"
pass "installed blitedit on Wayland: app_id $app_id, the desktop entry's id"
wm_class=""  # Wine names its windows' class after the exe

apt purge blitedit >"$work/apt.log" 2>&1 || fail "apt-get purge blitedit: $(tail -n 5 "$work/apt.log")"
dpkg-query -W -f='${Status}' blitedit 2>/dev/null | grep -q 'installed\|config-files' &&
  fail "dpkg still knows blitedit after the purge"
left=""
while IFS= read -r f; do
  # The directories the package shares with others (/usr/share/icons/hicolor/...) stay.
  [ -e "$f" ] && [ ! -d "$f" ] && left+="$f "
done <<<"$files"
[ -d /usr/share/doc/blitedit ] && left+="/usr/share/doc/blitedit "
[ -z "$left" ] || fail "apt-get purge left: $left"
pass "apt-get purge: none of its files is left"

# --- The Windows zip and the version resource ----------------------------------------------
listing=$(unzip -Z1 "$zip") || fail "unzip cannot read $zip"
[ "$(sort <<<"$listing" | tr '\n' ' ')" = "LICENSE.txt README.txt blitedit.exe " ] ||
  fail "the zip holds: $listing"
unzip -q -d "$work/zip" "$zip"
# The version resource's strings: each key on one line, its value on the next.
strings=$(wrestool -x --raw --type=16 "$work/zip/blitedit.exe" | iconv -f UTF-16LE -t UTF-8 |
  tr -s '\0' '\n')
value() { grep -a -A1 "$1\$" <<<"$strings" | sed -n 2p; }
for pair in "FileVersion=$version" "ProductVersion=$version" "CompanyName=the blitedit developers" \
  "FileDescription=Vuno Blit Mode Editor" "LegalCopyright=Copyright (c) the blitedit developers" \
  "InternalName=blitedit" "OriginalFilename=blitedit.exe"; do
  [ "$(value "${pair%%=*}")" = "${pair#*=}" ] ||
    fail "version resource: ${pair%%=*} is \"$(value "${pair%%=*}")\", expected \"${pair#*=}\""
done
# The manifest asks for no more rights than the user's (no elevation prompt, no virtualisation).
wrestool -x --raw --type=24 "$work/zip/blitedit.exe" |
  grep -q '<requestedExecutionLevel level="asInvoker" uiAccess="false"/>' ||
  fail "blitedit.exe's manifest does not ask for asInvoker"
pass "zip: blitedit.exe, README.txt, LICENSE.txt; the version resource says $version; asInvoker"

# README.md's list of what the exe imports: "it imports only `A`, `B` ... and `Z`, which".
imports=$(x86_64-w64-mingw32-objdump -p "$work/zip/blitedit.exe" | sed -n 's/^\s*DLL Name: //p' |
  sed 's/\.dll$//I' | tr a-z A-Z | sort | tr '\n' ' ')
listed=$(tr '\n' ' ' <"$here/../../README.md" | sed -n 's/.*it imports only \(.*\), which Windows ships.*/\1/p' |
  grep -o '`[^`]*`' | tr -d '`' | tr a-z A-Z | sort | tr '\n' ' ')
[ -n "$listed" ] || fail "README.md has no list \"it imports only ..., which Windows ships\""
[ "$imports" = "$listed" ] || fail "blitedit.exe imports $imports; README.md lists $listed"
pass "README.md lists the DLLs blitedit.exe imports: $imports"

# The MSI's own details: the exe's version (Windows Installer compares it on an upgrade), a
# summary that names the product, and the homepage as the uninstall entry's links, the one the
# .deb names too.
homepage=$(dpkg-deb -f "$deb" Homepage)
file_version=$(msiinfo export "$msi" File | tr -d '\r' | awk -F'\t' '$1 == "blitedit.exe" { print $5 }')
[ "$file_version" = "$version.0" ] || fail "the MSI's File table gives blitedit.exe the version \"$file_version\""
summary=$(msiinfo suminfo "$msi")
for field in Title Subject; do
  grep -q "^$field: .*Vuno Blit Mode Editor" <<<"$summary" ||
    fail "the MSI's $field does not name the product: $(grep "^$field:" <<<"$summary")"
done
pass "MSI: blitedit.exe of version $file_version; $(grep '^Title:' <<<"$summary")"

# --- The MSI under Wine --------------------------------------------------------------------
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot -i >"$work/wineboot.log" 2>&1 || fail "wineboot: $(tail -n 3 "$work/wineboot.log")"
wine msiexec /i "$(winepath -w "$msi")" /qn >"$work/msiexec.log" 2>&1 ||
  fail "msiexec /i: $(tail -n 3 "$work/msiexec.log")"
installed="$prefix/drive_c/Program Files/blitedit"
for f in blitedit.exe README.txt LICENSE.txt; do
  cmp -s "$installed/$f" "$work/zip/$f" || fail "the MSI did not install $f as the zip has it"
done
shortcut=$(find "$prefix/drive_c" -path '*/Start Menu/Programs/Vuno Blit Mode Editor.lnk' | head -n 1)
[ -n "$shortcut" ] || fail "no Start-menu shortcut \"Vuno Blit Mode Editor\""
product=$(msiinfo export "$msi" Property | sed -n 's/^ProductCode\t\(.*\)\r\?$/\1/p' | tr -d '\r')
entry='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\'"$product"
uninstall=$(wine reg query "$entry" 2>/dev/null | tr -d '\r') || fail "no uninstall entry $entry"
for pair in "DisplayName=Vuno Blit Mode Editor" "DisplayVersion=$version" \
  "Publisher=the blitedit developers" "InstallLocation=C:\\\\Program Files\\\\blitedit\\\\" \
  "URLInfoAbout=$homepage" "HelpLink=$homepage"; do
  grep -qE "^ +${pair%%=*} +REG_SZ +${pair#*=}\$" <<<"$uninstall" ||
    fail "uninstall entry: no ${pair%%=*} \"${pair#*=}\": $uninstall"
done
pass "msiexec /i: Program Files\\blitedit, the shortcut, the uninstall entry $product"

# Started from its Start-menu shortcut: in the user's profile folder (where the chooser opens,
# never the installation folder), the box and the chooser.
(cd "$work/home" && exec wine start /unix "$shortcut") >"$work/app.log" 2>&1
box_then_chooser "blitedit.exe from the shortcut"
pid=$(pgrep -f 'Program Files\\blitedit\\blitedit.exe' | head -n 1)
[ -n "$pid" ] || fail "no process of C:\\Program Files\\blitedit\\blitedit.exe"
profile=$(winepath -u "$(wine cmd /c echo %USERPROFILE% 2>/dev/null | tr -d '\r')" 2>/dev/null)
profile=$(readlink -f "$profile")  # winepath names it through dosdevices/c:
[ -n "$profile" ] && [ "$(readlink "/proc/$pid/cwd")" = "$profile" ] ||
  fail "the shortcut started blitedit.exe in $(readlink "/proc/$pid/cwd"), not the profile folder $profile"
key_to "$chooser" Escape
for _ in $(seq 100); do pgrep -f 'blitedit\\blitedit.exe' >/dev/null || break; sleep 0.1; done
pgrep -f 'blitedit\\blitedit.exe' >/dev/null && fail "blitedit.exe: Esc in the chooser did not end it"
pass "blitedit.exe from the shortcut: in $profile, the not-found box, the chooser, Esc ends it"

wine msiexec /x "$(winepath -w "$msi")" /qn >"$work/msiexec.log" 2>&1 ||
  fail "msiexec /x: $(tail -n 3 "$work/msiexec.log")"
[ -e "$installed" ] && fail "msiexec /x left $(ls "$installed")"
[ -e "$shortcut" ] && fail "msiexec /x left the shortcut"
wine reg query "$entry" >/dev/null 2>&1 && fail "msiexec /x left the uninstall entry"
wine reg query 'HKLM\Software\blitedit' >/dev/null 2>&1 && fail "msiexec /x left HKLM\\Software\\blitedit"
pass "msiexec /x: files, shortcut and uninstall entry removed"
