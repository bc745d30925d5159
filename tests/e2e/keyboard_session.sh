#!/usr/bin/env bash
# End-to-end: the real blitedit on an X server of its own (Xvfb), driven by keys only with
# xdotool. The blitter file is not in the root directory, so the not-found message comes
# first, then the chooser, opened at the emulator directory (the working directory). OK, one
# resolution typed, Alt+S; the saved file must equal the expected one byte for byte.
#
# With the scenario "editing" the user instead selects a mode, types its width, ticks Flip,
# renames it with Enter, creates a mode with Alt+N, moves it up with Ctrl+Up, deletes another
# with Alt+D and Yes, and saves.
#
# With "exit" the user presses Esc in the chooser: the program ends at once with status 0 and
# the file is untouched (EXPECTED_BLT is then the sample itself).
#
# With "closekeys" the user presses Alt+F4 in the chooser (its close box: the not-found message
# and a new chooser come back), opens the editor, and presses Alt+F4 in the mode list: the
# program ends with status 0 and the file is untouched.
#
# With "oneline" the user pastes (xclip) names holding a line break into the name box, answers
# "]x" and "a]b", and pastes "640" LF into the X resolution: each one-line field keeps the text
# before the break, "]x" is refused, "a]b" is stored as "a", and the saved file reads back
# (blt-roundtrip, beside BLITEDIT) without a message.
#
# Every window waited for must carry exactly its title (xdotool getwindowname).
#
# With "comments" the user selects "640x400 Double", types "hello", Enter, Enter, "vsync" into
# its comments (no ";") and saves: each line is saved as a comment, and the file reads back
# without a message.
#
# With "savefails" the file is replaced by a directory of its name after start-up, and Alt+S
# must show the failure (style 16, OK by Enter) and leave the directory as it was.
#
# With BLITEDIT_SCREENSHOTS=DIR each window and box on the way is also saved as DIR/NAME.png
# (ImageMagick's import), for a person to look at.
#
# A Windows program (BLITEDIT ending in .exe, blt-roundtrip.exe beside it) runs under Wine, in
# the prefix BLITEDIT_WINEPREFIX (default: one of the session's own), whose Wine server the
# session starts on its X server and ends with it.
#
# usage: keyboard_session.sh BLITEDIT SAMPLE_BLT EXPECTED_BLT
#          [resolution|editing|exit|closekeys|oneline|comments|savefails]
# Exits 77 (skipped) when there is no Xvfb or xdotool (or xclip for "oneline"), the X server
# does not start, or the root directory holds a blitter file of its own.
set -uo pipefail

blitedit=$1 sample=$2 expected=$3 scenario=${4:-resolution}
skip() { echo "SKIP: $*"; exit 77; }
# Also from inside $(...): the message goes to standard error, and the caller adds || exit 1.
fail() { echo "FAIL: $*" >&2; exit 1; }

command -v Xvfb >/dev/null || skip "Xvfb is not installed (scripts/deps.sh TEST_PACKAGES)"
command -v xdotool >/dev/null || skip "xdotool is not installed (scripts/deps.sh TEST_PACKAGES)"
if [ "$scenario" = oneline ]; then
  command -v xclip >/dev/null || skip "xclip is not installed (scripts/deps.sh TEST_PACKAGES)"
fi
# The editor looks in the root directory first; a file there would skip the chooser.
if ls / 2>/dev/null | grep -qix 'vuno.blt'; then skip "/ holds a Vuno.blt"; fi

work=$(mktemp -d "${TMPDIR:-/tmp}/blitedit-e2e-XXXXXX")
xvfb_pid="" app_pid="" clip_pid=""
# How the programs are started: directly, or under Wine (cmake/wine-run.sh).
run=()
case $blitedit in
  *.exe)
    command -v wineserver >/dev/null || skip "Wine is not installed (scripts/deps.sh WINDOWS_PACKAGES)"
    prefix=${BLITEDIT_WINEPREFIX:-$work/wineprefix}
    run=(bash "$(cd "$(dirname "$0")/../../cmake" && pwd)/wine-run.sh" "$prefix")
    ;;
