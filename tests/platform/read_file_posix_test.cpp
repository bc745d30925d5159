#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/read_file.h"
#include "support/non_regular_files.h"
#include "support/temp_dir.h"

namespace blitedit {
namespace {

class ReadWholeFileTest : public ::testing::Test {
 protected:
  ::blitedit::testing::TempDir temp_{"blt-read"};
  std::string dir_ = temp_.path();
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

TEST_F(ReadWholeFileTest, RefusesAFifoADeviceAndASocketAtOnceAndThroughALink) {
  using testing::Special;
  for (Special kind : {Special::kFifo, Special::kCharDevice, Special::kSocket}) {
    for (bool throughLink : {false, true}) {
      SCOPED_TRACE(std::string(testing::Describe(kind)) + (throughLink ? ", through a link" : ""));
      const std::string special = dir_ + "/special";
      const std::string path = throughLink ? dir_ + "/Vuno.blt" : special;
      std::filesystem::remove(special);
      std::filesystem::remove(dir_ + "/Vuno.blt");
      if (std::string why = testing::MakeSpecial(kind, special); !why.empty()) {
        std::cout << "[   SKIP   ] cannot make it here: " << why << "\n";
        continue;
      }
      if (throughLink) std::filesystem::create_symlink("special", path);

      std::string got = "stale";
      FileError err;
      EXPECT_TRUE(
          testing::FinishesWithoutWaitingOn(special, [&] { err = ReadWholeFile(path, got); }));
      EXPECT_EQ(err.number, EINVAL);
      EXPECT_EQ(err.description, testing::Describe(kind));
      EXPECT_EQ(got, "");
    }
  }
}

}  // namespace
}  // namespace blitedit
