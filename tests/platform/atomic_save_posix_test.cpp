#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/atomic_save.h"
#include "support/files.h"
#include "support/non_regular_files.h"
#include "support/temp_dir.h"

namespace blitedit {
namespace {

namespace fs = std::filesystem;

using testing::ReadFile;
using testing::WriteFile;

mode_t Permissions(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  return st.st_mode & 07777;
}

// The names in a directory, so a test can see that no temporary file is left behind.
std::set<std::string> Entries(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename());
  return names;
}

class AtomicSaveTest : public ::testing::Test {
 protected:
  // The directory is removed after TearDown, once nothing is mounted in it.
  void TearDown() override {
    if (!mounted_.empty()) ::umount2(mounted_.c_str(), MNT_DETACH);
  }
  ::blitedit::testing::TempDir temp_{"blt-save"};
  std::string dir_ = temp_.path(), file_ = temp_ / "Vuno.blt", mounted_;
};

TEST_F(AtomicSaveTest, CreatesANewFileWithTheUsualPermissions) {
  // The process's umask applies, as for any file the user creates (this test alone sets it).
  const mode_t saved = ::umask(022);
  for (mode_t mask : {022, 077, 0}) {
    ::umask(mask);
    fs::remove(file_);
    EXPECT_FALSE(AtomicSave(file_, "new\r\n"));
    EXPECT_EQ(ReadFile(file_), "new\r\n");
    EXPECT_EQ(Permissions(file_), 0666 & ~mask) << "umask " << std::oct << mask;
    EXPECT_EQ(::umask(mask), mask) << "the save leaves the umask as it was";
  }
  ::umask(saved);
  EXPECT_EQ(Entries(dir_), std::set<std::string>{"Vuno.blt"});
}

TEST_F(AtomicSaveTest, ReplacesTheFileAndKeepsItsPermissionBits) {
  WriteFile(file_, "old contents that are longer than the new ones");
  ASSERT_EQ(::chmod(file_.c_str(), 0640), 0);
  EXPECT_FALSE(AtomicSave(file_, "new"));
  EXPECT_EQ(ReadFile(file_), "new");
  EXPECT_EQ(Permissions(file_), 0640u);
  EXPECT_EQ(Entries(dir_), std::set<std::string>{"Vuno.blt"});

  EXPECT_FALSE(AtomicSave(file_, ""));
  EXPECT_EQ(ReadFile(file_), "");
}

TEST_F(AtomicSaveTest, ASymbolicLinkKeepsPointingAtItsTargetWhichIsReplaced) {
  fs::create_directory(dir_ + "/real");
  std::string target = dir_ + "/real/Vuno.blt";
  WriteFile(target, "old");
  ASSERT_EQ(::chmod(target.c_str(), 0604), 0);
  // A relative link, through a second link: both stay as they are.
  fs::create_symlink("real/Vuno.blt", dir_ + "/hop");
  fs::create_symlink("hop", file_);

  EXPECT_FALSE(AtomicSave(file_, "new"));
  EXPECT_TRUE(fs::is_symlink(file_));
  EXPECT_EQ(fs::read_symlink(file_), "hop");
  EXPECT_EQ(fs::read_symlink(dir_ + "/hop"), "real/Vuno.blt");
  EXPECT_EQ(ReadFile(target), "new");
  EXPECT_EQ(Permissions(target), 0604u);
  EXPECT_EQ(Entries(dir_ + "/real"), std::set<std::string>{"Vuno.blt"});
}

TEST_F(AtomicSaveTest, TheDirectoryGone) {
  std::string gone = dir_ + "/gone";
  fs::create_directory(gone);
  fs::remove(gone);
  FileError err = AtomicSave(gone + "/Vuno.blt", "new");
  EXPECT_EQ(err.number, ENOENT);
  EXPECT_EQ(err.description, "No such file or directory");
  EXPECT_FALSE(fs::exists(gone));
}

TEST_F(AtomicSaveTest, TheTargetReplacedByADirectory) {
  fs::create_directory(file_);
  WriteFile(file_ + "/inside", "kept");
  FileError err = AtomicSave(file_, "new");
  EXPECT_EQ(err.number, EISDIR);
  EXPECT_EQ(err.description, "Is a directory");
  EXPECT_TRUE(fs::is_directory(file_));
  EXPECT_EQ(ReadFile(file_ + "/inside"), "kept");
  EXPECT_EQ(Entries(dir_), std::set<std::string>{"Vuno.blt"});
}

TEST_F(AtomicSaveTest, AFullDiskPartWayLeavesTheOriginal) {
  std::string small = dir_ + "/small";
  fs::create_directory(small);
  if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=16k") != 0)
    GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
  mounted_ = small;
  std::string file = small + "/Vuno.blt";
  std::string original(3000, 'o');
  WriteFile(file, original);
  ASSERT_EQ(ReadFile(file), original);

  FileError err = AtomicSave(file, std::string(64 * 1024, 'n'));
  EXPECT_EQ(err.number, ENOSPC);
  EXPECT_EQ(err.description, "No space left on device");
  EXPECT_EQ(ReadFile(file), original);
  EXPECT_EQ(Entries(small), std::set<std::string>{"Vuno.blt"});
}

TEST_F(AtomicSaveTest, AWriteThatFailsPartWayLeavesTheOriginal) {
  WriteFile(file_, "original");
  std::size_t written = 0;
  auto failAfter100 = [&](int fd, const void* data, std::size_t size) -> ssize_t {
    if (written >= 100) {
      errno = EIO;
      return -1;
    }
    ssize_t n = ::write(fd, data, std::min<std::size_t>(size, 60));
    if (n > 0) written += static_cast<std::size_t>(n);
    return n;
  };
  FileError err = AtomicSave(file_, std::string(1000, 'n'), failAfter100);
  EXPECT_EQ(err.number, EIO);
  EXPECT_EQ(err.description, "Input/output error");
  EXPECT_EQ(written, 120u);
  EXPECT_EQ(ReadFile(file_), "original");
  EXPECT_EQ(Entries(dir_), std::set<std::string>{"Vuno.blt"});
}

TEST_F(AtomicSaveTest, ShortAndInterruptedWritesStillWriteEverything) {
  bool interrupted = false;
  auto trickle = [&](int fd, const void* data, std::size_t) -> ssize_t {
    if (!interrupted) {
      interrupted = true;
      errno = EINTR;
      return -1;
    }
    return ::write(fd, data, 1);
  };
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  EXPECT_FALSE(AtomicSave(file_, bytes, trickle));
  EXPECT_EQ(ReadFile(file_), bytes);
}

// Runs `f` in a child process as user `uid` with `gid` and the supplementary `groups`; returns
// the child's exit status (f's result), or -1 where the user cannot be taken (not root).
int AsUser(uid_t uid, gid_t gid, const std::vector<gid_t>& groups, const std::function<int()>& f) {
  if (::geteuid() != 0) return -1;
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
      ::_exit(100);
    ::_exit(f());
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 101;
  return WEXITSTATUS(status);
}

// Root may write any file: then the save is made as another user, in a directory that user may
// write.
TEST_F(AtomicSaveTest, AFileThatMayNotBeWrittenIsRefused) {
  WriteFile(file_, "original");
  ASSERT_EQ(::chmod(file_.c_str(), 0444), 0);
  auto save = [&] { return AtomicSave(file_, "new").number; };
  if (::geteuid() == 0) {
    ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);
    EXPECT_EQ(AsUser(65534, 65534, {}, save), EACCES);
  } else {
    EXPECT_EQ(save(), EACCES);
  }
  EXPECT_EQ(ReadFile(file_), "original");
  EXPECT_EQ(Entries(dir_), std::set<std::string>{"Vuno.blt"});
}

