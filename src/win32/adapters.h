#pragma once
// One small adapter per control kind over the platform's own controls. An adapter creates the
// control's window (or none: the mouse area is windowless), shows the toolkit control's values
// (following its observer, with its own notifications ignored meanwhile) and hands what the user
// does to the control's User* entry points. It decides nothing itself: every rule lives in the
// toolkit layer, and the form window routes keys, focus and mouse moves. It touches only what
// it is handed (AdapterContext), never the form window itself.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/control.h"
#include "toolkit/view_adapter.h"
#include "win32/look.h"

namespace blitedit::win32 {

// Asks a list box of the program for the text one of its rows shows: wParam the row, lParam a
// std::wstring* to fill. The answer is 1 when it did, 0 for no such row. The mode list and the
// other list boxes hold no texts of their own (they draw the toolkit's rows), so a screen reader's
// name for a row, and a test's look at it, come this way.
constexpr UINT kShownRowMessage = WM_APP + 1;

// What an adapter is handed at its creation by the window it stands in.
struct AdapterContext {
  HWND parent;       // the form window: the parent of the control's windows
  const Look& look;  // the window's look at its DPI: scale, font, measuring
  // The toolkit has moved its focus: the window gives the platform's focus to match.
  std::function<void()> focusMoved;
  // The control has put work off (Flush): it is due once the program is back in its event
  // loop, or when the window is shown.
  std::function<void()> flushSoon;
};

class ControlAdapter : public ViewAdapter<AdapterContext> {
 public:
  using ViewAdapter::ViewAdapter;

  HWND hwnd() const { return hwnd_; }            // at the control's geometry; null: windowless
  HWND focusHwnd() const { return focusHwnd_; }  // the window that takes the focus, or null
  // Every window of the control (a combo box's edit field and list too): the form window
  // subclasses them all.
  const std::vector<HWND>& windows() const { return windows_; }

  // Of the keys that the toolkit's rule gives the native control too (key::WidgetAlsoHandles),
  // those that this platform's control would act on wrongly: the toolkit has them alone here.
  virtual bool KeptFromNative(int /*keyCode*/, int /*shift*/) const { return false; }
  // A mouse button message in one of the control's windows, before the control sees it: true
  // when the adapter has handled it and the control must not. By default a press (not of the
  // right button) gives the control the focus, as natively, and the control has the message.
  virtual bool MouseButton(HWND window, UINT message, LPARAM position);
  // Notifications from the control to its parent.
  virtual void Command(int /*code*/) {}
  virtual bool DrawItem(const DRAWITEMSTRUCT& /*item*/) { return false; }
  // The text `row` shows, for kShownRowMessage: false for a control without rows of its own.
  virtual bool ShownRow(int /*row*/, std::wstring& /*text*/) const { return false; }
  // The form window has just given the control the focus.
  virtual void FocusTaken() {}
  // The form window is about to be shown: what the control put off while it was hidden is due.
  virtual void Flush() {}

 protected:
  void FollowShown(const ViewEvent& event) final;
  virtual void FollowValue(const ViewEvent& event) = 0;
  // Creates the control's window at its geometry (or `width`, in the monitor's pixels), a child
  // of the form window, with `text` as its window text.
  HWND Create(const wchar_t* windowClass, DWORD style, DWORD exStyle = 0,
              const std::wstring& text = {}, int width = -1);
  void SetWindows(HWND hwnd, HWND focusHwnd, std::vector<HWND> more = {});
  const Look& look() const { return context().look; }
  void FlushSoon() const { context().flushSoon(); }
  // True while the adapter shows a toolkit value: the control's notifications are its own.
  bool following() const { return following_; }

 private:
  HWND hwnd_ = nullptr;
  HWND focusHwnd_ = nullptr;
  std::vector<HWND> windows_;
  bool following_ = false;
};

// Builds the adapter (and its window) for a control of any kind.
// The adapters of each family of controls are in a file of their own: list_adapters.h,
// button_adapters.h, text_adapters.h, file_list_adapters.h.
std::unique_ptr<ControlAdapter> MakeAdapter(Control& control, const AdapterContext& context);

}  // namespace blitedit::win32
