#include "model/line_source.h"

#include <algorithm>
#include <cstring>

namespace blitedit {

LineSource::LineSource(std::string bytes)
    : text_(std::move(bytes)), data_(text_.data()), capacity_(text_.size()), size_(text_.size()) {
  lf_ = Find('\n', 0);
}

LineSource::LineSource(Read read, std::size_t bufferSize)
    : read_(std::move(read)),
      owned_(new char[std::max<std::size_t>(bufferSize, 1)]),
      data_(owned_.get()),
      capacity_(std::max<std::size_t>(bufferSize, 1)),
      ended_(false) {
  Fill();
}

std::size_t LineSource::Find(char c, std::size_t from) const {
  const void* hit = std::memchr(data_ + from, c, size_ - from);
  return hit == nullptr ? size_ : static_cast<std::size_t>(static_cast<const char*>(hit) - data_);
}

void LineSource::Fill() {
  const bool noLf = lf_ == size_;
  if (pos_ > 0) {
    std::memmove(data_, data_ + pos_, size_ - pos_);
    size_ -= pos_;
    lf_ -= pos_;
    scanned_ = scanned_ > pos_ ? scanned_ - pos_ : 0;
    pos_ = 0;
  }
  if (size_ == capacity_) {  // one line fills it: twice the room, the line copied over
    std::unique_ptr<char[]> larger(new char[2 * capacity_]);
    std::memcpy(larger.get(), data_, size_);
    owned_ = std::move(larger);
    data_ = owned_.get();
    capacity_ *= 2;
  }
  const std::size_t room = capacity_ - size_;
  const std::size_t got = std::min(read_(data_ + size_, room), room);
  const std::size_t from = size_;
  size_ += got;
  if (got == 0) ended_ = true;
  if (noLf) lf_ = Find('\n', from);  // only the new bytes can hold it
}

std::string_view LineSource::ReadLine() {
  // A line is taken once what follows its end is held too: whether an LF follows a CR, and
  // whether any text comes after it (for AtEnd). The CR is looked for only up to the LF, and
  // in a line longer than the bytes held only among the bytes read since.
  std::size_t end, next;
  for (;;) {
    const std::size_t from = std::max(pos_, scanned_);
    const void* cr = std::memchr(data_ + from, '\r', lf_ - from);
    end = cr == nullptr ? lf_ : static_cast<std::size_t>(static_cast<const char*>(cr) - data_);
    next = end == size_ ? end : end + (cr != nullptr && lf_ == end + 1 && lf_ < size_ ? 2 : 1);
    if (next < size_ || ended_) break;
    if (end == size_) scanned_ = size_;
    Fill();
  }
  const std::string_view line(data_ + pos_, end - pos_);
  pos_ = next;
  if (lf_ < pos_) lf_ = Find('\n', pos_);
  return line;
}

}  // namespace blitedit
