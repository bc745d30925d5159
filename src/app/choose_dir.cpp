// The directory chooser of start-up.

#include <filesystem>
#include <system_error>

#include "app/frm_blitters.h"
#include "app/frm_choose_dir.h"
#include "app/layout.h"

namespace blitedit {

namespace {
std::string WorkingDirectory() {
  std::error_code ec;
  std::filesystem::path cwd = std::filesystem::current_path(ec);
  return ec ? std::string(1, '/') : cwd.string();
}
}  // namespace

frmChooseDir::frmChooseDir(Dialogs& dialogs, frmBlitters& editor, const std::string& workingDir)
    : dialogs_(dialogs), editor_(editor) {
  ApplyLayout(form, kChooseDirForm, kChooseDirLayout,
              {&Label1, &Drive1, &Dir1, &cmdOK, &cmdCancel});
  Drive1.accessibleName = "Drive";  // Label1 speaks for the window, not for one list
  Dir1.accessibleName = "Directory";

  const std::string start = workingDir.empty() ? WorkingDirectory() : workingDir;
  // The drive that holds the start directory: on POSIX the one root.
  for (int i = 0; i < Drive1.ListCount(); ++i)
    if (start.compare(0, Drive1.List(i).size(), Drive1.List(i)) == 0)
      Drive1.SetDrive(Drive1.List(i));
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
  // A POSIX drive has no current directory of its own: its root stands for it.
  Dir1.SetPath(Drive1.Drive());
}

}  // namespace blitedit
