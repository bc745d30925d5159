/*
 * Reads a whole file into a byte string with POSIX calls and reports a failure as a FileError made
 * from errno and its strerror text.
 */
#include "toolkit/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace blitedit {

FileError ErrnoError(int number) {
  return {number, std::strerror(number)};
}

FileError ReadWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return ErrnoError(errno);
  struct stat st {};
  // The size only presizes the buffer, and reading goes on until end of file, so a file with no
  // reported size, or one that grows, is still read whole.
  if (::fstat(fd, &st) == 0 && st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buf[1 << 16];
  for (;;) {
    ssize_t got = ::read(fd, buf, sizeof buf);
    if (got == 0) break;
    if (got < 0) {
      // A read interrupted by a signal is retried; any other failure empties bytes, so the caller
      // never gets partial contents.
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      bytes.clear();
      return ErrnoError(err);
    }
    bytes.append(buf, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return {};
}

}  // namespace blitedit
