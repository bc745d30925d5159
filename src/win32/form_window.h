#pragma once
// The Win32 window of a toolkit form: a native child control per toolkit control at its
// geometry (scaled by the monitor's DPI), the window's frame from the form's properties, and
// the routing of keys, focus and mouse moves into the form. Every child window is subclassed,
// so a key reaches the toolkit (KeyDown first) before the control's own handling; the toolkit
// owns the tab order, the focus and the access keys, and this window keeps the platform's
// focus where the toolkit has it.

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/form.h"
#include "toolkit/key_route.h"
#include "win32/adapters.h"
#include "win32/look.h"

namespace blitedit::win32 {

class FormWindow {
 public:
  // `owner` (may be null) owns the window: an owned window is not in the taskbar.
  explicit FormWindow(Form& form, HWND owner = nullptr);
  ~FormWindow();
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  Form& form() const { return form_; }
  HWND hwnd() const { return hwnd_; }
  HWND WindowFor(const std::string& name) const;  // a control's window by its name, or null
  ControlAdapter* AdapterFor(const std::string& name) const {
    return AdapterNamed(adapters_, name);
  }

  // The window's look at the DPI of its monitor, which its controls are handed.
  const Look& look() const { return *look_; }

  // Gives the platform's focus to the window of the toolkit's focused control.
  void MirrorFocus();
  // The controls' put-off work (ControlAdapter::Flush) is done once the program is back in its
  // event loop, before anything is painted; while the window is hidden, when it is shown.
  void FlushSoon();
  // Does the put-off work now (the message of FlushSoon), and draws the window again if it held
  // its drawing meanwhile.
  void FlushNow();

  std::function<void()> closedByUser;  // the close box, after the form has had it

 private:
  // A child window's own window procedure, for what the form window leaves to it.
  static LRESULT CallControl(HWND child, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
  static LRESULT CALLBACK ChildProc(HWND, UINT, WPARAM, LPARAM);

  // The window itself, its frame from the form's properties (buttons, taskbar, owner, icons),
  // at the form's place and size at the window's DPI.
  void BuildFrame(HWND owner);
  // Makes a child window (or none) for every control of the form, at the window's DPI.
  void BuildControls();
  // The window at another DPI: its place (`suggested`, or its size grown in place), its font
  // and its controls made again at the new scale.
  void ChangeDpi(int dpi, const RECT* suggested);
  LRESULT HandleWindow(UINT message, WPARAM wParam, LPARAM lParam);
  // A message of the keyboard (or the menu mode it would enter) to the bare window: true when
  // it ends here, false when the default procedure has it (Alt+F4, Alt+Space).
  bool KeepsKeyMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleChild(HWND child, UINT message, WPARAM wParam, LPARAM lParam);
  // A key's messages in a control's window: the toolkit has them first, the control's own
  // procedure those that the key's route leaves to it.
  LRESULT ChildKeyMessage(ControlAdapter& adapter, HWND child, UINT message, WPARAM wParam,
                          LPARAM lParam);
  // WM_GETOBJECT and WM_SETFOCUS in a control's window.
  LRESULT ChildObject(ControlAdapter& adapter, HWND child, WPARAM wParam, LPARAM lParam);
  LRESULT ChildFocused(ControlAdapter& adapter, HWND child, WPARAM wParam, LPARAM lParam);
  ControlAdapter* AdapterOf(HWND window) const;  // the adapter a window is of, or null
  // A key pressed in `adapter`'s control (null: in the bare window), to the toolkit and, where
  // the key routes say so, to the control too: true when it is the toolkit's alone.
  bool HandleKey(ControlAdapter* adapter, int keyCode);
  void ReportMouseMove(HWND from, LPARAM position);
  void FollowForm(const ViewEvent& event);

  Form& form_;
  HWND hwnd_ = nullptr;
  std::unique_ptr<Look> look_;  // for the DPI now: its controls go before it
  std::vector<std::unique_ptr<ControlAdapter>> adapters_;
  std::map<HWND, ControlAdapter*> byWindow_;
  bool mirroring_ = false;
  key::KeyRoutes keys_;       // where the keys now down went at their press
  bool flushPosted_ = false;  // FlushSoon's message is on its way
  bool redrawHeld_ = false;   // the shown window draws nothing until then
};

}  // namespace blitedit::win32
