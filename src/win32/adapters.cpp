#include "win32/adapters.h"

#include "win32/button_adapters.h"
#include "win32/file_list_adapters.h"
#include "win32/list_adapters.h"
#include "win32/text_adapters.h"

namespace blitedit::win32 {

// ---- the windowless mouse area: the form window hands it the moves over its area -----------

class MouseAreaAdapter : public ControlAdapter {
 public:
  using ControlAdapter::ControlAdapter;

 protected:
  void FollowValue(const ViewEvent&) override {}
};

bool ControlAdapter::MouseButton(HWND, UINT message, LPARAM) {
  if (message != WM_RBUTTONDOWN && control_.TakesFocus()) control_.UserFocus();
  return false;
}

HWND ControlAdapter::Create(const wchar_t* windowClass, DWORD style, DWORD exStyle,
                            const std::wstring& text, int width) {
  const Geometry& g = control_.geometry;
  style |= WS_CHILD | WS_CLIPSIBLINGS;
  if (control_.visible) style |= WS_VISIBLE;
  if (!control_.enabled) style |= WS_DISABLED;
  const Look& l = context_.look;
  HWND h = CreateWindowExW(exStyle, windowClass, text.c_str(), style, l.Scale(g.left),
                           l.Scale(g.top), width >= 0 ? width : l.Scale(g.width), l.Scale(g.height),
                           context_.parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(l.font()), FALSE);
  return h;
}

void ControlAdapter::SetWindows(HWND hwnd, HWND focusHwnd, std::vector<HWND> more) {
  hwnd_ = hwnd;
  focusHwnd_ = focusHwnd;
  windows_ = {hwnd};
  for (HWND w : more) {
    if (w != nullptr && w != hwnd) windows_.push_back(w);
  }
}

void ControlAdapter::Follow(const ViewEvent& event) {
  if (event.what == ViewEvent::kFocus) {
    context_.focusMoved();
    return;
  }
  if (event.what == ViewEvent::kVisible) {
    if (hwnd_ != nullptr) ShowWindow(hwnd_, control_.visible ? SW_SHOW : SW_HIDE);
    return;
  }
  if (hwnd_ == nullptr) return;
  following_ = true;
  FollowValue(event);
  following_ = false;
}

std::unique_ptr<ControlAdapter> MakeAdapter(Control& control, const AdapterContext& context) {
  switch (control.Kind()) {
    case ControlKind::kListBox:
      return std::make_unique<ListBoxAdapter>(static_cast<ListBox&>(control), context);
    case ControlKind::kComboBox:
      return std::make_unique<ComboBoxAdapter>(static_cast<ComboBox&>(control), context);
    case ControlKind::kCheckBox:
      return std::make_unique<CheckBoxAdapter>(static_cast<CheckBox&>(control), context);
    case ControlKind::kTextBox:
      return std::make_unique<TextBoxAdapter>(static_cast<TextBox&>(control), context);
    case ControlKind::kLabel:
      return std::make_unique<LabelAdapter>(static_cast<Label&>(control), context);
    case ControlKind::kButton:
      return std::make_unique<ButtonAdapter>(static_cast<Button&>(control), context);
    case ControlKind::kMouseArea:
      return std::make_unique<MouseAreaAdapter>(static_cast<MouseArea&>(control), context);
    case ControlKind::kDriveList:
      return std::make_unique<DriveListAdapter>(static_cast<DriveList&>(control), context);
    case ControlKind::kDirList:
      return std::make_unique<DirListAdapter>(static_cast<DirList&>(control), context);
  }
  return nullptr;
}

}  // namespace blitedit::win32
