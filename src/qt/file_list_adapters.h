#pragma once
// The adapters of the directory chooser's drive list and directory list.

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QStyle>

#include "qt/adapters.h"
#include "qt/list_adapters.h"
#include "qt/text_codec.h"
#include "toolkit/file_lists.h"
#include "toolkit/metrics.h"

namespace blitedit::qt {

class DriveListAdapter : public ControlAdapter {
 public:
  DriveListAdapter(DriveList& drives, const AdapterContext& context)
      : ControlAdapter(drives, context), drives_(drives), view_(new QComboBox(parent())) {
    Show();
    QObject::connect(view_, &QComboBox::activated, view_,
                     [this](int row) { drives_.UserChooseDrive(row); });
    SetWidgets(view_, view_);
    // On Linux Qt names a drop-down list by the entry it shows and leaves its name to the
    // label that has it as its buddy: a label that is never shown carries it.
    auto* name = new QLabel(view_->accessibleName(), parent());
    name->setBuddy(view_);
    name->hide();
    view_->view()->setAccessibleName(view_->accessibleName());  // its list, when open
  }

 protected:
  void FollowValue(const ViewEvent&) override { Show(); }

 private:
  void Show() {
    QSignalBlocker block(view_);
    view_->clear();
    for (int i = 0; i < drives_.ListCount(); ++i) {
      view_->addItem(ToQString(drives_.List(i)));
      if (drives_.List(i) == drives_.Drive()) view_->setCurrentIndex(i);
    }
  }
  DriveList& drives_;
  QComboBox* view_;
};

class DirListAdapter : public ControlAdapter {
 public:
  DirListAdapter(DirList& dirs, const AdapterContext& context)
      : ControlAdapter(dirs, context), dirs_(dirs), view_(new RowList(parent())) {
    view_->setIconSize(QSize(metrics::kFolderWidth, metrics::kFolderHeight));
    Show();
    view_->pressed = [this](int row) { dirs_.UserClickRow(row); };
    view_->doubleClicked = [this](int row) {
      if (row < 0) return;
      dirs_.UserClickRow(row);
      dirs_.UserDoubleClick();
    };
    SetWidgets(view_, view_);
  }

 protected:
  void FollowValue(const ViewEvent& e) override {
    if (e.what == ViewEvent::kSelection) {
      view_->ShowSelection(dirs_.ListIndex());
      return;
    }
    Show();
  }

 private:
  // The path down to the open directory, one step further in each row, then its
  // subdirectories one step further still; each row shows its last name.
  void Show() {
    QSignalBlocker block(view_);
    view_->clear();
    const QIcon open = view_->style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = view_->style()->standardIcon(QStyle::SP_DirClosedIcon);
    const int openRow = dirs_.OpenIndex();
    for (int i = 0; i < dirs_.ListCount(); ++i) {
      const std::string& path = dirs_.List(i);
      std::string name = path;
      const std::size_t slash = path.find_last_of('/');
      if (slash != std::string::npos && slash + 1 < path.size()) name = path.substr(slash + 1);
      const int depth = i <= openRow ? i : openRow + 1;
      auto* item = new QListWidgetItem(i <= openRow ? open : closed,
                                       QString(depth * 2, QChar(' ')) + ToQString(name));
      view_->addItem(item);
    }
    view_->ShowSelection(dirs_.ListIndex());
  }
  DirList& dirs_;
  RowList* view_;
};

}  // namespace blitedit::qt
