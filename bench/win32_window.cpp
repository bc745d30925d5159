// bench_win32_window DIR MODES [chooser]: the real editor window, built as blitedit.exe builds
// it, on DIR\Vuno.blt, ending as soon as its mode list shows MODES rows with the first mode
// selected. It differs from blitedit.exe only in where start-up looks first (DIR, so the file is
// found at once) and in quitting. With "chooser", start-up looks first in an empty directory
// beside DIR (DIR-empty), so the not-found box comes (answered at once, without being shown) and
// then the chooser, open at DIR, whose OK is pressed as soon as it is shown: the editor window
// appears empty and fills while it is shown, as for a user who picks the directory; the
// chooser's own time up to its OK is printed apart (through_the_chooser.h).

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "arguments.h"
#include "through_the_chooser.h"
#include "win32/program.h"
#include "win32_first_paint.h"

namespace {

// The chooser's OK pressed by a timer, which runs in the chooser's own loop once it is shown.
class ThroughTheChooser : public blitedit::bench::ThroughTheChooser {
 protected:
  void PressOkOnceShown(blitedit::Form& form) override {
    self_ = this;
    shown_ = &form;
    SetTimer(nullptr, 0, 0, &PressOkNow);
  }

 private:
  static void CALLBACK PressOkNow(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    self_->PressOk(*self_->shown_);
  }
  static inline ThroughTheChooser* self_ = nullptr;  // the timer's callback has no context
  blitedit::Form* shown_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  const auto arguments = blitedit::bench::WindowArguments(argc, argv, "bench_win32_window");
  if (!arguments) return 2;
  try {
    ThroughTheChooser through;
    blitedit::win32::Program w(through.Places(arguments->dir, arguments->chooser), through);
    through.real = &w.dialogs;
    blitedit::bench::QuitOnFirstPaintWin32 quit(w.window.WindowFor("lstModes"), arguments->modes);
    w.Start();  // ends with the window shown, as in blitedit.exe
    if (!through.BoxesAsExpected(arguments->chooser, "bench_win32_window")) return 1;
    blitedit::bench::RunUntilQuit();
    through.ReportUntimed(arguments->chooser);
    ExitProcess(static_cast<UINT>(quit.Report("bench_win32_window")));  // as blitedit.exe ends
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_win32_window: %s\n", e.what());
    return 1;
  }
}