TEST_F(AtomicSaveTest, NothingButARegularFileIsReplacedNotEvenThroughALink) {
  using testing::Special;
  for (Special kind : {Special::kFifo, Special::kCharDevice, Special::kSocket}) {
    for (bool throughLink : {false, true}) {
      SCOPED_TRACE(std::string(testing::Describe(kind)) + (throughLink ? ", through a link" : ""));
      fs::remove_all(dir_);
      fs::create_directory(dir_);
      const std::string special = throughLink ? dir_ + "/special" : file_;
      if (std::string why = testing::MakeSpecial(kind, special); !why.empty()) {
        std::cout << "[   SKIP   ] cannot make it here: " << why << "\n";
        continue;
      }
      if (throughLink) fs::create_symlink("special", file_);
      const testing::Identity before = testing::IdentityOf(special);

      FileError err = AtomicSave(file_, "new\r\n");
      EXPECT_EQ(err.number, EINVAL);
      EXPECT_EQ(err.description, testing::Describe(kind));
      EXPECT_EQ(testing::IdentityOf(special), before);
      if (throughLink) {
        EXPECT_EQ(fs::read_symlink(file_), "special");
      }
      EXPECT_EQ(Entries(dir_).size(), throughLink ? 2u : 1u) << "no temporary file is left";
    }
  }
}

