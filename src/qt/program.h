#pragma once
// The Qt program: made as every view's is (ViewProgram), once the application is
// (SetUpApplication first); closing the editor window ends Qt's event loop.

#include "app/view_program.h"
#include "qt/form_window.h"
#include "qt/qt_dialogs.h"

namespace blitedit::qt {

class Program : public ViewProgram<QtDialogs, FormWindow> {
 public:
  explicit Program(const StartUpPlaces& places = {});
  Program(const StartUpPlaces& places, Dialogs& through);

  // The event loop until the editor window is closed; its exit status.
  static int Run();

 private:
  void QuitWithTheWindow();
};

}  // namespace blitedit::qt
