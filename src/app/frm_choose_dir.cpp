// The directory chooser of start-up.

#include "app/frm_choose_dir.h"

#include <string>

#include "app/frm_blitters.h"
#include "app/layout.h"
#include "platform/directories.h"

namespace blitedit {

frmChooseDir::frmChooseDir(Dialogs& dialogs, frmBlitters& editor, const std::string& workingDir)
    : dialogs_(dialogs), editor_(editor) {
  ApplyLayout(form, kChooseDirForm, kChooseDirLayout,
              {&Label1, &Drive1, &Dir1, &cmdOK, &cmdCancel});
  Drive1.accessibleName = "Drive";  // Label1 speaks for the window, not for one list
  Dir1.accessibleName = "Directory";

  const std::string start = workingDir.empty() ? CurrentDirectory() : workingDir;
  // The drive that holds the start directory: on POSIX the one root.
  if (const int row = Drive1.RowOfPath(start); row >= 0) Drive1.SetDrive(Drive1.List(row));
  Dir1.SetPath(start);
  form.SetFocus(Dir1);

  // Connected after the starting values are in place, so that setting them runs nothing.
  cmdOK.Click = [this] { cmdOK_Click(); };
  cmdCancel.Click = [this] { cmdCancel_Click(); };
  Dir1.KeyPress = [this](int keyAscii) { Dir1_KeyPress(keyAscii); };
  Drive1.Change = [this] { Drive1_Change(); };
  form.Unload = [this] { unloaded_ = true; };
}

void frmChooseDir::cmdOK_Click() {
  // The open directory counts, not one that is only highlighted.
  ChosenDir = Dir1.Path();
  form.Hide();
  editor_.form.Show();
}

void frmChooseDir::cmdCancel_Click() {
  dialogs_.EndProgram(0);
}

void frmChooseDir::Dir1_KeyPress(int KeyAscii) {
  if (KeyAscii == ascii::kEnter) Dir1.OpenHighlighted();  // character code 13
}

void frmChooseDir::Drive1_Change() {
  if (restoringDrive_) return;
  std::string dir;
  if (const FileError error = DriveDirectory(Drive1.Root(), dir)) {
    // A drive without a medium: the system's error, and the chooser stays on the drive it had,
    // its directory list unchanged.
    dialogs_.MsgBox(NumberedText(error), mb::kCritical, "");
    const int had = Drive1.RowOfPath(Dir1.Path());
    restoringDrive_ = true;
    if (had >= 0) Drive1.SetDrive(Drive1.List(had));
    restoringDrive_ = false;
    return;
  }
  Dir1.SetPath(dir);
}

}  // namespace blitedit
