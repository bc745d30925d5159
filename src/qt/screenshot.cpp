// blitedit-screenshot DIR PICTURE: the editor window as the program shows it on DIR's Vuno.blt,
// drawn on the offscreen platform at its fixed size and saved as PICTURE (PNG), for the
// AppStream data of a release. Built from the release's own window code, so that the picture is
// always that release's window. Exits non-zero when the file does not read without a box or the
// picture cannot be saved.

#include <QApplication>
#include <QImage>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "qt/look.h"
#include "qt/program.h"
#include "toolkit/dialogs.h"

namespace {

// A picture is taken of a file that reads cleanly: any box would be a fault of the sample.
class NoDialogs : public blitedit::Dialogs {
 public:
  int MsgBox(const std::string& text, int, const std::string&) override {
    Fail("a message box came up: " + text);
  }
  std::string InputBox(const std::string& prompt, const std::string&, const std::string&) override {
    Fail("an input box came up: " + prompt);
  }
  void ShowModal(blitedit::Form&) override { Fail("the chooser came up"); }
  [[noreturn]] void EndProgram(int status) override { std::exit(status); }

 private:
  [[noreturn]] static void Fail(const std::string& what) {
    std::fprintf(stderr, "blitedit-screenshot: %s\n", what.c_str());
    std::exit(1);
  }
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  blitedit::qt::SetUpApplication(app);
  if (argc != 3) {
    std::fprintf(stderr, "usage: blitedit-screenshot DIR PICTURE\n");
    return 2;
  }
  const std::string dir = argv[1];
  try {
    NoDialogs dialogs;
    blitedit::qt::Program program(blitedit::StartUpPlaces{dir, dir}, dialogs);
    blitedit::qt::FormWindow& window = program.window;
    program.Start();
    if (!QTest::qWaitForWindowExposed(&window)) {
      std::fprintf(stderr, "blitedit-screenshot: the window was never shown\n");
      return 1;
    }
    window.activateWindow();
    QApplication::processEvents();
    const QImage picture = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (!picture.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
      std::fprintf(stderr, "blitedit-screenshot: cannot write %s\n", argv[2]);
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "blitedit-screenshot: %s\n", e.what());
    return 1;
  }
  return 0;
}
