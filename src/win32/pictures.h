#pragma once
// The pictures that the program draws itself: the arrows of the picture buttons, and the window
// icons from the resources.

#include <windows.h>

#include <string>

namespace blitedit::win32 {

// A window icon identifier of the layout ("icon-blitters", "icon-choose-dir") as the window's
// large and small icon.
void SetWindowIcons(HWND window, const std::string& id);

// A picture button: the push button's face, pressed or not, its focus rectangle, and the
// picture of the layout ("arrow-up", "arrow-down") centred on it, `scale` screen pixels to
// each of its pixels.
void DrawPictureButton(const DRAWITEMSTRUCT& item, const std::string& picture, int scale);

}  // namespace blitedit::win32
