/*
 * Reads a decimal text, with an optional sign and fraction, into a 16-bit whole number, rounding
 * the fraction half to even, and tells text that is not a number from a number out of range.
 * TypedResolution adds a length limit and turns both failures into no value.
 */
#include "model/number.h"

#include "model/scan.h"

namespace blitedit {

namespace {
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
}  // namespace

WholeNumber ParseWholeNumber(std::string_view text) {
  std::string_view t = Trim(text);
  bool negative = false;
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
    negative = t[0] == '-';
    t.remove_prefix(1);
  }
  std::size_t point = t.find('.');
  std::string_view whole = t.substr(0, point);
  std::string_view fraction =
      point == std::string_view::npos ? std::string_view{} : t.substr(point + 1);
  // A bare sign or a lone "." is not a number, while "5." and ".5" are read.
  if (whole.empty() && fraction.empty()) return {};
  for (char c : whole)
    if (!IsDigit(c)) return {};
  for (char c : fraction)
    if (!IsDigit(c)) return {};

  // Digits beyond what can still round into range only need to be seen, not added up.
  while (!whole.empty() && whole[0] == '0') whole.remove_prefix(1);
  // After leading zeros are dropped, seven digits already pass 32767 whatever the rounding.
  if (whole.size() > 6) return {NumberStatus::kOutOfRange, 0};
  long magnitude = 0;
  for (char c : whole) magnitude = magnitude * 10 + (c - '0');

  if (!fraction.empty()) {
    char first = fraction[0];
    bool restNonZero = fraction.find_first_not_of('0', 1) != std::string_view::npos;
    // Half to even: 2.5 gives 2, 3.5 gives 4 and 2.51 gives 3.
    if (first > '5' || (first == '5' && (restNonZero || magnitude % 2 == 1))) ++magnitude;
  }
  long value = negative ? -magnitude : magnitude;
  // -32768 is kept while 32768 is refused.
  if (value < -32768 || value > 32767) return {NumberStatus::kOutOfRange, 0};
  return {NumberStatus::kOk, static_cast<int16_t>(value)};
}

std::optional<int16_t> TypedResolution(std::string_view text) {
  // The length counts the text as given, spaces included, so only up to four characters such as
  // "9999" or "-999" pass.
  if (text.size() >= 5) return std::nullopt;
  const WholeNumber n = ParseWholeNumber(text);
  if (n.status != NumberStatus::kOk) return std::nullopt;
  return n.value;
}

}  // namespace blitedit
