// The blitter file's path on POSIX: "/" as the separator, and a twin of another case for a
// missing name.

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>

#include "model/text.h"
#include "platform/file_lookup.h"

namespace blitedit {

namespace {

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

// The entry of `dir` whose name equals `name` ignoring case; of several, the first in byte
// order, so that the choice does not depend on the order the directory lists them in.
std::string CaseInsensitiveEntry(const std::string& dir, std::string_view name) {
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return {};
  std::string found;
  while (const dirent* entry = ::readdir(d)) {
    std::string_view candidate(entry->d_name);
    if (EqualIgnoringAsciiCase(candidate, name) && (found.empty() || candidate < found))
      found = candidate;
  }
  ::closedir(d);
  return found;
}

}  // namespace

char PathSeparator() {
  return '/';
}

std::string FilePathIn(const std::string& dir, std::string_view name) {
  const std::string path = dir + PathSeparator() + std::string(name);
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 || errno != ENOENT) return path;
  // A file copied from an old archive may be named VUNO.BLT.
  const std::string twin = CaseInsensitiveEntry(dir.empty() ? "/" : dir, name);
  return twin.empty() ? path : dir + PathSeparator() + twin;
}

}  // namespace blitedit
