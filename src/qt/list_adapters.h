#pragma once
// The adapters of the controls that show rows of the toolkit's: the list box and the combo box,
// an edit field with its list always open under it; and the list widget of those rows, which
// the directory list shows its rows in too.

#include <QAbstractItemView>
#include <QListWidget>
#include <QMouseEvent>
#include <QShowEvent>
#include <QSignalBlocker>
#include <functional>
#include <memory>

#include "qt/adapters.h"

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

std::unique_ptr<ControlAdapter> MakeAdapterFor(ListBox& list, const AdapterContext& context);
std::unique_ptr<ControlAdapter> MakeAdapterFor(ComboBox& combo, const AdapterContext& context);

}  // namespace blitedit::qt
