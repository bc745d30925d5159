// The atomic save on POSIX: a new file beside the target, fsync, rename, all of it relative to
// an open descriptor of the directory that the kernel says holds the file.

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <new>
#include <vector>

#include "platform/atomic_save.h"
#include "platform/regular_file_posix.h"

namespace blitedit {

namespace {

// Closes the descriptor on every way out, an exception included.
class Descriptor {
 public:
  Descriptor() = default;
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  int fd = -1;
};

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `name` in the directory `dir` is, as it stands, the file open as `fd` (a link to it
// is not).
bool NamesFile(int dir, const std::string& name, int fd) {
  struct stat named {};
  struct stat open {};
  return ::fstatat(dir, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         ::fstat(fd, &open) == 0 && SameFile(named, open);
}

// Another program changed what a save works on between its steps: the file, or the new file
// meant to take its place.
FileError FileReplacedMeanwhile() {
  return {EBUSY, "Another program replaced the file while it was being saved"};
}
FileError TemporaryReplacedMeanwhile() {
  return {EBUSY, "Another program replaced the new file before it could take the file's place"};
}
// The same found only after the rename: what took the file's place is the other program's.
FileError TemporarySwappedAtRename() {
  FileError err{EBUSY,
                "Another program swapped the new file for one of its own as it took the file's "
                "place"};
  err.fileReplaced = true;
  return err;
}

// A write beyond the file-size limit, or to a pipe without a reader, then fails with its error
// (EFBIG, EPIPE) like any other instead of ending the program by a signal. A handler that the
// program set up itself is left alone.
void IgnoreWriteSignals() {
  for (int number : {SIGXFSZ, SIGPIPE}) {
    struct sigaction old {};
    if (::sigaction(number, nullptr, &old) != 0) continue;
    if ((old.sa_flags & SA_SIGINFO) != 0 || old.sa_handler != SIG_DFL) continue;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(number, &ignore, nullptr);
  }
}

// The file a save replaces, as the kernel resolved the path: its directory, open, and its name
// there. `file` is the file itself, open without acting on it (O_PATH), if there was one.
struct Target {
  Descriptor dir;
  std::string name;
  Descriptor file;
  struct stat opened {};
  bool exists = false;
  bool madeThroughLink = false;  // created by this save at the end of a link to nothing
  std::string attributes;        // a path that names exactly the opened file, for its attributes
};

// Opens `dir` for the save's work in it: readable where allowed (for its fsync and the cleanup
// of stale temporaries), else only as a place to work in.
int OpenDirectory(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 && errno == EACCES) fd = ::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  return fd;
}

// The kernel's own name for the open file: /proc's link for the descriptor. Empty where /proc
// is not there.
std::string KernelPath(int fd) {
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  std::vector<char> buf(PATH_MAX + 1);
  const ssize_t len = ::readlink(link.c_str(), buf.data(), buf.size());
  if (len <= 0 || static_cast<std::size_t>(len) >= buf.size() || buf[0] != '/') return "";
  return std::string(buf.data(), static_cast<std::size_t>(len));
}

// Splits `path` into the directory to open and the name in it.
void Split(const std::string& path, std::string& dir, std::string& name) {
  const std::filesystem::path p(path);
  dir = p.has_parent_path() ? p.parent_path().string() : ".";
  name = p.filename().string();
}

// Opens `path` through the kernel, so that its rules for links (protected_symlinks, loops) and
// permissions decide which file it is, and finds that file's directory. A path to nothing names
// the file to create, in the directory the path names. A link to nothing (its target removed
// since start-up) keeps being the link: its target is created empty by the kernel's own open,
// which follows the link by the kernel's rules, and then replaced like any file.
FileError FindTarget(const std::string& path, Target& t) {
  std::string dir;
  t.file.fd = ::open(path.c_str(), O_PATH | O_CLOEXEC);
  if (t.file.fd < 0) {
    if (errno != ENOENT) return SystemError(errno);
    Split(path, dir, t.name);
    if (t.name.empty()) return SystemError(ENOENT);
    t.dir.fd = OpenDirectory(dir);
    if (t.dir.fd < 0) return SystemError(errno);
    struct stat st {};
    if (::fstatat(t.dir.fd, t.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return {};
    if (!S_ISLNK(st.st_mode)) return FileReplacedMeanwhile();
    Descriptor made;
    made.fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0666);
    if (made.fd < 0) return SystemError(errno);
    ::close(t.dir.fd);
    t.dir.fd = -1;
    FileError err = FindTarget(path, t);
    // Made now only if what the link leads to is the empty file just created.
    struct stat madeSt {};
    t.madeThroughLink = t.exists && ::fstat(made.fd, &madeSt) == 0 && SameFile(madeSt, t.opened) &&
                        madeSt.st_size == 0;
    return err;
  }
  if (::fstat(t.file.fd, &t.opened) != 0) return SystemError(errno);
  if (FileError err = RefuseUnlessRegular(t.opened.st_mode)) return err;
  t.exists = true;

  // Without /proc the path itself must name the file, no link on its last step.
  std::string real = KernelPath(t.file.fd);
  t.attributes = real.empty() ? path : "/proc/self/fd/" + std::to_string(t.file.fd);
  if (real.empty()) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
      return {ENOENT, "Without /proc the file at the end of the link cannot be found"};
    real = path;
  }
  Split(real, dir, t.name);
  t.dir.fd = OpenDirectory(dir);
  if (t.dir.fd < 0) return errno == ENOENT ? FileReplacedMeanwhile() : SystemError(errno);
  // Moved or replaced since it was opened (the kernel then names it "... (deleted)").
  if (!NamesFile(t.dir.fd, t.name, t.file.fd)) return FileReplacedMeanwhile();
  return {};
}

// Whether the file is still where the save found it, or still missing if it was: a save
// replaces only the file it opened, never what another program put there meanwhile.
FileError CheckStillThere(const Target& t) {
  if (t.exists)
    return NamesFile(t.dir.fd, t.name, t.file.fd) ? FileError{} : FileReplacedMeanwhile();
  struct stat st {};
  if (::fstatat(t.dir.fd, t.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
    return FileReplacedMeanwhile();
  return errno == ENOENT ? FileError{} : SystemError(errno);
}

// Holds the directory locked (flock) while a save makes its last check, renames and looks at
// the result, so that another editor's save cannot come in between and make the one or the
// other misreport. Those steps take microseconds; a lock that someone else keeps for longer is
// waited for a second at most, and then the save goes on without it (its checks still hold,
// only a save of another program's coming in between would then read as a failure).
class DirectoryLock {
 public:
  explicit DirectoryLock(int dir) {
    for (int waited = 0; waited < 1000; ++waited) {
      if (::flock(dir, LOCK_EX | LOCK_NB) == 0) {
        dir_ = dir;
        return;
      }
      if (errno != EWOULDBLOCK && errno != EINTR) return;  // no locks here (O_PATH, NFS)
      const timespec ms{0, 1000000};
      ::nanosleep(&ms, nullptr);
    }
  }
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;
  ~DirectoryLock() { Release(); }
  void Release() {
    if (dir_ >= 0) ::flock(dir_, LOCK_UN);
    dir_ = -1;
  }

 private:
  int dir_ = -1;
};

// The temporary a save writes is named after the file, so that one left by a save that was
// killed part way says what it is: ".Vuno.blt.blitedit-save-" and six random characters.
constexpr std::string_view kTempMark = ".blitedit-save-";
constexpr std::size_t kTempRandom = 6;  // random letters or digits after the mark
constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool IsTemporaryOf(std::string_view name, const std::string& base) {
  if (!name.starts_with('.')) return false;
  name.remove_prefix(1);
  if (!name.starts_with(base)) return false;
  name.remove_prefix(base.size());
  if (!name.starts_with(kTempMark)) return false;
  name.remove_prefix(kTempMark.size());
  if (name.size() != kTempRandom) return false;
  return name.find_first_not_of(kLetters) == std::string_view::npos;
}

bool NotNewerThan(const struct stat& st, const timespec& when) {
  if (st.st_mtim.tv_sec != when.tv_sec) return st.st_mtim.tv_sec < when.tv_sec;
  return st.st_mtim.tv_nsec <= when.tv_nsec;
}

// Removes what earlier saves of `base` left in `dir` when they were killed before they could
// clean up: only regular files of the temporaries' own name pattern, none changed since
// `start`, and none that a save holds locked (a save locks its temporary while it writes it;
// the lock goes with the process that was killed). A candidate that cannot be locked is left.
void RemoveStaleTemporaries(int dir, const std::string& base, const timespec& start) {
  const int listed = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listed < 0) return;
  DIR* d = ::fdopendir(listed);
  if (d == nullptr) {
    ::close(listed);
    return;
  }
  while (const dirent* entry = ::readdir(d)) {
    if (!IsTemporaryOf(entry->d_name, base)) continue;
    // O_NONBLOCK: nothing of that name may make the open wait (a FIFO).
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = ::openat(dir, entry->d_name, O_RDONLY | kFlags);
    if (fd < 0 && errno == EACCES) fd = ::openat(dir, entry->d_name, O_WRONLY | kFlags);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && NotNewerThan(st, start) &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && NamesFile(dir, entry->d_name, fd)) {
      ::unlinkat(dir, entry->d_name, 0);
    }
    ::close(fd);
  }
  ::closedir(d);
}

// The temporary while a save writes it: open and locked until it has taken the file's place or
// has been removed, whatever ends the save (an error, or memory running out). Its name is
// removed only while it still names this file: what another program put there is not ours.
class Temporary {
 public:
  explicit Temporary(int dir) : dir_(dir) {}
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;
  ~Temporary() {
    if (fd < 0) return;
    if (!renamed && NamesFile(dir_, name, fd)) ::unlinkat(dir_, name.c_str(), 0);
    ::close(fd);
  }
  int fd = -1;
  std::string name;
  bool renamed = false;

 private:
  int dir_;
};

// Six random letters or digits from the kernel's generator; the clock and a count where it
// has none to give. O_EXCL keeps the name safe: randomness only makes a clash unlikely.
std::string RandomLetters() {
  unsigned char bytes[kTempRandom];
  if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    static std::atomic<unsigned> calls{0};
    auto mix = static_cast<unsigned long long>(
                   std::chrono::steady_clock::now().time_since_epoch().count()) ^
               (static_cast<unsigned long long>(::getpid()) << 20) ^ calls.fetch_add(1);
    for (unsigned char& b : bytes) {
      mix = mix * 6364136223846793005ULL + 1442695040888963407ULL;
      b = static_cast<unsigned char>(mix >> 56);
    }
  }
  std::string letters;
  for (unsigned char b : bytes) letters += kLetters[b % (sizeof kLetters - 1)];
  return letters;
}

// Creates a new file in `dir` named `prefix` and random letters, with `mode` less the umask
// (which the kernel applies, as for any file the user creates, with the directory's default
// ACL), and locks it, so that the cleanup of another save leaves it alone. glibc's mkostemp has
// no form relative to a directory descriptor and always creates 0600, so the loop is ours:
// openat with O_CREAT | O_EXCL.
FileError CreateTemporary(int dir, const std::string& prefix, mode_t mode, Temporary& temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = prefix + RandomLetters();
    const int fd =
        ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return SystemError(errno);
    }
    // Another save's cleanup may take the new file in the moment before the lock: then it holds
    // the lock while it removes the file, or the name is no longer this file, and another name
    // is tried. Where the file system has no locks the file is written unlocked.
    const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (!taken && NamesFile(dir, name, fd)) {
      temp.fd = fd;
      temp.name = name;
      return {};
    }
    ::close(fd);
  }
  return SystemError(EEXIST);
}

