// blitedit: the editor window on the real screen.

#include <QApplication>
#include <cstdio>
#include <exception>
#include <memory>
#include <new>

#include "app/frm_blitters.h"
#include "qt/form_window.h"
#include "qt/look.h"
#include "qt/qt_dialogs.h"
#include "qt/qt_threads.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  blitedit::qt::SetUpApplication(app);
  blitedit::qt::StartQtThreads();

  blitedit::qt::QtDialogs dialogs;
  std::unique_ptr<blitedit::frmBlitters> editor;
  std::unique_ptr<blitedit::qt::FormWindow> window;
  // Start-up reports its own failures (an error number and its description) and ends the
  // program itself. What is caught here is a fault of the program's own code while the window
  // is built or filled outside any event loop, such as a layout table that does not fit it.
  try {
    editor = std::make_unique<blitedit::frmBlitters>(dialogs);
    window = std::make_unique<blitedit::qt::FormWindow>(editor->form);  // hidden until shown
    // Closing the editor asks nothing and ends the program with status 0.
    QObject::connect(window.get(), &blitedit::qt::FormWindow::closedByUser, &app,
                     &QApplication::quit);
    // Start-up, the chooser modally first if need be; it ends with the window shown.
    editor->Form_Load();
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
  return app.exec();
}
