#pragma once
// Qt's keys as the toolkit's KeyDown handlers see them: the Windows virtual-key codes and the
// Shift mask of toolkit/keys.h.

#include <Qt>

namespace blitedit::qt {

// The Windows key code of a Qt key, or 0 for a key without one.
int WindowsKeyCode(int qtKey);
int ShiftMask(Qt::KeyboardModifiers modifiers);

}  // namespace blitedit::qt
