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
// picture of the layout ("arrow-up", "arrow-down") centred on it at the window's `dpi`, in the
// scheme's button-text colour (its disabled-text colour while disabled).
void DrawPictureButton(const DRAWITEMSTRUCT& item, const std::string& picture, int dpi);
// Where an arrow stands on a face: 10 x 49 at 96 dpi, in proportion at others, centred (a
// pressed face moves it right and down by a pixel at 96 dpi).
RECT ArrowBox(const RECT& face, int dpi, bool pressed);

}  // namespace blitedit::win32
