#include "win32/pictures.h"

#include <uxtheme.h>
#include <vsstyle.h>

#include <algorithm>
#include <cstdlib>

#include "toolkit/metrics.h"
#include "win32/look.h"
#include "win32/resource.h"

namespace blitedit::win32 {

namespace {

// The arrow's mask filled into `box`: at another DPI than the layout's each of its pixels
// becomes a block of the monitor's, so the whole arrow scales in proportion (15 x 74 at 144
// dpi) and keeps its head.
void DrawArrow(HDC dc, const RECT& box, bool up, HBRUSH brush) {
  using namespace metrics;
  const int width = box.right - box.left, height = box.bottom - box.top;
  for (int row = 0; row < kArrowHeight; ++row) {
    const ArrowSpan span = ArrowRow(row);
    const int y = up ? row : kArrowHeight - 1 - row;
    RECT r{box.left + span.first * width / kArrowWidth, box.top + y * height / kArrowHeight,
           box.left + (span.last + 1) * width / kArrowWidth,
           box.top + (y + 1) * height / kArrowHeight};
    FillRect(dc, &r, brush);
  }
}

// How bright a colour looks, 0 to 255.
int Brightness(COLORREF c) {
  return (GetRValue(c) * 299 + GetGValue(c) * 587 + GetBValue(c) * 114) / 1000;
}

// The colour to draw on `face` in: `wanted` where it stands out from the face, else black or
// white, whichever stands out more (a visual style keeps its own face, which a colour scheme's
// button-text colour need not contrast with: white text on a style's white face).
COLORREF StandingOut(COLORREF wanted, COLORREF face) {
  constexpr int kEnough = 96;
  if (std::abs(Brightness(wanted) - Brightness(face)) >= kEnough) return wanted;
  return Brightness(face) >= 128 ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

// A disabled picture: half-way between the face and the colour that stands out from it, unless
// the scheme's disabled colour already stands out.
COLORREF DisabledOn(COLORREF wanted, COLORREF face) {
  constexpr int kEnough = 64;
  if (std::abs(Brightness(wanted) - Brightness(face)) >= kEnough) return wanted;
  const COLORREF ink = StandingOut(face ^ 0xFFFFFF, face);
  return RGB((GetRValue(ink) + GetRValue(face)) / 2, (GetGValue(ink) + GetGValue(face)) / 2,
             (GetBValue(ink) + GetBValue(face)) / 2);
}

void DrawRowBackground(const DRAWITEMSTRUCT& item) {
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
}

void DrawRowText(const DRAWITEMSTRUCT& item, const std::wstring& text, int left, HFONT font) {
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  const int color = !IsWindowEnabled(item.hwndItem) ? COLOR_GRAYTEXT
                    : selected                      ? COLOR_HIGHLIGHTTEXT
                                                    : COLOR_WINDOWTEXT;
  HDC dc = item.hDC;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(color));
  HGDIOBJ old = SelectObject(dc, font);
  RECT r{left, item.rcItem.top, item.rcItem.right, item.rcItem.bottom};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  SelectObject(dc, old);
  if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &item.rcItem);
}

// A folder at `x`, centred on `y`: a tab on top of its body, its front lowered when it is open.
void DrawFolder(HDC dc, int x, int y, int s, bool open) {
  HBRUSH body = CreateSolidBrush(RGB(0xE8, 0xC4, 0x5A));
  HBRUSH edge = CreateSolidBrush(RGB(0x80, 0x60, 0x10));
  RECT tab{x, y - 5 * s, x + 6 * s, y - 3 * s};
  RECT back{x, y - 3 * s, x + 14 * s, y + 5 * s};
  FrameRect(dc, &tab, edge);
  FillRect(dc, &back, body);
  FrameRect(dc, &back, edge);
  if (open) {
    RECT front{x + 2 * s, y, x + 15 * s, y + 5 * s};
    FillRect(dc, &front, body);
    FrameRect(dc, &front, edge);
  }
  DeleteObject(body);
  DeleteObject(edge);
}

}  // namespace

void DrawListRow(const DRAWITEMSTRUCT& item, const std::wstring& text, int dpi, HFONT font) {
  DrawRowBackground(item);
  DrawRowText(item, text, item.rcItem.left + ScaleToDpi(2, dpi), font);
}

