// Saves that fail on POSIX, with the errno texts: a vanished directory, a link to a device or
// a FIFO in the file's place, a full disk, a file-size limit, memory that runs out.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "support/app_test_support.h"
#include "support/non_regular_files.h"

namespace blitedit::testing {
namespace {

std::string SaveFailure(const std::string& reason) {
  return "Could not save Vuno.blt: " + reason + "\r\n\r\nThe file on disk was not changed.";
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
  std::size_t entries = 0;
  for (auto it = fs::directory_iterator(dir); it != fs::directory_iterator(); ++it) ++entries;
  EXPECT_EQ(entries, 1u) << "no temporary file is left behind";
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
    std::size_t entries = 0;
    for (auto it = fs::directory_iterator(e.root.path()); it != fs::directory_iterator(); ++it)
      ++entries;
    check(entries == 1, "a temporary was left");
    std::fputs(problems.c_str(), stderr);
    std::_Exit(problems.empty() ? 0 : 1);
  };
  EXPECT_EXIT(saveOverTheLimit(), ::testing::ExitedWithCode(0), "");
}

// The address space of the process as it is now, in bytes.
[[maybe_unused]] std::size_t AddressSpaceInUse() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  unsigned long pages = 0;
  if (statm != nullptr) {
    if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// With the address space limited to little more than the table needs, the writer cannot get the
// memory for the file: the save fails as any other, the editor goes on with its table, and
// once memory is there again the next save succeeds. Run in a child process (a death test),
// which alone has the limit.
TEST(Save, MemoryRunningOutIsAFailedSaveAndTheEditorGoesOn) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BLITEDIT_SANITIZED_ALLOCATOR
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(BLITEDIT_SANITIZED_ALLOCATOR)
  GTEST_SKIP() << "the sanitizer's allocator does not run under an address-space limit";
#else
  if (AddressSpaceInUse() == 0) GTEST_SKIP() << "no /proc/self/statm";
  auto saveWithLittleMemory = [] {
    std::string problems;
    auto check = [&](bool ok, const char* what) {
      if (!ok) problems += std::string(what) + "\n";
    };
    StartedEditor e(TwoModeFile());
    e.w->txtComments.UserTypeText(";" + std::string(16 << 20, 'x'));
    const BlitMode edited = e.w->Modes.at(0);
    e.dialogs.ExpectMsgBox(SaveFailure("Cannot allocate memory"));
    rlimit before{};
    ::getrlimit(RLIMIT_AS, &before);
    rlimit little = before;
    little.rlim_cur = AddressSpaceInUse() + (4 << 20);
    check(::setrlimit(RLIMIT_AS, &little) == 0, "setrlimit");
    e.w->cmdSave.UserClick();
    ::setrlimit(RLIMIT_AS, &before);
    check(e.dialogs.Done(), "the failure box was not shown");
    check(!e.dialogs.MsgBoxes().empty() && e.dialogs.MsgBoxes().back().style == 16, "style 16");
    check(e.Saved() == TwoModeFile(), "the file changed");
    check(e.w->Modes.at(0) == edited && e.w->lstModes.ListCount() == 2, "the table changed");
    std::size_t entries = 0;
    for (auto it = fs::directory_iterator(e.root.path()); it != fs::directory_iterator(); ++it)
      ++entries;
    check(entries == 1, "a temporary was left");
    e.w->cmdSave.UserClick();
    check(e.Saved().find(edited.Comments) != std::string::npos, "the next save did not write");
    std::fputs(problems.c_str(), stderr);
    std::_Exit(problems.empty() ? 0 : 1);
  };
  EXPECT_EXIT(saveWithLittleMemory(), ::testing::ExitedWithCode(0), "");
#endif
}

}  // namespace
}  // namespace blitedit::testing
