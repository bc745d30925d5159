#pragma once
// One small adapter per control kind. An adapter builds the Qt widget of a toolkit control,
// shows the control's values (following its observer, with the widget's own signals blocked
// meanwhile) and hands what the user does to the control's User* entry points. It decides
// nothing itself: every rule lives in the toolkit layer.
//
// The path of a keystroke, which every view follows: the window's event filter takes the key
// press first and hands it to Form::UserKeyDown as a Windows key code and Shift mask (the
// form's own keys, key::BelongsToForm, end there; any other runs the focused control's
// KeyDown and its own handling). Only in an edit field does the widget then act on the key
// too (key::WidgetAlsoHandles); its text change comes back as the whole new text through
// UserTypeText, which runs Change. So a digit typed in a resolution box enters the toolkit
// twice: as the key, then as the text. An adapter touches only what it is handed
// (AdapterContext), never the form window itself.

#include <QWidget>
#include <functional>
#include <memory>

#include "toolkit/control.h"
#include "toolkit/view_adapter.h"

namespace blitedit::qt {

// What an adapter is handed at its creation by the window it stands in.
struct AdapterContext {
  QWidget* parent;  // the window's inside area: the parent of the control's widget
  // The toolkit has moved its focus: the window gives Qt's focus to match.
  std::function<void()> focusMoved;
};

class ControlAdapter : public ViewAdapter<AdapterContext> {
 public:
  using ViewAdapter::ViewAdapter;

  QWidget* widget() const { return widget_; }            // placed at the control's geometry
  QWidget* focusWidget() const { return focusWidget_; }  // null for controls without focus

 protected:
  void FollowShown(const ViewEvent& event) final;
  virtual void FollowValue(const ViewEvent& event) = 0;
  void SetWidgets(QWidget* widget, QWidget* focusWidget);
  QWidget* parent() const { return context().parent; }

 private:
  QWidget* widget_ = nullptr;
  QWidget* focusWidget_ = nullptr;
};

// Builds the adapter (and its widget, a child of the context's parent) for a control of any kind.
// The adapters of each family of controls are in a file of their own: list_adapters.h,
// button_adapters.h, text_adapters.h, file_list_adapters.h.
std::unique_ptr<ControlAdapter> MakeAdapter(Control& control, const AdapterContext& context);

// The control's geometry, where its widget stands in the window's inside area.
QRect GeometryRect(const Control& c);

}  // namespace blitedit::qt
