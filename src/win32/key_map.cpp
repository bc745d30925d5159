/*
 * Reads which of Shift, Ctrl and Alt are down now as the toolkit's mask.
 */
#include "win32/key_map.h"

#include <windows.h>

#include "toolkit/keys.h"

namespace blitedit::win32 {

int ShiftMask() {
  int mask = 0;
  // A negative key state means the key is down.
  if (GetKeyState(VK_SHIFT) < 0) mask |= shift::kShift;
  if (GetKeyState(VK_CONTROL) < 0) mask |= shift::kCtrl;
  if (GetKeyState(VK_MENU) < 0) mask |= shift::kAlt;
  return mask;
}

}  // namespace blitedit::win32
