#pragma once
// The only crossings between the toolkit's byte strings and QString: the lossless text rule of
// toolkit/text_codec.h with the system's code page, UTF-8.

#include <QString>
#include <string>
#include <string_view>

#include "toolkit/text_codec.h"

namespace blitedit::qt {

QString ToQString(std::string_view bytes);
std::string ToBytes(const QString& text);

// Multi-line texts: CR LF between lines in the toolkit, one '\n' in the widget. Back from the
// widget every line break ('\n', U+2028, U+2029) becomes CR LF, so no lone LF gets through.
QString ToDisplayLines(std::string_view bytes);
std::string FromDisplayLines(const QString& text);

// The longest line a box shows whole (toolkit/text_codec.h says why).
constexpr qsizetype kLongestShownLine = static_cast<qsizetype>(blitedit::kLongestShownLine);

// ToDisplayLines(bytes) with each line longer than kLongestShownLine cut, by the rule both views
// share (DecodeShownText). `cut`, if given, tells whether any line was.
QString ToShownLines(std::string_view bytes, bool* cut = nullptr);

}  // namespace blitedit::qt