void DrawFolderRow(const DRAWITEMSTRUCT& item, const std::wstring& name, int depth, bool open,
                   int dpi, HFONT font) {
  DrawRowBackground(item);
  const RECT& r = item.rcItem;
  // A pixel of the folder is a block of the monitor's pixels, at least one.
  const int s = std::max(1, ScaleToDpi(1, dpi));
  const int x = r.left + ScaleToDpi(2 + depth * 7, dpi);
  DrawFolder(item.hDC, x, (r.top + r.bottom) / 2, s, open);
  DrawRowText(item, name, x + 18 * s, font);
}

void SetWindowIcons(HWND window, const std::string& id) {
  int resource = 0;
  if (id == "icon-blitters") resource = IDI_BLITTERS;
  if (id == "icon-choose-dir") resource = IDI_CHOOSE_DIR;
  if (resource == 0) return;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  auto load = [&](int metricX, int metricY) {
    return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(resource), IMAGE_ICON,
                                         GetSystemMetrics(metricX), GetSystemMetrics(metricY),
                                         LR_DEFAULTCOLOR | LR_SHARED));
  };
  SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(load(SM_CXICON, SM_CYICON)));
  SendMessageW(window, WM_SETICON, ICON_SMALL,
               reinterpret_cast<LPARAM>(load(SM_CXSMICON, SM_CYSMICON)));
}

RECT ArrowBox(const RECT& face, int dpi, bool pressed) {
  const int width = ScaleToDpi(metrics::kArrowWidth, dpi);
  const int height = ScaleToDpi(metrics::kArrowHeight, dpi);
  const int shift = pressed ? ScaleToDpi(1, dpi) : 0;
  const int left = (face.left + face.right - width) / 2 + shift;
  const int top = (face.top + face.bottom - height) / 2 + shift;
  return RECT{left, top, left + width, top + height};
}

void DrawPictureButton(const DRAWITEMSTRUCT& item, const std::string& picture, int dpi) {
  HDC dc = item.hDC;
  RECT face = item.rcItem;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  // The face of the current look where there is one, else (and in high contrast, whose colours
  // a visual style may not follow, or where the program's controls are not styled) the classic
  // one in the scheme's colours.
  HIGHCONTRASTW contrast{};
  contrast.cbSize = sizeof contrast;
  const bool highContrast =
      SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
      (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
  const bool styled = !highContrast && (GetThemeAppProperties() & STAP_ALLOW_CONTROLS) != 0;
  HTHEME theme = styled ? OpenThemeData(item.hwndItem, L"BUTTON") : nullptr;
  if (theme != nullptr) {
    const int state = (item.itemState & ODS_DISABLED) ? PBS_DISABLED
                      : pressed                       ? PBS_PRESSED
                                                      : PBS_NORMAL;
    DrawThemeBackground(theme, dc, BP_PUSHBUTTON, state, &face, nullptr);
    CloseThemeData(theme);
  } else {
    DrawFrameControl(dc, &face, DFC_BUTTON,
                     DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0) |
                         ((item.itemState & ODS_DISABLED) ? DFCS_INACTIVE : 0));
  }
  if (picture == "arrow-up" || picture == "arrow-down") {
    const RECT box = ArrowBox(face, dpi, pressed);
    // The button's text colour of the current scheme (black in the usual one, white on a black
    // high-contrast scheme), greyed as a disabled caption is; but always one that stands out
    // from the face as painted, read beside the arrow's shaft (a style's face, or the scheme's).
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    const COLORREF painted =
        GetPixel(dc, box.left + (box.right - box.left) / 10, (box.top + box.bottom) / 2);
    const COLORREF faceColor = painted != CLR_INVALID ? painted : GetSysColor(COLOR_BTNFACE);
    const COLORREF ink = disabled ? DisabledOn(GetSysColor(COLOR_GRAYTEXT), faceColor)
                                  : StandingOut(GetSysColor(COLOR_BTNTEXT), faceColor);
    HBRUSH brush = CreateSolidBrush(ink);
    DrawArrow(dc, box, picture == "arrow-up", brush);
    DeleteObject(brush);
  }
  if (item.itemState & ODS_FOCUS) {
    RECT focus = face;
    InflateRect(&focus, -3, -3);
    DrawFocusRect(dc, &focus);
  }
}

}  // namespace blitedit::win32
