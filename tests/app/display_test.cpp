// Showing the selected mode, the layout, and the help label.

#include <gtest/gtest.h>

#include "app/layout.h"
#include "app_test_support.h"

namespace blitedit::testing {
namespace {

std::string DisplayFile() {
  return Lines({"", "[Big]", "res = 10000x-1", "blitter = eagle", "driver = vesa3", "vsync",
                "; first line", "  ;second line", "", ";[Hidden]", ";res = 320x200",
                ";blitter = double", ";driver = vga", ";flip", ""});
}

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

  w.lstModes.UserClickRow(1);
  EXPECT_EQ(w.chkShowInGUI.Value(), CheckBox::kUnchecked);
  EXPECT_EQ(w.chkFlip.Value(), CheckBox::kChecked);
  EXPECT_EQ(w.txtComments.Text(), "");
  EXPECT_EQ(w.cboXRes.Text(), "320");
  w.lstModes.UserKeyDown(key::kUp, 0);
  w.lstModes.UserKeyDown(key::kEnd, 0);
  EXPECT_EQ(w.lstModes.ListIndex(), 1);
  EXPECT_EQ(e.Mode(0), big);
  EXPECT_EQ(e.Mode(1), hidden);
  EXPECT_TRUE(e.Mode(0).ShowInGUI);
  EXPECT_INVARIANTS(w);
}

TEST(Layout, ControlsFollowTheTableInZOrderWithTheirPlacesAndKeys) {
  ScriptedDialogs dialogs;
  frmBlitters w(dialogs);
  EXPECT_EQ(w.form.caption, "Vuno Blit Mode Editor");
  EXPECT_EQ(w.form.clientWidth, 563);
  EXPECT_EQ(w.form.clientHeight, 393);
  EXPECT_EQ(w.form.left, 36);
  EXPECT_EQ(w.form.top, 57);
  EXPECT_TRUE(w.form.minButton);
  EXPECT_TRUE(w.form.showInTaskbar);
  ASSERT_EQ(w.form.Controls().size(), kBlittersLayout.size());
  for (std::size_t i = 0; i < kBlittersLayout.size(); ++i) {
    const ControlLayout& entry = kBlittersLayout[i];
    const Control& c = *w.form.Controls()[i];
    EXPECT_EQ(c.Name(), entry.name);
    EXPECT_EQ(c.geometry.left, entry.left) << c.Name();
    EXPECT_EQ(c.tabIndex, entry.tabIndex) << c.Name();
  }
  EXPECT_EQ(w.cmdUp.picture, "arrow-up");
  EXPECT_EQ(w.cmdDown.picture, "arrow-down");
  EXPECT_EQ(w.lblDrivers.AccessKey(), 'V');
  EXPECT_EQ(w.chkVSync.AccessKey(), 'V');
  EXPECT_EQ(w.txtComments.Text(), "Creator's comments.");
  EXPECT_TRUE(w.txtComments.multiLine);
  EXPECT_TRUE(w.lblHelp.wordWrap);
  EXPECT_EQ(w.lblHelp.Caption(), "To change a mode name, double click it.");
}

const std::string kNewMode = "Create a new mode. You must provide a name and customize it.";
const std::string kDelete =
    "This button deletes the blit mode currently selected. If you decide that you didn't want to "
    "delete a mode after all, exit the program without saving. If you have already saved, you can "
    "still restore Vuno.blt from the Vuno zip file, but any changes you have made will be lost.";
const std::string kSave =
    "Click to save Vuno.BLT. Only do this if you are sure that you like your changes.";
const std::string kMove =
    "Click to change the position of the selected mode in this program, Vuno.BLT, and Vuno "
    "itself.";
const std::string kModes =
    "Choose the mode you want to change. Double click the mode to change its name.\r\n\r\nPress "
    "Ctrl+Up/Down to change its position in this program, Vuno.BLT, and Vuno itself.";
const std::string kBlitters =
    "The blitters determine what special effects, if any, Vuno uses in full-screen mode.\r\n\r\n"
    "Normal:  Default one-to-one pixel mode.\r\n\r\n"
    "Double:  Use to make the image larger for higher resolutions. 512x384 makes the SMS almost "
    "full-screen.\r\n\r\n"
    "Scanlines:  Only draw every other line. Simulates a TV for slow computers.\r\n\r\n"
    "TV Mode:  Draw every other line at half brightness. Simulates a TV for fast computers.\r\n\r\n"
    "Eagle:  Rounds edges of graphics. Looks cool, but causes a true sacrilege to good old art."
    "\r\n\r\n"
    "Parallel: Show even and odd frames side by side. Use with high resolution to simulate 3D."
    "\r\n\r\n"
    "TV Mode + Double: Combine effects of TV Mode and Double. Use with a fast computer and high "
    "resolution.";
const std::string kImage =
    "Set the horizontal and vertical resolution. Be careful, however: not all numbers will work. "
    "If you don't know which numbers to use, see what previously created video modes have used. "
    "Note also that for some computers the colors in 512x384 resolution are messed up.";
const std::string kXRes =
    "Set the horizontal resolution. Be careful, however: not all numbers will work. If you don't "
    "know which numbers to use, see what previously created video modes have used. Note also that "
    "for some computers the colors in 512x384 resolution are messed up.";
const std::string kYRes =
    "Set the vertical resolution. Be careful, however: not all numbers will work. If you don't "
    "know which numbers to use, see what previously created video modes have used. Note also that "
    "for some computers the colors in 512x384 resolution are messed up.";
const std::string kDrivers =
    "Drivers determine how Vuno changes to the X and Y resolution you specify. The VESA drivers "
    "are fastest, with the higher numbers being faster, but they are not installed on all "
    "computers. Auto is the safest, but not always the fastest since it doesn't automatically use "
    "the highest VESA mode.\r\n\r\nEven high VESA drivers cannot create all resolutions. Be "
    "careful!";
const std::string kShow =
    "Checked modes appear in Vuno's menu. Unchecked modes sit in Vuno.BLT providing amusement for "
    "the users of this program.\r\n\r\nVuno will display only a maximum of 20 video modes, even if "
    "more are checked.";
const std::string kFlip =
    "When flip is on, Vuno creates a back buffer of memory on which it draws the screen. This "
    "reduces the possibility of 'tearing' or flickering. But it slows down emulation speed. Vuno's "
    "GUI uses flip by default. Note that enabling both Flip and VSync will cause speed to be cut "
    "in "
    "half.";
const std::string kVSync =
    "When vsync is on, Vuno waits until the electron gun is not 'shooting' before it draws the "
    "screen. This reduces the possibility of 'tearing' or flickering. But it slows down emulation "
    "speed. Note that enabling both Flip and VSync will cause speed to be cut in half.";
const std::string kComments =
    "The comments providing special explanation for this mode. You must prefix each line with "
    "';', the comment indicator.\r\n\r\nNote that most modes are self explanatory and do not have "
    "comments.";
const std::string kReady = "Ready.\r\n\r\nPoint the mouse at something to find out how to use it.";
const std::string kKept = "(kept)";

struct HelpCase {
  const char* what;
  int x, y;               // a point over it
  std::string mouseText;  // shown on a mouse move there, or kKept
  std::string focusText;  // shown when it gets the focus, or kKept (also: takes no focus)
};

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
    const BlitMode shown = e.Mode(0);
    w.lblHelp.SetCaption(before);
    w.form.UserMouseMove(c.x, c.y);
    EXPECT_EQ(w.lblHelp.Caption(), c.mouseText == kKept ? before : c.mouseText)
        << "mouse over " << c.what;
    // Away first, onto a control without a focus text.
    w.form.SetFocus(std::string(c.what) == "cmdDelete" ? w.cmdUp : w.cmdDelete);
    w.lblHelp.SetCaption(before);
    if (Control* control = w.form.Find(c.what)) control->UserFocus();
    EXPECT_EQ(w.lblHelp.Caption(), c.focusText == kKept ? before : c.focusText)
        << "focus on " << c.what;
    EXPECT_EQ(e.Mode(0), shown) << "help changes no mode";
  }
}

