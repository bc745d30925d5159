#include "win32/form_window.h"

#include <commctrl.h>
#include <windowsx.h>

#include <unordered_map>

#include "win32/accessible.h"
#include "win32/key_map.h"
#include "win32/pictures.h"
#include "win32/text_codec.h"

namespace blitedit::win32 {

namespace {

constexpr wchar_t kWindowClass[] = L"BliteditForm";
// Posted by FlushSoon; kShownRowMessage is WM_APP + 1.
constexpr UINT kFlushMessage = WM_APP + 2;

// The subclassed child windows: the form window each belongs to and the procedure it had. Kept
// here rather than with the common controls' SetWindowSubclass, whose bookkeeping costs a trip
// to the Wine server on every message (90 microseconds a message seen, 3 seconds to fill a list
// of 32,000 rows).
struct Subclass {
  FormWindow* window;
  WNDPROC original;
};
std::unordered_map<HWND, Subclass>& Subclasses() {
  static std::unordered_map<HWND, Subclass> subclasses;
  return subclasses;
}

void RegisterWindowClass(WNDPROC proc) {
  static const bool registered = [proc] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kWindowClass;
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
}

// Alt+F4 or Alt+Space, which the window system has whatever the focus.
bool IsWindowKey(WPARAM keyCode) {
  return key::WindowSystemKey(static_cast<int>(keyCode), ShiftMask()) != key::WindowKey::kNone;
}

}  // namespace

FormWindow::FormWindow(Form& form, HWND owner) : form_(form) {
  RegisterWindowClass(&FormWindow::WindowProc);
  look_ = std::make_unique<Look>(form, ScreenDpi());
  BuildFrame(owner);
  if (hwnd_ == nullptr) return;
  BuildControls();
  // Access keys stay underlined, not only after Alt has been pressed.
  SendMessageW(hwnd_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEACCEL | UISF_HIDEFOCUS), 0);
  form.SetObserver([this](const ViewEvent& e) { FollowForm(e); });
  // Per-monitor aware: the monitor the window opens on may have a DPI other than the system's.
  if (const int own = WindowDpi(hwnd_); own != look_->dpi()) ChangeDpi(own, nullptr);
  if (form.Visible()) {
    for (const auto& a : adapters_) a->Flush();
    ShowWindow(hwnd_, SW_SHOW);
    MirrorFocus();
  }
}

void FormWindow::BuildFrame(HWND owner) {
  // The editor: a fixed single border with minimise and close boxes, in the taskbar; the
  // chooser: a dialog frame with a close box only, owned, so not in the taskbar.
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  DWORD exStyle = 0;
  if (form_.minButton) style |= WS_MINIMIZEBOX;
  if (form_.showInTaskbar) {
    exStyle |= WS_EX_APPWINDOW;
  } else {
    exStyle |= WS_EX_DLGMODALFRAME;
  }
  const bool placed = form_.left >= 0 && form_.top >= 0;
  RECT r{0, 0, look_->Scale(form_.clientWidth), look_->Scale(form_.clientHeight)};
  if (placed) OffsetRect(&r, look_->Scale(form_.left), look_->Scale(form_.top));
  AdjustWindowRectEx(&r, style, FALSE, exStyle);
  hwnd_ = CreateWindowExW(exStyle, kWindowClass, Wide(form_.caption).c_str(), style,
                          placed ? r.left : CW_USEDEFAULT, placed ? r.top : CW_USEDEFAULT,
                          r.right - r.left, r.bottom - r.top, form_.showInTaskbar ? nullptr : owner,
                          nullptr, GetModuleHandleW(nullptr), this);
  if (hwnd_ != nullptr) SetWindowIcons(hwnd_, form_.icon);
}

