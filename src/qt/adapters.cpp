/*
 * Builds one Qt widget per toolkit control and keeps it in step with the control. SetWidgets
 * copies a control's geometry, name, visibility and enabled state onto its widget and chooses its
 * focus behavior. FollowShown handles a change of visibility itself and passes every other event
 * to the adapter's own FollowValue.
 */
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
  // A mouse area is a bare widget that never takes the focus. With no focus widget, SetWidgets
  // gives it Qt::NoFocus.
  MouseAreaAdapter(MouseArea& area, const AdapterContext& context) : ControlAdapter(area, context) {
    auto* view = new QWidget(parent());
    view->setFocusPolicy(Qt::NoFocus);
    SetWidgets(view, nullptr);
  }

 protected:
  // The widget shows no value, so there is nothing to follow.
  void FollowValue(const ViewEvent&) override {}
};

QRect GeometryRect(const Control& c) {
  return QRect(c.geometry.left, c.geometry.top, c.geometry.width, c.geometry.height);
}

// Must run once the widgets exist, since it places and shows them right away.
void ControlAdapter::SetWidgets(QWidget* widget, QWidget* focusWidget) {
  const Control& c = control();
  widget_ = widget;
  focusWidget_ = focusWidget;
  widget_->setGeometry(GeometryRect(c));
  widget_->setObjectName(QString::fromStdString(c.Name()));
  widget_->setVisible(c.visible);
  widget_->setEnabled(c.enabled);
  if (focusWidget_ == nullptr) {
    widget_->setFocusPolicy(Qt::NoFocus);
  } else {
    // The name a screen reader reads when the control takes the focus.
    if (const Form* form = c.GetForm())
      focusWidget_->setAccessibleName(ToQString(form->AccessibleName(c)));
    // The toolkit moves the focus by Tab; Qt takes it only from a click.
    focusWidget_->setFocusPolicy(c.TakesFocus() ? Qt::ClickFocus : Qt::NoFocus);
  }
}

// Visibility is shared by every kind, so it stays here (the method is final); any other change
// goes to the kind's own FollowValue.
void ControlAdapter::FollowShown(const ViewEvent& event) {
  if (event.what == ViewEvent::kVisible) {
    widget_->setVisible(control().visible);
    return;
  }
  FollowValue(event);
}

std::unique_ptr<ControlAdapter> MakeAdapter(Control& control, const AdapterContext& context) {
  // ControlAdapter and the adapter of each control kind, handed to MakeAdapterOfKind to choose
  // from.
  return MakeAdapterOfKind<ControlAdapter, ListBoxAdapter, ComboBoxAdapter, CheckBoxAdapter,
                           TextBoxAdapter, LabelAdapter, ButtonAdapter, MouseAreaAdapter,
                           DriveListAdapter, DirListAdapter>(control, context);
}

}  // namespace blitedit::qt
