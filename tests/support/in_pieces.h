#pragma once
// A text handed to a line source a few bytes at a time, as a pipe or a slow disk gives a file:
// lines carried over between pieces, CR LF split between two, a buffer grown for a long line.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "model/line_source.h"

namespace blitedit::testing {

// A line source over `bytes` (which must outlive it), read `piece` bytes at a time into a
// buffer of `buffer` bytes.
inline LineSource SourceInPieces(const std::string& bytes, std::size_t piece, std::size_t buffer) {
  return LineSource(
      [&bytes, piece, at = std::size_t{0}](char* into, std::size_t room) mutable {
        const std::size_t n = std::min({piece, room, bytes.size() - at});
        std::memcpy(into, bytes.data() + at, n);
        at += n;
        return n;
      },
      buffer);
}

}  // namespace blitedit::testing
