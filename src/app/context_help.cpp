// The help label: each control's fixed text, shown when the mouse moves over it or it gets
// the focus. Paragraphs are joined by an empty line.

#include <array>

#include "app/frm_blitters.h"
#include "app/layout.h"

namespace blitedit {

namespace {

// Two line breaks of carriage return and line feed: the first ends a paragraph and the second
// leaves the empty line between paragraphs. The macro lives only while these constants are defined
// and is undefined after them.
#define PARA "\r\n\r\n"

// Shown when the mouse moves over the form itself, which is any part of the window where no
// control with its own mouse handler sits.
constexpr const char* kReady =
    "Ready." PARA "Point the mouse at something to find out how to use it.";
constexpr const char* kNewMode = "Create a new mode. You must provide a name and customize it.";
// Shown only on a mouse move. The Delete button gets no focus handler, so tabbing to it leaves
// whatever text the label last had.
constexpr const char* kDelete =
    "This button deletes the blit mode currently selected. If you decide that you didn't want to "
    "delete a mode after all, exit the program without saving. If you have already saved, you "
    "can still restore Vuno.blt from the Vuno zip file, but any changes you have made will be "
    "lost.";
constexpr const char* kSave =
    "Click to save Vuno.BLT. Only do this if you are sure that you like your changes.";
// Shared by both arrow buttons, which get only a mouse handler each, so focus on an arrow does not
// change the label.
constexpr const char* kMove =
    "Click to change the position of the selected mode in this program, Vuno.BLT, and Vuno "
    "itself.";
constexpr const char* kModesHelp =
    "Choose the mode you want to change. Double click the mode to change its name." PARA
    "Press Ctrl+Up/Down to change its position in this program, Vuno.BLT, and Vuno itself.";
constexpr const char* kBlittersHelp =
    "The blitters determine what special effects, if any, Vuno uses in full-screen mode." PARA
    "Normal:  Default one-to-one pixel mode." PARA
    "Double:  Use to make the image larger for higher resolutions. 512x384 makes the SMS almost "
    "full-screen." PARA
    "Scanlines:  Only draw every other line. Simulates a TV for slow computers." PARA
    "TV Mode:  Draw every other line at half brightness. Simulates a TV for fast computers." PARA
    "Eagle:  Rounds edges of graphics. Looks cool, but causes a true sacrilege to good old "
    "art." PARA
    "Parallel: Show even and odd frames side by side. Use with high resolution to simulate "
    "3D." PARA
    "TV Mode + Double: Combine effects of TV Mode and Double. Use with a fast computer and high "
    "resolution.";
// Shown only over Image1. The two resolution boxes bring their own texts, kXRes and kYRes.
constexpr const char* kResolution =
    "Set the horizontal and vertical resolution. Be careful, however: not all numbers will work. "
    "If you don't know which numbers to use, see what previously created video modes have used. "
    "Note also that for some computers the colors in 512x384 resolution are messed up.";
// Reached in two ways: by a mouse move over lblXRes, and by cboXRes getting the focus. The combo
// box has no mouse handler, so moving over it shows nothing new.
constexpr const char* kXRes =
    "Set the horizontal resolution. Be careful, however: not all numbers will work. If you don't "
    "know which numbers to use, see what previously created video modes have used. Note also "
    "that for some computers the colors in 512x384 resolution are messed up.";
constexpr const char* kYRes =
    "Set the vertical resolution. Be careful, however: not all numbers will work. If you don't "
    "know which numbers to use, see what previously created video modes have used. Note also "
    "that for some computers the colors in 512x384 resolution are messed up.";
constexpr const char* kDriversHelp =
    "Drivers determine how Vuno changes to the X and Y resolution you specify. The VESA drivers "
    "are fastest, with the higher numbers being faster, but they are not installed on all "
    "computers. Auto is the safest, but not always the fastest since it doesn't automatically "
    "use the highest VESA mode." PARA
    "Even high VESA drivers cannot create all resolutions. Be careful!";
constexpr const char* kShowInGUI =
    "Checked modes appear in Vuno's menu. Unchecked modes sit in Vuno.BLT providing amusement "
    "for the users of this program." PARA
    "Vuno will display only a maximum of 20 video modes, even if more are checked.";
constexpr const char* kFlip =
    "When flip is on, Vuno creates a back buffer of memory on which it draws the screen. This "
    "reduces the possibility of 'tearing' or flickering. But it slows down emulation speed. "
    "Vuno's GUI uses flip by default. Note that enabling both Flip and VSync will cause speed to "
    "be cut in half.";
constexpr const char* kVSync =
    "When vsync is on, Vuno waits until the electron gun is not 'shooting' before it draws the "
    "screen. This reduces the possibility of 'tearing' or flickering. But it slows down "
    "emulation speed. Note that enabling both Flip and VSync will cause speed to be cut in "
    "half.";
constexpr const char* kComments =
    "The comments providing special explanation for this mode. You must prefix each line with "
    "';', the comment indicator." PARA
    "Note that most modes are self explanatory and do not have comments.";

#undef PARA

// The 15 texts, in the order they are defined above. A sixteenth initializer would not compile.
// With fewer than 15, the trailing slots would stay null, so the count must change along with the
// list.
constexpr std::array<const char*, 15> kHelpTexts{
    kReady, kNewMode, kDelete,      kSave,      kMove, kModesHelp, kBlittersHelp, kResolution,
    kXRes,  kYRes,    kDriversHelp, kShowInGUI, kFlip, kVSync,     kComments};

}  // namespace

// Returns a view of the static array, so the pointers stay valid for the whole run of the program.
// No copy is made.
std::span<const char* const> HelpTexts() {
  return kHelpTexts;
}

// The one place where the label's caption is set. Every mouse and focus handler below goes through
// it, so a change to how help is shown belongs here.
void frmBlitters::ShowHelp(const char* text) {
  lblHelp.SetCaption(text);
}

void frmBlitters::Form_MouseMove(int, int, float, float) {
  ShowHelp(kReady);
}

void frmBlitters::cmdNewMode_MouseMove(int, int, float, float) {
  ShowHelp(kNewMode);
}
// A focus handler reuses the control's mouse handler. The arguments 0, 0, 1, 1 only fill the
// signature, since every mouse handler here ignores them.
void frmBlitters::cmdNewMode_GotFocus() {
  cmdNewMode_MouseMove(0, 0, 1, 1);
}

void frmBlitters::cmdDelete_MouseMove(int, int, float, float) {
  ShowHelp(kDelete);
}

void frmBlitters::cmdSave_MouseMove(int, int, float, float) {
  ShowHelp(kSave);
}
void frmBlitters::cmdSave_GotFocus() {
  cmdSave_MouseMove(0, 0, 1, 1);
}

void frmBlitters::cmdUp_MouseMove(int, int, float, float) {
  ShowHelp(kMove);
}
void frmBlitters::cmdDown_MouseMove(int, int, float, float) {
  ShowHelp(kMove);
}

void frmBlitters::lstModes_MouseMove(int, int, float, float) {
  ShowHelp(kModesHelp);
}
void frmBlitters::lstModes_GotFocus() {
  lstModes_MouseMove(0, 0, 1, 1);
}

void frmBlitters::lstBlitters_MouseMove(int, int, float, float) {
  ShowHelp(kBlittersHelp);
}
void frmBlitters::lstBlitters_GotFocus() {
  lstBlitters_MouseMove(0, 0, 1, 1);
}

void frmBlitters::Image1_MouseMove(int, int, float, float) {
  ShowHelp(kResolution);
}

void frmBlitters::lblXRes_MouseMove(int, int, float, float) {
  ShowHelp(kXRes);
}
// Calls ShowHelp directly, because the combo box has no mouse handler of its own to reuse. Its
// mouse text sits on lblXRes instead.
void frmBlitters::cboXRes_GotFocus() {
  ShowHelp(kXRes);
}

void frmBlitters::lblYRes_MouseMove(int, int, float, float) {
  ShowHelp(kYRes);
}
// Works like cboXRes_GotFocus: the combo box shows the same text as lblYRes, but only on focus.
void frmBlitters::cboYRes_GotFocus() {
  ShowHelp(kYRes);
}

void frmBlitters::lstDrivers_MouseMove(int, int, float, float) {
  ShowHelp(kDriversHelp);
}
void frmBlitters::lstDrivers_GotFocus() {
  lstDrivers_MouseMove(0, 0, 1, 1);
}

void frmBlitters::chkShowInGUI_MouseMove(int, int, float, float) {
  ShowHelp(kShowInGUI);
}
void frmBlitters::chkShowInGUI_GotFocus() {
  chkShowInGUI_MouseMove(0, 0, 1, 1);
}

void frmBlitters::chkFlip_MouseMove(int, int, float, float) {
  ShowHelp(kFlip);
}
void frmBlitters::chkFlip_GotFocus() {
  chkFlip_MouseMove(0, 0, 1, 1);
}

void frmBlitters::chkVSync_MouseMove(int, int, float, float) {
  ShowHelp(kVSync);
}
void frmBlitters::chkVSync_GotFocus() {
  chkVSync_MouseMove(0, 0, 1, 1);
}

void frmBlitters::txtComments_MouseMove(int, int, float, float) {
  ShowHelp(kComments);
}
void frmBlitters::txtComments_GotFocus() {
  txtComments_MouseMove(0, 0, 1, 1);
}

}  // namespace blitedit
