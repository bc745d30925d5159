// The editor window's construction and its start-up, Form_Load.

#include <algorithm>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "app/frm_blitters.h"
#include "app/frm_choose_dir.h"
#include "app/layout.h"
#include "model/blitter_file.h"
#include "model/line_source.h"
#include "platform/file_lookup.h"
#include "platform/read_file.h"

namespace blitedit {

namespace {

constexpr const char* kFileName = "Vuno.blt";
constexpr const char* kNotFound =
    "Vuno.blt not found in that directory! Please choose again. You must choose the directory "
    "that contains Vuno.";

}  // namespace

frmBlitters::frmBlitters(Dialogs& dialogs, StartUpPlaces places)
    : dialogs_(dialogs), places_(std::move(places)) {
  ApplyLayout(form, kBlittersForm, kBlittersLayout, AllControls());
  // The arrows show a picture, not a caption: their names for a screen reader.
  cmdUp.accessibleName = "Move mode up";
  cmdDown.accessibleName = "Move mode down";
  WireHandlers();
}

frmBlitters::~frmBlitters() = default;

std::vector<Control*> frmBlitters::AllControls() {
  return {&cmdNewMode, &cmdDelete,   &cmdSave,     &lblModes,   &lstModes,     &cmdUp,
          &cmdDown,    &lblBlitters, &lstBlitters, &Image1,     &lblXRes,      &cboXRes,
          &lblYRes,    &cboYRes,     &lblDrivers,  &lstDrivers, &chkShowInGUI, &chkFlip,
          &chkVSync,   &lblComments, &txtComments, &lblHelp};
}

// Only the events the window handles are connected: a control without a mouse handler must
// swallow the moves over it, so it gets none.
void frmBlitters::WireHandlers() {
  auto mouse = [this](void (frmBlitters::*handler)(int, int, float, float)) {
    return [this, handler](int b, int s, float x, float y) { (this->*handler)(b, s, x, y); };
  };
  auto plain = [this](void (frmBlitters::*handler)()) {
    return [this, handler] { (this->*handler)(); };
  };

  form.MouseMove = mouse(&frmBlitters::Form_MouseMove);

  cmdNewMode.Click = plain(&frmBlitters::cmdNewMode_Click);
  cmdNewMode.GotFocus = plain(&frmBlitters::cmdNewMode_GotFocus);
  cmdNewMode.MouseMove = mouse(&frmBlitters::cmdNewMode_MouseMove);

  cmdDelete.Click = plain(&frmBlitters::cmdDelete_Click);
  cmdDelete.MouseMove = mouse(&frmBlitters::cmdDelete_MouseMove);

  cmdSave.Click = plain(&frmBlitters::cmdSave_Click);
  cmdSave.GotFocus = plain(&frmBlitters::cmdSave_GotFocus);
  cmdSave.MouseMove = mouse(&frmBlitters::cmdSave_MouseMove);

  lstModes.Click = plain(&frmBlitters::lstModes_Click);
  lstModes.DblClick = plain(&frmBlitters::lstModes_DblClick);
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

  Image1.MouseMove = mouse(&frmBlitters::Image1_MouseMove);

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

  txtComments.Change = plain(&frmBlitters::txtComments_Change);
  txtComments.GotFocus = plain(&frmBlitters::txtComments_GotFocus);
  txtComments.MouseMove = mouse(&frmBlitters::txtComments_MouseMove);
}

std::string frmBlitters::BlitterFilePath() const {
  // The root directory is a seam for tests; HostDir is empty only until a directory is chosen.
  return FilePathIn(HostDir.empty() ? places_.root : HostDir, kFileName);
}

void frmBlitters::Form_Load() {
  auto endWithError = [this](const FileError& error) {
    dialogs_.MsgBox(NumberedText(error), mb::kCritical, "");
    dialogs_.EndProgram(1);
  };
  try {
    Modes = CreateModeTable();
    BlitterKeys.clear();
    for (const Keyword& k : kBlitters) BlitterKeys.emplace_back(k.key);
    DriverKeys.clear();
    for (const Keyword& k : kDrivers) DriverKeys.emplace_back(k.key);

    std::string bytes;
    for (;;) {
      if (!chooser) chooser = std::make_unique<frmChooseDir>(dialogs_, *this, places_.workingDir);
      HostDir = chooser->ChosenDir;
      const std::string path = BlitterFilePath();
      FileError error = ReadWholeFile(path, bytes);
      if (!error) {
        openedPath_ = path;
        break;
      }
      if (!IsNotFound(error)) endWithError(error);
      dialogs_.MsgBox(kNotFound, mb::kOkOnly, "");
      dialogs_.ShowModal(chooser->form);
      // Its close box destroys the chooser: the next attempt starts from an empty HostDir.
      if (chooser->Unloaded()) chooser.reset();
    }
    chooser.reset();

    LineSource source(std::move(bytes));
    HeaderText.clear();
    LastMode = -1;
    ReadBlitterFile(
        source, HeaderText, Modes, LastMode,
        [this](const std::string& text, int style) { dialogs_.MsgBox(text, style, ""); });

    for (const Keyword& k : kBlitters) lstBlitters.AddItem(std::string(k.display));
    for (const Keyword& k : kDrivers) lstDrivers.AddItem(std::string(k.display));
    // Each resolution is listed once, in the order of first use; the rows hold only values
    // added here, so a flag per 16-bit value stands for reading every row as a number.
    std::vector<bool> xListed(65536), yListed(65536);
    for (int i = 0; i <= LastMode; ++i) {
      const BlitMode& mode = Modes[static_cast<std::size_t>(i)];
      lstModes.AddItem(mode.Name);
      auto slot = [](int16_t v) { return static_cast<std::size_t>(static_cast<uint16_t>(v)); };
      if (!xListed[slot(mode.XRes)]) {
        xListed[slot(mode.XRes)] = true;
        cboXRes.AddItem(std::to_string(mode.XRes));
      }
      if (!yListed[slot(mode.YRes)]) {
        yListed[slot(mode.YRes)] = true;
        cboYRes.AddItem(std::to_string(mode.YRes));
      }
    }
    RemoveFinalLineEnds(Modes, LastMode);

    if (LastMode >= 0)
      lstModes.SetListIndex(0);
    else
      ShowNoMode();
  } catch (const std::bad_alloc&) {
    endWithError(OutOfMemoryError());
  } catch (const std::system_error& e) {
    endWithError(FileError{e.code().value(), e.code().message()});
  }

  // The window's first activation.
  if (!form.Visible()) form.Show();
  form.SetFocus(cmdNewMode);
}

}  // namespace blitedit
