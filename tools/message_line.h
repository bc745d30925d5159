#pragma once
// One reader message on one line, as blt-roundtrip prints it and the golden cases hold it: the
// style, a tab, then the text with a backslash as \\, CR as \r and LF as \n.

#include <string>

namespace blitedit {

inline std::string MessageLine(const std::string& text, int style) {
  std::string out = std::to_string(style) + "\t";
  for (char c : text) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\r')
      out += "\\r";
    else if (c == '\n')
      out += "\\n";
    else
      out += c;
  }
  return out;
}

}  // namespace blitedit
