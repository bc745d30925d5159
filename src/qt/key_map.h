#pragma once
// Qt's keys as the toolkit's KeyDown handlers see them: the Windows virtual-key codes and the
// Shift mask of toolkit/keys.h.

#include <Qt>
#include <span>

namespace blitedit::qt {

// One Qt key and its Windows key code.
struct KeyPair {
  int qtKey;
  int windowsCode;
};
// The keys that WindowsKeyCode maps one by one (the letters, the digits and the function keys are
// ranges), for reading the map the other way too.
std::span<const KeyPair> KeyPairs();

// The Windows key code of a Qt key, or 0 for a key without one.
int WindowsKeyCode(int qtKey);
int ShiftMask(Qt::KeyboardModifiers modifiers);

}  // namespace blitedit::qt
