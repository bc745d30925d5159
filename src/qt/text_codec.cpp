#include "qt/text_codec.h"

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
  std::u16string lines;
  lines.reserve(static_cast<std::size_t>(text.size()) +
                static_cast<std::size_t>(text.count(u'\n')));
  for (const QChar c : text) {
    if (c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
      lines += u"\r\n";
    } else {
      lines += static_cast<char16_t>(c.unicode());
    }
  }
  return EncodeText(lines);
}

QString ToShownLines(std::string_view bytes, bool* cut) {
  return JoinCrLf(DecodeShownText(bytes, Utf8CodePage(), cut));
}

}  // namespace blitedit::qt
