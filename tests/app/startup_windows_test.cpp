// Start-up on Windows (under Wine: drives C: and Z:, the Linux root): the root of the current
// drive, the machine's drives in the chooser, a drive root's doubled separator, the system's
// error texts.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/atomic_save.h"
#include "platform/directories.h"
#include "platform/read_file.h"
#include "platform/wide_windows.h"
#include "startup_test_support.h"

namespace blitedit::testing {
namespace {

// Runs the test with the current directory in `dir`, and puts the old one back.
class InDirectory {
 public:
  explicit InDirectory(const std::string& dir) : old_(CurrentDirectory()) {
    EXPECT_TRUE(SetCurrentDirectoryW(WideName(dir).c_str())) << dir;
  }
  ~InDirectory() { SetCurrentDirectoryW(WideName(old_).c_str()); }

 private:
  std::string old_;
};

// Start-up with nothing replaced for the test: the first attempt is the root of the current
// drive, the chooser opens at the current directory. One test, as both halves need the root
// of drive C: without and then with a Vuno.blt.
TEST(StartUpOnWindows, TheRootOfTheCurrentDriveFirstWithoutTheFileThenWithIt) {
  TempDir work;
  if (!work.path().starts_with("C:\\")) GTEST_SKIP() << "the temporary directory is not on C:";
  if (GetFileAttributesW(L"C:\\Vuno.blt") != INVALID_FILE_ATTRIBUTES)
    GTEST_SKIP() << "this machine has a C:\\Vuno.blt";
  const std::string emu = work / "emu";
  fs::create_directory(emu);
  WriteFile(emu + "\\Vuno.blt", TwoModeFile());
  InDirectory in(work.path());
  {
    // Not found: the chooser at the current directory with the machine's drives; C:\ chosen
    // gives two separators in a row.
    ScriptedDialogs dialogs;
    frmBlitters w(dialogs, StartUpPlaces{"", ""});
    EXPECT_EQ(w.BlitterFilePath(), "\\Vuno.blt");
    auto choose = [&](const std::string& dir) {
      w.chooser->Dir1.SetPath(dir);
      w.chooser->cmdOK.UserClick();
    };
    dialogs.ExpectMsgBox(kNotFound)
        .ExpectModal([&](Form&) {
          DriveList& drives = w.chooser->Drive1;
          const std::vector<Drive> machine = ListDrives();
          ASSERT_EQ(drives.ListCount(), static_cast<int>(machine.size()));
          for (int i = 0; i < drives.ListCount(); ++i) EXPECT_EQ(drives.List(i), machine[i].text);
          EXPECT_EQ(drives.Root(), "c:") << "the current drive";
          EXPECT_EQ(w.chooser->Dir1.Path(), work.path()) << "the current directory";
          choose("C:\\");
        })
        .ExpectMsgBox(kNotFound)
        .ExpectModal([&](Form&) {
          EXPECT_EQ(w.HostDir, "C:\\");
          EXPECT_EQ(w.BlitterFilePath(), "C:\\\\Vuno.blt");
          choose(emu);
        });
    w.Form_Load();
    ASSERT_TRUE(dialogs.Done()) << dialogs.Pending();
    EXPECT_EQ(w.OpenedPath(), emu + "\\Vuno.blt");
    ExpectReady(w);
  }

  // The file in the root of the current drive: read at once, no chooser, saved there.
  if (FileError error = AtomicSave("C:\\Vuno.blt", TwoModeFile()))
    GTEST_SKIP() << "C:\\ may not be written here: " << error.description;
  struct RemovedAtTheEnd {
    ~RemovedAtTheEnd() { DeleteFileW(L"C:\\Vuno.blt"); }
  } removed;
  ScriptedDialogs dialogs;
  frmBlitters w(dialogs, StartUpPlaces{"", ""});
  w.Form_Load();
  EXPECT_TRUE(dialogs.Shown().empty());
  EXPECT_FALSE(w.chooser);
  ExpectReady(w);
  w.cmdSave.UserClick();
  EXPECT_EQ(ReadFile("C:\\Vuno.blt"), TwoModeFile()) << "saved where it was read";
}

TEST(StartUpOnWindows, ChoosingAnotherDriveOpensItsCurrentDirectory) {
  Places p;
  frmChooseDir c(p.dialogs, p.w, p.other);
  c.form.Show();
  const int here = c.Drive1.RowOfPath(p.other);
  ASSERT_GE(here, 0);
  ASSERT_GE(c.Drive1.ListCount(), 2) << "Wine has C: and Z: at least";
  const int row = here == 0 ? 1 : 0;
  std::string expected;
  ASSERT_FALSE(DriveDirectory(c.Drive1.List(row).substr(0, 2), expected));
  c.Drive1.UserChooseDrive(row);
  EXPECT_EQ(c.Drive1.Drive(), c.Drive1.List(row));
  EXPECT_EQ(c.Dir1.Path(), expected);
  EXPECT_EQ(DriveRootOf(c.Dir1.Path()), c.Drive1.Root());
  EXPECT_TRUE(p.dialogs.Shown().empty());

  c.Drive1.UserChooseDrive(here);
  EXPECT_EQ(DriveRootOf(c.Dir1.Path()), c.Drive1.Root()) << "and back";
}

TEST(StartUpOnWindows, ADriveThatCannotBeReadIsReportedAndTheChooserStaysOnItsDrive) {
  const DWORD mask = GetLogicalDrives();
  std::string missing;
  for (char letter = 'q'; letter <= 'y' && missing.empty(); ++letter)
    if (!(mask & (1u << (letter - 'a')))) missing = std::string{letter, ':'};
  ASSERT_FALSE(missing.empty());
  std::string unused;
  const FileError error = DriveDirectory(missing, unused);
  ASSERT_TRUE(error);

  Places p;
  frmChooseDir c(p.dialogs, p.w, p.other);
  const std::string drive = c.Drive1.Drive();
  p.dialogs.ExpectMsgBox("Error " + std::to_string(error.number) + ": " + error.description);
  c.Drive1.SetDrive(missing);  // as a drive without a medium would be chosen
  ASSERT_TRUE(p.dialogs.Done()) << p.dialogs.Pending();
  EXPECT_EQ(p.dialogs.MsgBoxes()[0].style, 16);
  EXPECT_EQ(c.Drive1.Drive(), drive) << "back on the drive it had";
  EXPECT_EQ(c.Dir1.Path(), p.other) << "the directory list unchanged";
}

TEST(StartUpOnWindows, AnErrorOtherThanAMissingFileGivesTheSystemsNumberAndText) {
  ExpectADirectoryInTheFilesPlaceEndsWithStatusOne("Error 5: Is a directory");
}

TEST(StartUpOnWindows, ADirectoryNamedBeyondTheAnsiCodePageAndTheFileInAnotherCase) {
  TempDir work;
  const std::string emu = work / "\xE6\xA8\xA1\xE6\x8B\x9F\xE5\x99\xA8";  // 模拟器
  ASSERT_TRUE(CreateDirectoryW(WideName(emu).c_str(), nullptr));
  ASSERT_FALSE(AtomicSave(emu + "\\VUNO.BLT", TwoModeFile()));
  ScriptedDialogs dialogs;
  frmBlitters w(dialogs, StartUpPlaces{work.path(), work.path()});
  dialogs.ExpectMsgBox(kNotFound).ExpectModal([&](Form&) {
    DirList& dirs = w.chooser->Dir1;
    int row = -1;
    for (int i = 0; i < dirs.ListCount(); ++i)
      if (dirs.List(i) == emu) row = i;
    ASSERT_GE(row, 0) << "listed under the system's own name";
    dirs.UserClickRow(row);
    dirs.UserDoubleClick();
    w.chooser->cmdOK.UserClick();
  });
  w.Form_Load();
  ASSERT_TRUE(dialogs.Done()) << dialogs.Pending();
  EXPECT_EQ(w.HostDir, emu);
  ExpectReady(w);
  w.cmdSave.UserClick();
  EXPECT_EQ(dialogs.MsgBoxes().size(), 1u) << "the save shows nothing";
  std::string bytes;
  EXPECT_FALSE(ReadWholeFile(emu + "\\Vuno.blt", bytes));
  EXPECT_EQ(bytes, TwoModeFile());
}

// Directories 300 and 600 characters long, reached through the chooser (a program cannot start
// in the longer one): the file reads, an edit saves, and the saved file reads back.
TEST(StartUpOnWindows, APathBeyondMaxPathThroughTheChooserReadsSavesAndReadsBack) {
  TempDir work;
  for (const std::size_t length : {300u, 600u}) {
    SCOPED_TRACE(length);
    std::string deep = work / ("L" + std::to_string(length));
    std::vector<std::wstring> made;
    while (deep.size() < length || made.empty()) {
      if (!made.empty()) deep += "\\" + std::string(60, 'd');
      made.push_back(SystemPath(deep));
      ASSERT_TRUE(CreateDirectoryW(made.back().c_str(), nullptr)) << GetLastError();
    }
    struct RemovedAtTheEnd {
      std::vector<std::wstring>& dirs;
      std::wstring file;
      ~RemovedAtTheEnd() {
        DeleteFileW(file.c_str());
        for (auto it = dirs.rbegin(); it != dirs.rend(); ++it) RemoveDirectoryW(it->c_str());
      }
    } removed{made, SystemPath(deep + "\\Vuno.blt")};
    ASSERT_FALSE(AtomicSave(deep + "\\Vuno.blt", TwoModeFile()));

    ScriptedDialogs dialogs;
    frmBlitters w(dialogs, StartUpPlaces{work.path(), work.path()});
    dialogs.ExpectMsgBox(kNotFound).ExpectModal([&](Form&) {
      w.chooser->Dir1.SetPath(deep);
      EXPECT_EQ(w.chooser->Dir1.Path(), deep);
      w.chooser->cmdOK.UserClick();
    });
    w.Form_Load();
    ASSERT_TRUE(dialogs.Done()) << dialogs.Pending();
    ExpectReady(w);
    w.lstModes.SetListIndex(1);
    w.chkFlip.SetValue(1);
    w.cmdSave.UserClick();
    EXPECT_EQ(dialogs.MsgBoxes().size(), 1u) << "the save shows nothing";
    std::string bytes;
    EXPECT_FALSE(ReadWholeFile(deep + "\\Vuno.blt", bytes));
    EXPECT_NE(bytes, TwoModeFile());
    EXPECT_NE(bytes.find(";flip\r\n"), std::string::npos);
  }
}

}  // namespace
}  // namespace blitedit::testing
