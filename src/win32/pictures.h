#pragma once
// The pictures that the program draws itself: the arrows of the picture buttons, the rows of
// the owner-drawn lists with the chooser's folders, and the window icons from the resources.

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
// Where an arrow stands on a face: the arrow of the metrics scaled to `dpi`, centred (a
// pressed face moves it right and down by a pixel at 96 dpi).
RECT ArrowBox(const RECT& face, int dpi, bool pressed);

// A row of an owner-drawn list, as the platform's list draws its own: its background
// (highlighted when selected), its text in `font` from 2 pixels in at 96 dpi, the focus frame.
void DrawListRow(const DRAWITEMSTRUCT& item, const std::wstring& text, int dpi, HFONT font);
// A row of the directory list: a folder `depth` steps in (7 pixels each at 96 dpi), its front
// lowered when it is `open`, then the directory's name beside it.
void DrawFolderRow(const DRAWITEMSTRUCT& item, const std::wstring& name, int depth, bool open,
                   int dpi, HFONT font);

}  // namespace blitedit::win32
