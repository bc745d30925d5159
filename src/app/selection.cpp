// Showing the selected mode in the editing controls.

#include <string>

#include "app/frm_blitters.h"

namespace blitedit {

int frmBlitters::SelectedMode() const {
  const int i = lstModes.ListIndex();
  return i >= 0 && i <= LastMode && static_cast<std::size_t>(i) < Modes.size() ? i : -1;
}

// Each setter runs its control's own handler, which stores the value just shown back into the
// same record, so every field is read from the table right before its control is set.
void frmBlitters::lstModes_Click() {
  const int i = SelectedMode();
  if (i < 0) {
    ShowNoMode();
    return;
  }
  auto mode = [this, i]() -> const BlitMode& { return Modes[static_cast<std::size_t>(i)]; };
  auto box = [](bool on) { return on ? CheckBox::kChecked : CheckBox::kUnchecked; };
  cboXRes.SetText(std::to_string(mode().XRes));
  cboYRes.SetText(std::to_string(mode().YRes));
  lstBlitters.SetListIndex(mode().Blitter);
  lstDrivers.SetListIndex(mode().Driver);
  chkShowInGUI.SetValue(box(mode().ShowInGUI));
  chkFlip.SetValue(box(mode().Flip));
  chkVSync.SetValue(box(mode().VSync));
  txtComments.SetText(mode().Comments);
}

// With no mode every editing handler stores nothing, so clearing the controls changes no record.
void frmBlitters::ShowNoMode() {
  cboXRes.SetText("");
  cboYRes.SetText("");
  lstBlitters.SetListIndex(-1);
  lstDrivers.SetListIndex(-1);
  chkShowInGUI.SetValue(CheckBox::kUnchecked);
  chkFlip.SetValue(CheckBox::kUnchecked);
  chkVSync.SetValue(CheckBox::kUnchecked);
  txtComments.SetText("");
}

}  // namespace blitedit
