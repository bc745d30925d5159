#pragma once
// What a screen reader asks a control. The platform's own accessible object of a standard
// control names it by its window text, or by the static text just before it, and neither is
// the toolkit's name of a list, a combo box or a picture button. So a control answers the
// reader's request (WM_GETOBJECT for its client object) with its standard object, everything
// forwarded to it but the name, which is the toolkit's.

#include <windows.h>

#include <string>

namespace blitedit::win32 {

// The answer to WM_GETOBJECT (`wParam` as it came) for the client object of `control`: its
// standard accessible object named `name`; 0, so the control answers as it would, when `name`
// is empty or no object could be made.
LRESULT NamedClientObject(HWND control, WPARAM wParam, const std::wstring& name);

}  // namespace blitedit::win32
