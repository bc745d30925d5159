#include "win32/program.h"

// After windows.h, which it needs.
#include <commctrl.h>

namespace blitedit::win32 {

namespace {

bool StartCommonControls() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  return InitCommonControlsEx(&controls) != FALSE;
}

}  // namespace

Program::Program(const StartUpPlaces& places) : Program(places, dialogs) {}

Program::Program(const StartUpPlaces& places, Dialogs& through)
    : controlsStarted_(StartCommonControls()),
      editor(through, places),
      window(editor.form, nullptr) {
  // Closing the editor asks nothing and ends the program with status 0.
  window.closedByUser = [] { PostQuitMessage(0); };
  dialogs.SetOwner(window.hwnd());
}

void Program::Start() {
  editor.Form_Load();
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
