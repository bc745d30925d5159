// Showing the selected mode in the editing controls.

#include <string>

#include "app/frm_blitters.h"

namespace blitedit {

int frmBlitters::SelectedMode() const {
  const int i = lstModes.ListIndex();
  return i >= 0 && i <= LastMode && static_cast<std::size_t>(i) < Modes.size() ? i : -1;
}

BlitMode* frmBlitters::SelectedRecord() {
  const int i = SelectedMode();
  return i >= 0 ? &Record(i) : nullptr;
}

// Each setter runs its control's own handler, which stores the value just shown back into the
// same record, so every field is read from the record right before its control is set.
void frmBlitters::lstModes_Click() {
  const BlitMode* record = SelectedRecord();
  if (!record) {
    ShowNoMode();
    return;
  }
  auto box = [](bool on) { return on ? CheckBox::kChecked : CheckBox::kUnchecked; };
  cboXRes.SetText(std::to_string(record->XRes));
  cboYRes.SetText(std::to_string(record->YRes));
  lstBlitters.SetListIndex(record->Blitter);
  lstDrivers.SetListIndex(record->Driver);
  chkShowInGUI.SetValue(box(record->ShowInGUI));
  chkFlip.SetValue(box(record->Flip));
  chkVSync.SetValue(box(record->VSync));
  txtComments.SetText(record->Comments);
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
