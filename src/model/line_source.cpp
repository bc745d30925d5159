#include "model/line_source.h"

#include <bit>
#include <cstring>

namespace blitedit {

namespace {

// One bit for each of the 64 bytes at `p` that may be a line end: every byte below 0x0E, CR
// (0x0D) and LF (0x0A) among them; ReadLine passes over the few others (a tab, a NUL). Eight
// bytes at a time: for any x, the high bit of each byte of ((x & 0x7F..) + 0x72..) | x is set
// exactly where that byte is 0x0E or above; the high bits of the others are then gathered into
// one byte by a multiplication. One test a byte is half the work of testing for CR and LF apart.
std::uint64_t LineEndBits(const char* p) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
  constexpr std::uint64_t kBelow = kOnes * (0x80 - kFirstNotLineEnd);
  constexpr std::uint64_t kGather = 0x0102040810204080u;
  std::uint64_t bits = 0;
  if constexpr (std::endian::native != std::endian::little) {
    for (int i = 0; i < 64; ++i)
      if (static_cast<unsigned char>(p[i]) < kFirstNotLineEnd) bits |= std::uint64_t{1} << i;
    return bits;
  }
  for (int k = 0; k < 8; ++k) {
    std::uint64_t w;
    std::memcpy(&w, p + 8 * k, 8);
    const std::uint64_t atLeast = ((w & kLow7) + kBelow) | w;
    const std::uint64_t below = ~atLeast & ~kLow7;
    bits |= (((below >> 7) * kGather) >> 56) << (8 * k);
  }
  return bits;
}

std::uint64_t LineEndBitsOfBlock(std::string_view bytes, std::size_t block) {
  if (block + 64 <= bytes.size()) return LineEndBits(bytes.data() + block);
  char last[64];
  std::memset(last, ' ', sizeof last);  // no line end after the text
  std::memcpy(last, bytes.data() + block, bytes.size() - block);
  return LineEndBits(last);
}

}  // namespace

LineSource::LineSource(std::string bytes) : bytes_(std::move(bytes)) {
  if (!bytes_.empty()) ends_ = LineEndBitsOfBlock(bytes_, 0);
}

bool LineSource::NextBlock() {
  if (block_ + 64 >= bytes_.size()) return false;
  block_ += 64;
  ends_ = LineEndBitsOfBlock(bytes_, block_);
  if (pos_ > block_) Skip();  // the LF of a CR LF across the blocks' border
  return true;
}

}  // namespace blitedit
