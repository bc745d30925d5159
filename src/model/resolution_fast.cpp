// The fast path of the res line: nearly every file writes its resolutions this way, and
// reading them here, in one pass, spares the rule's searches, trims and number reading. It
// must give what ReadResolutionByRule gives; tests/model/resolution_test.cpp holds the two
// side by side on a table of values.

#include "model/resolution.h"

namespace blitedit {

std::optional<Resolution> ReadPlainResolution(std::string_view value) {
  std::size_t i = 0;
  const auto blanks = [&] {
    while (i < value.size() && value[i] == ' ') ++i;
  };
  const auto isDigit = [&] { return i < value.size() && value[i] >= '0' && value[i] <= '9'; };
  // One to four digits, which always read as a number in range.
  const auto number = [&](int16_t& out) {
    const std::size_t first = i;
    int n = 0;
    while (i - first < 4 && isDigit()) n = n * 10 + (value[i++] - '0');
    out = static_cast<int16_t>(n);
    return i != first && !isDigit();
  };
  Resolution r;
  blanks();
  if (!number(r.width)) return std::nullopt;
  blanks();
  if (i == value.size() || value[i] != 'x') return std::nullopt;
  ++i;
  blanks();
  if (!number(r.height)) return std::nullopt;
  blanks();
  if (i != value.size()) return std::nullopt;
  return r;
}

}  // namespace blitedit
