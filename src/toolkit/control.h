#pragma once
// The control models of our toolkit layer. A control holds its value and runs its
// notifications with the platform's rules: a value set from code runs its Change or Click
// synchronously (and nothing when the value is already held); a user action runs the same
// notification plus the control's own events. A view follows a control through its observer
// and hands the user's input to the User* entry points; tests drive the same entry points.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/keys.h"
#include "toolkit/list_rows.h"

namespace blitedit {

class Form;

// What a control is; a view builds its widget by it and the layout checks it. Every kind has
// its class, and a Control of a kind is that class.
enum class ControlKind {
  kListBox,
  kComboBox,
  kCheckBox,
  kTextBox,
  kLabel,
  kButton,
  kMouseArea,
  kDriveList,
  kDirList
};

// Pixels at 96 dpi from the top-left corner of the form's inside area.
struct Geometry {
  int left = 0, top = 0, width = 0, height = 0;
  bool Contains(int x, int y) const {
    return x >= left && y >= top && x < left + width && y < top + height;
  }
};

// What changed, for the view. `index` names the list row for the item events, else -1.
struct ViewEvent {
  enum What {
    kText,          // Text() or Caption() changed
    kItemInserted,  // a list row was inserted (or appended) at index
    kItemRemoved,   // the row at index was removed
    kItemChanged,   // the row at index has a new text
    kItemsCleared,  // every row is gone (also sent when a whole list is replaced)
    kSelection,     // ListIndex() changed
    kValue,         // a check box's Value() changed
    kFocus,         // the control got or lost the focus (see Form::Focused())
    kVisible,       // shown or hidden
  };
  What what;
  int index = -1;
};

using MouseMoveHandler = std::function<void(int button, int shift, float x, float y)>;
using KeyDownHandler = std::function<void(int keyCode, int shift)>;
using KeyPressHandler = std::function<void(int keyAscii)>;

class Control {
 public:
  Control(std::string name, ControlKind kind) : name_(std::move(name)), kind_(kind) {}
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& Name() const { return name_; }
  ControlKind Kind() const { return kind_; }

  // Layout, set once from the window's layout table.
  Geometry geometry;
  int tabIndex = -1;        // -1: not in the tab order (mouse areas)
  std::string picture;      // a picture button's picture, an identifier the view draws
  bool visible = true;      // set with the layout; a hidden control gets no input
  bool enabled = true;      // a disabled control gets no focus and no access key
  bool TakesFocus() const;  // labels and mouse areas never do, nor hidden or disabled controls

  // A label's or button's caption, "&" before the access key ("&&" for a literal "&").
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  char AccessKey() const;  // upper-case letter after the single "&", or 0

  // What a screen reader calls the control: `accessibleName` when set (a picture button, a
  // control with no caption of its own), else its caption or, for a control that a label's
  // access key leads to, that label's caption, without "&" and a final ":". See
  // Form::AccessibleName.
  std::string accessibleName;

  // The control that this control's access key gives the focus to: the control itself when it
  // takes the focus, else none. A label hands it on to the control after it in the tab order.
  virtual Control* AccessKeyTarget();
  // What the access key does to the control once it has the focus, when the letter is the
  // control's alone: a button is pressed and a check box toggled; others do nothing more. Esc
  // presses the form's cancel button the same way.
  virtual void AccessKeyPressed() {}
  // Whether Esc anywhere in the form presses this control (a cancel button).
  virtual bool PressedByEscape() const { return false; }

  // Events. An empty handler means the control has no such handler.
  std::function<void()> GotFocus;
  MouseMoveHandler MouseMove;
  KeyDownHandler KeyDown;
  KeyPressHandler KeyPress;

  // User input that every kind takes.
  void UserFocus();  // the user clicks into the control or tabs to it
  void UserMouseMove(int button, int shift, float x, float y);  // runs MouseMove if it has one
  // A key pressed while the control has the focus: KeyDown first, then the control's own
  // handling of the key (never suppressed), then KeyPress for keys that type a character.
  void UserKeyDown(int keyCode, int shift);

  void SetObserver(std::function<void(const ViewEvent&)> observer) {
    observer_ = std::move(observer);
  }
  Form* GetForm() const { return form_; }

 protected:
  // The control's own handling of a key, after KeyDown. Returns the character code that the
  // key types (for KeyPress), or 0.
  virtual int OwnKeyHandling(int keyCode, int shift);
  void Notify(ViewEvent::What what, int index = -1) const;

