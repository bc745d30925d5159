// bench_qt_window DIR MODES [chooser]: the real editor window, built as blitedit builds it, on
// DIR/Vuno.blt, ending as soon as its mode list shows MODES rows with the first mode selected. It
// differs from blitedit only in where start-up looks first (DIR, so the file is found at once)
// and in quitting; blitedit itself has no such option. With "chooser", start-up looks first in
// an empty directory beside DIR (DIR-empty), so the not-found box comes (answered at once,
// without being shown) and then the chooser, open at DIR, whose OK is pressed as soon as it is
// shown: the editor window appears empty and fills while it is shown. The chooser's own time up
// to its OK (made, shown, waiting for the press), which the file found at once never has, is
// printed as "untimed SECONDS": the figure runs from OK to the painted editor (and the
// program's start up to the chooser, as for the file found at once).

#include <QApplication>
#include <QListView>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "editor_window.h"
#include "first_paint.h"

namespace {

// The chooser's path without a person: OK for the one box (not found), and OK in the chooser
// once its window is up. Everything else is the real dialogs'.
class ThroughTheChooser : public blitedit::Dialogs {
 public:
  blitedit::qt::QtDialogs* real = nullptr;
  int boxes = 0;
  double beforeOk = 0;  // seconds from the chooser's showing to its OK

  int MsgBox(const std::string&, int, const std::string&) override {
    ++boxes;
    return 1;
  }
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& defaultText) override {
    return real->InputBox(prompt, title, defaultText);
  }
  void ShowModal(blitedit::Form& form) override {
    // Runs in the chooser's own loop, once it is shown.
    const auto upSince = std::chrono::steady_clock::now();
    QTimer::singleShot(0, qApp, [this, &form, upSince] {
      beforeOk += std::chrono::duration<double>(std::chrono::steady_clock::now() - upSince).count();
      for (blitedit::Control* c : form.Controls()) {
        if (c->Name() == "cmdOK") static_cast<blitedit::Button*>(c)->UserClick();
      }
    });
    real->ShowModal(form);
  }
  [[noreturn]] void EndProgram(int status) override {
    real->EndProgram(status);
    std::exit(status);  // not reached
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && !(argc == 4 && std::strcmp(argv[3], "chooser") == 0)) {
    std::fprintf(stderr, "usage: bench_qt_window DIR MODES [chooser]\n");
    return 2;
  }
  const std::string dir = argv[1];
  const int modes = std::atoi(argv[2]);
  const bool chooser = argc == 4;

  try {
    ThroughTheChooser through;
    int qtArgc = 1;  // Qt is not to read the benchmark's own arguments
    blitedit::bench::EditorWindow w =
        chooser ? blitedit::bench::EditorWindow(
                      qtArgc, argv, blitedit::StartUpPlaces{dir + "-empty", dir}, through)
                : blitedit::bench::EditorWindow(qtArgc, argv, dir);
    through.real = &w.dialogs;
    QListView* list = w.ModeList("bench_qt_window");
    if (list == nullptr) return 1;
    blitedit::bench::QuitOnFirstPaint quit(*list, modes);
    w.program.Start();  // ends with the window shown, as in blitedit
    if (through.boxes != (chooser ? 1 : 0)) {
      std::fprintf(stderr, "bench_qt_window: %d message boxes\n", through.boxes);
      return 1;
    }
    // A safety net: a window that never fills ends too, and says so.
    QTimer::singleShot(120'000, &w.app, &QApplication::quit);
    w.app.exec();
    if (chooser) std::printf("untimed %.6f\n", through.beforeOk);
    return quit.Report("bench_qt_window");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_qt_window: %s\n", e.what());
    return 1;
  }
}
