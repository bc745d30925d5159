// The lossless text rule with a code page other than UTF-8, as Windows' ANSI code pages are:
// what the page cannot decode is kept, what it cannot write becomes "?". (UTF-8, the Linux
// view's page, has its table in tests/qt.)

#include "toolkit/text_codec.h"

#include <gtest/gtest.h>

namespace blitedit {
namespace {

// Latin-1 with a hole at 0x81, as Windows-1252 has five.
class LatinWithHole : public CodePage {
 public:
  int Decode(std::string_view s, std::size_t i, char32_t& cp) const override {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b == 0x81) return 0;
    cp = b;
    return 1;
  }
  bool Encode(char32_t cp, std::string& out) const override {
    if (cp > 0xFF || cp == 0x81) return false;
    out += static_cast<char>(cp);
    return true;
  }
};

TEST(TextCodec, AnotherCodePageDecodesItsBytesAndKeepsTheRest) {
  const LatinWithHole page;
  const struct {
    std::string bytes;
    std::u16string text;
  } cases[] = {
      {"caf\xe9", u"caf\u00e9"},
      {"a\x81z", u"a\xdc81z"},
      {std::string("\0\xff", 2), std::u16string(u"\0\u00ff", 2)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeText(c.bytes, page), c.text);
    EXPECT_EQ(EncodeText(c.text, page), c.bytes);
  }
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(EncodeText(DecodeText(one, page), page), one) << b;
  }
}

TEST(TextCodec, WhatTheCodePageCannotWriteBecomesAQuestionMark) {
  const LatinWithHole page;
  EXPECT_EQ(EncodeText(u"\u20ac \U0001F3AE \xd800", page), "? ? ?");
  EXPECT_EQ(EncodeText(u"\xd800"), "\xef\xbf\xbd");  // UTF-8 writes a lone surrogate as U+FFFD
}

// The rule of where a line is cut, as the Win32 view shows it with its ANSI code page: the line
// breaks stay as they are (CR LF in the Windows controls).
TEST(TextCodec, OnlyALineLongerThanTheLimitIsShownCutAndItsLineBreaksStay) {
  const LatinWithHole page;
  const std::size_t k = kLongestShownLine;
  const std::string over(k + 1, 'a');
  const std::u16string cutA = std::u16string(k, u'a') + u'\u2026';
  const struct {
    std::string bytes;
    std::u16string shown;
    bool cut;
  } cases[] = {
      {std::string(k, '\xe9'), std::u16string(k, u'\u00e9'), false},
      {std::string(k, 'a') + "\r\n" + std::string(k, 'b'),
       std::u16string(k, u'a') + u"\r\n" + std::u16string(k, u'b'), false},
      {over, cutA, true},
      {std::string(10 << 20, 'a'), cutA, true},
      {"first\r\n" + over + "\r\nlast\r\n", u"first\r\n" + cutA + u"\r\nlast\r\n", true},
      {over + "\nb", cutA + u"\nb", true},
      // A byte that does not decode is one character, as on screen.
      {std::string(k + 1, '\x81'), std::u16string(k, u'\xdc81') + u'\u2026', true},
  };
  for (const auto& c : cases) {
    bool cut = !c.cut;
    EXPECT_EQ(DecodeShownText(c.bytes, page, &cut), c.shown) << c.bytes.substr(0, 40);
    EXPECT_EQ(cut, c.cut) << c.bytes.substr(0, 40);
  }
}

}  // namespace
}  // namespace blitedit
