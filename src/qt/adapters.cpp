#include "qt/adapters.h"

#include "qt/button_adapters.h"
#include "qt/file_list_adapters.h"
#include "qt/list_adapters.h"
#include "qt/text_adapters.h"
#include "qt/text_codec.h"
#include "toolkit/form.h"

namespace blitedit::qt {

// ---- the windowless mouse area -------------------------------------------------------------

class MouseAreaAdapter : public ControlAdapter {
 public:
  MouseAreaAdapter(MouseArea& area, const AdapterContext& context) : ControlAdapter(area, context) {
    auto* view = new QWidget(parent());
    view->setFocusPolicy(Qt::NoFocus);
    SetWidgets(view, nullptr);
  }

 protected:
  void FollowValue(const ViewEvent&) override {}
};

QRect GeometryRect(const Control& c) {
  return QRect(c.geometry.left, c.geometry.top, c.geometry.width, c.geometry.height);
}

void ControlAdapter::SetWidgets(QWidget* widget, QWidget* focusWidget) {
  widget_ = widget;
  focusWidget_ = focusWidget;
  widget_->setGeometry(GeometryRect(control_));
  widget_->setObjectName(QString::fromStdString(control_.Name()));
  widget_->setVisible(control_.visible);
  widget_->setEnabled(control_.enabled);
  if (focusWidget_ == nullptr) {
    widget_->setFocusPolicy(Qt::NoFocus);
  } else {
    // The name a screen reader reads when the control takes the focus.
    if (const Form* form = control_.GetForm())
      focusWidget_->setAccessibleName(ToQString(form->AccessibleName(control_)));
    // The toolkit moves the focus by Tab; Qt takes it only from a click.
    focusWidget_->setFocusPolicy(control_.TakesFocus() ? Qt::ClickFocus : Qt::NoFocus);
  }
}

void ControlAdapter::Follow(const ViewEvent& event) {
  if (event.what == ViewEvent::kFocus) {
    context_.focusMoved();
    return;
  }
  if (event.what == ViewEvent::kVisible) {
    widget_->setVisible(control_.visible);
    return;
  }
  FollowValue(event);
}

std::unique_ptr<ControlAdapter> MakeAdapter(Control& control, const AdapterContext& context) {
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

}  // namespace blitedit::qt
