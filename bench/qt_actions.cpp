// bench_qt_actions DIR MODES [ROUNDS]: the real editor window on DIR/Vuno.blt (MODES modes,
// offscreen), then each action a user takes, through the controls' entry points as the view hands
// them on, each timed until the window has painted what it changed. Prints "KEY SECONDS" lines: the
// start to the painted list, every action, Save, the time Save spent in fsync (the file's and its
// directory's: the disk's share, which no program can make smaller) and Save without it. With
// ROUNDS, the actions run that many times (Save once) and each line is the slowest round.

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "actions.h"
#include "app/frm_blitters.h"
#include "arguments.h"
#include "editor_window.h"
#include "first_paint.h"

namespace {

class AnsweringDialogs : public blitedit::bench::AnsweringDialogs {
 public:
  [[noreturn]] void EndProgram(int status) override { std::exit(status); }
};

// Every event the action left behind handled, the paints among them.
void Settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

double fsyncSeconds = 0;

}  // namespace

// Every fsync of the program, Save's among them, comes here: the program is linked with
// --wrap=fsync, which sends the calls of its own code (not of the shared libraries) to
// __wrap_fsync and names the C library's as __real_fsync.
extern "C" int __real_fsync(int fd);
extern "C" int __wrap_fsync(int fd) {
  QElapsedTimer t;
  t.start();
  const int result = __real_fsync(fd);
  fsyncSeconds += t.nsecsElapsed() / 1e9;
  return result;
}

int main(int argc, char** argv) {
  QElapsedTimer sinceStart;
  sinceStart.start();
  const auto arguments = blitedit::bench::ActionsArguments(argc, argv, "bench_qt_actions");
  if (!arguments) return 2;
  try {
    AnsweringDialogs dialogs;
    blitedit::bench::EditorWindow w(
        argc, argv, blitedit::StartUpPlaces{arguments->dir, arguments->dir}, dialogs);
    blitedit::frmBlitters& editor = w.editor;
    QListView* list = w.ModeList("bench_qt_actions");
    if (list == nullptr) return 1;
    {
      blitedit::bench::QuitOnFirstPaint quit(*list, arguments->modes);
      w.program.Start();
      QTimer::singleShot(300'000, &w.app, &QApplication::quit);
      w.app.exec();
      if (quit.Report("bench_qt_actions") != 0) return 1;
    }
    std::printf("painted %.4f\n", sinceStart.nsecsElapsed() / 1e9);
    Settle();

    QElapsedTimer clock;
    clock.start();
    blitedit::bench::TimeActions(
        editor, arguments->rounds, [] { Settle(); },
        [&clock] { return clock.nsecsElapsed() / 1e9; }, [] { return fsyncSeconds; });
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_qt_actions: %s\n", e.what());
    return 1;
  }
}
