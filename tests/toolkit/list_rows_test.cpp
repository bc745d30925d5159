// The chunked rows of a list box against a plain vector: the same rows after any mix of inserts
// and removals, across chunk splits and emptied chunks.

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/control.h"

namespace blitedit {
namespace {

void ExpectSame(const ListRows& rows, const std::vector<std::string>& expected) {
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    ASSERT_EQ(rows.at(i), expected[i]) << "row " << i;
}

TEST(ListRowsTest, FollowsAVectorThroughInsertsAndRemovalsAnywhere) {
  ListRows rows;
  std::vector<std::string> expected;
  std::uint64_t seed = 7;
  auto next = [&seed](std::size_t below) {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<std::size_t>((seed >> 33) % below);
  };
  // Growing to a few thousand rows splits chunks; shrinking to none empties them again.
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 3000; ++i) {
      const std::size_t at = i % 3 == 0 ? expected.size() : next(expected.size() + 1);
      const std::string text = "row " + std::to_string(round) + "." + std::to_string(i);
      rows.insert(at, text);
      expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(at), text);
      if (i % 500 == 0) ExpectSame(rows, expected);
    }
    ExpectSame(rows, expected);
    while (!expected.empty()) {
      const std::size_t at = expected.size() % 2 == 0 ? 0 : next(expected.size());
      rows.erase(at);
      expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
      if (expected.size() % 700 == 0) ExpectSame(rows, expected);
    }
    EXPECT_TRUE(rows.empty());
  }
  // A list filled by appends alone (start-up), then edited anywhere.
  for (int i = 0; i < 1000; ++i) {
    rows.insert(rows.size(), "filled " + std::to_string(i));
    expected.push_back("filled " + std::to_string(i));
  }
  ExpectSame(rows, expected);
  for (std::size_t at : {0u, 255u, 256u, 511u, 999u, 1003u, 512u}) {
    rows.insert(at, "edit");
    expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(at), "edit");
  }
  for (std::size_t at : {256u, 0u, 1000u}) {
    rows.erase(at);
    expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
  }
  ExpectSame(rows, expected);
  rows.clear();
  expected.clear();

  rows.insert(0, "again");
  rows[0] = "changed";
  ExpectSame(rows, {"changed"});
  EXPECT_THROW(rows.at(1), std::out_of_range);
  rows.clear();
  EXPECT_TRUE(rows.empty());
  EXPECT_THROW(rows.at(0), std::out_of_range);
}

}  // namespace
}  // namespace blitedit
