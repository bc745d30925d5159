// The blitter file's path on Windows: the backslash as the separator. Windows ignores the case
// of names itself.

#include "platform/file_lookup.h"

namespace blitedit {

char PathSeparator() {
  return '\\';
}

std::string FilePathIn(const std::string& dir, std::string_view name) {
  return dir + PathSeparator() + std::string(name);
}

}  // namespace blitedit
