// bench_qt_window DIR MODES: the real editor window, built as blitedit builds it, on DIR/Vuno.blt,
// ending as soon as its mode list shows MODES rows with the first mode selected. It differs from
// blitedit only in where start-up looks first (DIR, so the file is found at once) and in
// quitting; blitedit itself has no such option.

#include <QApplication>
#include <QListView>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "editor_window.h"
#include "first_paint.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_qt_window DIR MODES\n");
    return 2;
  }
  const std::string dir = argv[1];
  const int modes = std::atoi(argv[2]);

  try {
    blitedit::bench::EditorWindow w(argc, argv, dir);
    QListView* list = w.ModeList("bench_qt_window");
    if (list == nullptr) return 1;
    blitedit::bench::QuitOnFirstPaint quit(*list, modes);
    QObject::connect(&w.window, &blitedit::qt::FormWindow::closedByUser, &w.app,
                     &QApplication::quit);
    w.editor.Form_Load();  // ends with the window shown, as in blitedit
    // A safety net: a window that never fills ends too, and says so.
    QTimer::singleShot(120'000, &w.app, &QApplication::quit);
    w.app.exec();
    return quit.Report("bench_qt_window");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_qt_window: %s\n", e.what());
    return 1;
  }
}
