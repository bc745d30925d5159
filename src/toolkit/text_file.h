#pragma once
// Sequential text files: the lines of a file read at once into memory, and the atomic save.

#include <string>
#include <string_view>

#include "model/line_input.h"

namespace blitedit {

// Lines over bytes held in memory. A line ends at CR LF, at a lone CR or at a lone LF; any
// byte, NUL included, is text. A final line end does not start another, empty line.
class LineSource : public LineInput {
 public:
  explicit LineSource(std::string bytes) : bytes_(std::move(bytes)) {}
  bool AtEnd() const override { return pos_ >= bytes_.size(); }
  std::string_view ReadLine() override;

 private:
  std::string bytes_;
  std::size_t pos_ = 0;
};

// The outcome of a file operation: 0, or the errno value with its description.
struct FileError {
  int number = 0;
  std::string description;
  explicit operator bool() const { return number != 0 || !description.empty(); }
};

// Reads the whole file. An error leaves `bytes` empty.
FileError ReadWholeFile(const std::string& path, std::string& bytes);

}  // namespace blitedit
