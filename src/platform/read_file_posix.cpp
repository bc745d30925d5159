// Reading a file on POSIX: only a regular file, opened without blocking.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/read_file.h"
#include "platform/regular_file_posix.h"

namespace blitedit {

FileReader::~FileReader() {
  if (file_ >= 0) ::close(static_cast<int>(file_));
}

FileError FileReader::Open(const std::string& path) {
  // Looked at before it is opened: opening a device can act on it.
  if (FileError err = CheckRegularFile(path)) return err;
  // Without blocking, in case a FIFO took the file's place since: open would wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return SystemError(errno);
  struct stat st {};
  FileError err;
  if (::fstat(fd, &st) != 0)
    err = SystemError(errno);
  else if (!(err = RefuseUnlessRegular(st.st_mode)))
    err = RoomFor(st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0);
  if (err) {
    ::close(fd);
    return err;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  file_ = fd;
  // What the file held when it was opened: one that keeps growing (something still writing
  // it) is read up to that size, and the rest is left alone.
  left_ = st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
  return {};
}

std::size_t FileReader::Read(char* into, std::size_t room) {
  while (file_ >= 0 && left_ > 0 && room > 0 && !error_) {
    const ssize_t got = ::read(static_cast<int>(file_), into,
                               static_cast<std::size_t>(std::min<std::uint64_t>(left_, room)));
    if (got > 0) {
      left_ -= static_cast<std::uint64_t>(got);
      return static_cast<std::size_t>(got);
    }
    if (got == 0) break;  // shorter than it was: it ends here
    if (errno != EINTR) error_ = SystemError(errno);
  }
  left_ = 0;
  return 0;
}

}  // namespace blitedit
