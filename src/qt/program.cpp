#include "qt/program.h"

#include <QApplication>

namespace blitedit::qt {

Program::Program(const StartUpPlaces& places) : ViewProgram(places) {
  QuitWithTheWindow();
}

Program::Program(const StartUpPlaces& places, Dialogs& through) : ViewProgram(places, through) {
  QuitWithTheWindow();
}

// Closing the editor asks nothing and ends the program with status 0 (outside the event loop,
// as in a test, it ends nothing).
void Program::QuitWithTheWindow() {
  QObject::connect(&window, &FormWindow::closedByUser, qApp, &QApplication::quit);
}

int Program::Run() {
  return QApplication::exec();
}

}  // namespace blitedit::qt
