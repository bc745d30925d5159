#pragma once
// The adapters of the controls that are pressed: the check box, the push button and the
// picture button.

#include <QCheckBox>
#include <QPushButton>
#include <QSignalBlocker>

#include "qt/adapters.h"
#include "qt/pictures.h"
#include "qt/text_codec.h"

namespace blitedit::qt {

class ToolkitCheckBox : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  void nextCheckState() override {}  // the toolkit toggles; the box shows its value
};

// What the check box and the buttons share: a Qt button whose clicks go to the toolkit control
// (which runs Click, and toggles a check box), showing the control's caption.
template <class Pressed, class View>
class PressedAdapter : public ControlAdapter {
 protected:
  PressedAdapter(Pressed& pressed, const AdapterContext& context, View* view)
      : ControlAdapter(pressed, context), pressed_(pressed), view_(view) {
    QObject::connect(view_, &QAbstractButton::clicked, view_, [this] { pressed_.UserClick(); });
  }

  void FollowValue(const ViewEvent& e) override {
    QSignalBlocker block(view_);
    if (e.what == ViewEvent::kText) ShowCaption();
    if (e.what == ViewEvent::kValue) ShowValue();
  }
  virtual void ShowValue() {}
  // A picture button shows its picture instead.
  void ShowCaption() {
    if (!pressed_.picture.empty()) return;
    view_->setText(ToQString(pressed_.Caption()));
    view_->setShortcut(QKeySequence());  // the form handles the access key
  }

  Pressed& pressed_;
  View* view_;
};

class CheckBoxAdapter : public PressedAdapter<CheckBox, ToolkitCheckBox> {
 public:
  CheckBoxAdapter(CheckBox& box, const AdapterContext& context)
      : PressedAdapter(box, context, new ToolkitCheckBox(context.parent)) {
    view_->setTristate(true);
    ShowCaption();
    ShowValue();
    SetWidgets(view_, view_);
  }

 protected:
  void ShowValue() override {
    const int v = pressed_.Value();
    view_->setCheckState(v == CheckBox::kChecked  ? Qt::Checked
                         : v == CheckBox::kGrayed ? Qt::PartiallyChecked
                                                  : Qt::Unchecked);
  }
};

// ---- push button and picture button --------------------------------------------------------

class ButtonAdapter : public PressedAdapter<Button, QPushButton> {
 public:
  ButtonAdapter(Button& button, const AdapterContext& context)
      : PressedAdapter(button, context, NewView(button, context.parent)) {
    view_->setAutoDefault(false);
    view_->setDefault(false);
    ShowCaption();
    SetWidgets(view_, view_);
  }

 private:
  static QPushButton* NewView(const Button& button, QWidget* parent) {
    if (!button.picture.empty()) return new PictureButton(button.picture, parent);
    return new QPushButton(parent);
  }
};

}  // namespace blitedit::qt
