#pragma once
// The lines of a text held in memory, for the reader: what start-up reads from a file, what
// tests and the fuzz target give it directly.

#include <string>
#include <string_view>

#include "model/line_input.h"

namespace blitedit {

// A line ends at CR LF, at a lone CR or at a lone LF; any byte, NUL included, is text. A final
// line end does not start another, empty line.
class LineSource : public LineInput {
 public:
  explicit LineSource(std::string bytes) : bytes_(std::move(bytes)) {}
  bool AtEnd() const override { return pos_ >= bytes_.size(); }
  std::string_view ReadLine() override;

 private:
  std::string bytes_;
  std::size_t pos_ = 0;
};

}  // namespace blitedit
