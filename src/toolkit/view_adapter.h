#pragma once
// What both views' adapters share, whatever widgets they build: an adapter follows one toolkit
// control, handed at its creation what the window it stands in gives it (the view's
// AdapterContext, which has at least `focusMoved`); the window finds it by the control's name;
// and it is made by its control's kind, from the view's adapter class for that kind.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/control.h"
#include "toolkit/file_lists.h"

namespace blitedit {

template <class Context>
class ViewAdapter {
 public:
  ViewAdapter(Control& control, Context context)
      : control_(control), context_(std::move(context)) {}
  virtual ~ViewAdapter() = default;
  ViewAdapter(const ViewAdapter&) = delete;
  ViewAdapter& operator=(const ViewAdapter&) = delete;

  Control& control() const { return control_; }

  // The control's observer. A move of the toolkit's focus goes to the window, which gives the
  // platform's focus to match; what else changed the view shows.
  void Follow(const ViewEvent& event) {
    if (event.what == ViewEvent::kFocus) {
      context_.focusMoved();
      return;
    }
    FollowShown(event);
  }

 protected:
  // The control was shown or hidden (kVisible), or one of its values changed.
  virtual void FollowShown(const ViewEvent& event) = 0;
  const Context& context() const { return context_; }

 private:
  Control& control_;
  Context context_;
};

// The adapter of the control named `name` among a window's adapters, or null.
template <class Adapter>
Adapter* AdapterNamed(const std::vector<std::unique_ptr<Adapter>>& adapters,
                      const std::string& name) {
  for (const auto& a : adapters) {
    if (a->control().Name() == name) return a.get();
  }
  return nullptr;
}

// Builds the adapter for a control of any kind: the view names its adapter class for each kind,
// in the order of ControlKind, and each is made from the control's own class (ListBox&, ...)
// and the view's context.
template <class Base, class ListBoxAdapter, class ComboBoxAdapter, class CheckBoxAdapter,
          class TextBoxAdapter, class LabelAdapter, class ButtonAdapter, class MouseAreaAdapter,
          class DriveListAdapter, class DirListAdapter, class Context>
std::unique_ptr<Base> MakeAdapterOfKind(Control& control, const Context& context) {
  switch (control.Kind()) {
    case ControlKind::kListBox:
      return std::make_unique<ListBoxAdapter>(static_cast<ListBox&>(control), context);
    case ControlKind::kComboBox:
      return std::make_unique<ComboBoxAdapter>(static_cast<ComboBox&>(control), context);
    case ControlKind::kCheckBox:
      return std::make_unique<CheckBoxAdapter>(static_cast<CheckBox&>(control), context);
    case ControlKind::kTextBox:
      return std::make_unique<TextBoxAdapter>(static_cast<TextBox&>(control), context);
    case ControlKind::kLabel:
      return std::make_unique<LabelAdapter>(static_cast<Label&>(control), context);
    case ControlKind::kButton:
      return std::make_unique<ButtonAdapter>(static_cast<Button&>(control), context);
    case ControlKind::kMouseArea:
      return std::make_unique<MouseAreaAdapter>(static_cast<MouseArea&>(control), context);
    case ControlKind::kDriveList:
      return std::make_unique<DriveListAdapter>(static_cast<DriveList&>(control), context);
    case ControlKind::kDirList:
      return std::make_unique<DirListAdapter>(static_cast<DirList&>(control), context);
  }
  return nullptr;
}

}  // namespace blitedit
