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
  QString text = QString::fromStdU16String(DecodeShownText(bytes, Utf8CodePage(), cut));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

}  // namespace blitedit::qt
