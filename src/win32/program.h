#pragma once
// The program, made the one way that blitedit.exe, its benchmarks and its view tests share: the
// common controls started, the dialogs, the editor's form and its window (built hidden, before
// start-up fills it, and the owner of the modal forms), and start-up.

#include <windows.h>

#include "app/frm_blitters.h"
#include "win32/form_window.h"
#include "win32/win32_dialogs.h"

namespace blitedit::win32 {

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
  // The message loop until the editor window is closed; the program's exit status.
  static int Run();

 private:
  [[maybe_unused]] bool controlsStarted_;  // before any control is made

 public:
  Win32Dialogs dialogs;
  frmBlitters editor;
  FormWindow window;
};

}  // namespace blitedit::win32
