#pragma once
// The lines of a text held in memory, for the reader: what start-up reads from a file, what
// tests and the fuzz target give it directly.

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/line_input.h"

namespace blitedit {

// A line ends at CR LF, at a lone CR or at a lone LF; any byte, NUL included, is text. A final
// line end does not start another, empty line.
//
// The line ends are found 64 bytes at a time, as one bit for each byte that is a CR or an LF;
// a line is then the distance to the next bit. So finding the end of a line takes no branch
// that depends on the line's bytes, only one at the end of each block of 64.
class LineSource final : public LineInput {
 public:
  explicit LineSource(std::string bytes);
  bool AtEnd() const override { return pos_ >= bytes_.size(); }
  std::string_view ReadLine() override {
    while (ends_ == 0 && NextBlock()) {
    }
    const std::size_t size = bytes_.size();
    const std::size_t start = pos_;
    if (ends_ == 0) {  // the last line, without a line end
      pos_ = size;
      return std::string_view(bytes_).substr(start);
    }
    const std::size_t end = block_ + static_cast<std::size_t>(std::countr_zero(ends_));
    pos_ = end + 1;
    if (bytes_[end] == '\r' && pos_ < size && bytes_[pos_] == '\n') ++pos_;
    Skip();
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
  std::uint64_t ends_ = 0;  // bit i: byte block_ + i is a CR or an LF, at or after pos_
};

}  // namespace blitedit
