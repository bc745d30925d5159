#pragma once
// The editor window of the Win32 window benchmarks, built as blitedit.exe builds it, on
// DIR\Vuno.blt: start-up looks there first, so the file is found at once, or (the second
// constructor) through the chooser. Its Form_Load is the caller's to run.

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <string>

#include "app/frm_blitters.h"
#include "win32/win32_dialogs.h"
#include "win32/form_window.h"

namespace blitedit::bench {

struct Win32EditorWindow {
  explicit Win32EditorWindow(const std::string& dir)
      : editor(dialogs, StartUpPlaces{dir, dir}), window(editor.form, nullptr) {
    dialogs.SetOwner(window.hwnd());
  }
  // Start-up with `places` and the dialogs `through`, which may hand on to `dialogs`.
  Win32EditorWindow(const StartUpPlaces& places, Dialogs& through)
      : editor(through, places), window(editor.form, nullptr) {
    dialogs.SetOwner(window.hwnd());
  }

  bool controlsReady = StartCommonControls();  // before any control is made
  win32::Win32Dialogs dialogs;
  frmBlitters editor;
  win32::FormWindow window;

 private:
  static bool StartCommonControls() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    return InitCommonControlsEx(&controls) != FALSE;
  }
};

}  // namespace blitedit::bench
