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
#include "win32/adapters.h"

namespace blitedit::win32 {

class FormWindow {
 public:
  // `owner` (may be null) owns the window: an owned window is not in the taskbar.
  FormWindow(Form& form, HWND owner);
  ~FormWindow();
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  Form& form() const { return form_; }
  HWND hwnd() const { return hwnd_; }
  HWND WindowFor(const std::string& name) const;  // a control's window by its name, or null
  ControlAdapter* AdapterFor(const std::string& name) const;

  // Pixels at 96 dpi to the monitor's, and back.
  int Scale(int pixels) const;
  int Unscale(int pixels) const;
  int dpi() const { return dpi_; }
  HFONT font() const { return font_; }
  // The width in pixels of a caption of one line in the window's font, "&" marking the access
  // key as a label or button shows it.
  int CaptionWidth(const std::string& caption) const;
  // The height of a line in the window's font: a list box's row.
  int FontHeight() const;

  // Gives the platform's focus to the window of the toolkit's focused control.
  void MirrorFocus();
  // The controls' put-off work (ControlAdapter::Flush) is done once the program is back in its
  // event loop, before anything is painted.
  void FlushSoon();

  std::function<void()> closedByUser;  // the close box, after the form has had it

 private:
  // A child window's own window procedure, for what the form window leaves to it.
  static LRESULT CallControl(HWND child, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
  static LRESULT CALLBACK ChildProc(HWND, UINT, WPARAM, LPARAM);

  // Makes a child window (or none) for every control of the form, at the window's DPI.
  void BuildControls();
  // The window at another DPI: its place (`suggested`, or its size grown in place), its font
  // and its controls made again at the new scale.
  void ChangeDpi(int dpi, const RECT* suggested);
  LRESULT HandleWindow(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleChild(HWND child, UINT message, WPARAM wParam, LPARAM lParam);
  // A key pressed in `adapter`'s control (null: in the bare window): true when it is swallowed.
  bool HandleKey(ControlAdapter* adapter, int keyCode);
  void ReportMouseMove(HWND from, LPARAM position);
  void FollowForm(const ViewEvent& event);

  Form& form_;
  HWND hwnd_ = nullptr;
  HFONT font_ = nullptr;
  HDC measure_ = nullptr;  // a memory DC with the font selected, for measuring captions
  int dpi_ = 96;
  std::vector<std::unique_ptr<ControlAdapter>> adapters_;
  std::map<HWND, ControlAdapter*> byWindow_;
  bool mirroring_ = false;
  bool swallowChars_ = false;  // the key that typed them went to the toolkit alone
  bool flushPosted_ = false;   // FlushSoon's message is on its way
};

}  // namespace blitedit::win32
