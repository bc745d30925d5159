/*
 * Tests ReadWholeFile on POSIX, where a FileError that converts to false means success. On success
 * the output string holds every byte of the file. On failure it is emptied and the error carries
 * errno with its system text. FIFOs, character devices and sockets, reached directly or through a
 * symlink, are refused with EINVAL without blocking. A file that grows during the read is read
 * only up to its size at the open.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "platform/read_file.h"
#include "support/non_regular_files.h"
#include "support/temp_dir.h"

namespace blitedit {
namespace {

class ReadWholeFileTest : public ::testing::Test {
 protected:
  ::blitedit::testing::TempDir temp_{"blt-read"};
  // Declared after temp_ because members are initialized in declaration order, and this one reads
  // temp_'s path.
  std::string dir_ = temp_.path();
};

TEST_F(ReadWholeFileTest, ReadsEveryByte) {
  std::string bytes;
  // i * 7 wraps through every byte value, zeros and high bytes included, so a text-mode or
  // NUL-terminated read would give different bytes.
  for (int i = 0; i < 70000; ++i) bytes += static_cast<char>(i * 7);
  std::ofstream(dir_ + "/f", std::ios::binary) << bytes;
  // The preset "stale" shows that the call replaces the string rather than appending to it.
  std::string got = "stale";
  EXPECT_FALSE(ReadWholeFile(dir_ + "/f", got));
  EXPECT_EQ(got, bytes);
}

TEST_F(ReadWholeFileTest, ReportsErrnoAndItsText) {
  std::string got = "stale";
  FileError missing = ReadWholeFile(dir_ + "/none", got);
  EXPECT_EQ(missing.number, ENOENT);
  EXPECT_EQ(missing.description, "No such file or directory");
  // A failed read empties the output instead of leaving "stale" in it.
  EXPECT_EQ(got, "");

  FileError dir = ReadWholeFile(dir_, got);
  EXPECT_EQ(dir.number, EISDIR);
  EXPECT_EQ(dir.description, "Is a directory");
}

TEST_F(ReadWholeFileTest, RefusesAFifoADeviceAndASocketAtOnceAndThroughALink) {
  using testing::Special;
  for (Special kind : {Special::kFifo, Special::kCharDevice, Special::kSocket}) {
    for (bool throughLink : {false, true}) {
      // Labels any failure with the kind of file and whether it was reached through the link.
      SCOPED_TRACE(std::string(testing::Describe(kind)) + (throughLink ? ", through a link" : ""));
      const std::string special = dir_ + "/special";
      const std::string path = throughLink ? dir_ + "/Vuno.blt" : special;
      std::filesystem::remove(special);
      std::filesystem::remove(dir_ + "/Vuno.blt");
      // MakeSpecial returns an empty string on success or the reason it failed; a kind this
      // environment cannot create is skipped, not failed.
      if (std::string why = testing::MakeSpecial(kind, special); !why.empty()) {
        std::cout << "[   SKIP   ] cannot make it here: " << why << "\n";
        continue;
      }
      // The relative target "special" resolves inside dir_, next to the link.
      if (throughLink) std::filesystem::create_symlink("special", path);

      std::string got = "stale";
      FileError err;
      // Opening a FIFO for reading with no writer blocks under POSIX, so the read is run through
      // FinishesWithoutWaitingOn.
      EXPECT_TRUE(
          testing::FinishesWithoutWaitingOn(special, [&] { err = ReadWholeFile(path, got); }));
      EXPECT_EQ(err.number, EINVAL);
      EXPECT_EQ(err.description, testing::Describe(kind));
      EXPECT_EQ(got, "");
    }
  }
}

// The read position of the descriptor that this process has open on `path` (from /proc), or
// -1 while there is none.
long long ReadPositionOf(const std::string& path) {
  // Each entry is a symlink to what that descriptor has open; the error_code overload keeps a
  // descriptor that closes mid-scan from throwing.
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    if (std::filesystem::read_symlink(fd.path(), ec) != path) continue;
    std::ifstream info("/proc/self/fdinfo/" + fd.path().filename().string());
    std::string key;
    long long pos = -1;
    // Linux fdinfo begins with "pos:" and the offset, so the first pair read is the read position.
    if (info >> key >> pos && key == "pos:") return pos;
  }
  return -1;
}

// A file that something keeps writing (`yes > Vuno.blt`) is read as it was when it was opened:
// once the read of its 128 MiB (a hole, which costs no disk) is under way, more is appended, and
// none of it is read.
TEST_F(ReadWholeFileTest, AFileGrowingWhileItIsReadIsReadUpToItsSizeAtTheOpen) {
  const std::string path = dir_ + "/Vuno.blt";
  // 128 << 20 = 134217728 bytes, 128 MiB.
  constexpr std::size_t kSize = std::size_t{128} << 20;
  std::ofstream(path, std::ios::binary);
  // Extending an empty file leaves a hole that reads back as zero bytes.
  std::filesystem::resize_file(path, kSize);
  std::atomic<bool> done{false}, appended{false};
  std::thread writer([&] {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Spins until the reader's descriptor has a position above 0 (the read is under way), the read
    // is done, or 10 seconds pass.
    while (!done && ReadPositionOf(path) <= 0 && std::chrono::steady_clock::now() < limit) {
    }
    if (done) return;
    // Appends 1 MiB of 'n', a byte the zero-filled hole never holds.
    std::ofstream(path, std::ios::binary | std::ios::app) << std::string(1 << 20, 'n');
    appended = true;
  });
  std::string got;
  FileError err = ReadWholeFile(path, got);
  // Stops the writer's spin when the read finishes before the writer has seen it start.
  done = true;
  writer.join();
  if (!appended) GTEST_SKIP() << "the read was over before the writer could see it under way";
  EXPECT_FALSE(err);
  EXPECT_EQ(got.size(), kSize);
  // No 'n' and a size of exactly kSize mean none of the appended bytes were read.
  EXPECT_EQ(got.find('n'), std::string::npos);
}

}  // namespace
}  // namespace blitedit
