/*
 * Checks ReadWholeFile in a fresh temporary directory: success yields a FileError that tests false
 * and the exact bytes, while failure yields the errno and its system text and leaves the output
 * empty.
 */
#include "toolkit/text_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>

#include "support/temp_dir.h"

namespace blitedit {
namespace {

class ReadWholeFileTest : public ::testing::Test {
 protected:
  ::blitedit::testing::TempDir temp_{"blt-read"};
  // Declared after temp_, so it is set from the directory that temp_ has already made.
  std::string dir_ = temp_.path();
};

TEST_F(ReadWholeFileTest, ReadsEveryByte) {
  std::string bytes;
  // Multiplying by 7 cycles through all 256 byte values, zero included, so no byte may be dropped
  // or translated.
  for (int i = 0; i < 70000; ++i) bytes += static_cast<char>(i * 7);
  std::ofstream(dir_ + "/f", std::ios::binary) << bytes;
  // Starting from "stale" shows the read replaces the output rather than appending to it.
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
