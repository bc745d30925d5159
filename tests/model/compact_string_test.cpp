// The two strings of a mode's texts: every value must come back byte for byte, whatever its
// length on either side of the in-place room, whatever bytes it holds, and after every copy,
// move, assignment from itself and change.

#include "model/compact_string.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace blitedit {
namespace {

using namespace std::string_literals;

template <typename S>
class StringTest : public testing::Test {};
using Strings = testing::Types<CompactString, ThinString>;
TYPED_TEST_SUITE(StringTest, Strings);

// Its bytes, its size and the NUL after them.
template <typename S>
void ExpectHolds(const S& s, std::string_view want) {
  EXPECT_EQ(std::string_view(s), want);
  EXPECT_EQ(s.size(), want.size());
  EXPECT_EQ(s.empty(), want.empty());
  EXPECT_EQ(s.c_str()[s.size()], '\0');
  EXPECT_GE(s.capacity(), s.size());
}

// Values around the 31 bytes a CompactString keeps in place, NUL bytes among them, and long ones.
std::vector<std::string> Values() {
  std::vector<std::string> v;
  for (std::size_t n : {0, 1, 15, 16, 30, 31, 32, 33, 64, 1000, 1 << 20}) {
    std::string s(n, 'x');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + i % 26);
    v.push_back(s);
  }
  v.push_back("\0"s);
  v.push_back(std::string(31, '\0'));  // in place, its last byte where the size is kept
  v.push_back(std::string(32, '\0'));
  v.push_back("a\0b\xff\x80\r\n"s);
  v.push_back(std::string(30, 'n') + "\0"s);
  return v;
}

TYPED_TEST(StringTest, HoldsEveryValueThroughCopiesAndMoves) {
  for (const std::string& value : Values()) {
    SCOPED_TRACE(value.size());
    const TypeParam made(value);
    ExpectHolds(made, value);

    TypeParam copy(made);
    ExpectHolds(copy, value);
    ExpectHolds(made, value);

    TypeParam moved(std::move(copy));
    ExpectHolds(moved, value);
    ExpectHolds(copy, "");  // a moved-from string is empty and usable
    copy = "again";
    ExpectHolds(copy, "again");

    // Assigned over every other value, in both directions across the in-place room.
    for (const std::string& other : Values()) {
      TypeParam s(other);
      s = made;
      ExpectHolds(s, value);
      TypeParam t(other);
      t = TypeParam(value);
      ExpectHolds(t, value);
      TypeParam u(other);
      u = std::string_view(value);
      ExpectHolds(u, value);
    }
  }
}

TYPED_TEST(StringTest, AssignmentFromItselfKeepsTheValue) {
  for (const std::string& value : Values()) {
    SCOPED_TRACE(value.size());
    TypeParam s(value);
    const TypeParam& same = s;
    s = same;
    ExpectHolds(s, value);
    TypeParam& alias = s;
    s = std::move(alias);
    ExpectHolds(s, value);
    s = s.view();
    ExpectHolds(s, value);
    if (value.size() > 2) {
      s = s.view().substr(1, value.size() - 2);  // a part of its own bytes
      ExpectHolds(s, std::string_view(value).substr(1, value.size() - 2));
    }
  }
}

TYPED_TEST(StringTest, AppendsItsOwnBytesAcrossAGrowth) {
  for (const std::string& value : Values()) {
    if (value.size() > 1000) continue;
    SCOPED_TRACE(value.size());
    TypeParam s(value);
    s.append(s.view());  // the bytes appended live in the block being replaced
    ExpectHolds(s, value + value);
    s.reserve(s.size() * 4 + 1);
    const std::string doubled = value + value;
    s += s.view();  // and in the block that stays
    ExpectHolds(s, doubled + doubled);
  }
}

