#!/usr/bin/env bash
# End-to-end: the real blitedit on an X server of its own (Xvfb), driven by keys only with
# xdotool. The blitter file is not in the root directory, so the not-found message comes
# first, then the chooser, opened at the emulator directory (the working directory). Each
# scenario of the table below then does its part in the chooser and in the editor, and ends in
# one of the ways the table names.
#
# Every window waited for must carry exactly its title (xdotool getwindowname). Every wait is
# for a condition (a window, the focus, a file, the clipboard, the program's end) with a time
# limit.
#
# With BLITEDIT_SCREENSHOTS=DIR each window and box on the way is also saved as DIR/NAME.png
# (ImageMagick's import), for a person to look at.
#
# A Windows program (BLITEDIT ending in .exe, blt-roundtrip.exe beside it) runs under Wine, in
# the prefix BLITEDIT_WINEPREFIX (default: one of the session's own), whose Wine server the
# session starts on its X server and ends with it.
#
# usage: keyboard_session.sh BLITEDIT SAMPLE_BLT EXPECTED_BLT [SCENARIO]
# Exits 77 (skipped) when there is no Xvfb or xdotool (or xclip for "oneline"), the X server
# does not start, or the root directory holds a blitter file of its own.
set -uo pipefail

# The scenarios, one a line: its name; what the user does in the chooser (ok: Tab to OK and
# Space; exit: Esc; closebox: Alt+F4, which brings the message and a new chooser back, then ok);
# the function that does the editor's part ("-" for none); and how it ends:
#   saved     Alt+S; the file on disk must equal EXPECTED_BLT byte for byte
#   readback  as saved, and the saved file reads back (blt-roundtrip) without a message
#   ended     the program has ended by itself with status 0 and the file is untouched
#             (EXPECTED_BLT is then the sample)
#   checked   the editor's part has checked everything itself
scenarios="
resolution  ok        type_resolution    saved
editing     ok        edit_modes         saved
exit        exit      -                  ended
closekeys   closebox  close_from_list    ended
oneline     ok        paste_line_breaks  readback
comments    ok        type_comments      readback
savefails   ok        fail_the_save      checked
"

blitedit=$1 sample=$2 expected=$3 scenario=${4:-resolution}
skip() { echo "SKIP: $*"; exit 77; }
# Also from inside $(...): the message goes to standard error, and the caller adds || exit 1.
fail() { echo "FAIL: $*" >&2; exit 1; }

