#pragma once
// Where a key pressed in a control goes. The toolkit has every key first (the form's keys, then
// the control's KeyDown and its own handling); the control's widget in the view acts on it too
// only where it edits, or opens a list, with it. Decided once, at the press, and kept for what
// follows from the press: the characters it types and its release go the same way.

#include <bitset>

#include "toolkit/control.h"

namespace blitedit::key {

// Whether the widget of `control` also acts on a key after the toolkit has had it: never on the
// form's keys (BelongsToForm); in a text box, a combo box's edit field (but Up and Down, with
// which the toolkit chooses the entry) and the drive list, on every other key; in every other
// kind (the lists, buttons, check boxes), on none: the toolkit does all they do with keys.
// A view may keep a few more keys from its widgets, each for a reason of its platform.
bool WidgetAlsoHandles(const Control& control, int keyCode, int shift);

// The keys now down, each with where its press went.
class KeyRoutes {
 public:
  // A key has gone down (or repeats): `widgetToo`, the widget has it as well as the toolkit.
  void Pressed(int keyCode, bool widgetToo);
  // The characters typed by the latest press go where that press went.
  bool CharactersToWidget() const { return latestToWidget_; }
  // A key has been released: true when its press went to the widget too, which then has the
  // release as well. A release whose press the toolkit had alone is the toolkit's (a button
  // acts on the release of Space natively, and the press has done it), and so is one whose
  // press was never seen here (a key held down as the window took the keyboard).
  bool Released(int keyCode);

 private:
  static constexpr int kKeyCodes = 256;
  std::bitset<kKeyCodes> toWidget_;
  bool latestToWidget_ = false;
};

}  // namespace blitedit::key
