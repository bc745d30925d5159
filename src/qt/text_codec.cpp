#include "qt/text_codec.h"

namespace blitedit::qt {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

bool IsContinuation(unsigned char b) {
  return (b & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at `s[i]` and its code point, or 0. Overlong
// forms, encoded surrogates and values above U+10FFFF are not well formed.
int DecodeOne(std::string_view s, std::size_t i, char32_t& cp) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  int len = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3;
    cp = b0 & 0x0F;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4;
    cp = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (i + static_cast<std::size_t>(len) > s.size()) return 0;
  const auto b1 = static_cast<unsigned char>(s[i + 1]);
  if (b1 < lo || b1 > hi) return 0;
  cp = (cp << 6) | (b1 & 0x3F);
  for (int k = 2; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if (!IsContinuation(b)) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  return len;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

QString ToQString(std::string_view bytes) {
  // No byte gives more than one UTF-16 unit, so the result fits in as many units as bytes.
  QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  char16_t* units = reinterpret_cast<char16_t*>(out.data());
  qsizetype n = 0;
  std::size_t i = 0;
  while (i < bytes.size()) {
    char32_t cp = 0;
    const int len = DecodeOne(bytes, i, cp);
    if (len == 0) {
      units[n++] = static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[i]));
      ++i;
      continue;
    }
    if (cp >= 0x10000) {
      units[n++] = QChar::highSurrogate(cp);
      units[n++] = QChar::lowSurrogate(cp);
    } else {
      units[n++] = static_cast<char16_t>(cp);
    }
    i += static_cast<std::size_t>(len);
  }
  out.truncate(n);
  return out;
}

std::string ToBytes(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t u = text[i].unicode();
    if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
      AppendUtf8(out, QChar::surrogateToUcs4(u, text[i + 1].unicode()));
      ++i;
    } else if (u >= kEscapeBase + 0x80 && u <= kEscapeBase + 0xFF) {
      out += static_cast<char>(u - kEscapeBase);  // a byte that did not decode
    } else if (QChar::isSurrogate(u)) {
      AppendUtf8(out, 0xFFFD);  // no decoded text holds one; only a paste could bring it
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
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
