#pragma once
// The only crossings between the toolkit's byte strings and QString: the lossless text rule of
// toolkit/text_codec.h with the system's code page, UTF-8.

#include <QString>
#include <string>
#include <string_view>

namespace blitedit::qt {

QString ToQString(std::string_view bytes);
std::string ToBytes(const QString& text);

// Multi-line texts: CR LF between lines in the toolkit, one '\n' in the widget. Back from the
// widget every line break ('\n', U+2028, U+2029) becomes CR LF, so no lone LF gets through.
QString ToDisplayLines(std::string_view bytes);
std::string FromDisplayLines(const QString& text);

// No box of the window shows more than the start of a very long line, but Qt lays a line out
// whole, and again on each repaint (a blinking cursor repaints twice a second), in time that
// grows with its length: a line of 1 MB costs about a second each time. So a line longer than
// this is shown cut to its first kLongestShownLine characters and "\u2026".
constexpr qsizetype kLongestShownLine = 4096;

// ToDisplayLines(bytes) with each line longer than kLongestShownLine cut so, never between the
// two halves of a surrogate pair; the rest of a cut line is not even decoded. `cut`, if given,
// tells whether any line was.
QString ToShownLines(std::string_view bytes, bool* cut = nullptr);

}  // namespace blitedit::qt
