#include "model/blit_mode.h"

#include <utility>

namespace blitedit {

ModeTable CreateModeTable() {
  return ModeTable(kInitialSlots);
}

void GrowAfterReading(ModeTable& modes, int count) {
  if (count % kGrowthStep == 0) modes.resize(static_cast<std::size_t>(count) + kGrowthStep + 1);
}

void MakeRoomForMode(ModeTable& modes, int newLastMode) {
  if (newLastMode % kGrowthStep == 0 || static_cast<std::size_t>(newLastMode) >= modes.size())
    modes.resize(static_cast<std::size_t>(newLastMode) + kGrowthStep + 1);
}

ModeTable TableWithout(ModeTable& modes, int lastMode, int removed) {
  ModeTable rest;
  rest.reserve(static_cast<std::size_t>(lastMode));
  for (int i = 0; i <= lastMode; ++i)
    if (i != removed) rest.push_back(std::move(modes[static_cast<std::size_t>(i)]));
  return rest;
}

}  // namespace blitedit
