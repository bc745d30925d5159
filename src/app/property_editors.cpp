// The editing controls write every change straight into the selected mode.

#include "app/frm_blitters.h"
#include "model/number.h"

namespace blitedit {

namespace {

bool Ticked(const CheckBox& box) {
  return box.Value() == CheckBox::kChecked;
}

}  // namespace

void frmBlitters::cboXRes_Change() {
  BlitMode* mode = SelectedRecord();
  const std::optional<int16_t> value = TypedResolution(cboXRes.Text());
  if (mode && value) mode->XRes = *value;
}

void frmBlitters::cboYRes_Change() {
  BlitMode* mode = SelectedRecord();
  const std::optional<int16_t> value = TypedResolution(cboYRes.Text());
  if (mode && value) mode->YRes = *value;
}

// An entry chosen from the list is stored whatever its length: it is a value a mode had.
void frmBlitters::cboXRes_Click() {
  BlitMode* mode = SelectedRecord();
  const WholeNumber n = ParseWholeNumber(cboXRes.Text());
  if (mode && n.status == NumberStatus::kOk) mode->XRes = n.value;
  cboXRes_GotFocus();
}

void frmBlitters::cboYRes_Click() {
  BlitMode* mode = SelectedRecord();
  const WholeNumber n = ParseWholeNumber(cboYRes.Text());
  if (mode && n.status == NumberStatus::kOk) mode->YRes = n.value;
  cboYRes_GotFocus();
}

// The writer needs a keyword for every stored index, so "no row selected" is never stored.
void frmBlitters::lstBlitters_Click() {
  BlitMode* mode = SelectedRecord();
  const int row = lstBlitters.ListIndex();
  if (mode && row >= 0 && row < static_cast<int>(kBlitters.size())) mode->Blitter = row;
}

void frmBlitters::lstDrivers_Click() {
  BlitMode* mode = SelectedRecord();
  const int row = lstDrivers.ListIndex();
  if (mode && row >= 0 && row < static_cast<int>(kDrivers.size())) mode->Driver = row;
}

void frmBlitters::chkShowInGUI_Click() {
  BlitMode* mode = SelectedRecord();
  if (mode) mode->ShowInGUI = Ticked(chkShowInGUI);
}

void frmBlitters::chkFlip_Click() {
  BlitMode* mode = SelectedRecord();
  if (mode) mode->Flip = Ticked(chkFlip);
}

void frmBlitters::chkVSync_Click() {
  BlitMode* mode = SelectedRecord();
  if (mode) mode->VSync = Ticked(chkVSync);
}

void frmBlitters::txtComments_Change() {
  BlitMode* mode = SelectedRecord();
  if (mode) mode->Comments = txtComments.Text();
}

}  // namespace blitedit
