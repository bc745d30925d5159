#pragma once
// The lines of a text held in memory, for the reader: what start-up reads from a file, what
// tests and the fuzz target give it directly.

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/line_input.h"

namespace blitedit {

// Bytes below this may be a line end, as the line ends are looked for (see LineSource).
inline constexpr unsigned kFirstNotLineEnd = 0x0E;

// A line ends at CR LF, at a lone CR or at a lone LF; any byte, NUL included, is text. A final
// line end does not start another, empty line.
//
// The line ends are found 64 bytes at a time, as one bit for each byte below 0x0E (CR and LF
// are 0x0D and 0x0A); a line is then the distance to the next bit that is a CR or an LF. So
// finding the end of a line takes no branch that depends on the line's bytes, only one at the
// end of each block of 64 and one for each of the rare other bytes below 0x0E (a tab, a NUL).
class LineSource final : public LineInput {
 public:
  explicit LineSource(std::string bytes);
  bool AtEnd() const override { return pos_ >= bytes_.size(); }
  // Where the text ends: every line returned lies in the text, before this.
  const char* TextEnd() const { return bytes_.data() + bytes_.size(); }
  std::string_view ReadLine() override {
    const std::size_t size = bytes_.size();
    const std::size_t start = pos_;
    std::size_t end;
    char c;
    do {
      while (ends_ == 0 && NextBlock()) {
      }
      if (ends_ == 0) {  // the last line, without a line end
        pos_ = size;
        return std::string_view(bytes_).substr(start);
      }
      end = block_ + static_cast<std::size_t>(std::countr_zero(ends_));
      ends_ &= ends_ - 1;
      c = bytes_[end];
    } while (c != '\r' && c != '\n');
    pos_ = end + 1;
    if (c == '\r' && pos_ < size && bytes_[pos_] == '\n') {
      ++pos_;
      Skip();
    }
    return {bytes_.data() + start, end - start};
  }

 private:
  // Moves to the next block of 64 bytes and finds its line ends; false after the last block.
  bool NextBlock();
  // Drops the line ends of this block that lie before pos_.
  void Skip() {
    const std::size_t into = pos_ - block_;
    ends_ = into >= 64 ? 0 : ends_ & (~std::uint64_t{0} << into);
  }

  std::string bytes_;
  std::size_t pos_ = 0;
  std::size_t block_ = 0;   // where the block of ends_ starts, a multiple of 64
  std::uint64_t ends_ = 0;  // bit i: byte block_ + i is below 0x0E, at or after pos_
};

}  // namespace blitedit