TEST(Help, TabAccessKeysAndListChoicesShowTheTextsOfTheirControls) {
  StartedEditor e(DisplayFile());
  frmBlitters& w = *e.w;
  EXPECT_EQ(w.lblHelp.Caption(), kNewMode);
  w.form.UserKeyDown(key::kTab, 0);
  EXPECT_EQ(w.form.Focused(), &w.cmdDelete);
  EXPECT_EQ(w.lblHelp.Caption(), kNewMode) << "Delete Mode has no focus text";
  w.form.UserKeyDown(key::kTab, 0);
  EXPECT_EQ(w.lblHelp.Caption(), kSave);

  w.form.UserKeyDown('X', shift::kAlt);  // the caption's key focuses the box after it
  EXPECT_EQ(w.form.Focused(), &w.cboXRes);
  EXPECT_EQ(w.lblHelp.Caption(), kXRes);
  w.lblHelp.SetCaption("");
  w.cboXRes.UserChooseEntry(0);
  EXPECT_EQ(w.lblHelp.Caption(), kXRes) << "choosing an entry shows the box's text again";
  w.cboYRes.UserChooseEntry(0);
  EXPECT_EQ(w.lblHelp.Caption(), kYRes);

  w.form.UserKeyDown('V', shift::kAlt);  // shared by Dri&vers and &VSync: focus only
  EXPECT_EQ(w.form.Focused(), &w.lstDrivers);
  w.form.UserKeyDown('V', shift::kAlt);
  EXPECT_EQ(w.form.Focused(), &w.chkVSync);
  EXPECT_EQ(w.chkVSync.Value(), CheckBox::kChecked) << "a shared key does not toggle";
  EXPECT_EQ(w.lblHelp.Caption(), kVSync);

  w.form.UserMouseMove(20, 100);
  w.form.UserMouseMove(10, 35);  // from the list onto its caption
  EXPECT_EQ(w.lblHelp.Caption(), kModes);
  w.form.UserMouseMove(172, 190);
  EXPECT_EQ(w.lblHelp.Caption(), kReady);
}

}  // namespace
}  // namespace blitedit::testing
