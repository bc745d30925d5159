#pragma once
// The byte scans of the reader and the writer, the model's own: trimming removes spaces only
// (tabs stay), and the searches go a word at a time.

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace blitedit {

inline std::string_view Trim(std::string_view s) {
  std::size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::size_t last = s.find_last_not_of(' ');
  return s.substr(first, last - first + 1);
}

// Whether the line's text, trimmed, begins with ";": a comment line, as the reader takes it
// and the writer must write it.
inline bool StartsAsComment(std::string_view line) {
  std::size_t first = 0;
  while (first < line.size() && line[first] == ' ') ++first;
  return first < line.size() && line[first] == ';';
}

// The `n` bytes at `p` (at most 8) as a word, the first byte lowest, zeros above them.
// Read as whole words from the bytes themselves, the first and the last few overlapping,
// rather than copied byte by byte into a buffer: reading a word back from a buffer just
// written in pieces stalls the processor for longer than the rest of a short line costs.
inline std::uint64_t LoadUpTo8(const char* p, std::size_t n) {
  const auto word = [p]<class T>(T, std::size_t at) {
    T v;
    std::memcpy(&v, p + at, sizeof v);
    return static_cast<std::uint64_t>(v);
  };
  if constexpr (std::endian::native != std::endian::little) {
    std::uint64_t w = 0;
    for (std::size_t i = 0; i < n; ++i)
      w |= static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
    return w;
  }
  if (n >= 8) return word(std::uint64_t{}, 0);
  if (n >= 4) return word(std::uint32_t{}, 0) | word(std::uint32_t{}, n - 4) << (8 * (n - 4));
  if (n >= 2) return word(std::uint16_t{}, 0) | word(std::uint16_t{}, n - 2) << (8 * (n - 2));
  return n == 1 ? static_cast<unsigned char>(p[0]) : 0;
}

// The offset of the first byte at or after `from` in `s` that is `a` or `b`, or npos. Eight
// bytes at a time, with one branch a word rather than one a byte (the format's lines are
// short, and a call to memchr costs more than the scan): a byte of (w ^ pattern) is zero
// where w holds that byte, and (v - 0x01..) & ~v & 0x80.. marks the lowest zero byte of v
// exactly (a borrow only wrongly marks bytes above it). The last bytes come as a word with
// zeros above them, and a zero marks nothing when neither `a` nor `b` is NUL.
inline std::size_t FindEither(std::string_view s, std::size_t from, char a, char b) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighs = 0x8080808080808080u;
  const std::uint64_t pa = kOnes * static_cast<unsigned char>(a);
  const std::uint64_t pb = kOnes * static_cast<unsigned char>(b);
  std::size_t i = from;
  if (a != '\0' && b != '\0') {
    while (i < s.size()) {
      const std::size_t take = s.size() - i < 8 ? s.size() - i : 8;
      const std::uint64_t w = LoadUpTo8(s.data() + i, take);
      const std::uint64_t xa = w ^ pa;
      const std::uint64_t xb = w ^ pb;
      const std::uint64_t marks = (((xa - kOnes) & ~xa) | ((xb - kOnes) & ~xb)) & kHighs;
      if (marks != 0) {
        const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(marks)) / 8;
        return at < s.size() ? at : std::string_view::npos;
      }
      i += take;
    }
  }
  for (; i < s.size(); ++i)
    if (s[i] == a || s[i] == b) return i;
  return std::string_view::npos;
}

}  // namespace blitedit