void FormWindow::BuildControls() {
  // A new child window goes under its older siblings, and later controls lie on top of earlier
  // ones: so the windows are made from the last control to the first.
  const std::vector<Control*>& controls = form_.Controls();
  const AdapterContext context{hwnd_, *look_, [this] { MirrorFocus(); }, [this] { FlushSoon(); }};
  adapters_.resize(controls.size());
  for (std::size_t i = controls.size(); i-- > 0;) {
    Control* control = controls[i];
    auto adapter = MakeAdapter(*control, context);
    ControlAdapter* a = adapter.get();
    for (HWND w : a->windows()) {
      byWindow_[w] = a;
      const auto original = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(w, GWLP_WNDPROC));
      Subclasses()[w] = Subclass{this, original};
      SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FormWindow::ChildProc));
    }
    control->SetObserver([a](const ViewEvent& e) { a->Follow(e); });
    adapters_[i] = std::move(adapter);
  }
  // Except the buttons and check boxes, which lie on top of every caption: a caption's rectangle
  // may reach into a button's edge (the captions under the top row of buttons) or a grown
  // caption up to a check box, and must never paint over its border.
  for (const auto& a : adapters_) {
    const ControlKind kind = a->control().Kind();
    if (a->hwnd() == nullptr || (kind != ControlKind::kButton && kind != ControlKind::kCheckBox)) {
      continue;
    }
    SetWindowPos(a->hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

void FormWindow::ChangeDpi(int dpi, const RECT* suggested) {
  if (dpi <= 0) return;
  auto look = std::make_unique<Look>(form_, dpi);
  // The controls are made again at the new DPI, each showing its toolkit control's values as
  // it did at the start: the toolkit holds them all.
  for (const auto& a : adapters_) a->control().SetObserver(nullptr);
  for (const auto& a : adapters_) {
    if (a->hwnd() != nullptr) DestroyWindow(a->hwnd());
  }
  adapters_.clear();
  byWindow_.clear();
  look_ = std::move(look);  // the old font goes with the windows that used it
  RECT r{0, 0, look_->Scale(form_.clientWidth), look_->Scale(form_.clientHeight)};
  if (suggested != nullptr) {
    r = *suggested;
  } else {
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_EXSTYLE)));
    RECT now;
    GetWindowRect(hwnd_, &now);
    OffsetRect(&r, now.left - r.left, now.top - r.top);
  }
  SetWindowPos(hwnd_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  BuildControls();
  if (IsWindowVisible(hwnd_)) {
    for (const auto& a : adapters_) a->Flush();
    MirrorFocus();
  }
}

