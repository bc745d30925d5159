#include "model/line_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace blitedit {
namespace {

std::vector<std::string> Lines(std::string bytes) {
  LineSource in(std::move(bytes));
  std::vector<std::string> lines;
  while (!in.AtEnd()) lines.emplace_back(in.ReadLine());
  return lines;
}

using L = std::vector<std::string>;

TEST(LineSource, EndsLinesAtCrLfLoneCrAndLoneLf) {
  struct Case {
    std::string bytes;
    L lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},  // a final line end starts no further line
      {"a\r\nb", {"a", "b"}},
      {"a\rb\nc\r\n", {"a", "b", "c"}},
      {"\r\n\r\n", {"", ""}},
      {"a\n\r", {"a", ""}},          // LF then a lone CR: two line ends, not one
      {"a\r\r\nb", {"a", "", "b"}},  // CR, then CR LF
      {"a\n\nb", {"a", "", "b"}},
      {"\r", {""}},
      {"\n", {""}},
      {"x\x1a", {"x\x1a"}},  // Ctrl+Z is text
      // Many lines of one kind of end before the first of the other, both ways round.
      {"a\rb\rc\rd\ne\r\nf\ng\nh\ri", {"a", "b", "c", "d", "e", "f", "g", "h", "i"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(c.bytes), c.lines) << "bytes: " << c.bytes;
}

TEST(LineSource, KeepsNulAndHighBytesAndLongLines) {
  std::string nul("a\0b\r\n\0", 6);
  EXPECT_EQ(Lines(nul), (L{std::string("a\0b", 3), std::string("\0", 1)}));

  std::string high;
  for (int b = 0x80; b <= 0xFF; ++b) high += static_cast<char>(b);
  EXPECT_EQ(Lines(high + "\r\n" + high), (L{high, high}));

  std::string longLine(3 << 20, 'x');
  EXPECT_EQ(Lines(longLine + "\r\nend"), (L{longLine, "end"}));
}

}  // namespace
}  // namespace blitedit
