// The editor window's start-up, Form_Load: finding, opening and reading the blitter file.

#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "app/frm_blitters.h"
#include "app/frm_choose_dir.h"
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

std::string frmBlitters::BlitterFilePath() const {
  // The root directory is a seam for tests; HostDir is empty only until a directory is chosen.
  return FilePathIn(HostDir.empty() ? places_.root : HostDir, kFileName);
}

void frmBlitters::Form_Load() {
  try {
    Modes = CreateModeTable();
    BlitterKeys.clear();
    for (const Keyword& k : kBlitters) BlitterKeys.emplace_back(k.key);
    DriverKeys.clear();
    for (const Keyword& k : kDrivers) DriverKeys.emplace_back(k.key);
    {
      FileReader file;
      FindBlitterFile(file);
      ReadModes(file);
    }
    FillLists();
    if (LastMode >= 0)
      lstModes.SetListIndex(0);
    else
      ShowNoMode();
  } catch (const std::bad_alloc&) {
    EndWithError(OutOfMemoryError());
  } catch (const std::system_error& e) {
    EndWithError(FileError{e.code().value(), e.code().message()});
  }

  // The window's first activation.
  if (!form.Visible()) form.Show();
  form.SetFocus(cmdNewMode);
}

void frmBlitters::EndWithError(const FileError& error) {
  dialogs_.MsgBox(NumberedText(error), mb::kCritical, "");
  dialogs_.EndProgram(1);
}

void frmBlitters::FindBlitterFile(FileReader& file) {
  for (;;) {
    if (!chooser) chooser = std::make_unique<frmChooseDir>(dialogs_, *this, places_.workingDir);
    HostDir = chooser->ChosenDir;
    const std::string path = BlitterFilePath();
    FileError error = file.Open(path);
    if (!error) {
      openedPath_ = path;
      break;
    }
    if (!IsNotFound(error)) EndWithError(error);
    dialogs_.MsgBox(kNotFound, mb::kOkOnly, "");
    dialogs_.ShowModal(chooser->form);
    // Its close box destroys the chooser: the next attempt starts from an empty HostDir.
    if (chooser->Unloaded()) chooser.reset();
  }
  chooser.reset();
}

void frmBlitters::ReadModes(FileReader& file) {
  // The one start-up read that the round-trip tool and the fuzz target also run. The file is
  // read through the line source's buffer as the reader goes, never held whole: the table
  // holds its own copies, and the lists are filled from it. A failed read ends the reading
  // where it failed, and the program with its error.
  struct ReadFailed {};
  BlitterFile read;
  try {
    LineSource source([&file](char* into, std::size_t room) {
      const std::size_t got = file.Read(into, room);
      if (got == 0 && file.Error()) throw ReadFailed{};
      return got;
    });
    read = ReadAsStartUp(
        source, [this](const std::string& text, int style) { dialogs_.MsgBox(text, style, ""); });
  } catch (const ReadFailed&) {
    EndWithError(file.Error());
  }
  HeaderText = std::move(read.HeaderText);
  Modes = std::move(read.Modes);
  LastMode = read.LastMode;
}

void frmBlitters::FillLists() {
  for (const Keyword& k : kBlitters) lstBlitters.AddItem(std::string(k.display));
  for (const Keyword& k : kDrivers) lstDrivers.AddItem(std::string(k.display));
  // Each resolution is listed once, in the order of first use; the rows hold only values
  // added here, so a flag per 16-bit value stands for reading every row as a number.
  std::vector<bool> xListed(65536), yListed(65536);
  auto slot = [](int16_t v) { return static_cast<std::size_t>(static_cast<uint16_t>(v)); };
  for (int i = 0; i <= LastMode; ++i) {
    const BlitMode& mode = Record(i);
    lstModes.AddItem(mode.Name);
    if (!xListed[slot(mode.XRes)]) {
      xListed[slot(mode.XRes)] = true;
      cboXRes.AddItem(std::to_string(mode.XRes));
    }
    if (!yListed[slot(mode.YRes)]) {
      yListed[slot(mode.YRes)] = true;
      cboYRes.AddItem(std::to_string(mode.YRes));
    }
  }
}

}  // namespace blitedit