read -r _ in_chooser in_editor at_end <<<"$(grep "^$scenario " <<<"$scenarios")"
[ -n "${at_end:-}" ] || fail "unknown scenario $scenario"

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
source "$(dirname "$0")/../../scripts/xvfb.sh"
cleanup() {
  local pid
  [ -n "$clip_pid" ] && kill "$clip_pid" 2>/dev/null
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ ${#run[@]} -gt 0 ] && WINEPREFIX=$prefix wineserver -k 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  # Each gone within ten seconds, or killed outright.
  for pid in $clip_pid $app_pid $xvfb_pid; do
    wait_until 10 program_gone "$pid" || kill -KILL "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody uses, and a server that answers on it.
start_x_session "$work" || skip "Xvfb did not start: $(tail -n 3 "$work/xvfb.log" 2>/dev/null)"

emulator="$work/vuno"
mkdir "$emulator"
cp "$sample" "$emulator/Vuno.blt"

# ---- what the user sees and does ---------------------------------------------------------------

# The id of the last visible window whose title begins with `title`, other than the window
# `other` (a message box has the editor's title), if there is one. One search can fail outright
# when a window it looks at goes away meanwhile (a box closing), as Wine's do.
found_window() {
  found=$(xdotool search --onlyvisible --name "^$1" 2>/dev/null | grep -vx "${2:-none}" | tail -n 1)
  [ -n "$found" ]
}
# The first visible window whose title begins with `title` (other than `other`), waiting at most
# `seconds`; its title must be exactly `title`.
wait_window() {
  local title=$1 seconds=${2:-20} other=${3:-} found="" name
  wait_until "$seconds" found_window "$title" "$other" ||
    fail "no window \"$title\" within ${seconds}s; program log: $(cat "$work/app.log")"
  id=$found
  name=$(xdotool getwindowname "$id")
  [ "$name" = "$title" ] || fail "window title \"$name\", expected \"$title\""
  echo "$id"
}
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
focus_window() {
  timeout 5 xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
  wait_until 5 has_focus "$1" || fail "window $1 never got the focus"
}
# Two pictures in a row of the same bytes: the window has painted.
painted() {
  import -window "$1" "$work/shot.png" 2>/dev/null || return 1
  cmp -s "$work/shot.png" "$work/last-shot.png" && return 0
  mv "$work/shot.png" "$work/last-shot.png"
  return 1
}
shot() {
  [ -n "${BLITEDIT_SCREENSHOTS:-}" ] && command -v import >/dev/null || return 0
  mkdir -p "$BLITEDIT_SCREENSHOTS"
  rm -f "$work/last-shot.png"
  wait_until 5 painted "$2"
  cp "$work/last-shot.png" "$BLITEDIT_SCREENSHOTS/$1.png" 2>/dev/null || true
}
alive() { kill -0 "$app_pid" 2>/dev/null || fail "blitedit ended early: $(cat "$work/app.log")"; }
window_gone() { ! xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -qx "$2"; }
# A modal box of its own title: focus it, do `action…`, wait until it is gone and give the focus
# back to the editor (with no window manager the focus does not come back by itself).
in_box() {
  local id title=$1
  shift
  id=$(wait_window "$title" 20 "$editor") || exit 1
  focus_window "$id"
  [ -n "${box_shot:-}" ] && shot "$box_shot" "$id"
  "$@"
  wait_until 5 window_gone "$title" "$id" || fail "the box \"$title\" stayed"
  focus_window "$editor"
  alive
}
answer_name() { xdotool key ctrl+a; xdotool type --delay 30 "$1"; xdotool key Return; }
paste_name() { xdotool key ctrl+a ctrl+v Return; }
clipboard_holds() { cmp -s <(xclip -o -selection clipboard 2>/dev/null) <(printf "$1"); }
# The clipboard holds exactly these bytes (printf escapes) until the next call.
set_clipboard() {
  [ -n "$clip_pid" ] && { kill "$clip_pid" 2>/dev/null; wait_until 5 program_gone "$clip_pid"; }
  printf "$1" | xclip -quiet -selection clipboard >/dev/null 2>&1 &
  clip_pid=$!
  wait_until 5 clipboard_holds "$1" || fail "the clipboard never held '$1'"
}
program_ended() {
  wait_ended "$app_pid" || fail "$1 did not end the program"
  app_pid=""
  [ "$status" -eq 0 ] || fail "$1 ended the program with status $status: $(cat "$work/app.log")"
  cmp "$emulator/Vuno.blt" "$expected" || fail "the file changed"
}

# ---- the editor's part of each scenario --------------------------------------------------------

type_resolution() {
  xdotool key alt+x                        # the X resolution, its text standing selected
  xdotool type --delay 50 800
}
edit_modes() {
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
}
# Names holding a line break pasted into the name box, "]x" and "a]b" answered, and "640" LF
# pasted into the X resolution: each one-line field keeps the text before the break, "]x" is
# refused and "a]b" is stored as "a".
paste_line_breaks() {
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
}
# Comments typed without ";" are saved so that each line reads back as a comment.
type_comments() {
  xdotool key alt+m Home Down Down         # "640x400 Double"
  xdotool key alt+c
  xdotool type --delay 50 hello
  xdotool key Return Return
  xdotool type --delay 50 vsync
}
# The file replaced by a directory of its name: Alt+S shows the failure (style 16, OK by Enter)
# and leaves the directory as it was.
fail_the_save() {
  rm "$emulator/Vuno.blt"
  mkdir "$emulator/Vuno.blt"
  xdotool key alt+s
  box_shot=msgbox-style-16-save-failed in_box "Vuno Blit Mode Editor" xdotool key Return
  [ -d "$emulator/Vuno.blt" ] && [ -z "$(ls -A "$emulator/Vuno.blt")" ] ||
    fail "the directory in the file's place changed"
  echo "PASS: the failed save was reported and changed nothing"
}
# Alt+F4 with the focus in the mode list ends the program as the close box does.
close_from_list() {
  xdotool key alt+m Down
  xdotool key alt+F4
  program_ended "Alt+F4 in the mode list"
  echo "PASS: Alt+F4 closed the chooser as its close box, and ended the editor with status 0"
}

# ---- the session -------------------------------------------------------------------------------

# Under Wine a server left from an earlier session would still talk to that session's display.
[ ${#run[@]} -gt 0 ] && WINEPREFIX=$prefix wineserver -k 2>/dev/null
(cd "$emulator" && exec "${run[@]}" "$blitedit") >"$work/app.log" 2>&1 &
app_pid=$!

# The not-found message (style 0, the application's name as its caption): OK by Enter.
box=$(wait_window "Vuno Blit Mode Editor") || exit 1
focus_window "$box"
shot msgbox-style-0-not-found "$box"
xdotool key Return
alive

# The chooser, at the working directory.
chooser=$(wait_window "Choose Vuno Directory") || exit 1
focus_window "$chooser"
shot chooser "$chooser"
case $in_chooser in
  closebox)
    # Alt+F4 in the directory list is the close box: the chooser is gone with its directory, so
    # the root is looked in again, and the message and a new chooser come back.
    xdotool key alt+F4
    box=$(wait_window "Vuno Blit Mode Editor") || exit 1
    focus_window "$box"
    xdotool key Return
    chooser=$(wait_window "Choose Vuno Directory") || exit 1
    focus_window "$chooser"
    alive
    xdotool key Tab space                  # from the directory list to OK
    ;;
  exit)
    xdotool key Escape
    program_ended "Esc in the chooser"
    echo "PASS: Esc in the chooser ended the program with status 0"
    exit 0
    ;;
  ok) xdotool key Tab space ;;
esac
alive

# The editor, filled once the file is read.
editor=$(wait_window "Vuno Blit Mode Editor") || exit 1
focus_window "$editor"
# With no window manager the inside area is the window: at 36, 57, 563 x 393.
geometry=$(xdotool getwindowgeometry "$editor" | tr -d '\n ')
case $geometry in
  *Position:36,57*Geometry:563x393*) ;;
  *) fail "editor window geometry: $geometry" ;;
esac
shot editor "$editor"

[ "$in_editor" = - ] || "$in_editor" || exit 1
case $at_end in
  checked | ended) exit 0 ;;
esac
alive
xdotool key alt+s
saved_as_expected() { cmp -s "$emulator/Vuno.blt" "$expected"; }
if ! wait_until 10 saved_as_expected; then
  diff <(od -c "$expected") <(od -c "$emulator/Vuno.blt") | head -n 20
  fail "the saved file differs from $expected"
fi
alive
if [ "$at_end" = readback ]; then
  roundtrip="$(dirname "$blitedit")/blt-roundtrip"
  [ ${#run[@]} -gt 0 ] && roundtrip+=.exe
  if [ -x "$roundtrip" ]; then
    messages=$(cd "$emulator" && "${run[@]}" "$roundtrip" Vuno.blt 2>&1 >/dev/null)
    [ -z "$messages" ] || fail "the saved file reads back with messages: $messages"
  fi
fi
echo "PASS: saved file equals $(basename "$expected")"
