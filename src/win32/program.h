#pragma once
// The Win32 program: made as every view's is (ViewProgram), after the common controls are
// started; the editor window owns the modal forms, and closing it ends the message loop.

#include <windows.h>

#include "app/view_program.h"
#include "win32/form_window.h"
#include "win32/win32_dialogs.h"

namespace blitedit::win32 {

// Starts the common controls, before any control is made.
struct CommonControlsStarted {
  CommonControlsStarted();
};

class Program : private CommonControlsStarted, public ViewProgram<Win32Dialogs, FormWindow> {
 public:
  explicit Program(const StartUpPlaces& places = {});
  Program(const StartUpPlaces& places, Dialogs& through);

  // The message loop until the editor window is closed; the program's exit status.
  static int Run();

 private:
  void EndWithTheWindow();
};

}  // namespace blitedit::win32
