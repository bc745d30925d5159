// Whether a file is one the editor may read or replace, on POSIX.

#include "platform/regular_file_posix.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

namespace blitedit {

// A regular file passes; a directory gets the system's EISDIR; any other kind is refused through
// NotARegularFile, naming which kind it is.
FileError RefuseUnlessRegular(mode_t mode) {
  if (S_ISREG(mode)) return {};
  if (S_ISDIR(mode)) return SystemError(EISDIR);
  return NotARegularFile(S_ISFIFO(mode)   ? SpecialFile::kFifo
                         : S_ISCHR(mode)  ? SpecialFile::kCharacterDevice
                         : S_ISBLK(mode)  ? SpecialFile::kBlockDevice
                         : S_ISSOCK(mode) ? SpecialFile::kSocket
                                          : SpecialFile::kOther);
}

// stat follows symbolic links, so a link to a regular file passes; when stat fails, its errno is
// returned.
FileError CheckRegularFile(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return SystemError(errno);
  return RefuseUnlessRegular(st.st_mode);
}

}  // namespace blitedit
