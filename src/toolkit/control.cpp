/*
 * Implements the control models' behaviour. Each setter changes a value only when it differs,
 * sends the view a ViewEvent through Notify, and then runs the control's Click or Change handler.
 * Each User* entry point ignores input to a hidden or disabled control, takes the focus through
 * the form and then acts as the setter does. A key reaches a control through Control::UserKeyDown,
 * which calls the virtual OwnKeyHandling that each kind overrides. The base version only turns the
 * key into the character for KeyPress. In both list kinds, inserting or removing rows moves the
 * selection index so that it keeps following its item.
 */
#include "toolkit/control.h"

#include <algorithm>
#include <stdexcept>

#include "model/text.h"
#include "toolkit/caption.h"
#include "toolkit/form.h"
#include "toolkit/line_rules.h"
#include "toolkit/metrics.h"

namespace blitedit {

namespace {

// Throws std::out_of_range naming `what` and the row unless 0 <= index < count. Callers pass
// ListCount(), so every row of an empty list is refused.
void CheckRow(int index, int count, const char* what) {
  if (index < 0 || index >= count)
    throw std::out_of_range(std::string(what) + ": no row " + std::to_string(index));
}

// The next row after `current` (wrapping) whose text begins with `c`, ignoring case, or -1.
template <typename Rows>
int RowByFirstLetter(const Rows& items, int current, char c) {
  const int count = static_cast<int>(items.size());
  for (int step = 1; step <= count; ++step) {
    // With no current row (-1) the search begins at row 0; otherwise it starts after current and
    // wraps, so current itself is tried last. With count 3 and current 1 it tries rows 2, 0, 1. An
    // empty list skips the loop and gives -1.
    const int row = ((current < 0 ? -1 : current) + step) % count;
    const std::string& text = items.at(static_cast<std::size_t>(row));
    if (!text.empty() && UpperAscii(text[0]) == UpperAscii(c)) return row;
  }
  return -1;
}

int PageRows(const Geometry& g) {
  // The rows one Page Up or Page Down moves by. It is at least 1, so a box shorter than one row
  // still pages.
  return std::max(1, g.height / metrics::kRowHeight);
}

}  // namespace

// ---- Control -------------------------------------------------------------------------------

bool Control::TakesFocus() const {
  return kind_ != ControlKind::kLabel && kind_ != ControlKind::kMouseArea && visible && enabled;
}

void Control::SetCaption(std::string caption) {
  // An equal caption sends no kText.
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Notify(ViewEvent::kText);
}

char Control::AccessKey() const {
  return ReadCaption(caption_).Key();
}

Control* Control::AccessKeyTarget() {
  return TakesFocus() ? this : nullptr;
}

void Control::UserFocus() {
  if (!TakesFocus()) return;
  // Form::SetFocus notifies the view and runs GotFocus itself, so it is not called again here.
  if (form_ != nullptr) {
    form_->SetFocus(*this);
  } else if (GotFocus) {
    GotFocus();  // a control outside any form has no focus to keep track of
  }
}

void Control::UserMouseMove(int button, int shift, float x, float y) {
  if (visible && MouseMove) MouseMove(button, shift, x, y);
}

void Control::UserKeyDown(int keyCode, int shift) {
  if (KeyDown) KeyDown(keyCode, shift);
  // The control's own handling runs whatever KeyDown did. KeyPress follows only for a non-zero
  // result, so Space and Enter on a button give no KeyPress.
  const int typed = OwnKeyHandling(keyCode, shift);
  if (typed != 0 && KeyPress) KeyPress(typed);
}

int Control::OwnKeyHandling(int keyCode, int shift) {
  return key::TypedCharacter(keyCode, shift);
}

void Control::Notify(ViewEvent::What what, int index) const {
  if (observer_) observer_(ViewEvent{what, index});
}

// ---- Label ---------------------------------------------------------------------------------

Control* Label::AccessKeyTarget() {
  // Form::NextInTabOrder skips controls that take no focus, so the label's key lands on the next
  // one that does. A label outside any form leads nowhere.
  return GetForm() != nullptr ? GetForm()->NextInTabOrder(this) : nullptr;
}

// ---- Button --------------------------------------------------------------------------------

void Button::UserClick() {
  if (!visible || !enabled) return;
  // The focus moves before Click runs, so the handler already sees the button focused.
  UserFocus();
  if (Click) Click();
}

// No visible or enabled check is made here; Form::AccessKey and FormKey call this only for
// visible, enabled controls.
void Button::AccessKeyPressed() {
  if (Click) Click();
}

int Button::OwnKeyHandling(int keyCode, int shift) {
  if (keyCode == key::kSpace || keyCode == key::kEnter) {
    if (Click) Click();
    return 0;
  }
  return Control::OwnKeyHandling(keyCode, shift);
}

// ---- ListBox -------------------------------------------------------------------------------

void ListBox::AddItem(std::string text) {
  AddItem(std::move(text), ListCount());
}

void ListBox::AddItem(std::string text, int index) {
  // index == ListCount() is allowed and appends.
  if (index < 0 || index > ListCount()) {
    throw std::out_of_range(Name() + ".AddItem: no place " + std::to_string(index));
  }
  items_.insert(static_cast<std::size_t>(index), std::move(text));
  Notify(ViewEvent::kItemInserted, index);
  // A selection at or below the new row shifts with its item. If row 2 is selected and an item is
  // inserted at 2, the selection becomes 3. No selection (-1) stays -1. Click does not run.
  if (listIndex_ >= index) {  // the selected item moved down one row
    ++listIndex_;
    Notify(ViewEvent::kSelection);
  }
}

void ListBox::RemoveItem(int index) {
  CheckRow(index, ListCount(), (Name() + ".RemoveItem").c_str());
  items_.erase(static_cast<std::size_t>(index));
  Notify(ViewEvent::kItemRemoved, index);
  // Removing the selected row leaves no selection; Click does not run.
  if (listIndex_ == index) {
    listIndex_ = -1;
    Notify(ViewEvent::kSelection);
  } else if (listIndex_ > index) {
    --listIndex_;
    Notify(ViewEvent::kSelection);
  }
}

void ListBox::SetList(int index, std::string text) {
  CheckRow(index, ListCount(), (Name() + ".List").c_str());
  std::string& row = items_[static_cast<std::size_t>(index)];
  if (row == text) return;
  row = std::move(text);
  Notify(ViewEvent::kItemChanged, index);
}

void ListBox::Clear() {
  if (items_.empty()) return;
  items_.clear();
  // Read before the reset, so kSelection is sent only when a selection was actually lost.
  const bool hadSelection = listIndex_ != -1;
  listIndex_ = -1;
  Notify(ViewEvent::kItemsCleared);
  if (hadSelection) Notify(ViewEvent::kSelection);
}

void ListBox::SetListIndex(int index) {
  // -1 clears the selection; any other index must be a row. Click runs only when the index
  // changes.
  if (index != -1) CheckRow(index, ListCount(), (Name() + ".ListIndex").c_str());
  if (index == listIndex_) return;
  listIndex_ = index;
  Notify(ViewEvent::kSelection);
  if (Click) Click();
}

void ListBox::UserClickRow(int row) {
  if (!visible || !enabled) return;
  UserFocus();
  if (row >= 0 && row < ListCount()) SetListIndex(row);
}

void ListBox::UserDoubleClick() {
  if (visible && enabled && DblClick) DblClick();
}

int ListBox::OwnKeyHandling(int keyCode, int shift) {
  const int typed = Control::OwnKeyHandling(keyCode, shift);
  // The row that a navigation key leads to, paged by PageRows.
  int row = NavigatedRow(keyCode, listIndex_, ListCount(), PageRows(geometry));
  // A printable ASCII character other than space, typed without Ctrl, jumps to the next row
  // beginning with it. If no row does, the navigated row stands. The typed code is still returned,
  // so KeyPress runs.
  if (typed > ascii::kSpace && typed < ascii::kDelete && !(shift & shift::kCtrl)) {
    const int found = RowByFirstLetter(items_, listIndex_, static_cast<char>(typed));
    if (found != -1) row = found;
  }
  if (row != listIndex_) SetListIndex(row);
  return typed;
}

// ---- ComboBox ------------------------------------------------------------------------------

void ComboBox::SetText(std::string text) {
  // The one-line rule applies before the comparison, so a text that differs only after a line
  // break counts as unchanged.
  text = OneLine(std::move(text));
  if (text == text_) return;
  text_ = std::move(text);
  // The list marks the entry that the field now holds, if any.
  int match = -1;
  // The first row with exactly this text becomes the selection; text that matches no row gives -1.
  for (int i = 0; i < ListCount(); ++i) {
    if (items_[static_cast<std::size_t>(i)] == text_) {
      match = i;
      break;
    }
  }
  Notify(ViewEvent::kText);
  if (match != listIndex_) {
    listIndex_ = match;
    Notify(ViewEvent::kSelection);
  }
  // Change runs for every text change, whether or not the text matched an entry.
  if (Change) Change();
}

void ComboBox::AddItem(std::string text) {
  // Appending moves no row, so listIndex_ is left as it is.
  items_.push_back(std::move(text));
  Notify(ViewEvent::kItemInserted, ListCount() - 1);
}

void ComboBox::UserTypeText(std::string text) {
  if (!visible || !enabled) return;
  // The text had a line break that the one-line rule cut off.
  const bool cut = OneLine(text).size() != text.size();
  const std::string before = text_;
  SetText(std::move(text));
  // A line break cut off a text that otherwise equals the held one: the view still shows the
  // break and must follow.
  if (cut && text_ == before) Notify(ViewEvent::kText);
}

void ComboBox::UserChooseEntry(int row) {
  if (!visible || !enabled || row < 0 || row >= ListCount()) return;
  UserFocus();
  ChooseEntry(row);
}

// The text is set directly rather than through SetText, so Change does not run. Click runs even
// when the row was already chosen.
void ComboBox::ChooseEntry(int row) {
  const std::string& entry = items_[static_cast<std::size_t>(row)];
  if (entry != text_) {
    text_ = entry;
    Notify(ViewEvent::kText);
  }
  if (row != listIndex_) {
    listIndex_ = row;
    Notify(ViewEvent::kSelection);
  }
  if (Click) Click();
}

int ComboBox::OwnKeyHandling(int keyCode, int shift) {
  if (keyCode == key::kUp || keyCode == key::kDown) {
    // Up and Down move one entry, and choosing it runs Click. They return 0, so no KeyPress
    // follows.
    const int row = NavigatedRow(keyCode, listIndex_, ListCount(), 1);
    if (row != listIndex_) ChooseEntry(row);
    return 0;
  }
  return Control::OwnKeyHandling(keyCode, shift);
}

// ---- CheckBox ------------------------------------------------------------------------------

void CheckBox::SetValue(int value) {
  // Only the three states are accepted; any other value throws before anything changes.
  if (value != kUnchecked && value != kChecked && value != kGrayed) {
    throw std::out_of_range(Name() + ".Value: " + std::to_string(value));
  }
  if (value == value_) return;
  value_ = value;
  Notify(ViewEvent::kValue);
  if (Click) Click();
}

void CheckBox::Toggle() {
  // Grayed counts as not checked, so it toggles to checked.
  SetValue(value_ == kChecked ? kUnchecked : kChecked);
}

void CheckBox::AccessKeyPressed() {
  Toggle();
}

void CheckBox::UserClick() {
  if (!visible || !enabled) return;
  UserFocus();
  Toggle();
}

int CheckBox::OwnKeyHandling(int keyCode, int shift) {
  // Unlike Button, Space is still passed on to the base handling, so KeyPress can follow the
  // toggle.
  if (keyCode == key::kSpace) Toggle();
  return Control::OwnKeyHandling(keyCode, shift);
}

// ---- TextBox -------------------------------------------------------------------------------

void TextBox::SetText(std::string text) {
  // A multi-line box keeps its line breaks as given.
  if (!multiLine) text = OneLine(std::move(text));
  if (text == text_) return;
  text_ = std::move(text);
  Notify(ViewEvent::kText);
  if (Change) Change();
}

void TextBox::UserTypeText(std::string text) {
  if (!visible || !enabled) return;
  const bool cut = !multiLine && OneLine(text).size() != text.size();
  // The text before the edit, kept only where a cut may leave it as it was (a multi-line box's
  // may be megabytes).
  const std::string before = cut ? text_ : std::string();
  SetText(std::move(text));
  if (cut && text_ == before) Notify(ViewEvent::kText);
}

}  // namespace blitedit
