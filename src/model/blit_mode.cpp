/*
 * Sizes the mode table for reading, adding and deleting: each resize keeps the records in use and
 * sets how many spare, empty slots follow them.
 */
#include "model/blit_mode.h"


namespace blitedit {

ModeTable CreateModeTable() {
  return ModeTable(kInitialSlots);
}

void GrowAfterReading(ModeTable& modes, int count) {
  // A count of 200 gives 301 slots, indices 0 to 300.
  if (count % kGrowthStep == 0) modes.resize(static_cast<std::size_t>(count) + kGrowthStep + 1);
}

void MakeRoomForMode(ModeTable& modes, int newLastMode) {
  if (newLastMode % kGrowthStep == 0 || static_cast<std::size_t>(newLastMode) >= modes.size())
    modes.resize(static_cast<std::size_t>(newLastMode) + kGrowthStep + 1);
}

void RemoveFromTable(ModeTable& modes, int lastMode, int removed) {
  modes.resize(static_cast<std::size_t>(lastMode) + 1);  // the spare slots go first
  modes.erase(modes.begin() + removed);
}

}  // namespace blitedit
