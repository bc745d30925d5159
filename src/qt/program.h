#pragma once
// The program, made the one way that blitedit, its benchmarks and its view tests share: the
// dialogs, the editor's form and its window (built hidden, before start-up fills it, so the
// window follows the form from the first row on), and start-up. Made once the application is
// (SetUpApplication first).

#include "app/frm_blitters.h"
#include "qt/form_window.h"
#include "qt/qt_dialogs.h"

namespace blitedit::qt {

class Program {
 public:
  // Start-up looks in `places` and the editor asks the platform's dialogs.
  explicit Program(const StartUpPlaces& places = {});
  // The editor asks `through` instead: a script in the tests, or a stand-in of the benchmarks'
  // that may hand on to `dialogs`.
  Program(const StartUpPlaces& places, Dialogs& through);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Start-up, the chooser modally first if need be; it ends with the window shown. A failure
  // of the file is reported by start-up itself, which ends the program.
  void Start();
  // The event loop until the editor window is closed; its exit status.
  static int Run();

  QtDialogs dialogs;
  frmBlitters editor;
  FormWindow window;
};

}  // namespace blitedit::qt
