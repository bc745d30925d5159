// Saves on Windows: those that fail, with the system's texts (the read-only attribute, a file that
// another program holds open without sharing, named as such, a FIFO swapped in), and a save
// through a link.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <set>

#include "platform/atomic_save.h"
#include "platform/file_error.h"
#include "platform/wide_windows.h"
#include "support/app_test_support.h"
#include "support/unix_files_windows.h"

namespace blitedit::testing {
namespace {

std::string SaveFailure(const std::string& reason) {
  return "Could not save Vuno.blt: " + reason + "\r\n\r\nThe file on disk was not changed.";
}

TEST(SaveOnWindows, AReadOnlyOrHeldFileIsReportedAndALaterSaveSucceeds) {
  StartedEditor e(TwoModeFile());
  const std::wstring file = WideName(e.root / "Vuno.blt");
  e.w->lstModes.SetListIndex(1);
  e.w->chkFlip.SetValue(1);  // an edit that a failed save must not lose
  const BlitMode edited = e.Mode(1);

  ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
  e.dialogs.ExpectMsgBox(SaveFailure(SystemError(ERROR_ACCESS_DENIED).description));
  e.w->cmdSave.UserClick();
  ASSERT_TRUE(e.dialogs.Done()) << e.dialogs.Pending();
  EXPECT_EQ(e.dialogs.MsgBoxes().back().style, 16);
  EXPECT_EQ(e.Saved(), TwoModeFile());
  ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL));

  HANDLE held = CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  e.dialogs.ExpectMsgBox();
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  e.w->cmdSave.UserClick();
  CloseHandle(held);
  ASSERT_EQ(e.dialogs.MsgBoxes().size(), 2u) << "the held file is reported too";
  EXPECT_EQ(e.dialogs.MsgBoxes().back().text, SaveFailure(HeldOpenText("Vuno.blt")));
  EXPECT_EQ(e.Saved(), TwoModeFile());

  EXPECT_EQ(e.Mode(1), edited);
  e.w->cmdSave.UserClick();
  EXPECT_NE(e.Saved(), TwoModeFile());
  EXPECT_NE(e.Saved().find(";flip\r\n"), std::string::npos);
}

// Vuno.blt a link (made on the Linux side; Wine shows it as the file it ends at) to a file in the
// directory above: Save replaces that file and leaves the link, and nothing else is removed.
TEST(SaveOnWindows, ThroughALinkTheTargetIsReplacedAndTheLinkKept) {
  StartedEditor e(TwoModeFile(), false);
  fs::create_directory(fs::path(e.root / "d"));
  fs::rename(fs::path(e.root / "Vuno.blt"), fs::path(e.root / "real.blt"));
  if (std::string why = MakeUnixLink("../real.blt", e.root / "d\\Vuno.blt", true); !why.empty()) {
    GTEST_SKIP() << why;
  }
  e.w = std::make_unique<frmBlitters>(e.dialogs, StartUpPlaces{e.root / "d", e.root / "d"});
  e.Start();
  e.w->lstModes.SetListIndex(0);
  e.w->chkFlip.SetValue(0);
  e.w->cmdSave.UserClick();
  ASSERT_TRUE(e.dialogs.Done()) << e.dialogs.Pending();
  const std::string saved = ReadFile(e.root / "real.blt");
  EXPECT_NE(saved, TwoModeFile());
  EXPECT_EQ(saved.find("\r\nflip\r\n"), std::string::npos) << "the edit is in the real file";
  EXPECT_TRUE(UnixTest("-L", e.root / "d\\Vuno.blt"));
  EXPECT_EQ(ReadFile(e.root / "d\\Vuno.blt"), saved);
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(e.root.path())))
    names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"d", "real.blt"}));
}

// A FIFO put in the file's place after start-up is refused with the reason the Linux build
// gives, and the editor runs on with its table.
TEST(SaveOnWindows, AFifoSwappedInIsRefusedWithItsReason) {
  StartedEditor e(TwoModeFile());
  fs::remove(fs::path(e.root / "Vuno.blt"));
  if (std::string why = MakeUnixFifo(e.root / "Vuno.blt"); !why.empty()) {
    GTEST_SKIP() << why;
  }
  // Removed on the Linux side: the runtime's directory removal would wait on it for ever.
  struct RemoveFifo {
    std::string path;
    ~RemoveFifo() { RunUnix("rm -f " + Quoted(UnixName(path))); }
  } removeFifo{e.root / "Vuno.blt"};
  e.dialogs.ExpectMsgBox(SaveFailure("Is a named pipe (FIFO), not a regular file"));
  e.w->cmdSave.UserClick();
  ASSERT_TRUE(e.dialogs.Done()) << e.dialogs.Pending();
  EXPECT_EQ(e.dialogs.MsgBoxes().back().style, 16);
  EXPECT_TRUE(UnixTest("-p", e.root / "Vuno.blt"));
}

}  // namespace
}  // namespace blitedit::testing
