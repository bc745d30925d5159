/*
 * Converts bytes to UTF-16 and back through a CodePage, with a strict UTF-8 page built in.
 * DecodeText asks the page for one sequence at a time; where none decodes, it escapes that single
 * byte as a unit and moves on by one byte, and EncodeText turns the escaped units back into their
 * bytes, so undecodable input survives a round trip. DecodeShownText splits the bytes into lines
 * at LF and decodes only the start of each line, cutting the long ones for display.
 */
#include "toolkit/text_codec.h"

#include "model/text.h"

namespace blitedit {

namespace {

// The base of the escape units: byte 0x80 becomes U+DC80 and 0xFF becomes U+DCFF.
constexpr char16_t kEscapeBase = 0xDC00;

bool IsContinuation(unsigned char b) {
  return (b & 0xC0) == 0x80;
}
bool IsHighSurrogate(char16_t u) {
  return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(char16_t u) {
  return u >= 0xDC00 && u <= 0xDFFF;
}

class Utf8 : public CodePage {
 public:
  int Decode(std::string_view s, std::size_t i, char32_t& cp) const override {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
      cp = b0;
      return 1;
    }
    int len = 0;
    // Narrowed below for the lead bytes whose code point range begins or ends inside the second
    // byte's range.
    unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      len = 2;
      cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      len = 3;
      cp = b0 & 0x0F;
      // E0 needs A0 to BF so that no three-byte form encodes a value below U+0800; ED allows only
      // 80 to 9F so that U+D800 to U+DFFF cannot be encoded.
      if (b0 == 0xE0) lo = 0xA0;
      if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      len = 4;
      cp = b0 & 0x07;
      // F0 needs 90 to BF to reach U+10000; F4 stops at 8F so the result stays at or below
      // U+10FFFF.
      if (b0 == 0xF0) lo = 0x90;
      if (b0 == 0xF4) hi = 0x8F;
    } else {
      // Continuation bytes, C0, C1 and F5 to FF start no sequence.
      return 0;
    }
    // A sequence cut short by the end of the text does not decode, and each of its bytes is then
    // escaped alone.
    if (i + static_cast<std::size_t>(len) > s.size()) return 0;
    const auto b1 = static_cast<unsigned char>(s[i + 1]);
    if (b1 < lo || b1 > hi) return 0;
    // Worked through E2 82 AC: the lead gives 0x2, then (0x2 << 6) | 0x02 = 0x82, then (0x82 << 6)
    // | 0x2C = 0x20AC.
    cp = (cp << 6) | (b1 & 0x3F);
    for (int k = 2; k < len; ++k) {
      const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if (!IsContinuation(b)) return 0;
      cp = (cp << 6) | (b & 0x3F);
    }
    return len;
  }

  bool Encode(char32_t cp, std::string& out) const override {
    AppendUtf8(cp, out);
    return true;
  }
};

}  // namespace

const CodePage& Utf8CodePage() {
  static const Utf8 page;
  return page;
}

std::u16string DecodeText(std::string_view bytes, const CodePage& page) {
  std::u16string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    char32_t cp = 0;
    const int len = page.Decode(bytes, i, cp);
    // A decoded surrogate would read back as a byte that was never there.
    if (len == 0 || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
      // Only the first byte is escaped and the scan resumes at the next one, so the later bytes of
      // a broken sequence can still start a sequence of their own.
      out += static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[i]));
      ++i;
      continue;
    }
    if (cp >= 0x10000) {
      // A code point past U+FFFF becomes a pair: U+1F600 minus 0x10000 is 0xF600, whose high bits
      // 0x3D give D83D and whose low ten bits 0x200 give DE00.
      out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
    i += static_cast<std::size_t>(len);
  }
  return out;
}

std::string EncodeText(std::u16string_view text, const CodePage& page) {
  std::string out;
  out.reserve(text.size());
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t u = text[i];
    char32_t cp = u;
    if (IsHighSurrogate(u) && i + 1 < n && IsLowSurrogate(text[i + 1])) {
      cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (u >= kEscapeBase + 0x80 && u <= kEscapeBase + 0xFF) {
      out += static_cast<char>(u - kEscapeBase);  // a byte that did not decode
      continue;
    } else if (IsHighSurrogate(u) || IsLowSurrogate(u)) {
      cp = 0xFFFD;
    }
    // A page that cannot write the character appends nothing, so one '?' stands for each such
    // character.
    if (!page.Encode(cp, out)) out += '?';
  }
  return out;
}

std::u16string DecodeShownText(std::string_view bytes, const CodePage& page, bool* cut) {
  if (cut != nullptr) *cut = false;
  // Each UTF-16 unit needs at least one byte, so input of at most kLongestShownLine bytes cannot
  // hold a line that needs cutting and is decoded whole.
  if (bytes.size() <= kLongestShownLine) return DecodeText(bytes, page);
  // A code page takes at most 3 bytes per UTF-16 unit (UTF-8; a byte that does not decode is
  // one unit), so the first 3 * kLongestShownLine + 3 bytes of a line decode to every unit
  // shown and more.
  const std::size_t enough = 3 * kLongestShownLine + 3;
  // Never more units than bytes: a cut line keeps fewer than it had.
  std::u16string out;
  out.reserve(bytes.size());
  std::size_t start = 0;
  for (;;) {
    std::size_t end = bytes.find('\n', start);
    const bool last = end == std::string_view::npos;
    if (last) end = bytes.size();
    std::size_t stop = end;
    // The CR of a CR LF stays out of the decoded line and is copied with the LF below; a CR at the
    // very end, with no LF after it, stays in the line.
    if (!last && stop > start && bytes[stop - 1] == '\r') --stop;
    const std::string_view line = bytes.substr(start, stop - start);
    // Decoding at most `enough` bytes bounds the work per line, however long the line is.
    std::u16string shown = DecodeText(line.substr(0, enough), page);
    // Worked: a 20000-byte ASCII line decodes its first 12291 bytes, then keeps 4096 units and
    // adds the ellipsis.
    if (line.size() > enough || shown.size() > kLongestShownLine) {
      std::size_t keep = kLongestShownLine;
      // Dropping a high surrogate at the cut keeps a pair from being split, leaving 4095 units
      // before the ellipsis.
      if (IsHighSurrogate(shown[keep - 1])) --keep;
      shown.resize(keep);
      shown += u'\u2026';
      if (cut != nullptr) *cut = true;
    }
    out += shown;
    if (last) break;
    // The break bytes are added as one unit each, which works because CR and LF have the same
    // values in UTF-16.
    out.append(bytes.begin() + static_cast<std::ptrdiff_t>(stop),
               bytes.begin() + static_cast<std::ptrdiff_t>(end + 1));  // CR LF or LF
    start = end + 1;
  }
  return out;
}

}  // namespace blitedit
