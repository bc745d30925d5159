// The drive list and the directory list on a real directory tree of the test's own.

#include "toolkit/file_lists.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "toolkit/form.h"

namespace blitedit {
namespace {

namespace fs = std::filesystem;

// base/{.hidden, A2, a/{x}, b} and a file base/file.txt, under a fresh temporary directory.
class DirListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // create_directories makes any missing parents, so "a/x" would work even without "a" before
    // it. ".hidden" and "A2" test sort order: byte order puts '.' before 'A' before 'a'.
    for (const char* d : {".hidden", "A2", "a", "a/x", "b"}) fs::create_directories(base + "/" + d);
    // A plain file never appears among the subdirectories. A later test also uses it as a path
    // that cannot be listed.
    std::ofstream(base + "/file.txt") << "not a directory";
    // A symbolic link to a directory is listed as a subdirectory, as the first test expects.
    fs::create_directory_symlink(base + "/b", base + "/link-to-b");
    // Change records Path() at the moment it fires, so the tests also prove the path was already
    // updated.
    list.Change = [this] { changes.push_back(list.Path()); };
  }

  // The root, every directory down to `dir`, then `subdirs` under `dir`.
  static std::vector<std::string> Expected(const std::string& dir,
                                           const std::vector<std::string>& subdirs) {
    // Example: dir "/t/base" with subdirs {"a"} gives {"/", "/t", "/t/base", "/t/base/a"}.
    std::vector<std::string> out = {"/"};
    fs::path walk = "/";
    // relative_path() drops the root, so "/" is pushed only once. For dir "/" the loop adds
    // nothing.
    for (const fs::path& step : fs::path(dir).relative_path())
      out.push_back((walk /= step).string());
    for (const std::string& s : subdirs) out.push_back(dir + "/" + s);
    return out;
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> out;
    for (int i = 0; i < list.ListCount(); ++i) out.push_back(list.List(i));
    return out;
  }
  int RowOf(const std::string& path) const {
    for (int i = 0; i < list.ListCount(); ++i) {
      if (list.List(i) == path) return i;
    }
    // -1 means the path is not in the list.
    return -1;
  }

  ::blitedit::testing::TempDir temp_{"dirlist"};
  // base is set from temp_ because temp_ is declared just above it, and members are initialised in
  // declaration order.
  std::string base = temp_.path();
  // The list is built before SetUp installs Change, so opening the working directory at
  // construction is never recorded.
  DirList list{"Dir1"};
  std::vector<std::string> changes;
};

TEST_F(DirListTest, ShowsTheWayDownThenTheSortedSubdirectories) {
  list.SetPath(base);
  EXPECT_EQ(Entries(), Expected(base, {".hidden", "A2", "a", "b", "link-to-b"}));
  // The open row is the last ancestor row. For base "/t/b", Expected gives {"/", "/t", "/t/b"}, so
  // open is 2.
  const int open = static_cast<int>(Expected(base, {}).size()) - 1;
  EXPECT_EQ(list.OpenIndex(), open);
  EXPECT_EQ(list.ListIndex(), open);
  EXPECT_EQ(list.List(open), base);
  EXPECT_EQ(changes, (std::vector<std::string>{base}));
}

TEST_F(DirListTest, OpeningByCodeNormalisesAndRunsChangeOnlyForAnotherDirectory) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {base, base}, {base + "/", base}, {base + "/a/..", base}, {base + "/./a/x/", base + "/a/x"},
      {"/", "/"},   {"//", "/"},
  };
  for (const auto& [given, opened] : cases) {
    // Opening "b" first makes every case a change to another directory.
    list.SetPath(base + "/b");
    changes.clear();
    list.SetPath(given);
    EXPECT_EQ(list.Path(), opened) << given;
    EXPECT_EQ(changes, (std::vector<std::string>{opened})) << given;
    // Repeating the same given form must not fire Change again, even when it is written
    // unnormalised.
    list.SetPath(given);  // the same again: nothing
    EXPECT_EQ(changes.size(), 1u) << given;
  }
}

