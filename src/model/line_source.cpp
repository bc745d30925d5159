#include "model/line_source.h"

namespace blitedit {

std::string_view LineSource::ReadLine() {
  std::string_view rest(bytes_);
  rest.remove_prefix(pos_);
  // A plain scan: find_first_of would look the two line-end bytes up once per byte.
  std::size_t end = 0;
  while (end < rest.size() && rest[end] != '\r' && rest[end] != '\n') ++end;
  if (end == rest.size()) {
    pos_ = bytes_.size();
    return rest;
  }
  pos_ += end + 1;
  if (rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n') ++pos_;
  return rest.substr(0, end);
}

}  // namespace blitedit
