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

class CheckBoxAdapter : public ControlAdapter {
 public:
  CheckBoxAdapter(CheckBox& box, const AdapterContext& context)
      : ControlAdapter(box, context), box_(box), view_(new ToolkitCheckBox(parent())) {
    view_->setTristate(true);
    ShowCaption();
    ShowValue();
    QObject::connect(view_, &QAbstractButton::clicked, view_, [this] { box_.UserClick(); });
    SetWidgets(view_, view_);
  }

 protected:
  void FollowValue(const ViewEvent& e) override {
    QSignalBlocker block(view_);
    if (e.what == ViewEvent::kText) ShowCaption();
    if (e.what == ViewEvent::kValue) ShowValue();
  }

 private:
  void ShowCaption() {
    view_->setText(ToQString(box_.Caption()));
    view_->setShortcut(QKeySequence());  // the form handles the access key
  }
  void ShowValue() {
    const int v = box_.Value();
    view_->setCheckState(v == CheckBox::kChecked  ? Qt::Checked
                         : v == CheckBox::kGrayed ? Qt::PartiallyChecked
                                                  : Qt::Unchecked);
  }
  CheckBox& box_;
  ToolkitCheckBox* view_;
};

// ---- push button and picture button --------------------------------------------------------

class ButtonAdapter : public ControlAdapter {
 public:
  ButtonAdapter(Button& button, const AdapterContext& context)
      : ControlAdapter(button, context), button_(button) {
    if (!button.picture.empty()) {
      view_ = new PictureButton(button.picture, parent());
    } else {
      view_ = new QPushButton(parent());
    }
    view_->setAutoDefault(false);
    view_->setDefault(false);
    ShowCaption();
    QObject::connect(view_, &QAbstractButton::clicked, view_, [this] { button_.UserClick(); });
    SetWidgets(view_, view_);
  }

 protected:
  void FollowValue(const ViewEvent& e) override {
    QSignalBlocker block(view_);
    if (e.what == ViewEvent::kText) ShowCaption();
  }

 private:
  void ShowCaption() {
    if (!button_.picture.empty()) return;
    view_->setText(ToQString(button_.Caption()));
    view_->setShortcut(QKeySequence());  // the form handles the access key
  }
  Button& button_;
  QPushButton* view_ = nullptr;
};

}  // namespace blitedit::qt
