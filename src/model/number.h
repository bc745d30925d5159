#pragma once
// The one rule for texts that "read as a number", shared by the reader and the resolution boxes.

#include <cstdint>
#include <optional>
#include <string_view>

namespace blitedit {

enum class NumberStatus { kOk, kNotANumber, kOutOfRange };

struct WholeNumber {
  NumberStatus status = NumberStatus::kNotANumber;
  int16_t value = 0;
};

// Blanks around, an optional sign, digits with at most one decimal point, at least one digit.
// The exact decimal value is rounded half to even; outside -32768..32767 it is out of range.
WholeNumber ParseWholeNumber(std::string_view text);

// A text typed into a resolution box counts only when it is short enough for four digits (at
// most four bytes) and reads as a whole number; otherwise the mode keeps the last value that
// passed. The value, or nothing.
std::optional<int16_t> TypedResolution(std::string_view text);

}  // namespace blitedit