// Growing a byte at a time takes few new blocks (the room doubles), so a long text is read in
// linear time.
TYPED_TEST(StringTest, GrowingAByteAtATimeDoublesTheRoom) {
  TypeParam s;
  std::string want;
  int blocks = 0;
  const char* at = s.data();
  for (int i = 0; i < 200000; ++i) {
    const char c = static_cast<char>(i % 251);
    s.push_back(c);
    want.push_back(c);
    if (s.data() != at) ++blocks, at = s.data();
  }
  ExpectHolds(s, want);
  EXPECT_LE(blocks, 40);
}

TYPED_TEST(StringTest, ChangesInPlace) {
  TypeParam s(std::string_view("; one\r\n; two\r\n"));
  EXPECT_TRUE(s.ends_with("\r\n"));
  EXPECT_TRUE(s.starts_with("; one"));
  s.resize(s.size() - 2);
  ExpectHolds(s, "; one\r\n; two");
  s.erase(0, 7);
  ExpectHolds(s, "; two");
  s.erase(2);
  ExpectHolds(s, "; ");
  s.resize(40, '-');
  ExpectHolds(s, "; " + std::string(38, '-'));
  EXPECT_THROW(s.erase(41), std::out_of_range);

  // clear keeps the room, as std::string's does; shrink_to_fit gives back what is not used.
  const std::size_t room = s.capacity();
  s.clear();
  ExpectHolds(s, "");
  EXPECT_EQ(s.capacity(), room);
  s.shrink_to_fit();
  ExpectHolds(s, "");
  EXPECT_LT(s.capacity(), room);
  s = std::string(100, 'L');
  s.resize(3);
  s.shrink_to_fit();
  ExpectHolds(s, "LLL");
}

TYPED_TEST(StringTest, ReadsAsAStringInComparisonsJoinsAndStreams) {
  const TypeParam name(std::string_view("Wide\0TV", 7));
  const std::string same("Wide\0TV", 7);
  EXPECT_TRUE(name == same);
  EXPECT_TRUE(same == name);
  EXPECT_FALSE(name == "Wide");  // compared to its full size, past the NUL
  EXPECT_TRUE(name != TypeParam("Wide"));
  EXPECT_EQ("Delete " + name + "?", "Delete " + same + "?");
  EXPECT_EQ(name + name, same + same);
  const std::string asString = name;
  EXPECT_EQ(asString, same);
  std::ostringstream out;
  out << name;
  EXPECT_EQ(out.str(), same);
}

TYPED_TEST(StringTest, SwapsEveryPairOfValues) {
  for (const std::string& a : Values())
    for (const std::string& b : Values()) {
      TypeParam x(a), y(b);
      std::swap(x, y);
      ExpectHolds(x, b);
      ExpectHolds(y, a);
      swap(x, y);
      ExpectHolds(x, a);
      ExpectHolds(y, b);
    }
}

// The sizes the table's memory depends on.
TEST(CompactString, KeepsUpTo31BytesInItsOwn32) {
  static_assert(sizeof(CompactString) == 32);
  static_assert(sizeof(ThinString) == sizeof(void*));
  for (std::size_t n : {0, 1, 31}) {
    const CompactString s{std::string(n, 'i')};
    EXPECT_EQ(s.capacity(), CompactString::kInPlace) << n;
    const char* const bytes = reinterpret_cast<const char*>(&s);
    EXPECT_GE(s.data(), bytes);
    EXPECT_LT(s.data(), bytes + sizeof s);
  }
  // A longer one is made at its size, as a copy of a std::string is.
  const CompactString h{std::string(32, 'h')};
  EXPECT_EQ(h.capacity(), 32u);
  CompactString shrunk = h;
  shrunk.resize(31);
  shrunk.shrink_to_fit();  // back in place
  EXPECT_EQ(shrunk.capacity(), CompactString::kInPlace);
  EXPECT_EQ(shrunk, std::string(31, 'h'));
  EXPECT_EQ(ThinString().capacity(), 0u);  // no block
}

}  // namespace
}  // namespace blitedit
