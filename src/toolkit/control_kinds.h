#pragma once
// Every kind of control as its class, for code that builds something per kind (a view's
// adapter): the one switch over ControlKind, so that a new kind is a compile error in every
// view until each has its overload.

#include <stdexcept>

#include "toolkit/control.h"
#include "toolkit/file_lists.h"

namespace blitedit {

// Calls `visit` with `control` as the class of its kind and returns what that returns.
template <class Visit>
decltype(auto) VisitByKind(Control& control, Visit&& visit) {
  switch (control.Kind()) {
    case ControlKind::kListBox:
      return visit(static_cast<ListBox&>(control));
    case ControlKind::kComboBox:
      return visit(static_cast<ComboBox&>(control));
    case ControlKind::kCheckBox:
      return visit(static_cast<CheckBox&>(control));
    case ControlKind::kTextBox:
      return visit(static_cast<TextBox&>(control));
    case ControlKind::kLabel:
      return visit(static_cast<Label&>(control));
    case ControlKind::kButton:
      return visit(static_cast<Button&>(control));
    case ControlKind::kMouseArea:
      return visit(static_cast<MouseArea&>(control));
    case ControlKind::kDriveList:
      return visit(static_cast<DriveList&>(control));
    case ControlKind::kDirList:
      return visit(static_cast<DirList&>(control));
  }
  throw std::logic_error(control.Name() + ": a control of no kind");
}

}  // namespace blitedit
