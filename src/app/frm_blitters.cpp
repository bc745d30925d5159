// The editor window's construction: its controls laid out from the table and every handler
// connected, in one place.

#include "app/frm_blitters.h"

#include <vector>

#include "app/frm_choose_dir.h"
#include "app/layout.h"

namespace blitedit {

// Order matters here. The controls are laid out first, the arrow buttons are named next, and the
// handlers are connected last, once every control is in place.
frmBlitters::frmBlitters(Dialogs& dialogs, StartUpPlaces places)
    : dialogs_(dialogs), places_(std::move(places)) {
  // AllControls hands the 22 controls to ApplyLayout in a fixed order, together with the form's
  // table.
  ApplyLayout(form, kBlittersForm, kBlittersLayout, AllControls());
  // The arrows show a picture, not a caption: their names for a screen reader.
  cmdUp.accessibleName = "Move mode up";
  cmdDown.accessibleName = "Move mode down";
  WireHandlers();
}

frmBlitters::~frmBlitters() = default;

// The pointers point into this object, so they are valid only while the editor exists.
std::vector<Control*> frmBlitters::AllControls() {
  return {&cmdNewMode, &cmdDelete,   &cmdSave,     &lblModes,   &lstModes,     &cmdUp,
          &cmdDown,    &lblBlitters, &lstBlitters, &Image1,     &lblXRes,      &cboXRes,
          &lblYRes,    &cboYRes,     &lblDrivers,  &lstDrivers, &chkShowInGUI, &chkFlip,
          &chkVSync,   &lblComments, &txtComments, &lblHelp};
}

// Only the events the window handles are connected: a control without a mouse handler must
// swallow the moves over it, so it gets none.
void frmBlitters::WireHandlers() {
  // Turns a member function into a callable that captures this. Each stored handler therefore
  // holds this object's address, and the editor must stay where it was built.
  auto mouse = [this](void (frmBlitters::*handler)(int, int, float, float)) {
    return [this, handler](int b, int s, float x, float y) { (this->*handler)(b, s, x, y); };
  };
  // The same adapter, for handlers that take no arguments.
  auto plain = [this](void (frmBlitters::*handler)()) {
    return [this, handler] { (this->*handler)(); };
  };

  // Over the bare form, the mouse brings back kReady.
  form.MouseMove = mouse(&frmBlitters::Form_MouseMove);

  cmdNewMode.Click = plain(&frmBlitters::cmdNewMode_Click);
  cmdNewMode.GotFocus = plain(&frmBlitters::cmdNewMode_GotFocus);
  cmdNewMode.MouseMove = mouse(&frmBlitters::cmdNewMode_MouseMove);

  cmdDelete.Click = plain(&frmBlitters::cmdDelete_Click);
  cmdDelete.MouseMove = mouse(&frmBlitters::cmdDelete_MouseMove);

  cmdSave.Click = plain(&frmBlitters::cmdSave_Click);
  cmdSave.GotFocus = plain(&frmBlitters::cmdSave_GotFocus);
  cmdSave.MouseMove = mouse(&frmBlitters::cmdSave_MouseMove);

  // lstModes gets no Change handler here; Click, DblClick and KeyDown are all that react to it.
  lstModes.Click = plain(&frmBlitters::lstModes_Click);
  lstModes.DblClick = plain(&frmBlitters::lstModes_DblClick);
  // Written out in full, because neither adapter fits a handler that takes two ints.
  lstModes.KeyDown = [this](int keyCode, int shift) { lstModes_KeyDown(keyCode, shift); };
  lstModes.GotFocus = plain(&frmBlitters::lstModes_GotFocus);
  lstModes.MouseMove = mouse(&frmBlitters::lstModes_MouseMove);

  cmdUp.Click = plain(&frmBlitters::cmdUp_Click);
  cmdUp.MouseMove = mouse(&frmBlitters::cmdUp_MouseMove);
  cmdDown.Click = plain(&frmBlitters::cmdDown_Click);
  cmdDown.MouseMove = mouse(&frmBlitters::cmdDown_MouseMove);

  lstBlitters.Click = plain(&frmBlitters::lstBlitters_Click);
  lstBlitters.GotFocus = plain(&frmBlitters::lstBlitters_GotFocus);
  lstBlitters.MouseMove = mouse(&frmBlitters::lstBlitters_MouseMove);

  // Image1 only answers mouse moves. It has no click or focus handler.
  Image1.MouseMove = mouse(&frmBlitters::Image1_MouseMove);

  // The labels get only a mouse handler. The combo boxes beside them get Change, Click and
  // GotFocus but no MouseMove, so moves over a combo box are swallowed.
  lblXRes.MouseMove = mouse(&frmBlitters::lblXRes_MouseMove);
  cboXRes.Change = plain(&frmBlitters::cboXRes_Change);
  cboXRes.Click = plain(&frmBlitters::cboXRes_Click);
  cboXRes.GotFocus = plain(&frmBlitters::cboXRes_GotFocus);

  lblYRes.MouseMove = mouse(&frmBlitters::lblYRes_MouseMove);
  cboYRes.Change = plain(&frmBlitters::cboYRes_Change);
  cboYRes.Click = plain(&frmBlitters::cboYRes_Click);
  cboYRes.GotFocus = plain(&frmBlitters::cboYRes_GotFocus);

  lstDrivers.Click = plain(&frmBlitters::lstDrivers_Click);
  lstDrivers.GotFocus = plain(&frmBlitters::lstDrivers_GotFocus);
  lstDrivers.MouseMove = mouse(&frmBlitters::lstDrivers_MouseMove);

  chkShowInGUI.Click = plain(&frmBlitters::chkShowInGUI_Click);
  chkShowInGUI.GotFocus = plain(&frmBlitters::chkShowInGUI_GotFocus);
  chkShowInGUI.MouseMove = mouse(&frmBlitters::chkShowInGUI_MouseMove);
  chkFlip.Click = plain(&frmBlitters::chkFlip_Click);
  chkFlip.GotFocus = plain(&frmBlitters::chkFlip_GotFocus);
  chkFlip.MouseMove = mouse(&frmBlitters::chkFlip_MouseMove);
  chkVSync.Click = plain(&frmBlitters::chkVSync_Click);
  chkVSync.GotFocus = plain(&frmBlitters::chkVSync_GotFocus);
  chkVSync.MouseMove = mouse(&frmBlitters::chkVSync_MouseMove);

  // Change runs on each edit of the comments box.
  txtComments.Change = plain(&frmBlitters::txtComments_Change);
  txtComments.GotFocus = plain(&frmBlitters::txtComments_GotFocus);
  txtComments.MouseMove = mouse(&frmBlitters::txtComments_MouseMove);
}

}  // namespace blitedit
