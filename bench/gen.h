#pragma once
// Realistic blitter files of any size for the benchmarks: a header, then modes that use every
// blitter and driver, hidden modes, comments, flip and vsync lines and the spellings a hand-edited
// file has (blanks around "=", upper-case keyword values), but no malformed line, so that
// reading one shows no message. The same seed always gives the same bytes.

#include <cstdint>
#include <string>

namespace blitedit::bench {

std::string GenerateBlitterFile(int modes, std::uint64_t seed);

}  // namespace blitedit::bench
