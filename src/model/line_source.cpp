#include "model/line_source.h"

#include <algorithm>
#include <cstring>

namespace blitedit {

LineSource::LineSource(std::string bytes)
    : bytes_(std::move(bytes)), cr_(Find('\r', 0)), lf_(Find('\n', 0)) {}

std::size_t LineSource::Find(char c, std::size_t from) const {
  const void* hit = std::memchr(bytes_.data() + from, c, bytes_.size() - from);
  return hit == nullptr ? bytes_.size()
                        : static_cast<std::size_t>(static_cast<const char*>(hit) - bytes_.data());
}

std::string_view LineSource::ReadLine() {
  const std::size_t start = pos_;
  if (cr_ < start) cr_ = Find('\r', start);
  if (lf_ < start) lf_ = Find('\n', start);
  const std::size_t end = std::min(cr_, lf_);
  pos_ = end + (end == cr_ && lf_ == end + 1 ? 2 : 1);
  return std::string_view(bytes_).substr(start, end - start);
}

}  // namespace blitedit
