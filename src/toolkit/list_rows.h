#pragma once
// The rows of a list and how the keys move a selection among them.

#include <cstddef>
#include <string>
#include <vector>

namespace blitedit {

// The rows of a list box, kept in chunks of a few hundred so that inserting or removing a row
// moves only the rows of its chunk, never all the rows after it.
class ListRows {
 public:
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const std::string& at(std::size_t index) const;  // throws std::out_of_range
  std::string& operator[](std::size_t index);
  void insert(std::size_t index, std::string text);  // index <= size()
  void erase(std::size_t index);
  void clear();

 private:
  struct Place {
    std::size_t chunk, offset;
  };
  Place Locate(std::size_t index) const;  // index < size()
  void Renumber(std::size_t fromChunk);

  std::vector<std::vector<std::string>> chunks_;
  std::vector<std::size_t> starts_;  // the row index of each chunk's first row
  std::size_t size_ = 0;
};

// The row that a navigation key moves a list's selection to, or `current` for other keys: Up,
// Down, Home and End, and Page Up and Page Down by `pageRows` (0: a list without paging keys,
// where they move nothing). With nothing selected every navigation key lands on the first row
// (End on the last). Modifiers play no part; the caller hands over the bare key code.
int NavigatedRow(int keyCode, int current, int count, int pageRows);

}  // namespace blitedit
