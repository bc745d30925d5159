#pragma once
// Realistic blitter files of any size for the benchmarks: a header, then modes that use every
// blitter and driver, hidden modes, comments, flip and vsync lines and the spellings a hand-edited
// file has (blanks around "=", upper-case keyword values), but no malformed line, so that
// reading one shows no message. The same seed always gives the same bytes.

#include <cstdint>
#include <string>

namespace blitedit::bench {

std::string GenerateBlitterFile(int modes, std::uint64_t seed);

// The same with `widths` different widths (and `heights` different heights), mode i taking the
// (i mod widths)-th of 320, 321, ... (of 200, 201, ...); 0 keeps the twelve usual resolutions'.
std::string GenerateBlitterFile(int modes, std::uint64_t seed, int widths, int heights);

}  // namespace blitedit::bench
