#pragma once
// The keyboard as the toolkit's KeyDown handlers see it: Windows' own virtual-key codes, and the
// Shift mask of toolkit/keys.h read from the keyboard's state.

namespace blitedit::win32 {

// The Windows shift mask (1 Shift, 2 Ctrl, 4 Alt) of the keyboard's state now.
int ShiftMask();

}  // namespace blitedit::win32
