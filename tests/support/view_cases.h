#pragma once
// Cases of the input mapping that every view of the editor window must pass on its own
// widgets or controls (the Qt view offscreen, the Win32 view under Wine): one table each, run
// by each view's tests with its own way of pressing keys and moving the mouse.

#include <string>
#include <vector>

#include "app/frm_blitters.h"

namespace blitedit::testing {

// Alt+letter, in this order, on the window as start-up leaves it, and the control that then
// has the focus. N and D first ask (a name box, cancelled; the delete question, No); V is shared
// and moves the focus between the driver list and VSync; G and F toggle their boxes.
struct AccessKeyCase {
  char letter;
  const char* focus;
};
inline const std::vector<AccessKeyCase>& AccessKeyCases() {
  static const std::vector<AccessKeyCase> cases = {
      {'N', "cmdNewMode"}, {'D', "cmdDelete"},    {'M', "lstModes"},   {'B', "lstBlitters"},
      {'X', "cboXRes"},    {'Y', "cboYRes"},      {'V', "lstDrivers"}, {'V', "chkVSync"},
      {'V', "lstDrivers"}, {'G', "chkShowInGUI"}, {'F', "chkFlip"},    {'C', "txtComments"},
      {'S', "cmdSave"},
  };
  return cases;
}

// The tab order from the first control, which has the focus when the window is first shown.
inline const std::vector<std::string>& TabOrder() {
  static const std::vector<std::string> order = {
      "cmdNewMode",   "cmdDelete",   "cmdSave",  "lstModes",   "cmdUp",
      "cmdDown",      "lstBlitters", "cboXRes",  "cboYRes",    "lstDrivers",
      "chkShowInGUI", "chkFlip",     "chkVSync", "txtComments"};
  return order;
}

// A mouse move to a point of the inside area (pixels at 96 dpi) and the handler whose text the
// help label then shows; none: nothing runs, the label keeps its text.
using MouseHandler = void (frmBlitters::*)(int, int, float, float);
struct MouseMoveCase {
  int x, y;
  MouseHandler shows;
  const char* what;
};
inline const std::vector<MouseMoveCase>& MouseMoveCases() {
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

}  // namespace blitedit::testing
