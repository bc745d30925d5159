#include "model/line_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/in_pieces.h"

namespace blitedit {
namespace {

// Every line, each kept only after AtEnd has been asked, as the reader does.
std::vector<std::string> AllLines(LineSource& in) {
  std::vector<std::string> lines;
  while (!in.AtEnd()) {
    const std::string_view line = in.ReadLine();
    const bool end = in.AtEnd();
    lines.emplace_back(line);
    if (end) break;
  }
  return lines;
}

// The lines of `bytes` read `piece` bytes at a time into a buffer of `buffer` bytes.
std::vector<std::string> LinesInPieces(const std::string& bytes, std::size_t piece,
                                       std::size_t buffer) {
  LineSource in = testing::SourceInPieces(bytes, piece, buffer);
  return AllLines(in);
}

// The lines of a text in memory; the same text read in pieces of several sizes, into buffers
// smaller and larger than its lines (a line carried over, a buffer grown, a CR LF split between
// two pieces), must give the same lines.
std::vector<std::string> Lines(std::string bytes) {
  const std::string copy = bytes;
  LineSource in(std::move(bytes));
  const std::vector<std::string> lines = AllLines(in);
  const std::size_t sizes[][2] = {
      {1, 1}, {1, 3}, {2, 2}, {3, 8}, {7, 4}, {5, 64}, {1 << 16, 1 << 16}};
  for (const auto& [piece, buffer] : sizes)
    EXPECT_EQ(LinesInPieces(copy, piece, buffer), lines)
        << "pieces of " << piece << ", buffer " << buffer << ", bytes: " << copy;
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

// Lines split one byte at a time, the plain rule, to hold the word-wide scan against.
std::vector<std::string> ReferenceLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::size_t end = i;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
    lines.push_back(bytes.substr(i, end - i));
    if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() &&
        bytes[end + 1] == '\n')
      ++end;
    i = end + 1;
  }
  return lines;
}

TEST(LineSource, FindsEachLineEndAtEveryOffsetBesideEveryByte) {
  // A line end at each place within and across eight-byte words and the 64-byte blocks the
  // line ends are looked up in (a CR LF split by a block's border), after and before every
  // other byte value (those one bit away from CR or LF, 0x8A, 0x8D, NUL included).
  std::vector<std::size_t> places;
  for (std::size_t at = 0; at <= 17; ++at) places.push_back(at);
  for (std::size_t at = 60; at <= 68; ++at) places.push_back(at);
  for (std::size_t at = 126; at <= 129; ++at) places.push_back(at);
  for (const std::string end : {"\r", "\n", "\r\n", "\n\r"}) {
    for (int b = 0; b <= 0xFF; ++b) {
      if (b == '\r' || b == '\n') continue;
      for (std::size_t at : places) {
        std::string bytes(at, static_cast<char>(b));
        bytes += end;
        bytes.append(at % 3 == 0 ? 70 : 9, static_cast<char>(b));
        bytes += end;  // a second line end farther on, in this block or the next
        ASSERT_EQ(Lines(bytes), ReferenceLines(bytes)) << "byte " << b << " end at " << at;
      }
    }
  }
}

}  // namespace
}  // namespace blitedit
