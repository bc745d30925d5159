#pragma once
// The window's look on Windows: one font for the whole window, the platform's message font,
// made small enough that every caption fits the layout's sizes (pixels at 96 dpi), at the DPI
// of the monitor the window is on.

#include <windows.h>

#include <string>

#include "toolkit/control.h"
#include "toolkit/form.h"

namespace blitedit::win32 {

// The system's DPI, and the DPI of the monitor a window is on.
int ScreenDpi();
int WindowDpi(HWND window);
// The platform's message font at `dpi`.
HFONT MessageFont(int dpi);
// The room a caption has in its control at 96 dpi; 0 for controls without a caption of one line.
int CaptionRoom(const Control& c, int formWidth);
// The width of a caption as shown (its access-key markers gone) in the font selected into `dc`.
int TextWidth(HDC dc, const std::string& caption);
// `font`, or a smaller one of its face, that fits every caption of `form` at `dpi`; selected
// into `dc`. Takes `font` over (it is deleted when a smaller one replaces it).
HFONT FittedFont(HFONT font, const Form& form, int dpi, HDC dc);

}  // namespace blitedit::win32
