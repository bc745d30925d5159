// blitedit: the editor window on the real screen.

#include <QApplication>
#include <cstdio>
#include <exception>
#include <memory>
#include <new>

#include "qt/look.h"
#include "qt/program.h"
#include "qt/qt_threads.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  blitedit::qt::SetUpApplication(app);
  blitedit::qt::StartQtThreads();

  std::unique_ptr<blitedit::qt::Program> program;
  // Start-up reports its own failures (an error number and its description) and ends the
  // program itself. What is caught here is a fault of the program's own code while the window
  // is built or filled outside any event loop, such as a layout table that does not fit it.
  try {
    program = std::make_unique<blitedit::qt::Program>();
    program->Start();
  } catch (const std::bad_alloc&) {
    blitedit::qt::EndOutOfMemory();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "blitedit: %s\n", e.what());
    return 1;
  }
  // Qt's event loop carries no exception: one that leaves a handler from here on (or inside
  // the chooser's modal loop) ends the program through std::terminate. The handlers throw only
  // on a fault of the program; a save that fails is reported by its handler and the editor
  // goes on.
  return blitedit::qt::Program::Run();
}
