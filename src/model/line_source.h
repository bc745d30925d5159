#pragma once
// The lines of a text held in memory, for the reader: what start-up reads from a file, what
// tests and the fuzz target give it directly.

#include <cstddef>
#include <string>
#include <string_view>

#include "model/line_input.h"

namespace blitedit {

// A line ends at CR LF, at a lone CR or at a lone LF; any byte, NUL included, is text. A final
// line end does not start another, empty line.
class LineSource final : public LineInput {
 public:
  explicit LineSource(std::string bytes);
  bool AtEnd() const override { return pos_ >= bytes_.size(); }
  std::string_view ReadLine() override;

 private:
  // The offset of the first `c` at or after `from`, or the text's size.
  std::size_t Find(char c, std::size_t from) const;

  std::string bytes_;
  std::size_t pos_ = 0;
  // The next CR and the next LF at or after some earlier line start: each is looked for again
  // only once a line has passed it, so a text with one kind of line end is scanned once for
  // the other kind, not once a line.
  std::size_t cr_ = 0;
  std::size_t lf_ = 0;
};

}  // namespace blitedit
