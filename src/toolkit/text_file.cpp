#include "toolkit/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace blitedit {

std::string_view LineSource::ReadLine() {
  std::string_view rest(bytes_);
  rest.remove_prefix(pos_);
  // A plain scan: find_first_of would look the two line-end bytes up once per byte.
  std::size_t end = 0;
  while (end < rest.size() && rest[end] != '\r' && rest[end] != '\n') ++end;
  if (end == rest.size()) {
    pos_ = bytes_.size();
    return rest;
  }
  pos_ += end + 1;
  if (rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n') ++pos_;
  return rest.substr(0, end);
}

namespace {
FileError ErrnoError(int number) {
  return {number, std::strerror(number)};
}
}  // namespace

FileError ReadWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return ErrnoError(errno);
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buf[1 << 16];
  for (;;) {
    ssize_t got = ::read(fd, buf, sizeof buf);
    if (got == 0) break;
    if (got < 0) {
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
