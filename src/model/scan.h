#pragma once
// The byte scans of the reader and the writer, the model's own: trimming removes spaces only
// (tabs stay).

#include <string_view>

namespace blitedit {

// The text without the spaces before it.
inline std::string_view TrimStart(std::string_view s) {
  const std::size_t first = s.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : s.substr(first);
}

inline std::string_view Trim(std::string_view s) {
  s = TrimStart(s);
  return s.substr(0, s.find_last_not_of(' ') + 1);
}

// Whether the line's text, trimmed, begins with ";": a comment line, as the reader takes it
// and the writer must write it.
inline bool StartsAsComment(std::string_view line) {
  return TrimStart(line).starts_with(';');
}

}  // namespace blitedit
