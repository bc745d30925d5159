// blitedit: the editor window on the real screen.

#include <QApplication>
#include <cstdio>
#include <exception>

#include "app/frm_blitters.h"
#include "qt/form_window.h"
#include "qt/look.h"
#include "qt/qt_dialogs.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  blitedit::qt::SetUpApplication(app);

  blitedit::qt::QtDialogs dialogs;
  try {
    blitedit::frmBlitters editor(dialogs);
    blitedit::qt::FormWindow window(editor.form);  // hidden until the form is shown
    // Closing the editor asks nothing and ends the program with status 0.
    QObject::connect(&window, &blitedit::qt::FormWindow::closedByUser, &app, &QApplication::quit);
    // Start-up, the chooser modally first if need be; it ends with the window shown.
    editor.Form_Load();
    app.exec();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "blitedit: %s\n", e.what());
    return 1;
  }
  return 0;
}
