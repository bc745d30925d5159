#pragma once
// A window of the toolkit layer: its controls in z-order, the tab order, the focus, the access
// keys and the routing of mouse moves.

#include <functional>
#include <string>
#include <vector>

#include "toolkit/control.h"

namespace blitedit {

class Form {
 public:
  explicit Form(std::string name) : name_(std::move(name)) {}
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& Name() const { return name_; }
  std::string caption;
  int clientWidth = 0, clientHeight = 0;
  int left = -1, top = -1;  // the inside area's place on the screen; -1: the system chooses
  bool minButton = false, showInTaskbar = true;
  std::string icon;  // an identifier the view draws

  // Adds a control on top of those added before it (later = nearer the user).
  void Add(Control& control);
  const std::vector<Control*>& Controls() const { return controls_; }
  Control* Find(const std::string& name) const;

  // The window surface's own mouse handler, for a move over no control. A move over a control
  // goes to the topmost control there alone, which swallows it when it has no handler.
  MouseMoveHandler MouseMove;
  std::function<void()> Unload;  // the close box was used: runs before the form is gone

  bool Visible() const { return visible_; }
  void Show();
  void Hide();

  Control* Focused() const { return focus_; }
  void SetFocus(Control& control);  // runs its GotFocus when the focus moves to it

  // User input.
  void UserTab(bool backwards);      // Tab / Shift+Tab: next control in the tab order
  void UserAccessKey(char letter);   // Alt+letter, see the rules in form.cpp
  void UserMouseMove(int x, int y);  // a move over the inside area at (x, y)
  // A key: the form's own keys (Tab, Esc for the cancel button, the access keys) first, every
  // other key to the focused control.
  void UserKeyDown(int keyCode, int shift);
  void UserClose();  // the close box: Unload, then hidden
  // Unload must not destroy the form (the modal wait still holds it): its owner destroys it
  // once ShowModal has returned, and can tell the close box from a Hide by this flag, which
  // UserClose sets and Show clears.
  bool ClosedByUser() const { return closedByUser_; }

  void SetObserver(std::function<void(const ViewEvent&)> observer) {
    observer_ = std::move(observer);
  }

  // The name a screen reader gives `control` (see Control::accessibleName); empty for a
  // control that has none.
  std::string AccessibleName(const Control& control) const;

  // The control of the tab order after `from` that takes the focus (wrapping), or null.
  Control* NextInTabOrder(const Control* from, bool backwards = false) const;

 private:
  friend class Control;
  bool AccessKey(char letter);  // false when no control has the letter
  // A key that belongs to the form (key::BelongsToForm): false when the form has nothing to
  // do with it, which then goes to the focused control.
  bool FormKey(int keyCode, int shift);
  void Notify(ViewEvent::What what) const;
  std::string name_;
  std::vector<Control*> controls_;
  Control* focus_ = nullptr;
  bool visible_ = false;
  bool closedByUser_ = false;
  std::function<void(const ViewEvent&)> observer_;
};

}  // namespace blitedit
