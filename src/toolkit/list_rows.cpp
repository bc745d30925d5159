/*
 * Keeps list rows in chunks, next to a table of each chunk's first row index, so a lookup is a
 * binary search over starts_ and an insert or erase shifts the rows of one chunk and then
 * renumbers the chunks after it. Appends fill new chunks of kChunkRows rows; an insert elsewhere
 * grows its chunk until it reaches twice that, when the upper half moves to a new chunk.
 * NavigatedRow stands apart and turns a navigation key into a row index.
 */
#include "toolkit/list_rows.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "toolkit/keys.h"

namespace blitedit {

namespace {
// Rows per chunk: a chunk is split when it reaches twice this.
constexpr std::size_t kChunkRows = 256;
}  // namespace

ListRows::Place ListRows::Locate(std::size_t index) const {
  // upper_bound finds the first chunk that starts after index, and the chunk before it holds the
  // row: with starts {0, 256, 512}, index 300 gives chunk 1, offset 44. Chunk 0 starts at 0, so
  // any index < size_ finds a chunk.
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), index);
  const auto chunk = static_cast<std::size_t>(after - starts_.begin()) - 1;
  return {chunk, index - starts_[chunk]};
}

void ListRows::Renumber(std::size_t fromChunk) {
  starts_.resize(chunks_.size());
  // Resizing first lets a split add an entry or an erase drop one; the starts before fromChunk
  // stay as they are.
  for (std::size_t c = fromChunk; c < chunks_.size(); ++c)
    starts_[c] = c == 0 ? 0 : starts_[c - 1] + chunks_[c - 1].size();
}

const std::string& ListRows::at(std::size_t index) const {
  if (index >= size_) throw std::out_of_range("ListRows::at");
  const Place p = Locate(index);
  return chunks_[p.chunk][p.offset];
}

std::string& ListRows::operator[](std::size_t index) {
  const Place p = Locate(index);
  return chunks_[p.chunk][p.offset];
}

void ListRows::insert(std::size_t index, std::string text) {
  // Rows appended (a list filled from the table) fill chunks of kChunkRows made to size, one
  // allocation each, rather than a last chunk that grows by doubling and splits.
  if (index == size_ && (chunks_.empty() || chunks_.back().size() >= kChunkRows)) {
    chunks_.emplace_back().reserve(kChunkRows);
    chunks_.back().push_back(std::move(text));
    starts_.push_back(size_);
    ++size_;
    return;
  }
  // A row after the last goes at the end of the last chunk.
  Place p = index == size_ ? Place{chunks_.size() - 1, chunks_.back().size()} : Locate(index);
  std::vector<std::string>& chunk = chunks_[p.chunk];
  chunk.insert(chunk.begin() + static_cast<std::ptrdiff_t>(p.offset), std::move(text));
  ++size_;
  // At 512 rows the chunk keeps its first 256 and moves the other 256 into a new chunk right after
  // it, so a stored chunk never holds more than 511 rows.
  if (chunk.size() >= 2 * kChunkRows) {
    std::vector<std::string> back(std::make_move_iterator(chunk.begin() + kChunkRows),
                                  std::make_move_iterator(chunk.end()));
    chunk.resize(kChunkRows);
    chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(p.chunk) + 1, std::move(back));
  }
  // Only the starts after the changed chunk move, and a chunk added by a split gets its start here
  // too.
  Renumber(p.chunk + 1);
}

void ListRows::erase(std::size_t index) {
  const Place p = Locate(index);
  std::vector<std::string>& chunk = chunks_[p.chunk];
  chunk.erase(chunk.begin() + static_cast<std::ptrdiff_t>(p.offset));
  --size_;
  // An emptied chunk is dropped, and Renumber(p.chunk) then recomputes the start of the chunk that
  // has moved into its place and of every chunk after it.
  if (chunk.empty()) chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(p.chunk));
  Renumber(p.chunk);
}

void ListRows::clear() {
  chunks_.clear();
  starts_.clear();
  size_ = 0;
}

int NavigatedRow(int keyCode, int current, int count, int pageRows) {
  // An empty list has no row to move to, so even Home and End leave current as it is.
  if (count == 0) return current;
  const int last = count - 1;
  switch (keyCode) {
    case key::kUp:
      // current < 0 means nothing is selected, so Up, Down and the page keys land on row 0;
      // otherwise Up stops at row 0 and Down at the last row.
      return current < 0 ? 0 : (current > 0 ? current - 1 : 0);
    case key::kDown:
      return current < 0 ? 0 : (current < last ? current + 1 : last);
    case key::kHome:
      return 0;
    case key::kEnd:
      return last;
    case key::kPageUp:
      if (pageRows == 0) return current;
      // Clamped to the ends: Page Up from row 5 with pageRows 10 gives 0, and Page Down from row
      // 95 of 100 gives 99.
      return current < 0 ? 0 : std::max(0, current - pageRows);
    case key::kPageDown:
      if (pageRows == 0) return current;
      return current < 0 ? 0 : std::min(last, current + pageRows);
    default:
      return current;
  }
}

}  // namespace blitedit