void SetModified(const std::string& path, std::time_t when) {
  const timespec times[2] = {{when, 0}, {when, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// A save killed part way leaves its temporary; the next save that succeeds removes it, and
// nothing else, however alike.
TEST_F(AtomicSaveTest, TheTemporaryIsNamedAfterTheFileAndStaleOnesGoWithTheNextSave) {
  const std::time_t now = std::time(nullptr);
  const std::string stale = ".Vuno.blt.blitedit-save-a1B2c3";
  WriteFile(dir_ + "/" + stale, "partial");
  SetModified(dir_ + "/" + stale, now - 60);
  const std::set<std::string> kept = {
      "Vuno.blt",
      ".Vuno.blt.blitedit-save-d4E5f6",  // changed after the save started: a save still running
      ".Vuno.blt.blitedit-save-g7H8i9",  // a directory
      ".Vuno.blt.blitedit-save-j0K1l2",  // a symbolic link, and the file it points at
      "target",
      ".Other.blt.blitedit-save-m3N4o5",  // another file's
      ".Vuno.blt.blitedit-save-m3N4o5x",  // not what a save makes
      "Vuno.blt.blitedit-save-p6Q7r8",
      ".Vuno.blt.q9R0s1",
  };
  for (const std::string& name : kept) WriteFile(dir_ + "/" + name, "someone's");
  SetModified(dir_ + "/.Vuno.blt.blitedit-save-d4E5f6", now + 3600);
  fs::remove(dir_ + "/.Vuno.blt.blitedit-save-g7H8i9");
  fs::create_directory(dir_ + "/.Vuno.blt.blitedit-save-g7H8i9");
  fs::remove(dir_ + "/.Vuno.blt.blitedit-save-j0K1l2");
  fs::create_symlink("target", dir_ + "/.Vuno.blt.blitedit-save-j0K1l2");
  for (const std::string& name : kept)
    if (name != ".Vuno.blt.blitedit-save-d4E5f6") SetModified(dir_ + "/" + name, now - 60);

  // A save that fails removes nothing.
  auto failing = [](int, const void*, std::size_t) -> ssize_t {
    errno = EIO;
    return -1;
  };
  EXPECT_EQ(AtomicSave(file_, "new", failing).number, EIO);
  EXPECT_TRUE(fs::exists(dir_ + "/" + stale));

  std::set<std::string> whileWriting;
  auto looking = [&](int fd, const void* data, std::size_t size) {
    whileWriting = Entries(dir_);
    return ::write(fd, data, size);
  };
  EXPECT_FALSE(AtomicSave(file_, "new", looking));
  std::set<std::string> extra;
  for (const std::string& name : whileWriting)
    if (!kept.contains(name) && name != stale) extra.insert(name);
  ASSERT_EQ(extra.size(), 1u);
  EXPECT_TRUE(extra.begin()->starts_with(".Vuno.blt.blitedit-save-")) << *extra.begin();
  EXPECT_EQ(extra.begin()->size(), stale.size()) << *extra.begin();

  EXPECT_EQ(ReadFile(file_), "new");
  EXPECT_EQ(Entries(dir_), kept);
  EXPECT_EQ(ReadFile(dir_ + "/target"), "someone's");
}

constexpr const char* kReplacedMeanwhile =
    "Another program replaced the file while it was being saved";

// Another save runs while this save writes its temporary: made to happen every time by a
// second, whole save from inside the first one's write. The temporary being written is locked,
// so the second save's cleanup leaves it; the second save succeeds, and the first then finds
// that the file it opened is no longer there and replaces nothing.
TEST_F(AtomicSaveTest, ASaveThatRunsMeanwhileLeavesTheTemporaryBeingWritten) {
  WriteFile(file_, "old");
  FileError inner;
  bool once = false;
  auto meanwhile = [&](int fd, const void* data, std::size_t size) {
    if (!once) {
      once = true;
      inner = AtomicSave(file_, "other editor's");
    }
    return ::write(fd, data, size);
  };
  EXPECT_EQ(AtomicSave(file_, "this editor's", meanwhile).description, kReplacedMeanwhile);
  EXPECT_EQ(inner.description, "");
  EXPECT_EQ(ReadFile(file_), "other editor's");
  EXPECT_EQ(Entries(dir_), std::set<std::string>{"Vuno.blt"});
}

// Two editors saving the same file at the same moment, again and again: each save succeeds or,
// when the other replaced the file while it wrote, says so; the file is whole, one editor's or
// the other's, and no temporary is left.
TEST_F(AtomicSaveTest, TwoEditorsSavingAtOnceLeaveOneWholeFile) {
  const std::string a(256 * 1024, 'a'), b(256 * 1024, 'b');
  WriteFile(file_, "old");
  auto editor = [&](const std::string& bytes, std::string& failures, int& saved) {
    for (int i = 0; i < 50; ++i) {
      FileError err = AtomicSave(file_, bytes);
      if (!err) ++saved;
      if (err && err.description != kReplacedMeanwhile) failures += err.description + "\n";
    }
  };
  std::string failuresA, failuresB;
  int savedA = 0, savedB = 0;
  std::thread other(editor, std::cref(b), std::ref(failuresB), std::ref(savedB));
  editor(a, failuresA, savedA);
  other.join();
  EXPECT_EQ(failuresA, "");
  EXPECT_EQ(failuresB, "");
  EXPECT_GT(savedA + savedB, 0);
  const std::string saved = ReadFile(file_);
  EXPECT_TRUE(saved == a || saved == b) << saved.size() << " bytes";
  EXPECT_EQ(Entries(dir_), std::set<std::string>{"Vuno.blt"});
}

// The temporary's name while a save writes it (the one entry of its pattern), "" if none.
std::string TemporaryIn(const std::string& dir) {
  for (const std::string& name : Entries(dir))
    if (name.starts_with(".Vuno.blt.blitedit-save-")) return name;
  return "";
}

// Another program that may write the directory swaps the temporary for its own link or FIFO
// (as inotify lets it, the moment the temporary appears). Before the last check the save sees
// it and replaces nothing; between that check and the rename it cannot stop it, but sees it
// afterwards and fails: never a success with the file not the one written. Nothing is removed
// that may hold the bytes: the other program's file, or the temporary it moved away.
TEST_F(AtomicSaveTest, ATemporarySwappedForALinkOrAFifoIsAFailedSave) {
  struct Case {
    SaveStep when;
    bool fifo;
    bool replaced;  // the swapped-in file is in the file's place afterwards
  };
  for (Case c : {Case{SaveStep::kTemporaryFlushed, false, false},
                 Case{SaveStep::kTemporaryFlushed, true, false},
                 Case{SaveStep::kTemporaryClosed, false, true},
                 Case{SaveStep::kTemporaryClosed, true, true}}) {
    SCOPED_TRACE(std::string(c.fifo ? "a FIFO" : "a link") + (c.replaced ? ", late" : ", early"));
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    WriteFile(file_, "original");
    WriteFile(dir_ + "/victim", "the user's other file");
    const testing::Identity original = testing::IdentityOf(file_);
    std::string temp;
    auto swap = [&](SaveStep step) {
      if (step != c.when) return;
      temp = TemporaryIn(dir_);
      ASSERT_NE(temp, "");
      fs::rename(dir_ + "/" + temp, dir_ + "/moved-away");
      if (c.fifo) {
        ASSERT_EQ(::mkfifo((dir_ + "/" + temp).c_str(), 0644), 0);
      } else {
        fs::create_symlink("victim", dir_ + "/" + temp);
      }
    };
    FileError err = AtomicSave(file_, "new", SystemWrite, swap);
    ASSERT_NE(temp, "");
    EXPECT_EQ(err.number, EBUSY);
    EXPECT_EQ(err.fileReplaced, c.replaced);
    EXPECT_EQ(ReadFile(dir_ + "/victim"), "the user's other file");
    EXPECT_EQ(ReadFile(dir_ + "/moved-away"), "new");
    if (c.replaced) {
      EXPECT_EQ(err.description,
                "Another program swapped the new file for one of its own as it took the file's "
                "place");
      EXPECT_EQ(fs::is_fifo(fs::symlink_status(file_)), c.fifo);
      EXPECT_EQ(fs::is_symlink(file_), !c.fifo);
    } else {
      EXPECT_EQ(err.description,
                "Another program replaced the new file before it could take the file's place");
      EXPECT_EQ(testing::IdentityOf(file_), original);
      EXPECT_EQ(ReadFile(file_), "original");
      EXPECT_TRUE(fs::exists(fs::symlink_status(dir_ + "/" + temp))) << "its file is left";
    }
  }
}

// The file, or the directory that holds it, replaced while the save writes: a link put in the
// file's place is not followed (the save replaces only the file it opened), and a directory
// moved away keeps the save in it, whatever now has its old name.
TEST_F(AtomicSaveTest, WhatIsSwappedMidSaveRedirectsNothing) {
  fs::create_directory(dir_ + "/emu");
  fs::create_directory(dir_ + "/elsewhere");
  const std::string file = dir_ + "/emu/Vuno.blt";
  WriteFile(dir_ + "/victim", "the user's other file");

  WriteFile(file, "original");
  auto linkInstead = [&](SaveStep step) {
    if (step != SaveStep::kTemporaryWritten) return;
    fs::remove(file);
    fs::create_symlink("../victim", file);
  };
  FileError err = AtomicSave(file, "new", SystemWrite, linkInstead);
  EXPECT_EQ(err.description, kReplacedMeanwhile);
  EXPECT_TRUE(fs::is_symlink(file));
  EXPECT_EQ(ReadFile(dir_ + "/victim"), "the user's other file");
  EXPECT_EQ(Entries(dir_ + "/emu"), std::set<std::string>{"Vuno.blt"});

  fs::remove(file);
  WriteFile(file, "original");
  auto directoryInstead = [&](SaveStep step) {
    if (step != SaveStep::kTemporaryWritten) return;
    fs::rename(dir_ + "/emu", dir_ + "/moved");
    fs::create_directory_symlink("elsewhere", dir_ + "/emu");
  };
  EXPECT_FALSE(AtomicSave(file, "new", SystemWrite, directoryInstead));
  EXPECT_EQ(ReadFile(dir_ + "/moved/Vuno.blt"), "new");
  EXPECT_EQ(Entries(dir_ + "/elsewhere"), std::set<std::string>{});
}

// The kernel decides what the path is: a loop of links is its error, and in a sticky
// world-writable directory with fs.protected_symlinks a link of another user is not followed
// (the kernel refuses it, so the save does too), and the file it points at stays as it was.
TEST_F(AtomicSaveTest, ALoopOfLinksIsTheKernelsError) {
  fs::create_symlink("loop", dir_ + "/loop");
  FileError err = AtomicSave(dir_ + "/loop", "new");
  EXPECT_EQ(err.number, ELOOP);
  EXPECT_EQ(err.description, "Too many levels of symbolic links");
  EXPECT_EQ(Entries(dir_), std::set<std::string>{"loop"});
}

TEST_F(AtomicSaveTest, ALinkThatTheKernelRefusesIsARefusedSave) {
  std::ifstream setting("/proc/sys/fs/protected_symlinks");
  int protectedSymlinks = 0;
  if (!(setting >> protectedSymlinks) || protectedSymlinks != 1)
    GTEST_SKIP() << "fs.protected_symlinks is not 1 here";
  if (::geteuid() != 0) GTEST_SKIP() << "making another user's link needs root";
  const std::string sticky = dir_ + "/shared";
  fs::create_directory(sticky);
  ASSERT_EQ(::chmod(sticky.c_str(), 01777), 0);
  const std::string mine = dir_ + "/mine";
  WriteFile(mine, "the user's own file");
  const std::string link = sticky + "/Vuno.blt";
  fs::create_symlink(mine, link);
  ASSERT_EQ(::lchown(link.c_str(), 65534, 65534), 0);  // another user's link
  FileError err = AtomicSave(link, "new");
  EXPECT_EQ(err.number, EACCES);
  EXPECT_EQ(ReadFile(mine), "the user's own file");
  EXPECT_EQ(Entries(sticky), std::set<std::string>{"Vuno.blt"});
}

// A member of the file's group saves it: the file becomes the saver's (only root may give a
// file away) but keeps its group and its bits, set-group-ID included, so the group keeps its
// write access.
TEST_F(AtomicSaveTest, AGroupMembersSaveKeepsTheGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "another user needs root";
  constexpr gid_t kUsers = 4242;
  constexpr uid_t kMember = 65534;
  WriteFile(file_, "old");
  ASSERT_EQ(::chown(file_.c_str(), 0, kUsers), 0);
  ASSERT_EQ(::chmod(file_.c_str(), 02664), 0);
  ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);
  const int status = AsUser(kMember, kMember, {kUsers}, [&] {
    FileError err = AtomicSave(file_, "new");
    if (err) std::fprintf(stderr, "%s\n", err.description.c_str());
    return err ? 1 : 0;
  });
  ASSERT_EQ(status, 0);
  struct stat st {};
  ASSERT_EQ(::stat(file_.c_str(), &st), 0);
  EXPECT_EQ(ReadFile(file_), "new");
  EXPECT_EQ(st.st_uid, kMember);
  EXPECT_EQ(st.st_gid, kUsers);
  EXPECT_EQ(st.st_mode & 07777, 02664u);
}

// A directory whose path is nearly as long as a path may be: the file there reads, so it
// saves, though the temporary's full path would be too long to name.
TEST_F(AtomicSaveTest, AFileInADirectoryWithANearlyTooLongPathSaves) {
  std::string dir = dir_;
  while (dir.size() < 4080 - 201) dir += "/" + std::string(200, 'd');
  dir += "/" + std::string(4080 - dir.size() - 1, 'e');
  ASSERT_EQ(dir.size(), 4080u);
  ASSERT_TRUE(fs::create_directories(dir));
  const std::string file = dir + "/Vuno.blt";
  WriteFile(file, "old");
  ASSERT_EQ(ReadFile(file), "old");
  FileError err = AtomicSave(file, "new");
  EXPECT_EQ(err.description, "");
  EXPECT_EQ(ReadFile(file), "new");
  EXPECT_EQ(Entries(dir), std::set<std::string>{"Vuno.blt"});
}

// A save killed while it writes (kill -9) leaves its temporary, whose lock went with the
// process: the next save removes it.
TEST_F(AtomicSaveTest, AKilledSavesTemporaryGoesWithTheNextSave) {
  WriteFile(file_, "old");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    auto stuck = [&](int fd, const void* data, std::size_t size) -> ssize_t {
      ::write(fd, data, size / 2);
      ::write(ready[1], "w", 1);
      for (;;) ::pause();
    };
    AtomicSave(file_, std::string(4096, 'k'), stuck);
    ::_exit(1);
  }
  ::close(ready[1]);
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ::close(ready[0]);
  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(Entries(dir_).size(), 2u) << "the killed save left its temporary";

  EXPECT_FALSE(AtomicSave(file_, "new"));
  EXPECT_EQ(ReadFile(file_), "new");
  EXPECT_EQ(Entries(dir_), std::set<std::string>{"Vuno.blt"});
}

// Every extended attribute of a file, the access ACL among them: name and value.
std::map<std::string, std::string> Attributes(const std::string& path) {
  std::map<std::string, std::string> attributes;
  char names[4096];
  const ssize_t size = ::listxattr(path.c_str(), names, sizeof names);
  for (ssize_t at = 0; at < size;) {
    const std::string name(names + at);
    at += static_cast<ssize_t>(name.size()) + 1;
    char value[4096];
    const ssize_t length = ::getxattr(path.c_str(), name.c_str(), value, sizeof value);
    attributes[name] =
        length < 0 ? "(unreadable)" : std::string(value, static_cast<std::size_t>(length));
  }
  return attributes;
}

// setfacl with `arguments` on `path` (Debian's acl); false where it is missing or refused.
bool SetFacl(const std::string& arguments, const std::string& path) {
  return std::system(("setfacl " + arguments + " '" + path + "' 2>/dev/null").c_str()) == 0;
}

// A 0640 file with an ACL entry for another user and an attribute of the user's: both are
// there after the save, and the group's bits are as they were (with an ACL they show its mask;
// the owning group keeps its own entry, r--, not the mask's rw-).
TEST_F(AtomicSaveTest, TheAclAndTheExtendedAttributesAreKeptAndTheGroupDoesNotWiden) {
  WriteFile(file_, "old");
  ASSERT_EQ(::chmod(file_.c_str(), 0640), 0);
  if (::setxattr(file_.c_str(), "user.origin", "vuno", 4, 0) != 0)
    GTEST_SKIP() << "no user.* attributes here: " << std::strerror(errno);
  if (!SetFacl("-m u:nobody:rw", file_)) GTEST_SKIP() << "setfacl is missing or refused here";
  const std::map<std::string, std::string> before = Attributes(file_);
  ASSERT_TRUE(before.contains("system.posix_acl_access"));
  const mode_t mode = Permissions(file_);

  ASSERT_FALSE(AtomicSave(file_, "new"));
  EXPECT_EQ(ReadFile(file_), "new");
  EXPECT_EQ(Attributes(file_), before);
  EXPECT_EQ(Permissions(file_), mode);
  EXPECT_EQ(Entries(dir_), std::set<std::string>{"Vuno.blt"});
}

// A file without an ACL in a directory with a default ACL: the saved file does not take the
// directory's entries, which would give their users access the file never gave them.
TEST_F(AtomicSaveTest, AFileWithoutAnAclGetsNoneFromItsDirectory) {
  WriteFile(file_, "old");
  ASSERT_EQ(::chmod(file_.c_str(), 0640), 0);
  if (!SetFacl("-d -m u:nobody:rwx", dir_)) GTEST_SKIP() << "setfacl is missing or refused here";
  ASSERT_FALSE(AtomicSave(file_, "new"));
  EXPECT_FALSE(Attributes(file_).contains("system.posix_acl_access"));
  EXPECT_EQ(Permissions(file_), 0640u);
}

// On a file system without extended attributes (ramfs) the save works as anywhere.
TEST_F(AtomicSaveTest, AFileSystemWithoutAttributesStillSaves) {
  const std::string ram = dir_ + "/ram";
  fs::create_directory(ram);
  if (::mount("ramfs", ram.c_str(), "ramfs", 0, nullptr) != 0)
    GTEST_SKIP() << "cannot mount a ramfs here: " << std::strerror(errno);
  mounted_ = ram;
  const std::string file = ram + "/Vuno.blt";
  WriteFile(file, "old");
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  ASSERT_NE(::setxattr(file.c_str(), "user.origin", "vuno", 4, 0), 0) << "ramfs took it";
  EXPECT_FALSE(AtomicSave(file, "new"));
  EXPECT_EQ(ReadFile(file), "new");
  EXPECT_EQ(Permissions(file), 0640u);
}

}  // namespace
}  // namespace blitedit
