// bench_qt_window DIR MODES [chooser]: the real editor window, built as blitedit builds it, on
// DIR/Vuno.blt, ending as soon as its mode list shows MODES rows with the first mode selected. It
// differs from blitedit only in where start-up looks first (DIR, so the file is found at once)
// and in quitting; blitedit itself has no such option. With "chooser", start-up looks first in
// an empty directory beside DIR (DIR-empty), so the not-found box comes (answered at once,
// without being shown) and then the chooser, open at DIR, whose OK is pressed as soon as it is
// shown: the editor window appears empty and fills while it is shown; the chooser's own time up
// to its OK is printed apart (through_the_chooser.h).

#include <QApplication>
#include <QListView>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "arguments.h"
#include "editor_window.h"
#include "first_paint.h"
#include "through_the_chooser.h"

namespace {

// The chooser's OK pressed from Qt's event loop, once the chooser's own loop runs.
class ThroughTheChooser : public blitedit::bench::ThroughTheChooser {
 protected:
  void PressOkOnceShown(blitedit::Form& form) override {
    QTimer::singleShot(0, qApp, [this, &form] { PressOk(form); });
  }
};

}  // namespace

int main(int argc, char** argv) {
  const auto arguments = blitedit::bench::WindowArguments(argc, argv, "bench_qt_window");
  if (!arguments) return 2;

  try {
    ThroughTheChooser through;
    int qtArgc = 1;  // Qt is not to read the benchmark's own arguments
    blitedit::bench::EditorWindow w(qtArgc, argv,
                                    through.Places(arguments->dir, arguments->chooser), through);
    through.real = &w.dialogs;
    QListView* list = w.ModeList("bench_qt_window");
    if (list == nullptr) return 1;
    blitedit::bench::QuitOnFirstPaint quit(*list, arguments->modes);
    w.program.Start();  // ends with the window shown, as in blitedit
    if (!through.BoxesAsExpected(arguments->chooser, "bench_qt_window")) return 1;
    // A safety net: a window that never fills ends too, and says so.
    QTimer::singleShot(120'000, &w.app, &QApplication::quit);
    w.app.exec();
    through.ReportUntimed(arguments->chooser);
    return quit.Report("bench_qt_window");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_qt_window: %s\n", e.what());
    return 1;
  }
}
