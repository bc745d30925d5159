// The atomic save on POSIX: a new file beside the target, fsync, rename.

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <random>
#include <vector>

#include "platform/atomic_save.h"
#include "platform/regular_file_posix.h"

namespace blitedit {

namespace {

std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The file a save must replace: `path` itself, or the end of its chain of symbolic links
// (which need not exist yet). Relative link targets count from the link's own directory.
FileError ResolveLinks(const std::string& path, std::string& target) {
  target = path;
  for (int hops = 0;; ++hops) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0) {
      if (errno == ENOENT) return {};
      return SystemError(errno);
    }
    if (!S_ISLNK(st.st_mode)) return {};
    if (hops == 40) return SystemError(ELOOP);
    std::vector<char> buf(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
    ssize_t len = ::readlink(target.c_str(), buf.data(), buf.size());
    if (len < 0) return SystemError(errno);
    std::string link(buf.data(), static_cast<std::size_t>(len));
    target = link.starts_with('/') ? link : DirectoryOf(target) + "/" + link;
  }
}

// The temporary a save writes is named after the file, so that one left by a save that was
// killed part way says what it is: ".Vuno.blt.blitedit-save-" and six random characters.
constexpr std::string_view kTempMark = ".blitedit-save-";
constexpr std::size_t kTempRandom = 6;  // random letters or digits after the mark

bool IsTemporaryOf(std::string_view name, const std::string& base) {
  if (!name.starts_with('.')) return false;
  name.remove_prefix(1);
  if (!name.starts_with(base)) return false;
  name.remove_prefix(base.size());
  if (!name.starts_with(kTempMark)) return false;
  name.remove_prefix(kTempMark.size());
  if (name.size() != kTempRandom) return false;
  for (char c : name) {
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alnum) return false;
  }
  return true;
}

bool NotNewerThan(const struct stat& st, const timespec& when) {
  if (st.st_mtim.tv_sec != when.tv_sec) return st.st_mtim.tv_sec < when.tv_sec;
  return st.st_mtim.tv_nsec <= when.tv_nsec;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes what earlier saves of `base` left in `dir` when they were killed before they could
// clean up: only regular files of the temporaries' own name pattern, none changed since
// `start`, and none that a save holds locked (a save locks its temporary while it writes it;
// the lock goes with the process that was killed). A candidate that cannot be locked is left.
void RemoveStaleTemporaries(const std::string& dir, const std::string& base,
                            const timespec& start) {
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return;
  const int dirfd = ::dirfd(d);
  while (const dirent* entry = ::readdir(d)) {
    if (!IsTemporaryOf(entry->d_name, base)) continue;
    // O_NONBLOCK: nothing of that name may make the open wait (a FIFO).
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = ::openat(dirfd, entry->d_name, O_RDONLY | kFlags);
    if (fd < 0 && errno == EACCES) fd = ::openat(dirfd, entry->d_name, O_WRONLY | kFlags);
    if (fd < 0) continue;
    struct stat st {};
    struct stat named {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && NotNewerThan(st, start) &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(dirfd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(st, named)) {
      ::unlinkat(dirfd, entry->d_name, 0);
    }
    ::close(fd);
  }
  ::closedir(d);
}

// Only a regular file is replaced, or one created where there is nothing: renaming over a
// device or a FIFO would put a plain file in its place.
FileError CheckReplaceable(const std::string& target) {
  FileError err = CheckRegularFile(target);
  if (err.number == ENOENT) return {};
  return err;
}

// Creates a new file named `prefix` and kTempRandom random letters or digits, with `mode` less
// the umask (which the kernel applies, as for any file the user creates), and locks it, so that
// the cleanup of another save leaves it alone. Returns the descriptor, or -1 with errno set;
// `path` holds the name made.
int CreateTemporary(const std::string& prefix, mode_t mode, std::string& path) {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  // O_EXCL keeps the name safe; the letters only make a clash unlikely, so the clock, the
  // process and a count seed them (nothing here can throw, unlike std::random_device).
  static std::atomic<unsigned> calls{0};
  std::minstd_rand random(
      static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                            (static_cast<long long>(::getpid()) << 16) ^ calls.fetch_add(1)));
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    path = prefix;
    for (std::size_t i = 0; i < kTempRandom; ++i) path += kLetters[pick(random)];
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    // Another save's cleanup may take the new file in the moment before the lock: then it holds
    // the lock while it removes the file, or the name is no longer this file, and another name
    // is tried. Where the file system has no locks the file is written unlocked, as before.
    const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    struct stat mine {};
    struct stat named {};
    if (!taken && ::fstat(fd, &mine) == 0 && ::lstat(path.c_str(), &named) == 0 &&
        SameFile(mine, named))
      return fd;
    ::close(fd);
  }
  errno = EEXIST;
  return -1;
}

