// bench_qt_bare_window FILE MODES: the fair peer of the real window. A bare Qt program showing
// plain Qt widgets of the same kinds, places, sizes, captions and font as the editor window's
// controls (taken from the editor's own layout, without its toolkit or adapters), its mode list
// filled with the mode names of FILE, the first selected, the blitters and drivers listed and the
// resolutions of FILE once each; it ends as soon as the mode list has painted. The names and
// resolutions are taken with the plainest scan there is, exact for the generated files.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/frm_blitters.h"
#include "bare_file.h"
#include "first_paint.h"
#include "qt/look.h"

namespace {

class NoDialogs : public blitedit::Dialogs {
 public:
  int MsgBox(const std::string&, int, const std::string&) override { return 0; }
  std::string InputBox(const std::string&, const std::string&, const std::string&) override {
    return {};
  }
  void ShowModal(blitedit::Form&) override {}
  [[noreturn]] void EndProgram(int status) override { std::exit(status); }
};

QString Plain(const std::string& caption) {
  QString text = QString::fromStdString(caption);
  text.replace(QStringLiteral("&"), QString());
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_qt_bare_window FILE MODES\n");
    return 2;
  }
  QApplication app(argc, argv);
  app.setFont(blitedit::qt::WindowFont());
  const int modes = std::atoi(argv[2]);

  const std::optional<QByteArray> file =
      blitedit::bench::ReadBareFile(argv[1], "bench_qt_bare_window");
  if (!file) return 1;
  const QByteArray& bytes = *file;
  QStringList names, widths, heights;
  QSet<QByteArray> seenX, seenY;
  names.reserve(modes);
  for (const QByteArray& line : bytes.split('\n')) {
    if (line.startsWith(";;") || line.startsWith(" ;")) continue;
    const qsizetype open = line.indexOf('[');
    const qsizetype close = open < 0 ? -1 : line.indexOf(']', open);
    if (close > open) {
      names.append(QString::fromUtf8(line.mid(open + 1, close - open - 1)));
      continue;
    }
    const qsizetype eq = line.indexOf('=');
    const qsizetype x = eq < 0 ? -1 : line.indexOf('x', eq);
    if (x > eq && line.trimmed().toLower().startsWith("res")) {
      const QByteArray w = line.mid(eq + 1, x - eq - 1).trimmed();
      const QByteArray h = line.mid(x + 1).trimmed();
      if (!seenX.contains(w)) seenX.insert(w), widths.append(QString::fromLatin1(w));
      if (!seenY.contains(h)) seenY.insert(h), heights.append(QString::fromLatin1(h));
    }
  }

  // The editor's layout, read from a window that is never loaded.
  NoDialogs dialogs;
  blitedit::frmBlitters editor(dialogs, blitedit::StartUpPlaces{"", ""});
  QWidget window;
  window.resize(editor.form.clientWidth, editor.form.clientHeight);
  window.setWindowTitle(QString::fromStdString(editor.form.caption));
  QListWidget* modeList = nullptr;
  for (blitedit::Control* c : editor.form.Controls()) {
    const QRect at(c->geometry.left, c->geometry.top, c->geometry.width, c->geometry.height);
    QWidget* w = nullptr;
    switch (c->Kind()) {
      case blitedit::ControlKind::kListBox: {
        auto* list = new QListWidget(&window);
        list->setUniformItemSizes(true);
        if (c->Name() == "lstModes") {
          list->addItems(names);
          list->setCurrentRow(0);
          modeList = list;
        } else {
          for (const auto& k : c->Name() == "lstBlitters"
                                   ? std::vector<blitedit::Keyword>(blitedit::kBlitters.begin(),
                                                                    blitedit::kBlitters.end())
                                   : std::vector<blitedit::Keyword>(blitedit::kDrivers.begin(),
                                                                    blitedit::kDrivers.end()))
            list->addItem(QString::fromUtf8(k.display.data(), static_cast<int>(k.display.size())));
        }
        w = list;
        break;
      }
      case blitedit::ControlKind::kComboBox: {
        w = new QWidget(&window);
        auto* edit = new QLineEdit(w);
        auto* list = new QListWidget(w);
        edit->setGeometry(0, 0, at.width(), 21);
        list->setGeometry(0, 20, at.width(), at.height() - 20);
        list->addItems(c->Name() == "cboXRes" ? widths : heights);
        break;
      }
      case blitedit::ControlKind::kCheckBox:
        w = new QCheckBox(Plain(c->Caption()), &window);
        break;
      case blitedit::ControlKind::kTextBox:
        if (static_cast<blitedit::TextBox*>(c)->multiLine)
          w = new QPlainTextEdit(&window);
        else
          w = new QLineEdit(&window);
        break;
      case blitedit::ControlKind::kLabel:
        w = new QLabel(Plain(c->Caption()), &window);
        break;
      case blitedit::ControlKind::kButton:
        w = new QPushButton(Plain(c->Caption()), &window);
        break;
      default:
        break;
    }
    if (w != nullptr) w->setGeometry(at);
  }
  if (modeList == nullptr) {
    std::fprintf(stderr, "bench_qt_bare_window: the layout has no mode list\n");
    return 1;
  }
  blitedit::bench::QuitOnFirstPaint quit(*modeList, modes);
  window.show();
  QTimer::singleShot(120'000, &app, &QApplication::quit);
  app.exec();
  return quit.Report("bench_qt_bare_window");
}
