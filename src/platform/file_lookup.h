#pragma once
// Where the blitter file of a directory is.

#include <string>
#include <string_view>

namespace blitedit {

// The platform's separator: '/' on POSIX, '\' on Windows.
char PathSeparator();

// `dir`, the platform's separator and `name` joined, without a look at what `dir` ends with:
// an empty `dir` names the file in the root directory (of the current drive, on Windows), and
// a root such as "C:\" gives two separators in a row, which the system reads as one.
// On POSIX, where names are case-sensitive, an entry of `dir` whose name equals `name`
// ignoring case stands in for a missing `name`; Windows ignores case itself.
std::string FilePathIn(const std::string& dir, std::string_view name);

}  // namespace blitedit
