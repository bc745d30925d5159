/*
 * Builds each control's adapter from its kind and holds what every adapter here shares: creating
 * its child window at the scaled geometry with the window's font, listing the windows it owns,
 * taking focus on a press, and showing or hiding it. Values are shown only through FollowValue,
 * with the following flag set, so notifications the adapter's own changes cause are not taken as
 * the user's.
 */
#include "win32/adapters.h"

#include "win32/button_adapters.h"
#include "win32/file_list_adapters.h"
#include "win32/list_adapters.h"
#include "win32/text_adapters.h"

namespace blitedit::win32 {

// ---- the windowless mouse area: the form window hands it the moves over its area -----------

class MouseAreaAdapter : public ControlAdapter {
 public:
  MouseAreaAdapter(MouseArea& area, const AdapterContext& context)
      : ControlAdapter(area, context) {}

 protected:
  // The area has no window and no value to show; the form window hands it the moves.
  void FollowValue(const ViewEvent&) override {}
};

bool ControlAdapter::MouseButton(HWND, UINT message, LPARAM) {
  // Returns false, so the native control still gets the press after the toolkit has moved its
  // focus.
  if (message != WM_RBUTTONDOWN && control().TakesFocus()) control().UserFocus();
  return false;
}

HWND ControlAdapter::Create(const wchar_t* windowClass, DWORD style, DWORD exStyle,
                            const std::wstring& text, int width) {
  const Geometry& g = control().geometry;
  style |= WS_CHILD | WS_CLIPSIBLINGS;
  if (control().visible) style |= WS_VISIBLE;
  if (!control().enabled) style |= WS_DISABLED;
  const Look& l = context().look;
  HWND h = CreateWindowExW(exStyle, windowClass, text.c_str(), style, l.Scale(g.left),
                           l.Scale(g.top), width >= 0 ? width : l.Scale(g.width), l.Scale(g.height),
                           context().parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(l.font()), FALSE);
  return h;
}

void ControlAdapter::SetWindows(HWND hwnd, HWND focusHwnd, std::vector<HWND> more) {
  hwnd_ = hwnd;
  focusHwnd_ = focusHwnd;
  // The main window comes first; null entries and a repeat of `hwnd` are skipped, so each window
  // is listed once.
  windows_ = {hwnd};
  for (HWND w : more) {
    if (w != nullptr && w != hwnd) windows_.push_back(w);
  }
}

void ControlAdapter::FollowShown(const ViewEvent& event) {
  if (event.what == ViewEvent::kVisible) {
    if (hwnd_ != nullptr) ShowWindow(hwnd_, control().visible ? SW_SHOW : SW_HIDE);
    return;
  }
  // A windowless control has no value to show.
  if (hwnd_ == nullptr) return;
  // Lets Command ignore the notifications that FollowValue's own messages raise.
  following_ = true;
  FollowValue(event);
  following_ = false;
}

std::unique_ptr<ControlAdapter> MakeAdapter(Control& control, const AdapterContext& context) {
  return MakeAdapterOfKind<ControlAdapter, ListBoxAdapter, ComboBoxAdapter, CheckBoxAdapter,
                           TextBoxAdapter, LabelAdapter, ButtonAdapter, MouseAreaAdapter,
                           DriveListAdapter, DirListAdapter>(control, context);
}

}  // namespace blitedit::win32
