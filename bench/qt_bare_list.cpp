// bench_qt_bare_list FILE MODES: the peer of the real window. A bare Qt program showing one list
// widget, as large as the editor's mode list, filled with the mode names of FILE, the first
// selected; it ends as soon as that list has painted. The names are taken with the plainest
// scan there is (the text between "[" and "]" of each line that has both and is not a comment),
// which is exact for the generated files.

#include <QApplication>
#include <QListWidget>
#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "bare_file.h"
#include "first_paint.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_qt_bare_list FILE MODES\n");
    return 2;
  }
  QApplication app(argc, argv);
  const int modes = std::atoi(argv[2]);

  const std::optional<QByteArray> file =
      blitedit::bench::ReadBareFile(argv[1], "bench_qt_bare_list");
  if (!file) return 1;
  const QByteArray& bytes = *file;
  QStringList names;
  names.reserve(modes);
  for (const QByteArray& line : bytes.split('\n')) {
    const qsizetype open = line.indexOf('[');
    const qsizetype close = open < 0 ? -1 : line.indexOf(']', open);
    const bool comment = line.startsWith(";;") || line.startsWith(" ;");
    if (close > open && !comment)
      names.append(QString::fromUtf8(line.mid(open + 1, close - open - 1)));
  }

  QListWidget list;
  list.resize(153, 134);
  list.setUniformItemSizes(true);  // what any list of this many rows sets
  list.addItems(names);
  list.setCurrentRow(0);
  blitedit::bench::QuitOnFirstPaint quit(list, modes);
  list.show();
  QTimer::singleShot(120'000, &app, &QApplication::quit);
  app.exec();
  return quit.Report("bench_qt_bare_list");
}
