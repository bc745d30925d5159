// The chooser's drive and directory lists on Windows system calls (under Wine: C: and Z:, the
// Linux root).

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/directories.h"
#include "platform/wide_windows.h"
#include "toolkit/file_lists.h"
#include "windows_test_support.h"

namespace blitedit {
namespace {

using testing::MakeDir;
using testing::WinTempDir;

TEST(WindowsDrives, EveryDriveAsTheDriveListShowsIt) {
  const std::vector<Drive> drives = ListDrives();
  std::vector<std::string> roots;
  for (const Drive& d : drives) {
    roots.push_back(d.root);
    // Each root is a lowercase letter and a colon, so "c:" passes while "C:" or "c:\" fails the
    // size or range check.
    ASSERT_EQ(d.root.size(), 2u);
    EXPECT_TRUE(d.root[0] >= 'a' && d.root[0] <= 'z') << d.root;
    EXPECT_EQ(d.root[1], ':');
    // The letter alone, or with the volume label in brackets.
    EXPECT_TRUE(d.text == d.root || (d.text.starts_with(d.root + " [") && d.text.ends_with("]")))
        << d.text;
  }
  // Bit i of the mask stands for letter 'a' + i; every set bit must have a drive in the list.
  const DWORD mask = GetLogicalDrives();
  for (int i = 0; i < 26; ++i) {
    if (mask & (1u << i)) {
      EXPECT_NE(std::find(roots.begin(), roots.end(), std::string{char('a' + i), ':'}),
                roots.end());
    }
  }
  // With the lookup above, an equal count means the list holds no drive outside the mask, e.g.
  // mask 0x02000004 gives bits 2 and 25, "c:" and "z:", count 2.
  EXPECT_EQ(roots.size(), static_cast<std::size_t>(__builtin_popcount(mask)));
  // Under Wine every prefix has C: and Z: (the Linux root).
  if (GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version")) {
    EXPECT_NE(std::find(roots.begin(), roots.end(), "c:"), roots.end());
    EXPECT_NE(std::find(roots.begin(), roots.end(), "z:"), roots.end());
  }

  // The list must show one row per drive that ListDrives returns.
  DriveList list("Drive1");
  ASSERT_EQ(list.ListCount(), static_cast<int>(drives.size()));
  EXPECT_EQ(list.Root(), DriveRootOf(CurrentDirectory())) << "starts on the current drive";
  // Matching an uppercase path with a tail still finds the lowercase "c:" row, so only the letter
  // counts and case is ignored.
  EXPECT_EQ(list.List(list.RowOfPath("C:\\anything")).substr(0, 2), "c:");
}

TEST(WindowsDrives, ADrivesCurrentDirectory) {
  WinTempDir dir;
  const std::string cwd = CurrentDirectory();
  // Makes the temporary directory current, so its drive's current directory is known.
  ASSERT_TRUE(SetCurrentDirectoryW(WideName(dir.path()).c_str()));
  std::string there;
  // A false FileError means success, with the normalised directory written to the output string.
  EXPECT_FALSE(DriveDirectory(DriveRootOf(dir.path()), there));
  EXPECT_EQ(there, NormalPath(dir.path()));
  // Restores the old directory so later tests do not run inside a removed one.
  ASSERT_TRUE(SetCurrentDirectoryW(WideName(cwd).c_str()));

  // A drive letter that names no drive: the system's error, not a crash or a hang.
  const DWORD mask = GetLogicalDrives();
  // Scans from z down and stops at the first absent letter; if every letter is present, nothing is
  // checked.
  for (int i = 25; i >= 0; --i) {
    if (mask & (1u << i)) continue;
    const std::string root{char('a' + i), ':'};
    std::string unchanged = "kept";
    const FileError error = DriveDirectory(root, unchanged);
    EXPECT_TRUE(error) << root;
    EXPECT_FALSE(error.description.empty());
    // On failure the output string keeps its old value.
    EXPECT_EQ(unchanged, "kept");
    break;
  }
}

TEST(WindowsDirectories, PathsNormalisedAndTheChainFromTheRoot) {
  EXPECT_EQ(NormalPath("c:\\"), "C:\\");
  // ".." and "." are resolved and the trailing separator is dropped, but a bare root keeps its
  // backslash.
  EXPECT_EQ(NormalPath("C:\\windows\\..\\users\\.\\"), "C:\\users");
  EXPECT_EQ(NormalPath("C:/windows/system32"), "C:\\windows\\system32");
  EXPECT_EQ(PathChain("C:\\"), (std::vector<std::string>{"C:\\"}));
  EXPECT_EQ(PathChain("C:\\a\\b"), (std::vector<std::string>{"C:\\", "C:\\a", "C:\\a\\b"}));
}

TEST(WindowsDirectories, SubdirectoriesSortedIgnoringCaseWithAnyName) {
  WinTempDir dir;
  const std::vector<std::string> names = {"b", "A", "a2", "\xC3\x89mulateur",
                                          "\xE6\xA8\xA1\xE6\x8B\x9F\xE5\x99\xA8"};
  for (const std::string& name : names) MakeDir(dir / name);
  // A plain file must not appear among the subdirectories.
  testing::PutFile(dir / "file.txt", "not a directory");

  std::vector<std::string> got = Subdirectories(dir.path());
  ASSERT_EQ(got.size(), names.size());
  // Ignoring case, "A" sorts before "a2" and "b"; the other names are only checked for presence.
  EXPECT_EQ(got[0], dir / "A");
  EXPECT_EQ(got[1], dir / "a2");
  EXPECT_EQ(got[2], dir / "b");
  for (const std::string& name : names)
    EXPECT_NE(std::find(got.begin(), got.end(), dir / name), got.end()) << name;

  // The directory list opens each of them, root first, then the way down.
  DirList list("Dir1");
  const std::string chinese = dir / names[4];
  list.SetPath(chinese);
  EXPECT_EQ(list.Path(), chinese);
  EXPECT_EQ(list.List(list.OpenIndex()), chinese);
  // Row 0 is the drive root, the first three characters such as "C:\".
  EXPECT_EQ(list.List(0), chinese.substr(0, 3));
  EXPECT_EQ(list.List(list.OpenIndex() - 1), dir.path());
  // The open directory is new and empty, so no rows follow it.
  EXPECT_EQ(list.ListCount(), list.OpenIndex() + 1) << "no subdirectories";
}

TEST(WindowsDirectories, ADirectoryThatCannotBeListedShowsNone) {
  WinTempDir dir;
  EXPECT_TRUE(Subdirectories(dir / "missing").empty());
  DirList list("Dir1");
  list.SetPath(dir / "missing");
  // A directory that cannot be listed still shows its chain, with nothing below it.
  EXPECT_EQ(list.ListCount(), list.OpenIndex() + 1);
}

}  // namespace
}  // namespace blitedit