FormWindow::~FormWindow() {
  form_.SetObserver(nullptr);
  for (const auto& a : adapters_) a->control().SetObserver(nullptr);
  if (hwnd_ != nullptr) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

HWND FormWindow::WindowFor(const std::string& name) const {
  ControlAdapter* a = AdapterFor(name);
  return a != nullptr ? a->hwnd() : nullptr;
}

void FormWindow::MirrorFocus() {
  Control* focused = form_.Focused();
  if (focused == nullptr || hwnd_ == nullptr || !IsWindowVisible(hwnd_)) return;
  for (const auto& a : adapters_) {
    if (&a->control() != focused || a->focusHwnd() == nullptr) continue;
    if (GetFocus() == a->focusHwnd()) return;
    // Only the active window holds the focus; it comes back here when the window is activated.
    if (GetActiveWindow() != hwnd_) return;
    mirroring_ = true;
    SetFocus(a->focusHwnd());
    mirroring_ = false;
    a->FocusTaken();
    return;
  }
}

void FormWindow::FlushSoon() {
  if (flushPosted_ || hwnd_ == nullptr || !form_.Visible()) return;
  flushPosted_ = PostMessageW(hwnd_, kFlushMessage, 0, 0) != FALSE;
  // A shown window being filled (start-up after the chooser's OK) draws nothing until the
  // flush: every control set meanwhile would repaint itself and its scroll bars at once.
  if (flushPosted_ && IsWindowVisible(hwnd_)) {
    SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
    redrawHeld_ = true;
  }
}

void FormWindow::FlushNow() {
  flushPosted_ = false;
  for (const auto& a : adapters_) a->Flush();
  if (!redrawHeld_) return;
  redrawHeld_ = false;
  SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
  MirrorFocus();  // not given while the window drew nothing
}

void FormWindow::FollowForm(const ViewEvent& event) {
  if (event.what != ViewEvent::kVisible) return;
  if (form_.Visible()) {
    for (const auto& a : adapters_) a->Flush();
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
    SetActiveWindow(hwnd_);
    MirrorFocus();
  } else {
    ShowWindow(hwnd_, SW_HIDE);
  }
}

bool FormWindow::HandleKey(ControlAdapter* adapter, int keyCode) {
  const int shift = ShiftMask();
  // Tab, Esc and the access keys belong to the form; every other key goes to the focused
  // control, and an edit field also edits with it. Decided here, once: the characters of the
  // key and its release go the same way.
  const bool nativeToo = adapter != nullptr &&
                         key::WidgetAlsoHandles(adapter->control(), keyCode, shift) &&
                         !adapter->KeptFromNative(keyCode, shift);
  keys_.Pressed(keyCode, nativeToo);
  form_.UserKeyDown(keyCode, shift);
  return !nativeToo;
}

void FormWindow::ReportMouseMove(HWND from, LPARAM position) {
  POINT p{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
  if (from != hwnd_) MapWindowPoints(from, hwnd_, &p, 1);
  form_.UserMouseMove(look_->Unscale(p.x), look_->Unscale(p.y));
}

LRESULT CALLBACK FormWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  return self->HandleWindow(message, wParam, lParam);
}

LRESULT FormWindow::HandleWindow(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (ControlAdapter* a = AdapterOf(reinterpret_cast<HWND>(lParam))) a->Command(HIWORD(wParam));
      return 0;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      ControlAdapter* a = AdapterOf(item->hwndItem);
      if (a != nullptr && a->DrawItem(*item)) return TRUE;
      break;
    }
    case WM_MOUSEMOVE:
      ReportMouseMove(hwnd_, lParam);
      return 0;
    case kFlushMessage:
      FlushNow();
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_SYSCHAR:
    case WM_CHAR:
    case WM_SYSKEYUP:
    case WM_SYSCOMMAND:
      if (KeepsKeyMessage(message, wParam, lParam)) return 0;
      break;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) break;
      DefWindowProcW(hwnd_, message, wParam, lParam);
      MirrorFocus();
      return 0;
    case WM_SETFOCUS:
      MirrorFocus();
      return 0;
    case WM_DPICHANGED:
      // Moved to a monitor of another DPI (or its scale changed): the place Windows suggests,
      // and every control, font and picture at the new DPI.
      ChangeDpi(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_CLOSE:
      // The form decides: its Unload runs and it is hidden, which the observer follows.
      form_.UserClose();
      if (closedByUser) closedByUser();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

bool FormWindow::KeepsKeyMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (IsWindowKey(wParam)) return false;
      // The bare window has the keys only while no control holds the focus.
      HandleKey(nullptr, static_cast<int>(wParam));
      return true;
    case WM_SYSCHAR:
      return wParam != L' ';  // Alt+Space: the system menu, by the default procedure
    case WM_SYSCOMMAND:
      // Alt alone or with a letter would enter menu mode; only Alt+Space opens the system menu.
      return (wParam & 0xFFF0) == SC_KEYMENU && lParam != L' ';
    default:
      return true;  // WM_CHAR and WM_SYSKEYUP: no beep, no menu mode from Alt alone
  }
}

ControlAdapter* FormWindow::AdapterOf(HWND window) const {
  auto it = byWindow_.find(window);
  return it != byWindow_.end() ? it->second : nullptr;
}

LRESULT FormWindow::CallControl(HWND child, UINT message, WPARAM wParam, LPARAM lParam) {
  auto it = Subclasses().find(child);
  if (it == Subclasses().end()) return DefWindowProcW(child, message, wParam, lParam);
  return CallWindowProcW(it->second.original, child, message, wParam, lParam);
}

