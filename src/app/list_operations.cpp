// Creating, deleting, renaming and moving modes. Every operation keeps the table, LastMode and
// the rows of lstModes in step, and selects a row only once the table holds what it shows.

#include <utility>

#include "app/frm_blitters.h"
#include "toolkit/line_rules.h"

namespace blitedit {

namespace {
constexpr const char* kNamePrompt = "Enter new name for mode";
constexpr const char* kNameTitle = "New Name";

// The name box is a one-line field, and a name also ends before its first "]": a title line
// ends there when the file is read back, so whatever follows would be lost or would split the
// line. An empty result is a refusal, as Cancel is.
std::string AskName(Dialogs& dialogs, const std::string& offered) {
  return OneLine(dialogs.InputBox(kNamePrompt, kNameTitle, offered), "\r\n]");
}
}  // namespace

void frmBlitters::cmdNewMode_Click() {
  const int s = SelectedMode();
  // With no mode there is no name to offer.
  const std::string offered = s >= 0 ? Record(s).Name : std::string();
  std::string name = AskName(dialogs_, offered);
  if (name.empty()) return;

  ++LastMode;
  const int n = LastMode;
  MakeRoomForMode(Modes, n);
  Record(n).Name = name;
  lstModes.AddItem(std::move(name));
  lstModes.SetListIndex(n);

  // Each control's write-back stores the default into the new record.
  BlitMode& mode = Record(n);
  mode.XRes = 320;
  cboXRes.SetText("320");
  mode.YRes = 200;
  cboYRes.SetText("200");
  mode.Blitter = 0;
  lstBlitters.SetListIndex(0);
  mode.Driver = 0;
  lstDrivers.SetListIndex(0);
  mode.ShowInGUI = false;
  chkShowInGUI.SetValue(CheckBox::kUnchecked);
  mode.Flip = false;
  chkFlip.SetValue(CheckBox::kUnchecked);
  mode.VSync = false;
  chkVSync.SetValue(CheckBox::kUnchecked);
}

// Deleting the only mode is allowed: the window then shows no mode until one is created.
void frmBlitters::cmdDelete_Click() {
  const int s = SelectedMode();
  if (s < 0) return;
  const std::string question = "Are you sure you want to delete " + Record(s).Name + "?";
  if (dialogs_.MsgBox(question, mb::kYesNo + mb::kQuestion, "Delete Blit Mode") != mb::kYes) return;

  RemoveFromTable(Modes, LastMode, s);
  --LastMode;
  lstModes.RemoveItem(s);
  if (LastMode >= 0)
    lstModes.SetListIndex(0);
  else
    ShowNoMode();
}

void frmBlitters::Rename() {
  const int s = SelectedMode();
  if (s < 0) return;
  std::string name = AskName(dialogs_, Record(s).Name);
  if (name.empty()) return;
  Record(s).Name = name;
  lstModes.SetList(s, std::move(name));
}

void frmBlitters::lstModes_DblClick() {
  Rename();
}

int frmBlitters::ExchangeWithNeighbour(int direction) {
  const int s = SelectedMode();
  if (s < 0) return -1;
  if (direction < 0 ? s <= 0 : s >= lstModes.ListCount() - 1) return -1;
  // An insert and then a remove, as a list box moves a row: the selection follows the removed
  // row and is gone, so the caller's selection always runs lstModes_Click.
  const std::string name = lstModes.List(s);
  if (direction < 0) {
    lstModes.AddItem(name, s - 1);
    lstModes.RemoveItem(s + 1);
  } else {
    if (s + 2 >= lstModes.ListCount())
      lstModes.AddItem(name);
    else
      lstModes.AddItem(name, s + 2);
    lstModes.RemoveItem(s);
  }
  std::swap(Record(s), Record(s + direction));
  return s;
}

void frmBlitters::cmdUp_Click() {
  const int s = ExchangeWithNeighbour(-1);
  if (s >= 0) lstModes.SetListIndex(s - 1);
}

void frmBlitters::cmdDown_Click() {
  const int s = ExchangeWithNeighbour(+1);
  if (s >= 0) lstModes.SetListIndex(s + 1);
}

// The key goes on to the list's own handling after this handler: for Ctrl+Up and Ctrl+Down the
// old position is selected here (the neighbour shows), and the arrow then moves the selection
// onto the moved mode.
// The platform gives Enter as 13, Up as 38, Down as 40 and Ctrl alone as the mask 2; only Ctrl,
// with no other modifier, moves the mode.
void frmBlitters::lstModes_KeyDown(int KeyCode, int Shift) {
  if (KeyCode == key::kEnter) {
    Rename();
  } else if ((KeyCode == key::kUp || KeyCode == key::kDown) && Shift == shift::kCtrl) {
    const int s = ExchangeWithNeighbour(KeyCode == key::kUp ? -1 : +1);
    if (s >= 0) lstModes.SetListIndex(s);
  }
}

}  // namespace blitedit
