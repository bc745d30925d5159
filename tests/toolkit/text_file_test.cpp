#include "toolkit/text_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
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

class ReadWholeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/blt-read-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string dir_;
};

TEST_F(ReadWholeFileTest, ReadsEveryByte) {
  std::string bytes;
  for (int i = 0; i < 70000; ++i) bytes += static_cast<char>(i * 7);
  std::ofstream(dir_ + "/f", std::ios::binary) << bytes;
  std::string got = "stale";
  EXPECT_FALSE(ReadWholeFile(dir_ + "/f", got));
  EXPECT_EQ(got, bytes);
}

TEST_F(ReadWholeFileTest, ReportsErrnoAndItsText) {
  std::string got = "stale";
  FileError missing = ReadWholeFile(dir_ + "/none", got);
  EXPECT_EQ(missing.number, ENOENT);
  EXPECT_EQ(missing.description, "No such file or directory");
  EXPECT_EQ(got, "");

  FileError dir = ReadWholeFile(dir_, got);
  EXPECT_EQ(dir.number, EISDIR);
  EXPECT_EQ(dir.description, "Is a directory");
}

}  // namespace
}  // namespace blitedit
