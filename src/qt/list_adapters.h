#pragma once
// The adapters of the controls that show rows of the toolkit's: the list box and the combo box,
// an edit field with its list always open under it; and the list widget of those rows, which
// the directory list shows its rows in too.

#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <functional>

#include "qt/adapters.h"
#include "qt/text_adapters.h"
#include "qt/text_codec.h"

namespace blitedit::qt {

// The toolkit owns every list's selection: this list never changes it on its own, it reports
// presses and double-clicks and shows the selection it is given. `Base` is QListWidget for a
// list of a few fixed rows, QListView for one that shows a model over the toolkit's rows.
template <class Base>
class RowView : public Base {
 public:
  explicit RowView(QWidget* parent) : Base(parent) {
    this->setSelectionMode(QAbstractItemView::SingleSelection);
    this->setEditTriggers(QAbstractItemView::NoEditTriggers);
    this->setDragEnabled(false);
    this->setUniformItemSizes(true);
    this->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  std::function<void(int row)> pressed, doubleClicked;
  std::function<void()> aboutToShow;

  void ShowSelection(int row) {
    // Only the list's own signals are blocked: the view repaints the rows it deselects on
    // its selection model's signals.
    QSignalBlocker block(this);
    QItemSelectionModel* selection = this->selectionModel();
    const int count = this->model()->rowCount();
    if (row < 0 || row >= count) {
      selection->clear();
      return;
    }
    const QModelIndex index = this->model()->index(row, 0);
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    this->scrollTo(index);
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    e->accept();
    if (e->button() == Qt::LeftButton && pressed) pressed(RowAt(e));
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    e->accept();
    if (e->button() == Qt::LeftButton && doubleClicked) doubleClicked(RowAt(e));
  }
  void mouseMoveEvent(QMouseEvent* e) override { e->accept(); }  // no drag-selecting
  void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
  void keyPressEvent(QKeyEvent* e) override { e->accept(); }
  void showEvent(QShowEvent* e) override {
    if (aboutToShow) aboutToShow();
    Base::showEvent(e);
  }

 private:
  int RowAt(QMouseEvent* e) const {
    const QModelIndex index = this->indexAt(e->position().toPoint());
    return index.isValid() ? index.row() : -1;
  }
};

using RowList = RowView<QListWidget>;

// ---- list box ------------------------------------------------------------------------------

// A row shows the start of its text, elided at the list's edge: a very long text is cut
// before that, so that sizing and painting the row does not lay all of it out.
inline QString RowText(const std::string& text) {
  return ToShownLines(text);
}

// The rows of a list box as the view asks for them: no copy of the toolkit's rows, each row's
// text made when the view paints or reads it. The model counts the rows it has announced to
// the view; the toolkit's list may be ahead of it by rows appended while the list is hidden.
class ListBoxModel : public QAbstractListModel {
 public:
  ListBoxModel(const ListBox& list, QObject* parent)
      : QAbstractListModel(parent), list_(list), shown_(list.ListCount()) {}

  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : shown_;
  }
  // The view lays its rows out by asking for the index of every row: at a million rows the
  // checks of the general form (the row count and the column count asked each time) are most
  // of a layout's time.
  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override {
    if (row < 0 || row >= shown_ || column != 0 || parent.isValid()) return QModelIndex();
    return createIndex(row, column);
  }
  QVariant data(const QModelIndex& index, int role) const override {
    // The toolkit may be a row behind the view for the moment of a removal it announces.
    if (!index.isValid() || index.row() >= shown_ || index.row() >= list_.ListCount()) return {};
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    return RowText(list_.List(index.row()));
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
  }

  // A row appended to the toolkit's list that the view hears of later, with the rest.
  void Wait() { ++waiting_; }
  void AnnounceWaiting() {
    if (waiting_ == 0) return;
    beginInsertRows(QModelIndex(), shown_, shown_ + waiting_ - 1);
    shown_ += waiting_;
    waiting_ = 0;
    endInsertRows();
  }
  int Waiting() const { return waiting_; }

  void Inserted(int row) {
    beginInsertRows(QModelIndex(), row, row);
    ++shown_;
    endInsertRows();
  }
  void Removed(int row) {
    beginRemoveRows(QModelIndex(), row, row);
    --shown_;
    endRemoveRows();
  }
  void Changed(int row) {
    const QModelIndex at = index(row, 0);
    emit dataChanged(at, at, {Qt::DisplayRole});
  }
  void Reset() {
    beginResetModel();
    shown_ = list_.ListCount();
    waiting_ = 0;
    endResetModel();
  }

