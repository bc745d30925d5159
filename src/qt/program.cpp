#include "qt/program.h"

#include <QApplication>

namespace blitedit::qt {

Program::Program(const StartUpPlaces& places) : Program(places, dialogs) {}

Program::Program(const StartUpPlaces& places, Dialogs& through)
    : editor(through, places), window(editor.form) {
  // Closing the editor asks nothing and ends the program with status 0 (outside the event
  // loop, as in a test, it ends nothing).
  QObject::connect(&window, &FormWindow::closedByUser, qApp, &QApplication::quit);
}

void Program::Start() {
  editor.Form_Load();
}

int Program::Run() {
  return QApplication::exec();
}

}  // namespace blitedit::qt