esac
cleanup() {
  [ -n "$clip_pid" ] && kill "$clip_pid" 2>/dev/null
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ ${#run[@]} -gt 0 ] && WINEPREFIX=$prefix wineserver -k 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody uses, and a server that answers on it.
source "$(dirname "$0")/../../scripts/xvfb.sh"
start_x_session "$work" || skip "Xvfb did not start: $(tail -n 3 "$work/xvfb.log" 2>/dev/null)"

emulator="$work/vuno"
mkdir "$emulator"
cp "$sample" "$emulator/Vuno.blt"

# Under Wine a server left from an earlier session would still talk to that session's display.
[ ${#run[@]} -gt 0 ] && WINEPREFIX=$prefix wineserver -k 2>/dev/null
(cd "$emulator" && exec "${run[@]}" "$blitedit") >"$work/app.log" 2>&1 &
app_pid=$!

# The first visible window whose title begins with `title`, waiting at most `seconds`; its
# title must be exactly `title`.
wait_window() {
  local title=$1 seconds=${2:-20} id="" name deadline
  # Searched again until it is there: one search can fail outright when a window it looks at
  # goes away meanwhile (a box closing), as Wine's do.
  deadline=$((SECONDS + seconds))
  while [ -z "$id" ] && [ "$SECONDS" -lt "$deadline" ]; do
    id=$(xdotool search --onlyvisible --name "^$title" 2>/dev/null | tail -n 1)
    [ -n "$id" ] || sleep 0.2
  done
  [ -n "$id" ] || fail "no window \"$title\" within ${seconds}s; program log: $(cat "$work/app.log")"
  name=$(xdotool getwindowname "$id")
  [ "$name" = "$title" ] || fail "window title \"$name\", expected \"$title\""
  echo "$id"
}
focus_window() { xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"; sleep 0.3; }
shot() {
  [ -n "${BLITEDIT_SCREENSHOTS:-}" ] && command -v import >/dev/null || return 0
  mkdir -p "$BLITEDIT_SCREENSHOTS"
  sleep 0.3
  import -window "$2" "$BLITEDIT_SCREENSHOTS/$1.png" 2>/dev/null || true
}
alive() { kill -0 "$app_pid" 2>/dev/null || fail "blitedit ended early: $(cat "$work/app.log")"; }

# 1. The not-found message (style 0, the application's name as its caption): OK by Enter.
box=$(wait_window "Vuno Blit Mode Editor") || exit 1
focus_window "$box"
shot msgbox-style-0-not-found "$box"
xdotool key Return
alive

# 2. The chooser, at the working directory: Tab from the directory list to OK, then Space.
chooser=$(wait_window "Choose Vuno Directory") || exit 1
focus_window "$chooser"
shot chooser "$chooser"
if [ "$scenario" = closekeys ]; then
  # Alt+F4 in the directory list is the close box: the chooser is gone with its directory, so
  # the root is looked in again, and the message and a new chooser come back.
  xdotool key alt+F4
  box=$(wait_window "Vuno Blit Mode Editor") || exit 1
  focus_window "$box"
  xdotool key Return
  chooser=$(wait_window "Choose Vuno Directory") || exit 1
  focus_window "$chooser"
  alive
fi
if [ "$scenario" = exit ]; then
  xdotool key Escape
  wait_ended "$app_pid" || fail "Esc in the chooser did not end the program"
  app_pid=""
  [ "$status" -eq 0 ] || fail "Esc in the chooser ended the program with status $status"
  cmp "$emulator/Vuno.blt" "$expected" || fail "the file changed"
  echo "PASS: Esc in the chooser ended the program with status 0"
  exit 0
fi
xdotool key Tab space
alive

# 3. The editor, filled once the file is read.
editor=$(wait_window "Vuno Blit Mode Editor") || exit 1
focus_window "$editor"
# With no window manager the inside area is the window: at 36, 57, 563 x 393.
geometry=$(xdotool getwindowgeometry "$editor" | tr -d '\n ')
case $geometry in
  *Position:36,57*Geometry:563x393*) ;;
  *) fail "editor window geometry: $geometry" ;;
esac
shot editor "$editor"

# A modal box of its own title: focus it, type, and give the focus back to the editor (with no
# window manager the focus does not come back by itself).
in_box() {
  local id title=$1
  id=$(wait_window "$title") || exit 1
  focus_window "$id"
  shift
  [ -n "${box_shot:-}" ] && shot "$box_shot" "$id"
  "$@"
  # Gone before the next key: under Wine a paste can take a moment to arrive.
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | grep -qx "$id" || break
    sleep 0.1
  done
  sleep 0.3
  focus_window "$editor"
  alive
}
answer_name() { xdotool key ctrl+a; xdotool type --delay 30 "$1"; xdotool key Return; }
paste_name() { xdotool key ctrl+a ctrl+v Return; }
# The clipboard holds exactly these bytes (printf escapes) until the next call.
set_clipboard() {
  [ -n "$clip_pid" ] && { kill "$clip_pid" 2>/dev/null; wait "$clip_pid" 2>/dev/null; }
  printf "$1" | xclip -quiet -selection clipboard >/dev/null 2>&1 &
  clip_pid=$!
  sleep 0.3
}

case $scenario in
  resolution)
    # Alt+X to the X resolution (its text stands selected), type 800.
    xdotool key alt+x
    xdotool type --delay 50 800
    ;;
  editing)
    xdotool key alt+m Down                   # the second mode, "320x240 Mode X"
    xdotool key alt+x
    xdotool type --delay 50 400              # its width
    xdotool key alt+f                        # Flip on
    xdotool key alt+m Return                 # rename
    box_shot=name-box in_box "New Name" answer_name "400x240 Mode X"
    xdotool key alt+n                        # a new mode, last in the list, hidden
    in_box "New Name" answer_name "My Mode"
    xdotool key alt+m ctrl+Up                # moved above "1024x768 Double TV Mode"
    xdotool key Home Down Down Down          # "640x480 Scanlines"
    xdotool key alt+d
    box_shot=msgbox-style-36-delete in_box "Delete Blit Mode" xdotool key Return  # Yes: default
    ;;
  oneline)
    set_clipboard 'two\nlines'
    xdotool key alt+m Return                 # rename the first mode
    in_box "New Name" paste_name             # "two"
    xdotool key alt+m Return
    in_box "New Name" answer_name "]x"       # nothing before the "]": refused
    xdotool key alt+m Down Return            # rename the second mode
    in_box "New Name" answer_name "a]b"      # "a"
    set_clipboard 'x\r\ny'
    xdotool key alt+n                        # a new mode, last in the list, hidden
    in_box "New Name" paste_name             # "x"
    set_clipboard '640\n'
    xdotool key alt+x ctrl+a ctrl+v          # its width 640
    ;;
  comments)
    xdotool key alt+m Home Down Down         # "640x400 Double"
    xdotool key alt+c                        # its comments, typed without ";"
    xdotool type --delay 50 hello
    xdotool key Return Return
    xdotool type --delay 50 vsync
    ;;
  savefails)
    rm "$emulator/Vuno.blt"
    mkdir "$emulator/Vuno.blt"
    xdotool key alt+s
    box_shot=msgbox-style-16-save-failed in_box "Vuno Blit Mode Editor" xdotool key Return
    [ -d "$emulator/Vuno.blt" ] && [ -z "$(ls -A "$emulator/Vuno.blt")" ] ||
      fail "the directory in the file's place changed"
    echo "PASS: the failed save was reported and changed nothing"
    exit 0
    ;;
  closekeys)
    # Alt+F4 with the focus in the mode list ends the program as the close box does.
    xdotool key alt+m Down
    xdotool key alt+F4
    wait_ended "$app_pid" || fail "Alt+F4 in the mode list did not end the program"
    app_pid=""
    [ "$status" -eq 0 ] || fail "Alt+F4 ended the program with status $status: $(cat "$work/app.log")"
    cmp "$emulator/Vuno.blt" "$expected" || fail "the file changed"
    echo "PASS: Alt+F4 closed the chooser as its close box, and ended the editor with status 0"
    exit 0
    ;;
  *) fail "unknown scenario $scenario" ;;
esac
alive
xdotool key alt+s

for _ in $(seq 100); do
  cmp -s "$emulator/Vuno.blt" "$sample" || break
  sleep 0.1
done
sleep 0.3
alive
if ! cmp "$emulator/Vuno.blt" "$expected"; then
  diff <(od -c "$expected") <(od -c "$emulator/Vuno.blt") | head -n 20
  fail "the saved file differs from $expected"
fi
roundtrip="$(dirname "$blitedit")/blt-roundtrip"
[ ${#run[@]} -gt 0 ] && roundtrip+=.exe
if { [ "$scenario" = oneline ] || [ "$scenario" = comments ]; } && [ -x "$roundtrip" ]; then
  messages=$(cd "$emulator" && "${run[@]}" "$roundtrip" Vuno.blt 2>&1 >/dev/null)
  [ -z "$messages" ] || fail "the saved file reads back with messages: $messages"
fi
echo "PASS: saved file equals $(basename "$expected")"