 private:
  friend class Form;
  std::string name_;
  ControlKind kind_;
  std::string caption_;
  Form* form_ = nullptr;
  std::function<void(const ViewEvent&)> observer_;
};

// A label: a caption that takes no focus; its access key focuses the control after it in the
// tab order.
class Label : public Control {
 public:
  explicit Label(std::string name) : Control(std::move(name), ControlKind::kLabel) {}
  bool wordWrap = false;  // the view wraps the caption inside the label's area
  Control* AccessKeyTarget() override;
};

// A push button (a caption) or a picture button (a picture).
class Button : public Control {
 public:
  explicit Button(std::string name) : Control(std::move(name), ControlKind::kButton) {}
  std::function<void()> Click;
  bool cancel = false;               // also pressed by Esc anywhere in its form
  void UserClick();                  // a mouse click: focus, then Click
  void AccessKeyPressed() override;  // Click
  bool PressedByEscape() const override { return cancel; }

 protected:
  int OwnKeyHandling(int keyCode, int shift) override;  // Space and Enter press it
};

// A windowless area that only hears mouse moves.
class MouseArea : public Control {
 public:
  explicit MouseArea(std::string name) : Control(std::move(name), ControlKind::kMouseArea) {}
};

// A single-selection, unsorted list box. Changing the rows runs nothing; the selection follows
// its item, and removing the selected item leaves no selection (-1).
class ListBox : public Control {
 public:
  explicit ListBox(std::string name) : Control(std::move(name), ControlKind::kListBox) {}
  std::function<void()> Click;
  std::function<void()> DblClick;

  int ListCount() const { return static_cast<int>(items_.size()); }
  const std::string& List(int index) const { return items_.at(static_cast<std::size_t>(index)); }
  void AddItem(std::string text);             // appends
  void AddItem(std::string text, int index);  // inserts before row `index`
  void RemoveItem(int index);
  void SetList(int index, std::string text);  // replaces a row's text
  void Clear();

  int ListIndex() const { return listIndex_; }
  void SetListIndex(int index);  // runs Click when the selection changes

  // User input.
  void UserClickRow(int row);  // focus, select (Click when it changed)
  void UserDoubleClick();      // after the clicks of a double-click: DblClick

 protected:
  // Up, Down, Home, End, Page Up/Down and a typed letter move the selection; modifiers are
  // ignored; Enter does nothing.
  int OwnKeyHandling(int keyCode, int shift) override;

 private:
  ListRows items_;
  int listIndex_ = -1;
};

// A combo box whose list stays open under its edit field, a one-line field (see line_rules.h).
class ComboBox : public Control {
 public:
  explicit ComboBox(std::string name) : Control(std::move(name), ControlKind::kComboBox) {}
  std::function<void()> Change;  // every change of the edit field's text
  std::function<void()> Click;   // an entry of the list was chosen

  const std::string& Text() const { return text_; }
  void SetText(std::string text);  // runs Change when the text changes

  int ListCount() const { return static_cast<int>(items_.size()); }
  const std::string& List(int index) const { return items_.at(static_cast<std::size_t>(index)); }
  void AddItem(std::string text);
  int ListIndex() const { return listIndex_; }  // the entry last chosen, -1 after typing

  // User input.
  void UserTypeText(std::string text);  // the edit field's whole text after one edit: Change
  void UserChooseEntry(int row);  // the entry's text into the field without Change, then Click

 protected:
  int OwnKeyHandling(int keyCode, int shift) override;  // Up/Down choose the neighbour entry

 private:
  void ChooseEntry(int row);
  std::string text_;
  std::vector<std::string> items_;
  int listIndex_ = -1;
};

class CheckBox : public Control {
 public:
  explicit CheckBox(std::string name) : Control(std::move(name), ControlKind::kCheckBox) {}
  std::function<void()> Click;  // every change of the state

  static constexpr int kUnchecked = 0, kChecked = 1, kGrayed = 2;
  int Value() const { return value_; }
  void SetValue(int value);  // runs Click when the state changes

  void UserClick();                  // a mouse click: focus, toggle
  void AccessKeyPressed() override;  // toggles

 protected:
  int OwnKeyHandling(int keyCode, int shift) override;  // Space toggles

 private:
  void Toggle();  // cleared or grayed becomes checked, checked becomes cleared
  int value_ = kUnchecked;
};

// A text box; multi-line ones keep CR LF between lines, the others are one-line fields (see
// line_rules.h).
class TextBox : public Control {
 public:
  explicit TextBox(std::string name) : Control(std::move(name), ControlKind::kTextBox) {}
  std::function<void()> Change;
  bool multiLine = false;

  const std::string& Text() const { return text_; }
  void SetText(std::string text);       // runs Change when the text changes
  void UserTypeText(std::string text);  // the whole text after one edit

 private:
  std::string text_;
};

}  // namespace blitedit
