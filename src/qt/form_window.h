#pragma once
// The Qt window of a toolkit form: a child widget per control at its geometry, the window's
// look from the form's properties, and the routing of keys, focus and mouse moves into the
// form. The toolkit owns the tab order, the focus and the access keys; this window mirrors the
// toolkit's focus into Qt's.

#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qt/adapters.h"
#include "toolkit/form.h"
#include "toolkit/key_route.h"

namespace blitedit::qt {

class FormWindow : public QWidget {
  Q_OBJECT

 public:
  explicit FormWindow(Form& form, QWidget* parent = nullptr);
  ~FormWindow() override;

  Form& form() const { return form_; }
  // The window's own title bar (on Wayland, where Qt's would offer maximise), or null.
  QWidget* titleBar() const { return titleBar_; }
  // The widget of a control by its name (the combo box's whole box), or null.
  QWidget* WidgetFor(const std::string& name) const;
  ControlAdapter* AdapterFor(const std::string& name) const {
    return AdapterNamed(adapters_, name);
  }

  // Gives Qt's focus to the widget of the toolkit's focused control.
  void MirrorFocus();

 signals:
  void closedByUser();  // the close box, after the form has had it
  void hiddenByForm();  // the form was hidden (by code or after the close box)

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // The window's frame from the form's properties (title, buttons, icon, font, its own title
  // bar where it draws one) and its inside area at its one fixed size.
  void BuildFrame();
  // Makes a widget for every control of the form, in the inside area.
  void BuildControls();
  void FollowForm(const ViewEvent& event);
  ControlAdapter* Owner(QObject* object) const;
  // A key pressed in `adapter`'s widget, to the toolkit and, where the toolkit's rule says so,
  // to the widget too: true when it is the toolkit's alone.
  bool HandleKey(ControlAdapter& adapter, QKeyEvent* event);
  // The system menu of Alt+Space, at the window's top-left corner.
  void ShowSystemMenu();
  void ReportMouseMove(QWidget* receiver, QMouseEvent* event);

  Form& form_;
  QWidget* titleBar_ = nullptr;  // the window's own title bar, on Wayland only
  QWidget* surface_ = nullptr;   // the inside area: the controls' parent
  std::vector<std::unique_ptr<ControlAdapter>> adapters_;
  std::map<const QWidget*, ControlAdapter*> byWidget_;
  Qt::FocusReason focusReason_ = Qt::OtherFocusReason;
  bool mirroring_ = false;
  key::KeyRoutes keys_;  // where the keys now down went at their press
  quint64 lastMoveTime_ = 0;
  QPoint lastMovePos_{-1, -1};
};

}  // namespace blitedit::qt
