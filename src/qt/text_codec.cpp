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

QString ToDisplayLines(std::string_view bytes) {
  QString text = ToQString(bytes);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

std::string FromDisplayLines(const QString& text) {
  QString lines = text;
  lines.replace(QChar::ParagraphSeparator, QChar('\n'));
  lines.replace(QChar::LineSeparator, QChar('\n'));
  lines.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return ToBytes(lines);
}

QString ToShownLines(std::string_view bytes, bool* cut) {
  if (cut != nullptr) *cut = false;
  if (bytes.size() <= static_cast<std::size_t>(kLongestShownLine)) return ToDisplayLines(bytes);
  QString out;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = bytes.find('\n', start);
    const bool last = end == std::string_view::npos;
    if (last) end = bytes.size();
    std::size_t stop = end;  // a CR before the LF is part of the line break
    if (!last && stop > start && bytes[stop - 1] == '\r') --stop;
    std::string_view line = bytes.substr(start, stop - start);
    // A character takes at most 3 bytes per UTF-16 unit (a byte that does not decode, 1), so
    // the first 3 * kLongestShownLine + 3 bytes decode to every unit shown and more.
    const std::size_t enough = 3 * static_cast<std::size_t>(kLongestShownLine) + 3;
    QString shown = ToQString(line.substr(0, enough));
    if (line.size() > enough || shown.size() > kLongestShownLine) {
      qsizetype keep = kLongestShownLine;
      if (shown[keep - 1].isHighSurrogate()) --keep;
      shown.truncate(keep);
      shown += QChar(0x2026);
      if (cut != nullptr) *cut = true;
    }
    out += shown;
    if (last) break;
    out += QChar('\n');
    start = end + 1;
  }
  return out;
}

}  // namespace blitedit::qt
