#include "model/line_source.h"

#include <bit>
#include <cstring>

namespace blitedit {

namespace {

// One bit for each of the 64 bytes at `p` that is a CR or an LF. Eight bytes at a time: a byte
// of (w ^ pattern) is zero where w holds that byte, and for any v the high bit of each byte of
// ((v & 0x7F..) + 0x7F..) | v is set exactly where that byte is not zero; the high bits are then
// gathered into one byte by a multiplication.
std::uint64_t LineEndBits(const char* p) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
  constexpr std::uint64_t kCr = kOnes * '\r';
  constexpr std::uint64_t kLf = kOnes * '\n';
  constexpr std::uint64_t kGather = 0x0102040810204080u;
  std::uint64_t bits = 0;
  if constexpr (std::endian::native != std::endian::little) {
    for (int i = 0; i < 64; ++i)
      if (p[i] == '\r' || p[i] == '\n') bits |= std::uint64_t{1} << i;
    return bits;
  }
  for (int k = 0; k < 8; ++k) {
    std::uint64_t w;
    std::memcpy(&w, p + 8 * k, 8);
    const std::uint64_t cr = w ^ kCr;
    const std::uint64_t lf = w ^ kLf;
    const std::uint64_t notCr = ((cr & kLow7) + kLow7) | cr;
    const std::uint64_t notLf = ((lf & kLow7) + kLow7) | lf;
    const std::uint64_t ends = ~(notCr & notLf) & ~kLow7;
    bits |= (((ends >> 7) * kGather) >> 56) << (8 * k);
  }
  return bits;
}

std::uint64_t LineEndBitsOfBlock(std::string_view bytes, std::size_t block) {
  if (block + 64 <= bytes.size()) return LineEndBits(bytes.data() + block);
  char last[64] = {};  // NUL is no line end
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