LRESULT CALLBACK FormWindow::ChildProc(HWND child, UINT message, WPARAM wParam, LPARAM lParam) {
  auto it = Subclasses().find(child);
  if (it == Subclasses().end()) return DefWindowProcW(child, message, wParam, lParam);
  FormWindow* self = it->second.window;
  if (message == WM_NCDESTROY) {
    const WNDPROC original = it->second.original;
    SetWindowLongPtrW(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    Subclasses().erase(it);
    self->byWindow_.erase(child);
    return CallWindowProcW(original, child, message, wParam, lParam);
  }
  return self->HandleChild(child, message, wParam, lParam);
}

LRESULT FormWindow::HandleChild(HWND child, UINT message, WPARAM wParam, LPARAM lParam) {
  ControlAdapter* adapter = AdapterOf(child);
  if (adapter == nullptr) return CallControl(child, message, wParam, lParam);
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_KEYUP:
    case WM_SYSKEYUP:
      return ChildKeyMessage(*adapter, child, message, wParam, lParam);
    case WM_GETDLGCODE:
      return DLGC_WANTALLKEYS | CallControl(child, message, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
      if (adapter->MouseButton(child, message, lParam)) return 0;
      break;
    case WM_MOUSEMOVE:
      ReportMouseMove(child, lParam);
      break;
    case kShownRowMessage:
      return adapter->ShownRow(static_cast<int>(wParam), *reinterpret_cast<std::wstring*>(lParam))
                 ? 1
                 : 0;
    case WM_GETOBJECT:
      return ChildObject(*adapter, child, wParam, lParam);
    case WM_SETFOCUS:
      return ChildFocused(*adapter, child, wParam, lParam);
    default:
      break;
  }
  return CallControl(child, message, wParam, lParam);
}

LRESULT FormWindow::ChildKeyMessage(ControlAdapter& adapter, HWND child, UINT message,
                                    WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // Alt+F4 and Alt+Space are the window's wherever the focus is: its default procedure
      // closes it, or opens its system menu from the character that follows.
      if (IsWindowKey(wParam)) return DefWindowProcW(hwnd_, message, wParam, lParam);
      if (HandleKey(&adapter, static_cast<int>(wParam))) return 0;
      break;
    case WM_CHAR:
      if (!keys_.CharactersToWidget()) return 0;
      break;
    case WM_SYSCHAR:
      if (wParam == L' ') return DefWindowProcW(hwnd_, message, wParam, lParam);
      return 0;  // an access key the form has had
    default:
      // WM_KEYUP and WM_SYSKEYUP. Buttons act on the release of Space natively; here the press
      // did it.
      if (!keys_.Released(static_cast<int>(wParam))) return 0;
      break;
  }
  return CallControl(child, message, wParam, lParam);
}

LRESULT FormWindow::ChildObject(ControlAdapter& adapter, HWND child, WPARAM wParam, LPARAM lParam) {
  // A screen reader asks for the control: it is named as the toolkit names it.
  if (static_cast<DWORD>(lParam) == static_cast<DWORD>(OBJID_CLIENT) &&
      adapter.control().TakesFocus()) {
    const std::wstring name = Wide(form_.AccessibleName(adapter.control()));
    if (const LRESULT named = NamedClientObject(child, wParam, name)) return named;
  }
  return CallControl(child, WM_GETOBJECT, wParam, lParam);
}

LRESULT FormWindow::ChildFocused(ControlAdapter& adapter, HWND child, WPARAM wParam,
                                 LPARAM lParam) {
  // The platform moved the focus on its own (a window activated, a box closed): back to where
  // the toolkit has it. A click has already told the toolkit (MouseButton).
  const bool elsewhere = !mirroring_ && form_.Focused() != &adapter.control();
  const LRESULT result = CallControl(child, WM_SETFOCUS, wParam, lParam);
  if (elsewhere) MirrorFocus();
  return result;
}

}  // namespace blitedit::win32
