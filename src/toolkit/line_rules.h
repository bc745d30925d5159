#pragma once
// The two rules of line breaks in what the user types or pastes: a one-line field keeps the
// text before its first line break, and a multi-line box keeps every line break as CR LF. Both
// views and the toolkit's controls use them.

#include <cstddef>
#include <string>
#include <string_view>

namespace blitedit {

// What a one-line field keeps of a text typed, pasted or set into it: the part before the first
// line break (CR or LF), as the platform's one-line edit fields do. `endsAt` lists the
// characters that end the field; a caller may add its own ("\r\n]" for a mode's name).
std::string OneLine(std::string text, std::string_view endsAt = "\r\n");
// The same cut on a view's own text (UTF-16): the length of the part before the first CR or LF.
template <typename Char>
std::size_t OneLineLength(std::basic_string_view<Char> text) {
  const Char ends[] = {Char('\r'), Char('\n')};
  const std::size_t end = text.find_first_of(std::basic_string_view<Char>(ends, 2));
  return end == std::basic_string_view<Char>::npos ? text.size() : end;
}

// A multi-line box's text as the toolkit keeps it: every line break, CR LF, a lone CR or a lone
// LF (pasted from elsewhere), as CR LF, so a lone LF never reaches a stored text. (Qt's text
// document holds no CR at all, only its own break, so its view maps that one break alone.)
std::string CrLfLineBreaks(std::string_view text);

}  // namespace blitedit
