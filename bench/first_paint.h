#pragma once
// Ends the program as soon as a list has painted its first row selected (an empty list: has
// painted at all, which makes the bare list with no rows a hello window): the moment a
// user sees the filled list. Used by the two window benchmarks, so both stop at the same point.

#include <QApplication>
#include <QEvent>
#include <QListView>
#include <QTimer>
#include <cstdio>

namespace blitedit::bench {

class QuitOnFirstPaint : public QObject {
 public:
  QuitOnFirstPaint(QListView& list, int rows) : list_(list), rows_(rows) {
    list.viewport()->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !done_ && list_.model()->rowCount() == rows_ &&
        list_.currentIndex().row() == (rows_ > 0 ? 0 : -1)) {
      done_ = true;
      // After this paint has run: the event loop's next turn ends the program.
      QTimer::singleShot(0, qApp, &QApplication::quit);
    }
    return QObject::eventFilter(watched, event);
  }

  bool done() const { return done_; }
  // For the caller's exit status: a window that never showed its filled list is a failure.
  int Report(const char* program) const {
    if (done_) return 0;
    std::fprintf(stderr, "%s: the list never showed %d rows with the first selected (it has %d)\n",
                 program, rows_, list_.model()->rowCount());
    return 1;
  }

 private:
  QListView& list_;
  int rows_;
  bool done_ = false;
};

}  // namespace blitedit::bench
