#pragma once
// The lines of a text for the reader: a text held in memory (what tests and the fuzz target
// give it), or one read a piece at a time through a buffer of a fixed size (what start-up reads
// from the file, so that the file is never held whole beside the table made from it).

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "model/line_input.h"

namespace blitedit {

// A line ends at CR LF, at a lone CR or at a lone LF; any byte, NUL included, is text. A final
// line end does not start another, empty line. The lines are the same however the text comes
// in pieces.
class LineSource final : public LineInput {
 public:
  // Puts up to `room` of the text's next bytes at `into` and returns how many; 0 only at the
  // end of the text.
  using Read = std::function<std::size_t(char* into, std::size_t room)>;

  static constexpr std::size_t kBufferSize = 64 * 1024;

  // The whole text at once.
  explicit LineSource(std::string bytes);
  // The text as `read` gives it, into a buffer of `bufferSize` bytes: a line left unfinished
  // at its end is carried over to its start, and only a line longer than the buffer grows it.
  // The first piece is read here, so that AtEnd can tell an empty text.
  explicit LineSource(Read read, std::size_t bufferSize = kBufferSize);

  bool AtEnd() const override { return pos_ == size_ && ended_; }
  std::string_view ReadLine() override;

 private:
  // The offset of the first `c` at or after `from` in the bytes held, or their count.
  std::size_t Find(char c, std::size_t from) const;
  // Moves the bytes not yet read to the buffer's start, grows it if they fill it, and reads
  // the next piece after them.
  void Fill();

  Read read_;
  std::string text_;               // the whole text, when given at once
  std::unique_ptr<char[]> owned_;  // else the buffer the pieces are read into
  char* data_ = nullptr;           // the one or the other
  std::size_t capacity_ = 0;
  std::size_t size_ = 0;  // the bytes at data_ that hold text
  std::size_t pos_ = 0;   // where the next line starts
  bool ended_ = true;     // whether the text's last byte is in the buffer
  // The first LF at or after pos_, or size_ when the bytes held have none there: a text whose
  // lines end in lone CRs is looked through for an LF once, not once a line.
  std::size_t lf_ = 0;
  // The bytes from pos_ up to here hold no line end: a line longer than a piece is looked
  // through once, not again after every piece.
  std::size_t scanned_ = 0;
};

}  // namespace blitedit
