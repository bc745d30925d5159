// Reading a file whole on POSIX: only a regular file, opened without blocking.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <stdexcept>

#include "platform/read_file.h"
#include "platform/regular_file_posix.h"

namespace blitedit {

namespace {

// Closes the descriptor on every way out, an exception included.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

FileError ReadWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  // Looked at before it is opened: opening a device can act on it.
  if (FileError err = CheckRegularFile(path)) return err;
  // Without blocking, in case a FIFO took the file's place since: open would wait for a writer.
  Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
  if (file.fd < 0) return SystemError(errno);
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) return SystemError(errno);
  if (FileError err = RefuseUnlessRegular(st.st_mode)) return err;
  const int flags = ::fcntl(file.fd, F_GETFL);
  if (flags >= 0) ::fcntl(file.fd, F_SETFL, flags & ~O_NONBLOCK);
  try {
    // What the file held when it was opened: one that keeps growing (something still writing
    // it) is read up to that size, and the rest is left alone.
    std::size_t left = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
    bytes.reserve(left);
    char buf[1 << 16];
    while (left > 0) {
      ssize_t got = ::read(file.fd, buf, std::min(left, sizeof buf));
      if (got == 0) break;
      if (got < 0) {
        if (errno == EINTR) continue;
        int err = errno;
        bytes.clear();
        return SystemError(err);
      }
      bytes.append(buf, static_cast<std::size_t>(got));
      left -= static_cast<std::size_t>(got);
    }
  } catch (const std::bad_alloc&) {
    std::string().swap(bytes);
    return OutOfMemoryError();
  } catch (const std::length_error&) {
    std::string().swap(bytes);
    return OutOfMemoryError();
  }
  return {};
}

}  // namespace blitedit