// The original's extended attributes, its access ACL among them, copied to the temporary as
// far as the file system and the user's rights allow. Returns the permission bits to give the
// temporary afterwards: the original's, except that when its access ACL could not be copied
// the group bits are the owning group's own entry of the ACL, not the ACL's mask (which is what
// the original's group bits show), so that the group's access does not widen.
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
  std::vector<char> value, acl;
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
    if (name == kAccessAcl) {
      aclCopied = copied;
      acl.assign(value.begin(), value.begin() + length);
    }
  }
  if (!hasAcl) {
    // A new file may have got an access ACL from the directory's default ACL: the original had
    // none, so neither does the file that takes its place.
    ::fremovexattr(fd, kAccessAcl.data());
    return mode;
  }
  if (aclCopied) return mode;
  // The ACL as the kernel stores it: a 4-byte version, then entries of a 2-byte tag, 2-byte
  // permissions and a 4-byte id, little-endian. Tag 4 is the owning group.
  for (std::size_t e = 4; e + 8 <= acl.size(); e += 8) {
    auto u16 = [&](std::size_t i) {
      return static_cast<unsigned>(static_cast<unsigned char>(acl[i])) |
             static_cast<unsigned>(static_cast<unsigned char>(acl[i + 1])) << 8;
    };
    if (u16(e) == 4) return (mode & ~static_cast<mode_t>(070)) | ((u16(e + 2) & 7) << 3);
  }
  return mode & ~static_cast<mode_t>(070);  // no group entry read: no access for the group
}

// Writes everything, going on after short writes; the first failure's errno is kept.
int WriteAll(int fd, std::string_view bytes, const WriteFunction& write) {
  while (!bytes.empty()) {
    std::ptrdiff_t done = write(fd, bytes.data(), bytes.size());
    if (done < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (done == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(done));
  }
  return 0;
}

// The temporary's contents: every byte the source gives, written as it comes. Returns 0, or the
// errno of the first failure.
int WriteContents(int fd, const ByteSource& source, const WriteFunction& write) {
  int error = 0;
  const bool complete = source([&](std::string_view piece) {
    error = WriteAll(fd, piece, write);
    return error == 0;
  });
  if (error != 0) return error;
  return complete ? 0 : EIO;
}

}  // namespace

std::ptrdiff_t SystemWrite(FileHandle file, const void* data, std::size_t size) {
  return ::write(static_cast<int>(file), data, size);
}

FileError AtomicSave(const std::string& path, const ByteSource& source) {
  return AtomicSave(path, source, SystemWrite);
}

FileError AtomicSave(const std::string& path, std::string_view bytes) {
  return AtomicSave(path, bytes, SystemWrite);
}

FileError AtomicSave(const std::string& path, std::string_view bytes, const WriteFunction& write) {
  return AtomicSave(
      path, [bytes](const auto& put) { return put(bytes); }, write);
}

namespace {

// The temporary while a save writes it: open and locked until it has taken the file's place or
// has been removed, whatever ends the save (an error, or memory running out).
class Temporary {
 public:
  Temporary() = default;
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;
  ~Temporary() {
    if (fd < 0) return;
    if (!renamed) ::unlink(path.c_str());
    ::close(fd);
  }
  int fd = -1;
  std::string path;
  bool renamed = false;
};

FileError Save(const std::string& path, const ByteSource& source, const WriteFunction& write) {
  timespec start{};
  ::clock_gettime(CLOCK_REALTIME, &start);
  std::string target;
  if (FileError err = ResolveLinks(path, target)) return err;
  if (FileError err = CheckReplaceable(target)) return err;

  struct stat original {};
  bool exists = ::stat(target.c_str(), &original) == 0;
  if (!exists && errno != ENOENT) return SystemError(errno);
  if (exists && ::access(target.c_str(), W_OK) != 0) return SystemError(errno);

  std::string dir = DirectoryOf(target);
  std::size_t slash = target.rfind('/');
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  // Readable by the owner only until it has the original's permissions: the bytes written are
  // the original's, and a file opened once stays open whatever its bits become.
  Temporary temp;
  temp.fd = CreateTemporary((dir == "/" ? "" : dir) + "/." + base + std::string(kTempMark),
                            exists ? 0600 : 0666, temp.path);
  if (temp.fd < 0) return SystemError(errno);

  if (exists) {
    // Best effort: only a privileged user may give the file to someone else; otherwise the
    // saved file belongs to the user who saves it. The owner first, since a change of owner
    // clears the set-user-ID and set-group-ID bits; the permission bits last, as the original
    // has them with its ACL.
    [[maybe_unused]] const int chowned = ::fchown(temp.fd, original.st_uid, original.st_gid);
    const mode_t mode = CopyExtendedAttributes(target, temp.fd, original.st_mode & 07777);
    if (::fchmod(temp.fd, mode) != 0) return SystemError(errno);
  }
  if (int err = WriteContents(temp.fd, source, write)) return SystemError(err);
  if (::fsync(temp.fd) != 0) return SystemError(errno);
  // Looked at again: the write took a while, and something else may stand there now.
  if (FileError changed = CheckReplaceable(target)) return changed;
  // Renamed while still open and locked: until then it is a temporary that a save is writing.
  if (::rename(temp.path.c_str(), target.c_str()) != 0) return SystemError(errno);
  temp.renamed = true;

  // The rename is done; making it durable is worth a try but cannot undo the save.
  int dirfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirfd >= 0) {
    ::fsync(dirfd);
    ::close(dirfd);
  }
  // Without the file, a temporary left by a killed save may hold the only copy of its contents.
  if (exists) RemoveStaleTemporaries(dir, base, start);
  return {};
}

}  // namespace

FileError AtomicSave(const std::string& path, const ByteSource& source,
                     const WriteFunction& write) {
  try {
    return Save(path, source, write);
  } catch (const std::bad_alloc&) {
    return OutOfMemoryError();
  }
}

}  // namespace blitedit
