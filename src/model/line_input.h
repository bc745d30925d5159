#pragma once
// What the reader reads from: the lines of a text, one after the other. Start-up gives
// one that reads the file a piece at a time; tests give one over a string.

#include <string_view>

namespace blitedit {

class LineInput {
 public:
  virtual ~LineInput() = default;
  virtual bool AtEnd() const = 0;
  // The next line without its line end. Only called when not AtEnd(); the view stays valid
  // until the next call.
  virtual std::string_view ReadLine() = 0;
};

}  // namespace blitedit
