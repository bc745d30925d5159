#pragma once
// Texts are bytes everywhere but on the screen. A view decodes them with the system's code page
// (UTF-8 on Linux, the ANSI code page on Windows) into UTF-16, and losslessly: a byte that does
// not begin a well-formed sequence of the code page becomes the lone surrogate U+DC00 + byte
// (U+DC80 to U+DCFF) and turns back into that byte, so a text the user did not touch goes back
// byte for byte, in either view.

#include <string>
#include <string_view>

namespace blitedit {

// How one code page reads and writes characters. The views supply the system's.
class CodePage {
 public:
  virtual ~CodePage() = default;
  // The length of the well-formed sequence that begins at text[at] (at < text.size()) and its
  // code point, or 0 when none begins there.
  virtual int Decode(std::string_view text, std::size_t at, char32_t& codePoint) const = 0;
  // Appends the bytes of `codePoint`; false (and nothing appended) when the page has none.
  virtual bool Encode(char32_t codePoint, std::string& out) const = 0;
};

// UTF-8 as it is well formed: no overlong forms, no encoded surrogates, nothing past U+10FFFF.
const CodePage& Utf8CodePage();

std::u16string DecodeText(std::string_view bytes, const CodePage& page = Utf8CodePage());
// Back to bytes: U+DC80 to U+DCFF are the bytes they stand for; any other lone surrogate (no
// decoded text holds one, only a paste could) is U+FFFD, and a character the code page cannot
// write is "?", as the platform writes it.
std::string EncodeText(std::u16string_view text, const CodePage& page = Utf8CodePage());

// No box of either view shows more than the start of a very long line: the platforms' controls
// lay a line out whole, and again on every change or repaint (Qt twice a second for a blinking
// cursor, Windows' edit control on setting the text), in time that grows with its length: a
// line of 1 MB costs about a second. So a line longer than this is shown cut to its first
// kLongestShownLine UTF-16 units and "\u2026" (never between the two halves of a surrogate pair).
constexpr std::size_t kLongestShownLine = 4096;

// DecodeText(bytes, page) with each line longer than kLongestShownLine cut so; the rest of a
// cut line is not even decoded. Lines end at LF (a CR before it belongs to the line break), and
// the line breaks stay as they are. `cut`, if given, tells whether any line was.
std::u16string DecodeShownText(std::string_view bytes, const CodePage& page = Utf8CodePage(),
                               bool* cut = nullptr);

}  // namespace blitedit
