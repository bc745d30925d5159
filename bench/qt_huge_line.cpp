// bench_qt_huge_line DIR LETTER [IDLE_SECONDS]: the real editor window, built as blitedit builds
// it, on DIR/Vuno.blt, in three steps that each print one figure:
//   filled  seconds from the start of main() until the mode list has painted its rows with
//           the first mode selected;
//   focus   seconds from Alt+LETTER (C the comments box, M the mode list) until the window has
//           painted the change and its event loop waits again;
//   idle    the process's CPU time over the next IDLE_SECONDS (10 unless given), the focus
//           staying there, in percent of one core.
// For files with one huge line, against the same file with short lines.

#include <sys/resource.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "arguments.h"
#include "editor_window.h"

namespace {

double CpuSeconds() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return s(use.ru_utime) + s(use.ru_stime);
}

// Runs the event loop until it has nothing left to do and would wait.
void RunUntilIdle() {
  QEventLoop loop;
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                   &loop, &QEventLoop::quit);
  loop.exec();
}

// Runs the event loop until `list` has painted `rows` rows with the first selected. (Not
// QApplication::quit, which would close the window.)
bool RunUntilFilled(QListView& list, int rows) {
  struct Watch : QObject {
    QListView& list;
    int rows;
    QEventLoop loop;
    bool done = false;
    Watch(QListView& l, int r) : list(l), rows(r) {}
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::Paint && !done && list.model()->rowCount() == rows &&
          list.currentIndex().row() == 0) {
        done = true;
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
      }
      return QObject::eventFilter(o, e);
    }
  } watch(list, rows);
  list.viewport()->installEventFilter(&watch);
  QTimer::singleShot(120'000, &watch.loop, &QEventLoop::quit);
  watch.loop.exec();
  list.viewport()->removeEventFilter(&watch);
  return watch.done;
}

void RunFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer sinceStart;
  sinceStart.start();
  const auto arguments = blitedit::bench::HugeLineArguments(argc, argv, "bench_qt_huge_line");
  if (!arguments) return 2;

  try {
    blitedit::bench::EditorWindow w(argc, argv, arguments->dir);
    blitedit::frmBlitters& editor = w.editor;
    blitedit::qt::FormWindow& window = w.window;
    QListView* list = w.ModeList("bench_qt_huge_line");
    if (list == nullptr) return 1;
    w.program.Start();  // ends with the window shown, as in blitedit
    if (!RunUntilFilled(*list, editor.LastMode + 1)) {
      std::fprintf(stderr, "bench_qt_huge_line: the mode list never showed its rows\n");
      return 1;
    }
    std::printf("filled %.4f\n", sinceStart.nsecsElapsed() / 1e9);
    // As a window manager does when the window appears (offscreen, nothing else does).
    window.activateWindow();
    QElapsedTimer wait;
    wait.start();
    while (QApplication::activeWindow() != &window && wait.elapsed() < 5000) RunFor(10);
    if (QApplication::activeWindow() != &window) {
      std::fprintf(stderr, "bench_qt_huge_line: the window never became active\n");
      return 1;
    }
    RunUntilIdle();

    QElapsedTimer focus;
    focus.start();
    editor.form.UserAccessKey(arguments->letter);  // what Alt+LETTER does
    RunUntilIdle();
    std::printf("focus %.4f\n", focus.nsecsElapsed() / 1e9);

    const double cpuBefore = CpuSeconds();
    QElapsedTimer idle;
    idle.start();
    RunFor(arguments->idleSeconds * 1000);
    std::printf("idle %.2f\n", 100.0 * (CpuSeconds() - cpuBefore) / (idle.nsecsElapsed() / 1e9));
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_qt_huge_line: %s\n", e.what());
    return 1;
  }
}
