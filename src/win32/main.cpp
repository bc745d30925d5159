// blitedit.exe: the editor window over the platform's own controls.

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <cstdio>
#include <exception>

#include "app/frm_blitters.h"
#include "win32/win32_dialogs.h"
#include "win32/form_window.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);

  blitedit::win32::Win32Dialogs dialogs;
  try {
    blitedit::frmBlitters editor(dialogs);
    blitedit::win32::FormWindow window(editor.form, nullptr);  // hidden until the form is shown
    // Closing the editor asks nothing and ends the program with status 0.
    window.closedByUser = [] { PostQuitMessage(0); };
    dialogs.SetOwner(window.hwnd());
    // Start-up, the chooser modally first if need be; it ends with the window shown.
    editor.Form_Load();
    MSG msg;
    BOOL got;
    while ((got = GetMessageW(&msg, nullptr, 0, 0)) > 0) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    // The program ends here, as Win32 programs do, without taking its windows down one by one:
    // under Wine that alone takes two seconds for a list of 32,000 rows.
    ExitProcess(got < 0 ? 1 : static_cast<UINT>(msg.wParam));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "blitedit: %s\n", e.what());
    return 1;
  }
}
