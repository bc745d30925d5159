#pragma once
// The resolution of a res line: the rule, and beside it the fast path for the usual line.

#include <cstdint>
#include <optional>
#include <string_view>

#include "model/blitter_file.h"

namespace blitedit {

struct Resolution {
  int16_t width = 0;
  int16_t height = 0;
  bool operator==(const Resolution&) const = default;
};

// The rule: the "=" looked for from the line's 3rd character on and the "x" (lower case only)
// from the "=" on; each side trimmed and read as a whole number. Where a side does not read,
// or there is no "=" or no "x", its default (320 by 200) with the message for what is wrong.
Resolution ReadResolutionByRule(std::string_view line, const MessageSink& message);

// What the rule gives for the usual value after the "=" ("640x480", " 640 x 480 "): blanks,
// one to four digits, blanks, "x", blanks, one to four digits, blanks. Nothing for any other
// value, which the rule then reads. (resolution_fast.cpp)
std::optional<Resolution> ReadPlainResolution(std::string_view value);

// The line as the reader reads it: the fast path where it applies, else the rule.
Resolution ReadResolution(std::string_view line, const MessageSink& message);

}  // namespace blitedit
