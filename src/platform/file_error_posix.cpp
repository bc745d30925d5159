// Error numbers and their descriptions on POSIX: errno and strerror.

#include <cerrno>
#include <cstring>

#include "platform/file_error.h"

namespace blitedit {

FileError SystemError(int number) {
  return {number, std::strerror(number)};
}

FileError OutOfMemoryError() {
  return SystemError(ENOMEM);
}

FileError NotARegularFile(SpecialFile kind) {
  return {EINVAL, NotARegularFileText(kind)};
}

bool IsNotFound(const FileError& error) {
  return error.number == ENOENT;
}

}  // namespace blitedit