// The original's extended attributes, its access ACL among them, copied to the temporary as
// opaque bytes, as far as the file system and the user's rights allow. Returns the permission
// bits to give the temporary afterwards: the original's, except that when its access ACL could
// not be copied the group gets no access, since the original's group bits are then the ACL's
// mask, which may allow more than the owning group had.
mode_t CopyExtendedAttributes(const std::string& original, int fd, mode_t mode) {
  constexpr std::string_view kAccessAcl = "system.posix_acl_access";
  std::vector<char> names;
  ssize_t size = -1;
  for (int attempt = 0; attempt < 5; ++attempt) {  // the list may grow in the meantime
    size = ::listxattr(original.c_str(), nullptr, 0);
    if (size <= 0) break;
    names.resize(static_cast<std::size_t>(size));
    size = ::listxattr(original.c_str(), names.data(), names.size());
    if (size >= 0 || errno != ERANGE) break;
  }
  bool hasAcl = false, aclCopied = false;
  std::vector<char> value;
  for (ssize_t at = 0; size > 0 && at < size;) {
    const std::string name(names.data() + at);
    at += static_cast<ssize_t>(name.size()) + 1;
    if (name == kAccessAcl) hasAcl = true;
    ssize_t length = ::getxattr(original.c_str(), name.c_str(), nullptr, 0);
    if (length < 0) continue;
    value.resize(static_cast<std::size_t>(length));
    length = ::getxattr(original.c_str(), name.c_str(), value.data(), value.size());
    if (length < 0) continue;
    const bool copied =
        ::fsetxattr(fd, name.c_str(), value.data(), static_cast<std::size_t>(length), 0) == 0;
    if (name == kAccessAcl) aclCopied = copied;
  }
  if (!hasAcl) {
    // A new file may have got an access ACL from the directory's default ACL: the original had
    // none, so neither does the file that takes its place.
    ::fremovexattr(fd, kAccessAcl.data());
    return mode;
  }
  return aclCopied ? mode : mode & ~static_cast<mode_t>(070);
}

