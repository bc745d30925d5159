// Showing the selected mode, the layout, and the help label.

#include <gtest/gtest.h>

#include <vector>

#include "app/frm_choose_dir.h"
#include "support/app_test_support.h"
#include "support/texts.h"

namespace blitedit::testing {
namespace {

std::string DisplayFile() {
  return Lines({"", "[Big]", "res = 10000x-1", "blitter = eagle", "driver = vesa3", "vsync",
                "; first line", "  ;second line", "", ";[Hidden]", ";res = 320x200",
                ";blitter = double", ";driver = vga", ";flip", ""});
}

// Selecting a row copies each field of its record into the controls and writes nothing back. The
// expected list indexes (eagle at 4, vesa3 at 7) follow from the order of the blitter and driver
// lists. Big's "10000" has five characters, which typing would refuse, and "-1" is negative.
TEST(Display, SelectingShowsEveryFieldAndChangesNoRecord) {
  StartedEditor e(DisplayFile());
  frmBlitters& w = *e.w;
  const BlitMode big = e.Mode(0), hidden = e.Mode(1);
  EXPECT_EQ(w.cboXRes.Text(), "10000");
  EXPECT_EQ(w.cboYRes.Text(), "-1");
  EXPECT_EQ(w.lstBlitters.ListIndex(), 4);
  EXPECT_EQ(w.lstDrivers.ListIndex(), 7);
  EXPECT_EQ(w.chkShowInGUI.Value(), CheckBox::kChecked);
  EXPECT_EQ(w.chkVSync.Value(), CheckBox::kChecked);
  EXPECT_EQ(w.chkFlip.Value(), CheckBox::kUnchecked);
  EXPECT_EQ(w.txtComments.Text(), "; first line\r\n  ;second line") << "no third, empty line";
  EXPECT_EQ(big.XRes, 10000) << "a five-character text is not stored back";

  // Row 1 is the commented-out mode. Show In GUI is cleared for it and Flip is ticked, and it has
  // no comment lines.
  w.lstModes.UserClickRow(1);
  EXPECT_EQ(w.chkShowInGUI.Value(), CheckBox::kUnchecked);
  EXPECT_EQ(w.chkFlip.Value(), CheckBox::kChecked);
  EXPECT_EQ(w.txtComments.Text(), "");
  EXPECT_EQ(w.cboXRes.Text(), "320");
  // From row 1, Up moves to row 0 and End moves back to the last row, 1. Each step shows a mode
  // again, and afterwards both records must equal the copies taken before.
  w.lstModes.UserKeyDown(key::kUp, 0);
  w.lstModes.UserKeyDown(key::kEnd, 0);
  EXPECT_EQ(w.lstModes.ListIndex(), 1);
  EXPECT_EQ(e.Mode(0), big);
  EXPECT_EQ(e.Mode(1), hidden);
  EXPECT_TRUE(e.Mode(0).ShowInGUI);
  EXPECT_INVARIANTS(w);
}

// The windows' layout written out by hand, apart from the table that the code applies, so that
// a slip in that table shows: each control in z-order (Image1 under the resolution captions
// and boxes), its caption (a text box's starting text), place, size and tab index.
struct Expected {
  const char* name;
  const char* caption;
  // A tab of -1 marks a control with no tab index. In this table only Image1 has one.
  int left, top, width, height, tab;
};

// The window's own: its caption, inside size, and whether it has a minimize button and a
// taskbar button.
struct ExpectedForm {
  const char* caption;
  int clientWidth, clientHeight;
  bool minButton, showInTaskbar;
};

// The window's own properties are checked first. The control count is an ASSERT, so the loop that
// follows never indexes past either list. Controls() is read in z-order, so a control that sits in
// the wrong layer fails at its own place.
void ExpectLayout(const Form& form, const ExpectedForm& window,
                  const std::vector<Expected>& table) {
  EXPECT_EQ(form.caption, window.caption);
  EXPECT_EQ(form.clientWidth, window.clientWidth);
  EXPECT_EQ(form.clientHeight, window.clientHeight);
  EXPECT_EQ(form.minButton, window.minButton);
  EXPECT_EQ(form.showInTaskbar, window.showInTaskbar);
  ASSERT_EQ(form.Controls().size(), table.size()) << form.Name();
  for (std::size_t i = 0; i < table.size(); ++i) {
    const Expected& want = table[i];
    const Control& c = *form.Controls()[i];
    EXPECT_EQ(c.Name(), want.name) << "z-order place " << i;
    // A text box is compared by its text, the starting text in the caption column. Every other
    // control is compared by its caption.
    const auto* text = dynamic_cast<const TextBox*>(&c);
    EXPECT_EQ(text != nullptr ? text->Text() : c.Caption(), want.caption) << want.name;
    EXPECT_EQ(c.geometry.left, want.left) << want.name;
    EXPECT_EQ(c.geometry.top, want.top) << want.name;
    EXPECT_EQ(c.geometry.width, want.width) << want.name;
    EXPECT_EQ(c.geometry.height, want.height) << want.name;
    EXPECT_EQ(c.tabIndex, want.tab) << want.name;
  }
}

TEST(Layout, TheEditorWindowHasItsFixedLayout) {
  ScriptedDialogs dialogs;
  frmBlitters w(dialogs);
  // The window's position is checked on its own line because ExpectedForm holds no position.
  EXPECT_EQ(w.form.left, 36);
  EXPECT_EQ(w.form.top, 57);
  ExpectLayout(w.form, {"Vuno Blit Mode Editor", 563, 393, true, true},
               {
                   {"cmdNewMode", "&New Mode", 8, 8, 73, 25, 0},
                   {"cmdDelete", "&Delete Mode", 88, 8, 73, 25, 1},
                   {"cmdSave", "&Save Vuno.BLT", 176, 8, 153, 25, 2},
                   {"lblModes", "&Modes:", 8, 32, 153, 17, 3},
                   {"lstModes", "", 8, 48, 153, 134, 4},
                   {"cmdUp", "", 160, 48, 17, 57, 5},
                   {"cmdDown", "", 160, 125, 17, 57, 6},
                   {"lblBlitters", "&Blitters:", 176, 32, 153, 17, 7},
                   {"lstBlitters", "", 176, 48, 153, 134, 8},
                   {"Image1", "", 0, 184, 169, 121, -1},
                   {"lblXRes", "&X Resolution:", 8, 184, 63, 13, 9},
                   {"cboXRes", "", 8, 200, 65, 101, 10},
                   {"lblYRes", "&Y Resolution:", 88, 184, 63, 13, 11},
                   {"cboYRes", "", 88, 200, 65, 101, 12},
                   {"lblDrivers", "Dri&vers:", 176, 184, 153, 17, 13},
                   {"lstDrivers", "", 176, 200, 153, 100, 14},
                   {"chkShowInGUI", "Show In &GUI", 120, 304, 83, 17, 15},
                   {"chkFlip", "&Flip", 208, 304, 59, 17, 16},
                   {"chkVSync", "&VSync", 272, 304, 57, 17, 17},
                   {"lblComments", "&Creator's comments:", 8, 307, 95, 13, 18},
                   {"txtComments", "Creator's comments.", 8, 328, 553, 65, 19},
                   {"lblHelp", "To change a mode name, double click it.", 336, 8, 225, 313, 20},
               });
  // Pictures and the multi-line, word-wrap and cancel flags are not in the table, so they are
  // checked here.
  EXPECT_EQ(w.cmdUp.picture, "arrow-up");
  EXPECT_EQ(w.cmdDown.picture, "arrow-down");
  EXPECT_TRUE(w.txtComments.multiLine);
  EXPECT_TRUE(w.lblHelp.wordWrap);
  EXPECT_FALSE(w.cmdSave.cancel);
}

TEST(Layout, TheChooserHasItsFixedLayout) {
  ScriptedDialogs dialogs;
  frmBlitters w(dialogs);
  // The chooser is built over the editor window with "/" as its starting place. Its only check is
  // its layout.
  frmChooseDir chooser(dialogs, w, "/");
  // The tab order differs from the z-order here: Dir1 is third in z-order but takes tab index 0,
  // ahead of the buttons, the label and the drive box.
  ExpectLayout(chooser.form, {"Choose Vuno Directory", 217, 225, false, false},
               {
                   {"Label1", "Choose the directory which contains Vuno", 8, 0, 201, 13, 3},
                   {"Drive1", "", 8, 16, 201, 21, 4},
                   {"Dir1", "", 8, 48, 201, 141, 0},
                   {"cmdOK", "OK", 8, 192, 97, 25, 1},
                   {"cmdCancel", "E&xit", 112, 192, 97, 25, 2},
               });
  EXPECT_TRUE(chooser.cmdCancel.cancel);
  EXPECT_FALSE(chooser.cmdOK.cancel);
}

// This marker means the help label keeps whatever caption it had. The loop then expects the
// "(before)" text it set, not this string.
const std::string kKept = "(kept)";

struct HelpCase {
  const char* what;
  int x, y;               // a point over it
  std::string mouseText;  // shown on a mouse move there, or kKept
  std::string focusText;  // shown when it gets the focus, or kKept (also: takes no focus)
};

// Each case moves the mouse to a point, then gives the control focus, and checks the help label
// after each step. Image1 is probed at x 2 (left of cboXRes, which starts at 8) and at x 80
// (between cboXRes ending at 73 and cboYRes starting at 88). Point 172,190 lies past Image1's
// right edge (169) and before lstDrivers (176), so the window itself gets the move.
TEST(Help, EachControlShowsItsTextOnMouseMoveAndFocus) {
  const HelpCase cases[] = {
      {"cmdNewMode", 10, 10, kNewMode, kNewMode},
      {"cmdDelete", 90, 10, kDelete, kKept},
      {"cmdSave", 180, 10, kSave, kSave},
      {"lblModes", 10, 35, kKept, kKept},
      {"lstModes", 20, 100, kModes, kModes},
      {"cmdUp", 165, 60, kMove, kKept},
      {"cmdDown", 165, 150, kMove, kKept},
      {"lblBlitters", 200, 35, kKept, kKept},
      {"lstBlitters", 200, 100, kBlitters, kBlitters},
      {"Image1", 2, 250, kImage, kKept},
      {"Image1", 80, 250, kImage, kKept},
      {"lblXRes", 10, 190, kXRes, kKept},
      {"cboXRes", 20, 250, kKept, kXRes},
      {"lblYRes", 90, 190, kYRes, kKept},
      {"cboYRes", 100, 250, kKept, kYRes},
      {"lblDrivers", 200, 190, kKept, kKept},
      {"lstDrivers", 200, 250, kDrivers, kDrivers},
      {"chkShowInGUI", 130, 310, kShow, kShow},
      {"chkFlip", 210, 310, kFlip, kFlip},
      {"chkVSync", 280, 310, kVSync, kVSync},
      {"lblComments", 10, 315, kKept, kKept},
      {"txtComments", 20, 350, kComments, kComments},
      {"lblHelp", 400, 100, kKept, kKept},
      {"the window", 172, 190, kReady, kKept},
  };
  StartedEditor e(DisplayFile());
  frmBlitters& w = *e.w;
  const std::string before = "(before)";
  for (const HelpCase& c : cases) {
    // The shown mode is taken again each round, so any change to the record made by help is caught
    // in the case that caused it.
    const BlitMode shown = e.Mode(0);
    w.lblHelp.SetCaption(before);
    w.form.UserMouseMove(c.x, c.y);
    EXPECT_EQ(w.lblHelp.Caption(), c.mouseText == kKept ? before : c.mouseText)
        << "mouse over " << c.what;
    // Away first, onto a control without a focus text.
    w.form.SetFocus(std::string(c.what) == "cmdDelete" ? w.cmdUp : w.cmdDelete);
    w.lblHelp.SetCaption(before);
    // Find gives null for "the window", so no control is focused. That case's focus text is kKept,
    // so the label must still read "(before)".
    if (Control* control = w.form.Find(c.what)) control->UserFocus();
    EXPECT_EQ(w.lblHelp.Caption(), c.focusText == kKept ? before : c.focusText)
        << "focus on " << c.what;
    EXPECT_EQ(e.Mode(0), shown) << "help changes no mode";
  }
}

TEST(Help, TabAccessKeysAndListChoicesShowTheTextsOfTheirControls) {
  StartedEditor e(DisplayFile());
  frmBlitters& w = *e.w;
  // After start-up cmdNewMode, with tab index 0, holds the focus, so its text is showing.
  EXPECT_EQ(w.lblHelp.Caption(), kNewMode);
  w.form.UserKeyDown(key::kTab, 0);
  EXPECT_EQ(w.form.Focused(), &w.cmdDelete);
  EXPECT_EQ(w.lblHelp.Caption(), kNewMode) << "Delete Mode has no focus text";
  w.form.UserKeyDown(key::kTab, 0);
  EXPECT_EQ(w.lblHelp.Caption(), kSave);

  w.form.UserKeyDown('X', shift::kAlt);  // the caption's key focuses the box after it
  EXPECT_EQ(w.form.Focused(), &w.cboXRes);
  EXPECT_EQ(w.lblHelp.Caption(), kXRes);
  // The label is blanked first, so the next check proves that choosing an entry writes the text
  // itself rather than leaving the focus text in place.
  w.lblHelp.SetCaption("");
  w.cboXRes.UserChooseEntry(0);
  EXPECT_EQ(w.lblHelp.Caption(), kXRes) << "choosing an entry shows the box's text again";
  w.cboYRes.UserChooseEntry(0);
  EXPECT_EQ(w.lblHelp.Caption(), kYRes);

  w.form.UserKeyDown('V', shift::kAlt);  // shared by Dri&vers and &VSync: focus only
  EXPECT_EQ(w.form.Focused(), &w.lstDrivers);
  // A second press of the shared key moves on to the next control that has it.
  w.form.UserKeyDown('V', shift::kAlt);
  EXPECT_EQ(w.form.Focused(), &w.chkVSync);
  EXPECT_EQ(w.chkVSync.Value(), CheckBox::kChecked) << "a shared key does not toggle";
  EXPECT_EQ(w.lblHelp.Caption(), kVSync);

  // Moving from the list onto lblModes, which has no mouse text, leaves the list's text showing.
  // The empty spot at 172,190 then shows the ready text.
  w.form.UserMouseMove(20, 100);
  w.form.UserMouseMove(10, 35);  // from the list onto its caption
  EXPECT_EQ(w.lblHelp.Caption(), kModes);
  w.form.UserMouseMove(172, 190);
  EXPECT_EQ(w.lblHelp.Caption(), kReady);
}

}  // namespace
}  // namespace blitedit::testing