// The root is checked on the real filesystem. Every row after 0 must be a direct child of "/", in
// strictly ascending order.
TEST_F(DirListTest, TheRootListsItsSubdirectoriesAfterItself) {
  list.SetPath("/");
  EXPECT_EQ(list.OpenIndex(), 0);
  ASSERT_GT(list.ListCount(), 1);
  for (int i = 1; i < list.ListCount(); ++i) {
    EXPECT_EQ(fs::path(list.List(i)).parent_path(), "/") << list.List(i);
    if (i > 1) {
      EXPECT_LT(list.List(i - 1), list.List(i));
    }
  }
}

TEST_F(DirListTest, HighlightChangesNothingElseOpeningTakesTheHighlightedEntry) {
  Form form("frmChooseDir");
  form.Add(list);
  list.SetPath(base);
  changes.clear();
  int focus = 0;
  list.GotFocus = [&] { ++focus; };

  // A single click only moves the highlight and the focus, and GotFocus fires once.
  list.UserClickRow(RowOf(base + "/a"));
  EXPECT_EQ(list.Path(), base);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(form.Focused(), &list);
  EXPECT_EQ(focus, 1);

  // Double-click opens the highlighted row and rebuilds the list. The highlight then rests on the
  // new open row.
  list.UserDoubleClick();
  EXPECT_EQ(list.Path(), base + "/a");
  EXPECT_EQ(Entries(), Expected(base + "/a", {"x"}));
  EXPECT_EQ(list.ListIndex(), list.OpenIndex());

  // Up highlights the parent; Enter types 13, and the chooser's KeyPress opens the highlight.
  list.KeyPress = [&](int ascii) {
    if (ascii == 13) list.OpenHighlighted();
  };
  list.UserKeyDown(key::kUp, 0);
  EXPECT_EQ(list.Path(), base + "/a");
  list.UserKeyDown(key::kEnter, 0);
  EXPECT_EQ(list.Path(), base);
  list.UserKeyDown(key::kHome, 0);
  EXPECT_EQ(list.ListIndex(), 0);
  // Up on row 0 stays at 0; it does not wrap.
  list.UserKeyDown(key::kUp, 0);
  EXPECT_EQ(list.ListIndex(), 0);
  list.UserKeyDown(key::kEnd, 0);
  EXPECT_EQ(list.List(list.ListIndex()), base + "/link-to-b");
  // Only the two openings fire Change; Home, Up and End only move the highlight.
  EXPECT_EQ(changes, (std::vector<std::string>{base + "/a", base}));
  // Valid indexes run from 0 to ListCount() - 1.
  EXPECT_THROW(list.SetListIndex(list.ListCount()), std::out_of_range);
}

TEST_F(DirListTest, ADirectoryThatCannotBeListedShowsNoSubdirectories) {
  const std::string removed = base + "/a/x";
  // fs::remove deletes the empty directory, so "a/x" no longer exists.
  fs::remove(removed);
  for (const std::string& dir : {base + "/file.txt", removed, base + "/missing/deeper"}) {
    ASSERT_NO_THROW(list.SetPath(dir)) << dir;
    // The path is kept as given even though it cannot be listed.
    EXPECT_EQ(list.Path(), dir);
    EXPECT_EQ(Entries(), Expected(dir, {})) << dir;
    EXPECT_EQ(list.OpenIndex(), list.ListCount() - 1);
  }
}

TEST_F(DirListTest, DoubleClickOnTheOpenDirectoryChangesNothing) {
  list.SetPath(base);
  changes.clear();
  // After SetPath the highlight is the open row, so double-clicking reopens the same directory.
  list.UserDoubleClick();
  EXPECT_TRUE(changes.empty());
}

TEST(DriveListTest, PosixHasTheOneRoot) {
  DriveList drives("Drive1");
  int changes = 0;
  drives.Change = [&] { ++changes; };
  ASSERT_EQ(drives.ListCount(), 1);
  EXPECT_EQ(drives.List(0), "/");
  EXPECT_EQ(drives.Drive(), "/");
  drives.UserChooseDrive(0);
  drives.SetDrive("/");
  EXPECT_EQ(changes, 0);
  // Any name other than the current drive fires Change once.
  drives.SetDrive("x:");
  EXPECT_EQ(changes, 1);
}

TEST(DirListStartTest, OpensTheWorkingDirectory) {
  DirList list("Dir1");
  EXPECT_EQ(list.Path(), fs::current_path().string());
}

}  // namespace
}  // namespace blitedit
