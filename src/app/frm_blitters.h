#pragma once
// The editor window: its controls, the state it owns and its handlers. Its construction lives in
// frm_blitters.cpp, the handler bodies in one file per concern: startup.cpp, selection.cpp,
// list_operations.cpp, property_editors.cpp, context_help.cpp and save.cpp.

#include <memory>
#include <string>
#include <vector>

#include "app/app_name.h"
#include "model/blit_mode.h"
#include "toolkit/control.h"
#include "toolkit/dialogs.h"
#include "toolkit/form.h"

namespace blitedit {

class FileReader;
class frmChooseDir;
struct FileError;

// Where start-up looks: the root directory and the current working directory. Tests replace them.
struct StartUpPlaces {
  std::string root = "";   // HostDir of the first attempt; "" names the file in the root
  std::string workingDir;  // where a new chooser opens; empty: the process's working directory
};

class frmBlitters {
 public:
  frmBlitters(Dialogs& dialogs, StartUpPlaces places = {});
  ~frmBlitters();

  Form form{"frmBlitters"};

  // Controls, in the order of the layout table (also their z-order).
  Button cmdNewMode{"cmdNewMode"};
  Button cmdDelete{"cmdDelete"};
  Button cmdSave{"cmdSave"};
  Label lblModes{"lblModes"};
  ListBox lstModes{"lstModes"};
  Button cmdUp{"cmdUp"};
  Button cmdDown{"cmdDown"};
  Label lblBlitters{"lblBlitters"};
  ListBox lstBlitters{"lstBlitters"};
  MouseArea Image1{"Image1"};
  Label lblXRes{"lblXRes"};
  ComboBox cboXRes{"cboXRes"};
  Label lblYRes{"lblYRes"};
  ComboBox cboYRes{"cboYRes"};
  Label lblDrivers{"lblDrivers"};
  ListBox lstDrivers{"lstDrivers"};
  CheckBox chkShowInGUI{"chkShowInGUI"};
  CheckBox chkFlip{"chkFlip"};
  CheckBox chkVSync{"chkVSync"};
  Label lblComments{"lblComments"};
  TextBox txtComments{"txtComments"};
  Label lblHelp{"lblHelp"};

  // State.
  ModeTable Modes;
  int LastMode = -1;
  std::string HeaderText;
  std::string HostDir;
  std::vector<std::string> BlitterKeys;
  std::vector<std::string> DriverKeys;

  // The chooser while start-up needs it (null: state "none").
  std::unique_ptr<frmChooseDir> chooser;

  // Start-up: finds, opens and reads the blitter file (asking for its directory as long as it
  // is not found), fills the lists and selects the first mode. It ends with the window's first
  // activation, so its caller needs no further call: the window is shown if it is not visible
  // yet and the focus goes to cmdNewMode, whose focus handler replaces the help label's
  // starting text. An error other than a missing file is reported and ends the program
  // (Dialogs::EndProgram(1)); Exit in the chooser ends it with 0.
  void Form_Load();

  // Selection and display.
  void lstModes_Click();

  // List operations.
  void cmdNewMode_Click();
  void cmdDelete_Click();
  void lstModes_DblClick();
  void lstModes_KeyDown(int KeyCode, int Shift);
  void cmdUp_Click();
  void cmdDown_Click();

  // Property editors.
  void cboXRes_Change();
  void cboXRes_Click();
  void cboYRes_Change();
  void cboYRes_Click();
  void lstBlitters_Click();
  void lstDrivers_Click();
  void chkShowInGUI_Click();
  void chkFlip_Click();
  void chkVSync_Click();
  void txtComments_Change();

  // Context help.
  void Form_MouseMove(int Button, int Shift, float X, float Y);
  void cmdNewMode_MouseMove(int Button, int Shift, float X, float Y);
  void cmdNewMode_GotFocus();
  void cmdDelete_MouseMove(int Button, int Shift, float X, float Y);
  void cmdSave_MouseMove(int Button, int Shift, float X, float Y);
  void cmdSave_GotFocus();
  void cmdUp_MouseMove(int Button, int Shift, float X, float Y);
  void cmdDown_MouseMove(int Button, int Shift, float X, float Y);
  void lstModes_MouseMove(int Button, int Shift, float X, float Y);
  void lstModes_GotFocus();
  void lstBlitters_MouseMove(int Button, int Shift, float X, float Y);
  void lstBlitters_GotFocus();
  void Image1_MouseMove(int Button, int Shift, float X, float Y);
  void lblXRes_MouseMove(int Button, int Shift, float X, float Y);
  void cboXRes_GotFocus();
  void lblYRes_MouseMove(int Button, int Shift, float X, float Y);
  void cboYRes_GotFocus();
  void lstDrivers_MouseMove(int Button, int Shift, float X, float Y);
  void lstDrivers_GotFocus();
  void chkShowInGUI_MouseMove(int Button, int Shift, float X, float Y);
  void chkShowInGUI_GotFocus();
  void chkFlip_MouseMove(int Button, int Shift, float X, float Y);
  void chkFlip_GotFocus();
  void chkVSync_MouseMove(int Button, int Shift, float X, float Y);
  void chkVSync_GotFocus();
  void txtComments_MouseMove(int Button, int Shift, float X, float Y);
  void txtComments_GotFocus();

  // Saving.
  void cmdSave_Click();

  // HostDir, the platform's separator and "Vuno.blt" (on POSIX, when no entry of that name
  // exists, the one whose name equals it ignoring case: "VUNO.BLT"). An empty HostDir names the
  // file in the root directory (of the current drive, on Windows).
  std::string BlitterFilePath() const;
  // The file that start-up read, which Save replaces; empty before start-up has opened one.
  const std::string& OpenedPath() const { return openedPath_; }

 private:
  std::vector<Control*> AllControls();
  void WireHandlers();
  // The selected row of lstModes when it names a mode in use, else -1 (no mode).
  int SelectedMode() const;
  // The record of the selected mode; null with no mode.
  BlitMode* SelectedRecord();
  // The record at row i of lstModes (0 to LastMode).
  BlitMode& Record(int i) { return Modes[static_cast<std::size_t>(i)]; }
  // The window's look without a mode: nothing selected, the editing controls empty.
  void ShowNoMode();
  void Rename();
  // Exchanges the selected mode with its neighbour above (-1) or below (+1), list rows first
  // (an insert, then a remove), then the records. Returns the old position, or -1 when the
  // mode has no such neighbour.
  int ExchangeWithNeighbour(int direction);
  void ShowHelp(const char* text);

  // The steps of Form_Load: the file found (through the chooser while it is not where looked
  // for) and opened; the modes read from it; the window's lists filled.
  void FindBlitterFile(FileReader& file);
  void ReadModes(FileReader& file);
  void FillLists();
  // The fault's message box, and the end of the program.
  void EndWithError(const FileError& error);

  Dialogs& dialogs_;
  StartUpPlaces places_;
  std::string openedPath_;
};

}  // namespace blitedit
