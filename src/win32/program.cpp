#include "win32/program.h"

// After windows.h, which it needs.
#include <commctrl.h>

namespace blitedit::win32 {

CommonControlsStarted::CommonControlsStarted() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
}

Program::Program(const StartUpPlaces& places) : ViewProgram(places) {
  EndWithTheWindow();
}

Program::Program(const StartUpPlaces& places, Dialogs& through) : ViewProgram(places, through) {
  EndWithTheWindow();
}

// Closing the editor asks nothing and ends the program with status 0; the editor window owns
// the boxes and the chooser.
void Program::EndWithTheWindow() {
  window.closedByUser = [] { PostQuitMessage(0); };
  dialogs.SetOwner(window.hwnd());
}

int Program::Run() {
  MSG msg;
  BOOL got;
  while ((got = GetMessageW(&msg, nullptr, 0, 0)) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return got < 0 ? 1 : static_cast<int>(msg.wParam);
}

}  // namespace blitedit::win32
