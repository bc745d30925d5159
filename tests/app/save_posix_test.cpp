// Saves that fail on POSIX, with the errno texts: a vanished directory, a link to a device or
// a FIFO in the file's place, a full disk, a file-size limit, memory that runs out.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>

#include "support/app_test_support.h"
#include "support/memory_limits.h"
#include "support/non_regular_files.h"
#include "support/texts.h"

namespace blitedit::testing {
namespace {

// How many entries `dir` holds: the saved file alone once a save leaves no temporary.
std::size_t EntriesIn(const fs::path& dir) {
  return static_cast<std::size_t>(
      std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

TEST(Save, AVanishedDirectoryIsReportedAndALaterSaveSucceeds) {
  TempDir base;
  const std::string dir = base / "emu";
  fs::create_directory(dir);
  WriteFile(dir + "/Vuno.blt", TwoModeFile());
  ScriptedDialogs dialogs;
  frmBlitters w(dialogs, StartUpPlaces{dir, dir});
  w.Form_Load();
  const BlitMode before = w.Modes.at(0);
  fs::remove_all(dir);
  dialogs.ExpectMsgBox(SaveFailure("No such file or directory"));
  w.cmdSave.UserClick();
  ASSERT_TRUE(dialogs.Done()) << dialogs.Pending();
  EXPECT_EQ(dialogs.MsgBoxes().back().style, 16);
  EXPECT_EQ(w.Modes.at(0), before);
  EXPECT_EQ(w.lstModes.ListCount(), 2);
  fs::create_directory(dir);
  w.cmdSave.UserClick();
  EXPECT_EQ(ReadFile(dir + "/Vuno.blt"), TwoModeFile());
}

// A link to a device or a FIFO put in the file's place after start-up: saving would put a
// plain file where the device was (a link to /dev/null would cost the system its /dev/null).
TEST(Save, ALinkToADeviceOrAFifoIsRefusedAndLeftAsItWas) {
  for (Special kind : {Special::kCharDevice, Special::kFifo}) {
    SCOPED_TRACE(Describe(kind));
    StartedEditor e(TwoModeFile());
    const std::string special = e.root / "special";
    if (std::string why = MakeSpecial(kind, special); !why.empty()) {
      std::cout << "[   SKIP   ] cannot make it here: " << why << "\n";
      continue;
    }
    fs::remove(e.root / "Vuno.blt");
    fs::create_symlink("special", e.root / "Vuno.blt");
    const Identity before = IdentityOf(special);
    e.dialogs.ExpectMsgBox(SaveFailure(Describe(kind)));
    e.w->cmdSave.UserClick();
    ASSERT_TRUE(e.dialogs.Done()) << e.dialogs.Pending();
    EXPECT_EQ(e.dialogs.MsgBoxes().back().style, 16);
    EXPECT_EQ(IdentityOf(special), before);
    EXPECT_TRUE(fs::is_symlink(e.root / "Vuno.blt"));
  }
}

// A tmpfs of 16 KiB of the test's own: a save larger than that fails on a full disk.
class SmallDisk {
 public:
  explicit SmallDisk(const std::string& dir) : dir_(dir) {
    mounted_ = ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=16k") == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount(dir_.c_str());
  }
  bool mounted() const { return mounted_; }

 private:
  std::string dir_;
  bool mounted_;
};

TEST(Save, AFullDiskLeavesTheOriginalAndTheTableAndSaysWhy) {
  TempDir base;
  const std::string dir = base / "disk";
  fs::create_directory(dir);
  SmallDisk disk(dir);
  if (!disk.mounted()) GTEST_SKIP() << "mounting a tmpfs is not allowed here";
  WriteFile(dir + "/Vuno.blt", TwoModeFile());
  ScriptedDialogs dialogs;
  frmBlitters w(dialogs, StartUpPlaces{dir, dir});
  w.Form_Load();

  w.txtComments.UserTypeText(";" + std::string(64 * 1024, 'x'));
  const BlitMode edited = w.Modes.at(0);
  dialogs.ExpectMsgBox(SaveFailure("No space left on device"));
  w.cmdSave.UserClick();
  ASSERT_TRUE(dialogs.Done()) << dialogs.Pending();
  EXPECT_EQ(ReadFile(dir + "/Vuno.blt"), TwoModeFile());
  EXPECT_EQ(w.Modes.at(0), edited);
  EXPECT_EQ(w.txtComments.Text(), edited.Comments);

  w.txtComments.UserTypeText("; short");
  w.cmdSave.UserClick();
  EXPECT_NE(ReadFile(dir + "/Vuno.blt").find("\r\n; short\r\n"), std::string::npos);
  EXPECT_EQ(EntriesIn(dir), 1u) << "no temporary file is left behind";
}

// A file-size limit below the file (ulimit -f): the write fails with "File too large" instead
// of the signal ending the editor, and the box says so; the file and the table are as they
// were. Run in a child process (a death test), which alone has the limit.
TEST(Save, AFileSizeLimitIsAFailedSaveNotTheEnd) {
  auto saveOverTheLimit = [] {
    std::string problems;
    auto check = [&](bool ok, const char* what) {
      if (!ok) problems += std::string(what) + "\n";
    };
    StartedEditor e(TwoModeFile());
    e.w->txtComments.UserTypeText(";" + std::string(128 * 1024, 'x'));
    e.dialogs.ExpectMsgBox(SaveFailure("File too large"));
    rlimit little{};
    ::getrlimit(RLIMIT_FSIZE, &little);
    little.rlim_cur = 64 * 1024;
    check(::setrlimit(RLIMIT_FSIZE, &little) == 0, "setrlimit");
    e.w->cmdSave.UserClick();
    check(e.dialogs.Done(), "the failure box was not shown");
    check(e.Saved() == TwoModeFile(), "the file changed");
    check(EntriesIn(e.root.path()) == 1, "a temporary was left");
    std::fputs(problems.c_str(), stderr);
    std::_Exit(problems.empty() ? 0 : 1);
  };
  EXPECT_EXIT(saveOverTheLimit(), ::testing::ExitedWithCode(0), "");
}

// With the address space limited to little more than the table needs, Save still writes the
// whole file: its text goes to the temporary through a fixed buffer as it is made, and is never
// held whole. (Memory running out while a save writes is a failed save like any other; the
// atomic save's own tests show that.) Run in a child process (a death test), which alone has
// the limit.
TEST(Save, NeedsNoMemoryForTheWholeText) {
  using blitedit::testing::AddressSpaceInUse;
  if (blitedit::testing::kSanitizedAllocator)
    GTEST_SKIP() << "the sanitizer's allocator does not run under an address-space limit";
  if (AddressSpaceInUse() == 0) GTEST_SKIP() << "no /proc/self/statm";
  auto saveWithLittleMemory = [] {
    std::string problems;
    auto check = [&](bool ok, const char* what) {
      if (!ok) problems += std::string(what) + "\n";
    };
    StartedEditor e(TwoModeFile());
    e.w->txtComments.UserTypeText(";" + std::string(16 << 20, 'x'));
    const BlitMode edited = e.w->Modes.at(0);
    rlimit before{};
    ::getrlimit(RLIMIT_AS, &before);
    rlimit little = before;
    little.rlim_cur = AddressSpaceInUse() + (4 << 20);
    check(::setrlimit(RLIMIT_AS, &little) == 0, "setrlimit");
    e.w->cmdSave.UserClick();
    ::setrlimit(RLIMIT_AS, &before);
    check(e.dialogs.Done() && e.dialogs.MsgBoxes().empty(), "a box was shown");
    check(e.Saved().find(edited.Comments + "\r\n") != std::string::npos, "the file lacks the text");
    check(EntriesIn(e.root.path()) == 1, "a temporary was left");
    std::fputs(problems.c_str(), stderr);
    std::_Exit(problems.empty() ? 0 : 1);
  };
  EXPECT_EXIT(saveWithLittleMemory(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace blitedit::testing
