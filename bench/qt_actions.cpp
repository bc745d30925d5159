// bench_qt_actions DIR MODES [ROUNDS]: the real editor window on DIR/Vuno.blt (MODES modes,
// offscreen), then each action a user takes, through the controls' entry points as the view hands
// them on, each timed until the window has painted what it changed. Prints "KEY SECONDS" lines: the
// start to the painted list, every action, Save, and the fsync of a file of Save's size alone
// (its share of Save, which no program can make smaller). With ROUNDS, the actions run that many
// times (Save once) and each line is the slowest round.

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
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

double FsyncAlone(const std::string& like) {
  std::ifstream in(like, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string path = like + ".fsync-probe";
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
    return -1;
  QElapsedTimer t;
  t.start();
  ::fsync(fd);
  const double seconds = t.nsecsElapsed() / 1e9;
  ::close(fd);
  ::unlink(path.c_str());
  return seconds;
}

}  // namespace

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
        [&clock] { return clock.nsecsElapsed() / 1e9; });
    std::printf("save-fsync %.4f\n", FsyncAlone(arguments->dir + "/Vuno.blt"));
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_qt_actions: %s\n", e.what());
    return 1;
  }
}
