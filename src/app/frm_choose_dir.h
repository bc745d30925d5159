#pragma once
// The directory chooser shown during start-up while the blitter file is not found.

#include <string>

#include "toolkit/control.h"
#include "toolkit/dialogs.h"
#include "toolkit/file_lists.h"
#include "toolkit/form.h"

namespace blitedit {

class frmBlitters;

class frmChooseDir {
 public:
  // Created hidden; Drive1 shows the drive of `workingDir`, Dir1 has it open (an empty
  // `workingDir`: the process's working directory) and holds the focus.
  frmChooseDir(Dialogs& dialogs, frmBlitters& editor, const std::string& workingDir);

  Form form{"frmChooseDir"};
  Label Label1{"Label1"};
  DriveList Drive1{"Drive1"};
  DirList Dir1{"Dir1"};
  Button cmdOK{"cmdOK"};
  Button cmdCancel{"cmdCancel"};

  std::string ChosenDir;

  void cmdOK_Click();
  void cmdCancel_Click();
  void Dir1_KeyPress(int KeyAscii);
  void Drive1_Change();

  // The close box was used: the chooser is to be destroyed once its modal showing returns.
  bool Unloaded() const { return unloaded_; }

 private:
  bool unloaded_ = false;
  bool restoringDrive_ = false;  // going back to the drive it had runs nothing
  Dialogs& dialogs_;
  frmBlitters& editor_;
};

}  // namespace blitedit
