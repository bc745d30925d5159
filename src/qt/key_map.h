#pragma once
// Qt's keys as the toolkit's KeyDown handlers see them: Windows virtual-key codes and the
// Shift mask (1 Shift, 2 Ctrl, 4 Alt).

#include <Qt>

namespace blitedit::qt {

// The Windows key code of a Qt key, or 0 for a key without one.
int WindowsKeyCode(int qtKey);
int ShiftMask(Qt::KeyboardModifiers modifiers);

}  // namespace blitedit::qt
