#include "win32/pictures.h"

#include <uxtheme.h>
#include <vsstyle.h>

#include "win32/resource.h"

namespace blitedit::win32 {

namespace {

// A thin black arrow, 10 x 49, white shown as transparent: a head five rows tall, row r from
// x = 4 - r to 5 + r, then a two-pixel shaft at x = 4 and 5.
constexpr int kArrowWidth = 10, kArrowHeight = 49, kArrowHead = 5;

void DrawArrow(HDC dc, int left, int top, bool up, int scale) {
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  for (int row = 0; row < kArrowHeight; ++row) {
    const int from = row < kArrowHead ? kArrowWidth / 2 - 1 - row : kArrowWidth / 2 - 1;
    const int to = row < kArrowHead ? kArrowWidth / 2 + row : kArrowWidth / 2;
    const int y = up ? row : kArrowHeight - 1 - row;
    RECT r{left + from * scale, top + y * scale, left + (to + 1) * scale, top + (y + 1) * scale};
    FillRect(dc, &r, black);
  }
}

}  // namespace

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

void DrawPictureButton(const DRAWITEMSTRUCT& item, const std::string& picture, int scale) {
  HDC dc = item.hDC;
  RECT face = item.rcItem;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  // The face of the current look where there is one, else the classic one.
  if (HTHEME theme = OpenThemeData(item.hwndItem, L"BUTTON")) {
    const int state = (item.itemState & ODS_DISABLED) ? PBS_DISABLED
                      : pressed                       ? PBS_PRESSED
                                                      : PBS_NORMAL;
    DrawThemeBackground(theme, dc, BP_PUSHBUTTON, state, &face, nullptr);
    CloseThemeData(theme);
  } else {
    DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
  }
  if (picture == "arrow-up" || picture == "arrow-down") {
    const int width = kArrowWidth * scale, height = kArrowHeight * scale;
    const int shift = pressed ? 1 : 0;
    DrawArrow(dc, (face.left + face.right - width) / 2 + shift,
              (face.top + face.bottom - height) / 2 + shift, picture == "arrow-up", scale);
  }
  if (item.itemState & ODS_FOCUS) {
    RECT focus = face;
    InflateRect(&focus, -3, -3);
    DrawFocusRect(dc, &focus);
  }
}

}  // namespace blitedit::win32