// Writes the new contents as the source gives them, going on after short writes; the first
// failure's errno is kept, and stops the source. A source that gives up on its own: EIO.
int WriteContents(int fd, const ByteSource& source, const WriteFunction& write) {
  int error = 0;
  const bool complete = source([&](std::string_view bytes) {
    while (!bytes.empty()) {
      std::ptrdiff_t done = write(fd, bytes.data(), bytes.size());
      if (done < 0) {
        if (errno == EINTR) continue;
        error = errno;
        return false;
      }
      if (done == 0) {
        error = EIO;
        return false;
      }
      bytes.remove_prefix(static_cast<std::size_t>(done));
    }
    return true;
  });
  if (error != 0) return error;
  return complete ? 0 : EIO;
}

// A target made through a link to nothing goes again if the save fails, while it is still that
// empty file: a failed save leaves the disk as it was.
struct RemoveMadeTarget {
  const Target& t;
  bool saved = false;
  ~RemoveMadeTarget() {
    struct stat st {};
    if (saved || !t.madeThroughLink || t.dir.fd < 0) return;
    if (::fstat(t.file.fd, &st) == 0 && st.st_size == 0 && NamesFile(t.dir.fd, t.name, t.file.fd))
      ::unlinkat(t.dir.fd, t.name.c_str(), 0);
  }
};

