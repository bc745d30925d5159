// The mouse moves of the views: the point of each and the help it brings to the help label.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/view_cases.h"

namespace blitedit::testing {

// Each case names a point in window coordinates and the frmBlitters handler whose help the label
// should show when the mouse reaches it. A null handler means no help handler may run there, so
// the label must keep the "-" that RunMouseMoves puts in it before the move.
const std::vector<MouseMoveCase>& MouseMoveCases() {
  static const std::vector<MouseMoveCase> cases = {
      {40, 20, &frmBlitters::cmdNewMode_MouseMove, "cmdNewMode"},
      {120, 20, &frmBlitters::cmdDelete_MouseMove, "cmdDelete"},
      {250, 20, &frmBlitters::cmdSave_MouseMove, "cmdSave"},
      {60, 100, &frmBlitters::lstModes_MouseMove, "lstModes"},
      {168, 70, &frmBlitters::cmdUp_MouseMove, "cmdUp"},
      {168, 150, &frmBlitters::cmdDown_MouseMove, "cmdDown"},
      {250, 100, &frmBlitters::lstBlitters_MouseMove, "lstBlitters"},
      {20, 190, &frmBlitters::lblXRes_MouseMove, "lblXRes"},
      {100, 190, &frmBlitters::lblYRes_MouseMove, "lblYRes"},
      {250, 250, &frmBlitters::lstDrivers_MouseMove, "lstDrivers"},
      {150, 312, &frmBlitters::chkShowInGUI_MouseMove, "chkShowInGUI"},
      {230, 312, &frmBlitters::chkFlip_MouseMove, "chkFlip"},
      {290, 312, &frmBlitters::chkVSync_MouseMove, "chkVSync"},
      {200, 360, &frmBlitters::txtComments_MouseMove, "txtComments"},
      {3, 250, &frmBlitters::Image1_MouseMove, "Image1 left of cboXRes"},
      {78, 250, &frmBlitters::Image1_MouseMove, "Image1 between the combo boxes"},
      {162, 250, &frmBlitters::Image1_MouseMove, "Image1 right of cboYRes"},
      {168, 40, &frmBlitters::Form_MouseMove, "bare window"},
      {110, 312, &frmBlitters::Form_MouseMove, "bare window between caption and check box"},
      {30, 250, nullptr, "cboXRes list"},
      {30, 205, nullptr, "cboXRes field"},
      {110, 250, nullptr, "cboYRes"},
      {20, 40, nullptr, "lblModes"},
      {250, 40, nullptr, "lblBlitters"},
      {250, 190, nullptr, "lblDrivers"},
      {50, 312, nullptr, "lblComments"},
      {400, 100, nullptr, "lblHelp"},
  };
  return cases;
}

// The expected help is found by calling the case's handler directly and reading what it leaves in
// lblHelp. The label is then reset to "-" before the real move, so a stale caption from that
// direct call can never pass for help the move itself brought.
void RunMouseMoves(frmBlitters& editor, ViewDriver& view) {
  for (const MouseMoveCase& m : MouseMoveCases()) {
    std::string expected = "-";
    if (m.shows != nullptr) {
      (editor.*m.shows)(0, 0, 1.0f, 1.0f);
      expected = editor.lblHelp.Caption();
    }
    editor.lblHelp.SetCaption("-");
    view.Do(MoveTo(m.x, m.y));
    EXPECT_EQ(editor.lblHelp.Caption(), expected) << m.what;
  }
}

}  // namespace blitedit::testing