 private:
  const ListBox& list_;
  int shown_;
  int waiting_ = 0;
};

class ListBoxAdapter : public ControlAdapter {
 public:
  ListBoxAdapter(ListBox& list, const AdapterContext& context)
      : ControlAdapter(list, context), list_(list), view_(new RowView<QListView>(parent())) {
    model_ = new ListBoxModel(list, view_);
    view_->setModel(model_);
    view_->ShowSelection(list.ListIndex());
    view_->pressed = [this](int row) { list_.UserClickRow(row); };
    view_->aboutToShow = [this] { AddWaitingRows(); };
    view_->doubleClicked = [this](int row) {
      if (row < 0) return;
      list_.UserClickRow(row);  // the second click of the pair
      list_.UserDoubleClick();
    };
    SetWidgets(view_, view_);
  }

 protected:
  void FollowValue(const ViewEvent& e) override {
    QSignalBlocker block(view_);
    // Rows appended in a row (start-up fills the mode list before the window appears, or with
    // it shown already when the chooser's OK showed it) wait, and go into the view in one go,
    // as any list of that size is filled: announcing them one by one costs the view a round of
    // signals and a restarted layout timer per row, more than reading the file. They go in at
    // the next change of any other kind (start-up's selection of the first mode), when the
    // list is shown, or once the program is back in its event loop.
    if (e.what == ViewEvent::kItemInserted && e.index == model_->rowCount() + model_->Waiting()) {
      if (model_->Waiting() == 0 && view_->isVisible())
        QTimer::singleShot(0, view_, [this] { AddWaitingRows(); });
      model_->Wait();
      return;
    }
    if (e.what == ViewEvent::kItemsCleared) {
      model_->Reset();
    } else {
      model_->AnnounceWaiting();
    }
    switch (e.what) {
      case ViewEvent::kItemInserted:
        model_->Inserted(e.index);
        break;
      case ViewEvent::kItemRemoved:
        model_->Removed(e.index);
        break;
      case ViewEvent::kItemChanged:
        model_->Changed(e.index);
        break;
      default:
        break;
    }
    // Qt moves its own selection on inserts and removals; the toolkit's is the one shown.
    view_->ShowSelection(list_.ListIndex());
  }

 private:
  void AddWaitingRows() {
    if (model_->Waiting() == 0) return;
    QSignalBlocker block(view_);
    model_->AnnounceWaiting();
    view_->ShowSelection(list_.ListIndex());
  }

  ListBox& list_;
  RowView<QListView>* view_;
  ListBoxModel* model_ = nullptr;
};

// ---- combo box: an edit field with its list always open under it ---------------------------

class ComboBoxAdapter : public ControlAdapter {
 public:
  static constexpr int kEditHeight = 21;

  ComboBoxAdapter(ComboBox& combo, const AdapterContext& context)
      : ControlAdapter(combo, context), combo_(combo), box_(new QWidget(parent())) {
    edit_ = new QLineEdit(box_);
    KeepOneLine(edit_);
    list_ = new RowList(box_);
    list_->setFocusPolicy(Qt::NoFocus);
    const QRect g = GeometryRect(combo);
    edit_->setGeometry(0, 0, g.width(), kEditHeight);
    list_->setGeometry(0, kEditHeight - 1, g.width(), g.height() - kEditHeight + 1);
    box_->setFocusProxy(edit_);
    edit_->setText(ToQString(combo.Text()));
    for (int i = 0; i < combo.ListCount(); ++i) list_->addItem(ToQString(combo.List(i)));
    list_->ShowSelection(combo.ListIndex());

    QObject::connect(edit_, &QLineEdit::textEdited, box_,
                     [this](const QString& text) { combo_.UserTypeText(ToBytes(text)); });
    list_->pressed = [this](int row) {
      if (row >= 0)
        combo_.UserChooseEntry(row);
      else
        combo_.UserFocus();
    };
    list_->doubleClicked = list_->pressed;
    SetWidgets(box_, edit_);
  }

 protected:
  void FollowValue(const ViewEvent& e) override {
    QSignalBlocker blockEdit(edit_);
    QSignalBlocker blockList(list_);
    switch (e.what) {
      case ViewEvent::kText: {
        const QString text = ToQString(combo_.Text());
        if (edit_->text() != text) {
          edit_->setText(text);
          // An entry taken from the list stands selected, so typing replaces it.
          if (edit_->hasFocus()) edit_->selectAll();
        }
        break;
      }
      case ViewEvent::kItemInserted:
        list_->insertItem(e.index, ToQString(combo_.List(e.index)));
        break;
      default:
        break;
    }
    list_->ShowSelection(combo_.ListIndex());
  }

 private:
  ComboBox& combo_;
  QWidget* box_;
  QLineEdit* edit_ = nullptr;
  RowList* list_ = nullptr;
};

}  // namespace blitedit::qt
