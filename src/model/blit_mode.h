#pragma once
// One video mode of the blitter file, the mode table with its growth rules, and the two
// keyword vocabularies that tie the file's words to list rows.

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "model/compact_string.h"

namespace blitedit {

struct BlitMode {
  // Every member has its initial value below. Written out, the constructor spares the table's
  // new slots the clearing of every byte that value-initialising a record would do first.
  BlitMode() {}

  // The members in an order that leaves no padding between them: 56 bytes a record. The usual
  // names stay in their record, and a mode without comments needs no block for them.
  CompactString Name;
  ThinString Comments;
  int Driver = 0;
  int Blitter = 0;
  int16_t XRes = 0;
  int16_t YRes = 0;
  bool Flip = false;
  bool VSync = false;
  bool ShowInGUI = false;

  bool operator==(const BlitMode&) const = default;
};

// The keyword written in the file and the text shown in the window's list, row = index.
struct Keyword {
  std::string_view key;
  std::string_view display;
};

inline constexpr std::array<Keyword, 7> kBlitters{{
    {"normal", "Normal"},
    {"double", "Double"},
    {"scanlines", "Scanlines"},
    {"tvmode", "TV Mode"},
    {"eagle", "Eagle"},
    {"parallel", "Parallel"},
    {"tvmode_double", "Double TV Mode"},
}};

inline constexpr std::array<Keyword, 9> kDrivers{{
    {"auto", "Auto"},
    {"safe", "Safe"},
    {"vga", "VGA"},
    {"modex", "Mode X"},
    {"vesa1", "VESA 1"},
    {"vesa2b", "VESA 2B"},
    {"vesa2l", "VESA 2L"},
    {"vesa3", "VESA 3"},
    {"vbeaf", "VBEAF"},
}};

// The index of the first entry whose keyword equals `value` exactly, or -1.
template <std::size_t N>
int KeywordIndex(const std::array<Keyword, N>& table, std::string_view value) {
  for (std::size_t i = 0; i < N; ++i)
    if (table[i].key == value) return static_cast<int>(i);
  return -1;
}

// The mode table: Modes[0..LastMode] are in use, the slots after them are spare and empty.
// A deque: growing it adds room at its end and never moves the records already there (a vector
// would copy every record at each doubling, and hold both copies meanwhile), and a record taken
// out near either end moves only the records on that side.
using ModeTable = std::deque<BlitMode>;

inline constexpr int kInitialSlots = 101;  // indices 0 to 100
inline constexpr int kGrowthStep = 100;

ModeTable CreateModeTable();

// Reading: after the `count`-th mode is complete, a count that is a multiple of 100 grows the
// table to indices 0 to count + 100.
void GrowAfterReading(ModeTable& modes, int count);

// Adding: `newLastMode` is LastMode after it was counted up. A multiple of 100, or an index
// past the end, grows the table to indices 0 to newLastMode + 100.
void MakeRoomForMode(ModeTable& modes, int newLastMode);

// Deleting: the remaining records in their order, with exactly lastMode slots (no spare room).
void RemoveFromTable(ModeTable& modes, int lastMode, int removed);

}  // namespace blitedit
