// The Win32 windows' look: the editor window's frame, title, place and controls at the layout's
// sizes, and every caption whole in its control, measured in the window's font.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>

#include "app/frm_blitters.h"
#include "app/frm_choose_dir.h"
#include "support/view_cases.h"
#include "toolkit/caption.h"
#include "win32/form_window.h"
#include "win32/text_codec.h"
#include "win32_test_support.h"

namespace blitedit::win32 {
namespace {

using blitedit::testing::CaptionFit;
using testing::Pump;
using testing::Win32ViewTest;

TEST_F(Win32ViewTest, TheWindowIsLaidOutWithItsFrameAndTitle) {
  HWND h = window->hwnd();
  EXPECT_EQ(WindowText(h), L"Vuno Blit Mode Editor");
  RECT inside;
  GetClientRect(h, &inside);
  POINT corner{0, 0};
  ClientToScreen(h, &corner);
  EXPECT_EQ(corner.x, window->look().Scale(36));
  EXPECT_EQ(corner.y, window->look().Scale(57));
  EXPECT_EQ(inside.right, window->look().Scale(563));
  EXPECT_EQ(inside.bottom, window->look().Scale(393));
  const LONG style = GetWindowLongW(h, GWL_STYLE);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_TRUE(GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_APPWINDOW);
  EXPECT_NE(SendMessageW(h, WM_GETICON, ICON_BIG, 0), 0);
  // Each control at its place, in its platform class.
  RECT r;
  HWND list = window->WindowFor("lstModes");
  GetWindowRect(list, &r);
  MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, window->look().Scale(8));
  EXPECT_EQ(r.top, window->look().Scale(48));
  EXPECT_EQ(r.right - r.left, window->look().Scale(153));
  EXPECT_EQ(r.bottom - r.top, window->look().Scale(134));
  wchar_t kind[32];
  GetClassNameW(window->WindowFor("cboXRes"), kind, 32);
  EXPECT_STREQ(kind, L"ComboBox");
  EXPECT_EQ(GetWindowLongW(window->WindowFor("cboXRes"), GWL_STYLE) & 3, CBS_SIMPLE);
  EXPECT_EQ(GetWindowLongW(window->WindowFor("chkFlip"), GWL_STYLE) & 0xF, BS_3STATE);
  EXPECT_TRUE(GetWindowLongW(window->WindowFor("lstModes"), GWL_STYLE) & LBS_NOINTEGRALHEIGHT);
}

TEST_F(Win32ViewTest, TheCloseBoxEndsTheEditorAskingNothing) {
  bool closed = false;
  window->closedByUser = [&] { closed = true; };
  SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(IsWindowVisible(window->hwnd()));
}

// The room a caption needs in its control as the platform draws it, measured in the control's
// own font on its own DC, and the room the control's window gives it. A label's caption may run
// past its window's edge up to the next control to its right: what is shown must stop there.
std::optional<CaptionFit> Win32CaptionFit(const FormWindow& window, const Control& c) {
  HWND h = window.WindowFor(c.Name());
  if (h == nullptr) return std::nullopt;
  RECT inside;
  GetClientRect(h, &inside);
  const std::wstring shown = Wide(ReadCaption(c.Caption()).shown);
  HDC dc = GetDC(h);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0)));
  SIZE text{0, 0};
  GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &text);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  std::optional<CaptionFit> fit;
  switch (c.Kind()) {
    case ControlKind::kLabel:
      if (static_cast<const Label&>(c).wordWrap) {
        RECT wrapped{0, 0, inside.right, 0};
        DrawTextW(dc, shown.c_str(), -1, &wrapped, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        fit = CaptionFit{wrapped.right, inside.right, wrapped.bottom, inside.bottom};
      } else {
        fit = CaptionFit{text.cx, inside.right, metrics.tmHeight, inside.bottom};
      }
      break;
    case ControlKind::kButton: {
      // The face's edge and the focus rectangle inside it, on each side.
      const int margin = 2 * (GetSystemMetrics(SM_CXEDGE) + 1);
      fit = CaptionFit{text.cx + margin, inside.right, metrics.tmHeight, inside.bottom};
      break;
    }
    case ControlKind::kCheckBox: {
      // The box and the gap after it.
      const int box = GetSystemMetrics(SM_CXMENUCHECK) + 2 * GetSystemMetrics(SM_CXEDGE);
      fit = CaptionFit{box + text.cx, inside.right, metrics.tmHeight, inside.bottom};
      break;
    }
    default:
      break;
  }
  SelectObject(dc, old);
  ReleaseDC(h, dc);
  if (fit && c.Kind() == ControlKind::kLabel) {
    // The next control to the right on the label's lines.
    RECT own;
    GetWindowRect(h, &own);
    for (const Control* other : window.form().Controls()) {
      HWND o = window.WindowFor(other->Name());
      if (other == &c || o == nullptr || !IsWindowVisible(o)) continue;
      RECT r;
      GetWindowRect(o, &r);
      if (r.left > own.left && r.top < own.bottom && r.bottom > own.top) {
        fit->roomWidth = std::min<int>(fit->roomWidth, r.left - own.left);
      }
    }
  }
  return fit;
}

void ExpectCaptionsFit(const FormWindow& window) {
  blitedit::testing::ExpectEveryCaptionFits(
      window.form(), [&](const Control& c) { return Win32CaptionFit(window, c); });
}

TEST_F(Win32ViewTest, EveryCaptionFits) {
  ExpectCaptionsFit(*window);
}

TEST_F(Win32ViewTest, EveryCaptionOfTheChooserFits) {
  frmChooseDir chooser(dialogs, *editor, root.path());
  FormWindow chooserWindow(chooser.form, window->hwnd());
  chooser.form.Show();
  Pump();
  ExpectCaptionsFit(chooserWindow);
  chooser.form.Hide();
  editor->form.Show();
}

}  // namespace
}  // namespace blitedit::win32
