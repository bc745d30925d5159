/*
 * Checks how typed text becomes a whole number. ParseWholeNumber takes an optional sign, digits
 * and at most one point, rounds the fraction, and accepts only results from -32768 to 32767.
 * TypedResolution applies a length limit first and then the same rule.
 */
#include "model/number.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace blitedit {
namespace {

TEST(ParseWholeNumber, ReadsRoundsAndRefuses) {
  constexpr auto kOk = NumberStatus::kOk;
  constexpr auto kNaN = NumberStatus::kNotANumber;
  constexpr auto kRange = NumberStatus::kOutOfRange;
  // The range is judged after rounding: "32767.5" rounds to the even 32768 and is refused, while
  // "-32768.5" rounds to the even -32768 and is kept.
  struct Case {
    std::string text;
    NumberStatus status;
    int value;
  } const cases[] = {
      {"640", kOk, 640},
      {"  -12  ", kOk, -12},
      {"+7", kOk, 7},
      {"0", kOk, 0},
      {"-0", kOk, 0},
      {"007", kOk, 7},
      {"5.", kOk, 5},
      {".5", kOk, 0},  // an exact half goes to the even neighbour
      {"1.5", kOk, 2},
      {"2.5", kOk, 2},
      {"-2.5", kOk, -2},
      {"2.51", kOk, 3},
      {"2.4999", kOk, 2},
      {"2.50000000000000000001", kOk, 3},
      {"32767.4999999999999999", kOk, 32767},
      {"-32768.5", kOk, -32768},
      {"32767", kOk, 32767},
      {"-32768", kOk, -32768},
      {"0000000000000000000012", kOk, 12},
      {"32767.5", kRange, 0},
      {"-32768.50001", kRange, 0},
      {"32768", kRange, 0},
      {"99999", kRange, 0},
      {"00000", kOk, 0},
      {"100000", kRange, 0},
      {"-32769", kRange, 0},
      {"99999999999999999999999", kRange, 0},
      {"", kNaN, 0},
      {"   ", kNaN, 0},
      {"-", kNaN, 0},
      {".", kNaN, 0},
      {"+.", kNaN, 0},
      {"1.2.3", kNaN, 0},
      {"1 0", kNaN, 0},
      {"+ 1", kNaN, 0},
      {"--1", kNaN, 0},
      {"\t5", kNaN, 0},  // only blanks are trimmed
      {"1e3", kNaN, 0},
      {"0x10", kNaN, 0},
      {"abc", kNaN, 0},
  };
  for (const Case& c : cases) {
    WholeNumber n = ParseWholeNumber(c.text);
    EXPECT_EQ(n.status, c.status) << "'" << c.text << "'";
    // The table's 0 for a refused text is never compared; only kOk cases check the value.
    if (c.status == kOk) {
      EXPECT_EQ(n.value, c.value) << "'" << c.text << "'";
    }
  }
}

// Four bytes at most, then the number rule: "9999" counts, "10000" and "  640" do not.
TEST(TypedResolution, CountsShortWholeNumbersOnly) {
  const struct {
    std::string text;
    std::optional<int16_t> value;
  } cases[] = {
      {"640", 640},         {"9999", 9999},      {"-999", -999},          {"2.5", 2},
      {" 64 ", 64},         {"", std::nullopt},  {"10000", std::nullopt}, {"  640", std::nullopt},
      {"6x", std::nullopt}, {"-", std::nullopt},
  };
  // " 64 " is four bytes and counts. "  640" is five bytes and is refused, though ParseWholeNumber
  // alone would give 640. "2.5" gives 2, the even neighbour.
  for (const auto& c : cases) EXPECT_EQ(TypedResolution(c.text), c.value) << "'" << c.text << "'";
}

}  // namespace
}  // namespace blitedit
