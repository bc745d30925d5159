#include "qt/adapters.h"

#include "qt/button_adapters.h"
#include "qt/file_list_adapters.h"
#include "qt/list_adapters.h"
#include "qt/text_adapters.h"
#include "qt/text_codec.h"
#include "toolkit/control_kinds.h"
#include "toolkit/form.h"

namespace blitedit::qt {

namespace {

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

}  // namespace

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

std::unique_ptr<ControlAdapter> MakeAdapterFor(MouseArea& area, const AdapterContext& context) {
  return std::make_unique<MouseAreaAdapter>(area, context);
}

std::unique_ptr<ControlAdapter> MakeAdapter(Control& control, const AdapterContext& context) {
  return VisitByKind(control, [&context](auto& c) { return MakeAdapterFor(c, context); });
}

}  // namespace blitedit::qt
