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
  const int i = SelectedMode();
  const std::optional<int16_t> value = TypedResolution(cboXRes.Text());
  if (i >= 0 && value) Modes[static_cast<std::size_t>(i)].XRes = *value;
}

void frmBlitters::cboYRes_Change() {
  const int i = SelectedMode();
  const std::optional<int16_t> value = TypedResolution(cboYRes.Text());
  if (i >= 0 && value) Modes[static_cast<std::size_t>(i)].YRes = *value;
}

// An entry chosen from the list is stored whatever its length: it is a value a mode had.
void frmBlitters::cboXRes_Click() {
  const int i = SelectedMode();
  const WholeNumber n = ParseWholeNumber(cboXRes.Text());
  if (i >= 0 && n.status == NumberStatus::kOk) Modes[static_cast<std::size_t>(i)].XRes = n.value;
  cboXRes_GotFocus();
}

void frmBlitters::cboYRes_Click() {
  const int i = SelectedMode();
  const WholeNumber n = ParseWholeNumber(cboYRes.Text());
  if (i >= 0 && n.status == NumberStatus::kOk) Modes[static_cast<std::size_t>(i)].YRes = n.value;
  cboYRes_GotFocus();
}

// The writer needs a keyword for every stored index, so "no row selected" is never stored.
void frmBlitters::lstBlitters_Click() {
  const int i = SelectedMode();
  const int row = lstBlitters.ListIndex();
  if (i >= 0 && row >= 0 && row < static_cast<int>(kBlitters.size()))
    Modes[static_cast<std::size_t>(i)].Blitter = row;
}

void frmBlitters::lstDrivers_Click() {
  const int i = SelectedMode();
  const int row = lstDrivers.ListIndex();
  if (i >= 0 && row >= 0 && row < static_cast<int>(kDrivers.size()))
    Modes[static_cast<std::size_t>(i)].Driver = row;
}

void frmBlitters::chkShowInGUI_Click() {
  const int i = SelectedMode();
  if (i >= 0) Modes[static_cast<std::size_t>(i)].ShowInGUI = Ticked(chkShowInGUI);
}

void frmBlitters::chkFlip_Click() {
  const int i = SelectedMode();
  if (i >= 0) Modes[static_cast<std::size_t>(i)].Flip = Ticked(chkFlip);
}

void frmBlitters::chkVSync_Click() {
  const int i = SelectedMode();
  if (i >= 0) Modes[static_cast<std::size_t>(i)].VSync = Ticked(chkVSync);
}

void frmBlitters::txtComments_Change() {
  const int i = SelectedMode();
  if (i >= 0) Modes[static_cast<std::size_t>(i)].Comments = txtComments.Text();
}

}  // namespace blitedit
