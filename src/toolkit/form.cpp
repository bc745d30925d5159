#include "toolkit/form.h"

#include <algorithm>
#include <stdexcept>

#include "model/text.h"
#include "toolkit/caption.h"

namespace blitedit {

namespace {

// The controls of the tab order, by tab index; ties keep the order in which they were added.
std::vector<Control*> TabOrder(const std::vector<Control*>& controls) {
  std::vector<Control*> order;
  for (Control* c : controls) {
    if (c->tabIndex >= 0) order.push_back(c);
  }
  std::stable_sort(order.begin(), order.end(),
                   [](const Control* a, const Control* b) { return a->tabIndex < b->tabIndex; });
  return order;
}

}  // namespace

void Form::Add(Control& control) {
  if (control.form_ != nullptr && control.form_ != this) {
    throw std::logic_error(control.Name() + " already belongs to form " + control.form_->Name());
  }
  if (control.form_ == this) return;
  control.form_ = this;
  controls_.push_back(&control);
}

Control* Form::Find(const std::string& name) const {
  for (Control* c : controls_) {
    if (c->Name() == name) return c;
  }
  return nullptr;
}

void Form::Show() {
  closedByUser_ = false;
  if (visible_) return;
  visible_ = true;
  Notify(ViewEvent::kVisible);
  // A window that appears gives the focus to the first control of its tab order.
  if (focus_ == nullptr) {
    if (Control* first = NextInTabOrder(nullptr)) SetFocus(*first);
  }
}

void Form::Hide() {
  if (!visible_) return;
  visible_ = false;
  Notify(ViewEvent::kVisible);
}

void Form::SetFocus(Control& control) {
  if (control.form_ != this) {
    throw std::logic_error("SetFocus: " + control.Name() + " is not a control of " + name_);
  }
  if (!control.TakesFocus() || focus_ == &control) return;
  Control* previous = focus_;
  focus_ = &control;
  if (previous != nullptr) previous->Notify(ViewEvent::kFocus);
  control.Notify(ViewEvent::kFocus);
  Notify(ViewEvent::kFocus);
  if (control.GotFocus) control.GotFocus();
}

Control* Form::NextInTabOrder(const Control* from, bool backwards) const {
  std::vector<Control*> order = TabOrder(controls_);
  if (backwards) std::reverse(order.begin(), order.end());
  const int n = static_cast<int>(order.size());
  // Start after `from`'s place, which may be a control that takes no focus (a label).
  int start = 0;
  if (from != nullptr) {
    auto it = std::find(order.begin(), order.end(), from);
    if (it != order.end()) {
      start = static_cast<int>(it - order.begin()) + 1;
    } else {
      // Not in the tab order: start at the first control on the far side of its tab index.
      start = static_cast<int>(std::find_if(order.begin(), order.end(),
                                            [&](const Control* c) {
                                              return backwards ? c->tabIndex < from->tabIndex
                                                               : c->tabIndex > from->tabIndex;
                                            }) -
                               order.begin());
    }
  }
  for (int step = 0; step < n; ++step) {
    Control* c = order[static_cast<std::size_t>((start + step) % n)];
    if (c != from && c->TakesFocus()) return c;
  }
  return nullptr;
}

void Form::UserTab(bool backwards) {
  if (Control* next = NextInTabOrder(focus_, backwards)) SetFocus(*next);
}

// An access key (Alt+letter) goes to the controls whose caption underlines that letter, in tab
// order. Each control says where its key puts the focus (a label hands it on) and what it does
// then. A letter that one control owns acts on it: the control takes the focus and, when it
// is the target itself, does its access-key action (a button is pressed, a check box toggled).
// A letter that several controls share only moves the focus, to the next of them after the
// focused control (wrapping), as the system's dialogs do.
bool Form::AccessKey(char letter) {
  letter = UpperAscii(letter);
  if (letter == 0) return false;
  std::vector<Control*> matches;
  for (Control* c : TabOrder(controls_)) {
    if (c->visible && c->enabled && c->AccessKey() == letter) matches.push_back(c);
  }
  if (matches.empty()) return false;
  if (matches.size() == 1) {
    Control* c = matches.front();
    Control* to = c->AccessKeyTarget();
    if (to == nullptr) return true;
    SetFocus(*to);
    if (to == c) c->AccessKeyPressed();
    return true;
  }
  const int here = focus_ != nullptr ? focus_->tabIndex : -1;
  auto next = std::find_if(matches.begin(), matches.end(),
                           [&](const Control* c) { return c->tabIndex > here; });
  for (std::size_t step = 0; step < matches.size(); ++step) {
    auto it = matches.begin() +
              static_cast<std::ptrdiff_t>(
                  (static_cast<std::size_t>(next - matches.begin()) + step) % matches.size());
    if (Control* to = (*it)->AccessKeyTarget()) {
      SetFocus(*to);
      break;
    }
  }
  return true;
}

std::string Form::AccessibleName(const Control& control) const {
  if (!control.accessibleName.empty()) return control.accessibleName;
  if (control.Kind() != ControlKind::kLabel && !control.Caption().empty())
    return ReadCaption(control.Caption()).Spoken();
  // The label whose access key leads here names the control, as its caption does on screen.
  for (const Control* c : controls_) {
    if (c->Kind() == ControlKind::kLabel && c->AccessKey() != 0 && NextInTabOrder(c) == &control)
      return ReadCaption(c->Caption()).Spoken();
  }
  return ReadCaption(control.Caption()).Spoken();
}

void Form::UserAccessKey(char letter) {
  AccessKey(letter);
}

void Form::UserMouseMove(int x, int y) {
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    Control* c = *it;
    if (!c->visible || !c->geometry.Contains(x, y)) continue;
    // The control on top takes the move, even when it has no handler for it.
    c->UserMouseMove(0, 0, static_cast<float>(x - c->geometry.left),
                     static_cast<float>(y - c->geometry.top));
    return;
  }
  if (MouseMove) MouseMove(0, 0, static_cast<float>(x), static_cast<float>(y));
}

void Form::UserKeyDown(int keyCode, int shift) {
  if (key::BelongsToForm(keyCode, shift) && FormKey(keyCode, shift)) return;
  if (focus_ != nullptr) focus_->UserKeyDown(keyCode, shift);
}

bool Form::FormKey(int keyCode, int shift) {
  if (keyCode == key::kEscape) {
    for (Control* c : controls_) {
      if (c->visible && c->enabled && c->PressedByEscape()) {
        c->AccessKeyPressed();
        return true;
      }
    }
    return false;
  }
  if (keyCode == key::kTab) {
    UserTab((shift & shift::kShift) != 0);
    return true;
  }
  return AccessKey(static_cast<char>(keyCode));
}

void Form::UserClose() {
  if (Unload) Unload();
  closedByUser_ = true;
  Hide();
}

void Form::Notify(ViewEvent::What what) const {
  if (observer_) observer_(ViewEvent{what, -1});
}

}  // namespace blitedit
