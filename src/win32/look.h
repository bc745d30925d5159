#pragma once
// The window's look on Windows: one font for the whole window, the platform's message font,
// made small enough that every caption fits the layout's sizes (pixels at 96 dpi), at the DPI
// of the monitor the window is on; and the sizes that follow from the font.

#include <windows.h>

#include <string>

#include "toolkit/control.h"
#include "toolkit/form.h"

namespace blitedit::win32 {

// Pixels of the layout (at 96 dpi) as pixels of a monitor at `dpi`: the one scaling of the
// view, which Look::Scale does at the window's DPI.
int ScaleToDpi(int pixels, int dpi);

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

// The look of a form's window at one DPI: the layout's pixels (at 96 dpi) scaled to the
// monitor's, the fitted font, and text measured in it. The form window has one for the DPI it
// is shown at, and hands it to its controls.
class Look {
 public:
  Look(const Form& form, int dpi);
  ~Look();
  Look(const Look&) = delete;
  Look& operator=(const Look&) = delete;

  int dpi() const { return dpi_; }
  HFONT font() const { return font_; }
  // Pixels at 96 dpi to the monitor's, and back.
  int Scale(int pixels) const;
  int Unscale(int pixels) const;
  // The width in pixels of a caption of one line in the font, "&" marking the access key as a
  // label or button shows it.
  int CaptionWidth(const std::string& caption) const;
  // The height of a line in the font: a list box's row.
  int FontHeight() const;
  // The width of a label's window: its own, or, for a caption of one line wider than that, as
  // wide as the caption up to the next control to its right on its lines (or the window's edge),
  // which it never covers. The layout was measured in a narrower font.
  int LabelWidth(const Label& label) const;

 private:
  int dpi_;
  HDC measure_;  // a memory DC with the font selected, for measuring captions
  HFONT font_;
};

}  // namespace blitedit::win32
