// The atomic save on POSIX: a new file beside the target, fsync, rename.

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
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

// Removes what earlier saves of `base` left in `dir` when they were killed before they could
// clean up: only regular files of the temporaries' own name pattern, and none changed since
// `start`, which may belong to a save still running.
void RemoveStaleTemporaries(const std::string& dir, const std::string& base,
                            const timespec& start) {
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return;
  const int dirfd = ::dirfd(d);
  while (const dirent* entry = ::readdir(d)) {
    if (!IsTemporaryOf(entry->d_name, base)) continue;
    struct stat st {};
    if (::fstatat(dirfd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(st.st_mode) && NotNewerThan(st, start)) ::unlinkat(dirfd, entry->d_name, 0);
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

// Creates a new file named `prefix` and kTempRandom random letters or digits, mode 0666 less the
// umask (which the kernel applies, as for any file the user creates). Returns the descriptor, or -1
// with errno set; `path` holds the name made.
int CreateTemporary(const std::string& prefix, std::string& path) {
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
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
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

}  // namespace

std::ptrdiff_t SystemWrite(FileHandle file, const void* data, std::size_t size) {
  return ::write(static_cast<int>(file), data, size);
}

FileError AtomicSave(const std::string& path, std::string_view bytes) {
  return AtomicSave(path, bytes, SystemWrite);
}

FileError AtomicSave(const std::string& path, std::string_view bytes, const WriteFunction& write) {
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
  std::string temp;
  int fd = CreateTemporary((dir == "/" ? "" : dir) + "/." + base + std::string(kTempMark), temp);
  if (fd < 0) return SystemError(errno);

  int err = 0;
  if (exists) {
    // Best effort: only a privileged user may give the file to someone else; otherwise the
    // saved file belongs to the user who saves it.
    [[maybe_unused]] const int chowned = ::fchown(fd, original.st_uid, original.st_gid);
    if (::fchmod(fd, original.st_mode & 07777) != 0) err = errno;
  }
  if (err == 0) err = WriteAll(fd, bytes, write);
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  // Looked at again: the write took a while, and something else may stand there now.
  if (err == 0) {
    FileError changed = CheckReplaceable(target);
    if (changed) {
      ::unlink(temp.c_str());
      return changed;
    }
  }
  if (err == 0 && ::rename(temp.c_str(), target.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(temp.c_str());
    return SystemError(err);
  }

  // The rename is done; making it durable is worth a try but cannot undo the save.
  int dirfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirfd >= 0) {
    ::fsync(dirfd);
    ::close(dirfd);
  }
  RemoveStaleTemporaries(dir, base, start);
  return {};
}

}  // namespace blitedit