// Gives the temporary the original's owner, group, extended attributes and permission bits.
FileError TakeOriginalsLook(const Target& target, int fd) {
  // Best effort, owner and group each on its own: only a privileged user may give the file to
  // someone else, but any member of the file's group may give it that group. The owner first,
  // since a change of owner clears the set-user-ID and set-group-ID bits; the permission bits
  // last, as the original has them with its ACL.
  [[maybe_unused]] const int owner = ::fchown(fd, target.opened.st_uid, static_cast<gid_t>(-1));
  [[maybe_unused]] const int group = ::fchown(fd, static_cast<uid_t>(-1), target.opened.st_gid);
  const mode_t mode = CopyExtendedAttributes(target.attributes, fd, target.opened.st_mode & 07777);
  if (::fchmod(fd, mode) != 0) return SystemError(errno);
  return {};
}

FileError Save(const std::string& path, const ByteSource& source, const WriteFunction& write,
               const StepFunction& step) {
  const auto reached = [&step](SaveStep s) {
    if (step) step(s);
  };
  IgnoreWriteSignals();
  timespec start{};
  ::clock_gettime(CLOCK_REALTIME, &start);
  Target target;
  FileError found = FindTarget(path, target);
  RemoveMadeTarget removeMade{target};
  if (found) return found;
  const int dir = target.dir.fd;
  if (target.exists && ::faccessat(dir, target.name.c_str(), W_OK, 0) != 0)
    return SystemError(errno);

  // Readable by the owner only until it has the original's permissions: the bytes written are
  // the original's, and a file opened once stays open whatever its bits become.
  Temporary temp(dir);
  if (FileError err = CreateTemporary(dir, "." + target.name + std::string(kTempMark),
                                      target.exists ? 0600 : 0666, temp))
    return err;
  reached(SaveStep::kTemporaryCreated);

  if (target.exists) {
    if (FileError err = TakeOriginalsLook(target, temp.fd)) return err;
  }
  if (int err = WriteContents(temp.fd, source, write)) return SystemError(err);
  reached(SaveStep::kTemporaryWritten);
  if (::fsync(temp.fd) != 0) return SystemError(errno);
  reached(SaveStep::kTemporaryFlushed);

  // Looked at again: the write took a while, and something else may stand there now.
  DirectoryLock lock(dir);
  if (FileError err = CheckStillThere(target)) return err;
  if (!NamesFile(dir, temp.name, temp.fd)) return TemporaryReplacedMeanwhile();
  reached(SaveStep::kTemporaryClosed);
  // Renamed while still open and locked: until then it is a temporary that a save is writing.
  if (::renameat(dir, temp.name.c_str(), dir, target.name.c_str()) != 0) return SystemError(errno);
  temp.renamed = true;
  // The rename goes by name: only if the name now holds the file written did the save happen.
  // Otherwise another program swapped its own file in for the temporary in the moment before,
  // and that is now in the file's place; nothing is removed, since the temporary, wherever it
  // went, may hold the only copy of the bytes.
  if (!NamesFile(dir, target.name, temp.fd)) return TemporarySwappedAtRename();
  removeMade.saved = true;
  reached(SaveStep::kReplaced);
  lock.Release();

  // The rename is done; making it durable is worth a try but cannot undo the save.
  ::fsync(dir);
  // Without the file, a temporary left by a killed save may hold the only copy of its contents.
  if (target.exists) RemoveStaleTemporaries(dir, target.name, start);
  reached(SaveStep::kCleanedUp);
  return {};
}

}  // namespace

std::ptrdiff_t SystemWrite(FileHandle file, const void* data, std::size_t size) {
  return ::write(static_cast<int>(file), data, size);
}

FileError AtomicSave(const std::string& path, const ByteSource& source, const WriteFunction& write,
                     const StepFunction& step) {
  try {
    return Save(path, source, write, step);
  } catch (const std::bad_alloc&) {
    return OutOfMemoryError();
  }
}

}  // namespace blitedit
