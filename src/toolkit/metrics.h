#pragma once
// The window's numbers that both views paint from, in the layout's pixels (those of a 96-dpi
// screen): the rows of the lists, the folder picture of the directory list and the arrow of
// the move buttons. The Win32 view scales them in one place (Look::Scale); Qt scales its
// widgets by itself.

namespace blitedit::metrics {

// The screen the layout's pixels were measured on.
inline constexpr int kLayoutDpi = 96;

// A row of a list of text in the window's font: a page of a list is the rows that fit its
// height.
inline constexpr int kRowHeight = 13;

// A row of the directory list, and the folder picture at its left.
inline constexpr int kFolderRowHeight = 16;
inline constexpr int kFolderWidth = 16;
inline constexpr int kFolderHeight = 14;

// An open drop-down list (the chooser's drives): the rows it shows below its field, and the
// height of each.
inline constexpr int kDropDownRows = 8;
inline constexpr int kDropDownRowHeight = 16;

// The arrow of the move buttons, pointing up: a thin arrow with a head of kArrowHead rows,
// then a shaft two pixels wide down the middle.
inline constexpr int kArrowWidth = 10;
inline constexpr int kArrowHeight = 49;
inline constexpr int kArrowHead = 5;

// The pixels that row `row` (0 at the tip) of the arrow fills, `first` to `last`: row r of the
// head from x = 4 - r to 5 + r, the shaft at x = 4 and 5.
struct ArrowSpan {
  int first;
  int last;
};
constexpr ArrowSpan ArrowRow(int row) {
  const int middle = kArrowWidth / 2;
  const int half = row < kArrowHead ? row : 0;
  return {middle - 1 - half, middle + half};
}

}  // namespace blitedit::metrics
