// The window's look on Windows: the DPI, the message font fitted to the layout, the measuring
// of captions, and the labels' widths that follow from it.

#include "win32/look.h"

#include <algorithm>

#include "toolkit/caption.h"
#include "toolkit/metrics.h"
#include "win32/text_codec.h"

namespace blitedit::win32 {

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : metrics::kLayoutDpi;
}

int ScaleToDpi(int pixels, int dpi) {
  return MulDiv(pixels, dpi, metrics::kLayoutDpi);
}

// The DPI of the monitor a window is on (Windows 10 1607 and later; before, the system's).
int WindowDpi(HWND window) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  static const auto getDpi = reinterpret_cast<GetDpiForWindowFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  const int dpi = getDpi != nullptr ? static_cast<int>(getDpi(window)) : 0;
  return dpi > 0 ? dpi : ScreenDpi();
}

// The platform's message font at `dpi` (the system reports it at the system's DPI).
HFONT MessageFont(int dpi) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  }
  metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, dpi, ScreenDpi());
  return CreateFontIndirectW(&metrics.lfMessageFont);
}

// The room a caption has in its control: a button's face has a margin on each side, a check
// box's caption stands beside the box, a label may grow into the gap (of at least 16 pixels)
// before its neighbour, never past the window's edge; 0 for controls without a caption of one
// line.
int CaptionRoom(const Control& c, int formWidth) {
  switch (c.Kind()) {
    case ControlKind::kButton:
      return c.picture.empty() ? c.geometry.width - 6 : 0;
    case ControlKind::kCheckBox:
      return c.geometry.width - 17;
    case ControlKind::kLabel: {
      if (static_cast<const Label&>(c).wordWrap) return 0;
      return std::min(c.geometry.width + 16, formWidth - c.geometry.left);
    }
    default:
      return 0;
  }
}

// Measured with GDI on a memory DC: user32's text drawing would ask the window system for the
// display's settings on every call.
int TextWidth(HDC dc, const std::string& caption) {
  const std::wstring shown = Wide(ReadCaption(caption).shown);
  SIZE size{0, 0};
  GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
  return size.cx;
}

// The layout was measured in an 8-point font narrower than the message font of newer systems
// (and of Wine): the message font keeps its face and loses a pixel of height at a time, down to
// 8 pixels at 96 dpi, until every caption fits its control.
HFONT FittedFont(HFONT font, const Form& form, int dpi, HDC dc) {
  LOGFONTW face{};
  if (GetObjectW(font, sizeof face, &face) == 0) return font;
  auto fits = [&](HFONT candidate) {
    SelectObject(dc, candidate);
    for (const Control* c : form.Controls()) {
      const int room = CaptionRoom(*c, form.clientWidth);
      if (room <= 0 || c->Caption().empty()) continue;
      if (TextWidth(dc, c->Caption()) > ScaleToDpi(room, dpi)) return false;
    }
    return true;
  };
  const int smallest = ScaleToDpi(8, dpi);
  int height = face.lfHeight < 0 ? -face.lfHeight : face.lfHeight;
  while (!fits(font) && height > smallest) {
    --height;
    face.lfHeight = -height;
    HFONT smaller = CreateFontIndirectW(&face);
    if (smaller == nullptr) break;
    SelectObject(dc, smaller);
    DeleteObject(font);
    font = smaller;
  }
  SelectObject(dc, font);
  return font;
}

Look::Look(const Form& form, int dpi)
    : dpi_(dpi),
      measure_(CreateCompatibleDC(nullptr)),
      font_(FittedFont(MessageFont(dpi), form, dpi, measure_)) {}

Look::~Look() {
  if (measure_ != nullptr) DeleteDC(measure_);
  if (font_ != nullptr) DeleteObject(font_);
}

int Look::Scale(int pixels) const {
  return ScaleToDpi(pixels, dpi_);
}

int Look::Unscale(int pixels) const {
  return MulDiv(pixels, metrics::kLayoutDpi, dpi_);
}

int Look::CaptionWidth(const std::string& caption) const {
  return TextWidth(measure_, caption);
}

int Look::FontHeight() const {
  TEXTMETRICW metrics{};
  return GetTextMetricsW(measure_, &metrics) ? metrics.tmHeight : Scale(metrics::kRowHeight);
}

int Look::LabelWidth(const Label& label) const {
  const Geometry& g = label.geometry;
  const int own = Scale(g.width);
  if (label.wordWrap) return own;
  const int needed = CaptionWidth(label.Caption());
  // It grows at most up to the next control to its right on its lines (or the window's edge).
  const Form* form = label.GetForm();
  if (form == nullptr) return std::max(own, needed);
  int right = form->clientWidth;
  for (const Control* other : form->Controls()) {
    const Geometry& o = other->geometry;
    if (other != &label && o.left > g.left && o.top < g.top + g.height &&
        o.top + o.height > g.top) {
      right = std::min(right, o.left);
    }
  }
  return std::max(own, std::min(needed, Scale(right - g.left)));
}

}  // namespace blitedit::win32
