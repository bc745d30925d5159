#include "qt/text_codec.h"

#include <algorithm>

#include "toolkit/text_codec.h"

namespace blitedit::qt {

// Linux's code page is UTF-8.
QString ToQString(std::string_view bytes) {
  return QString::fromStdU16String(DecodeText(bytes));
}

std::string ToBytes(const QString& text) {
  return EncodeText(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                        static_cast<std::size_t>(text.size())));
}

namespace {

// The decoded text with each CR LF as one '\n', in one pass in place. (QString::replace moves
// the rest of the text for each batch of matches it finds, which at ten million lines is
// minutes.)
QString JoinCrLf(std::u16string text) {
  std::size_t out = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    text[out++] = text[i];
  }
  text.resize(out);
  return QString::fromStdU16String(text);
}

}  // namespace

QString ToDisplayLines(std::string_view bytes) {
  return JoinCrLf(DecodeText(bytes));
}

std::string FromDisplayLines(const QString& text) {
  std::u16string_view lines(reinterpret_cast<const char16_t*>(text.utf16()),
                            static_cast<std::size_t>(text.size()));
  std::u16string joined;  // only for a text with Qt's other line breaks, which are rare
  if (lines.find_first_of(u"\u2028\u2029") != std::u16string_view::npos) {
    joined = lines;
    std::replace_if(
        joined.begin(), joined.end(), [](char16_t c) { return c == 0x2028 || c == 0x2029; }, u'\n');
    lines = joined;
  }
  // Encoded whole, then each LF widened to CR LF in place from the end: no UTF-8 sequence but
  // that of U+000A holds the byte LF.
  std::string bytes = EncodeText(lines);
  const std::size_t breaks = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
  if (breaks == 0) return bytes;
  std::size_t from = bytes.size(), to = bytes.size() + breaks;
  bytes.resize(to);
  while (from > 0) {
    const char c = bytes[--from];
    bytes[--to] = c;
    if (c == '\n') bytes[--to] = '\r';
  }
  return bytes;
}

QString ToShownLines(std::string_view bytes, bool* cut) {
  return JoinCrLf(DecodeShownText(bytes, Utf8CodePage(), cut));
}

}  // namespace blitedit::qt
