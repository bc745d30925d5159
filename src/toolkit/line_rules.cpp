/*
 * Applies the two line-break rules to byte strings: a cut at the first end character listed, and a
 * rewrite of every CR, LF or CR LF as CR LF.
 */
#include "toolkit/line_rules.h"

#include "model/text.h"

namespace blitedit {

std::string OneLine(std::string text, std::string_view endsAt) {
  const std::size_t end = text.find_first_of(endsAt);
  if (end != std::string::npos) text.erase(end);
  return text;
}

std::string CrLfLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      out += kCrLf;
      // Skipping the LF of a CR LF pair makes the pair one break: "a\r\nb", "a\rb" and "a\nb" all
      // come out as "a\r\nb".
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace blitedit
