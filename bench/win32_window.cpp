// bench_win32_window DIR MODES [chooser]: the real editor window, built as blitedit.exe builds
// it, on DIR\Vuno.blt, ending as soon as its mode list shows MODES rows with the first mode
// selected. It differs from blitedit.exe only in where start-up looks first (DIR, so the file is
// found at once) and in quitting. With "chooser", start-up looks first in an empty directory
// beside DIR (DIR-empty), so the not-found box comes (answered at once, without being shown) and
// then the chooser, open at DIR, whose OK is pressed as soon as it is shown: the editor window
// appears empty and fills while it is shown, as for a user who picks the directory. The
// chooser's own time up to its OK (made, shown, waiting for the press), which the file found at
// once never has, is printed as "untimed SECONDS": the figure runs from OK to the painted editor
// (and the program's start up to the chooser, as for the file found at once).

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "win32/program.h"
#include "win32_first_paint.h"

namespace {

// The chooser's path without a person: OK for the one box (not found), and OK in the chooser
// once its window is up. Everything else is the real dialogs'.
class ThroughTheChooser : public blitedit::Dialogs {
 public:
  blitedit::win32::Win32Dialogs* real = nullptr;
  int boxes = 0;
  double beforeOk = 0;  // seconds from the chooser's showing to its OK

  int MsgBox(const std::string&, int, const std::string&) override {
    ++boxes;
    return 1;
  }
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& defaultText) override {
    return real->InputBox(prompt, title, defaultText);
  }
  void ShowModal(blitedit::Form& form) override {
    shown_ = &form;
    self_ = this;
    upSince_ = std::chrono::steady_clock::now();
    SetTimer(nullptr, 0, 0, &PressOk);  // runs in the chooser's own loop, once it is shown
    real->ShowModal(form);
  }
  [[noreturn]] void EndProgram(int status) override {
    real->EndProgram(status);
    ExitProcess(static_cast<UINT>(status));  // not reached
  }

 private:
  static void CALLBACK PressOk(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    self_->beforeOk +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - self_->upSince_).count();
    for (blitedit::Control* c : self_->shown_->Controls()) {
      if (c->Name() == "cmdOK") static_cast<blitedit::Button*>(c)->UserClick();
    }
  }
  static inline ThroughTheChooser* self_ = nullptr;  // the timer's callback has no context
  blitedit::Form* shown_ = nullptr;
  std::chrono::steady_clock::time_point upSince_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && !(argc == 4 && std::strcmp(argv[3], "chooser") == 0)) {
    std::fprintf(stderr, "usage: bench_win32_window DIR MODES [chooser]\n");
    return 2;
  }
  const std::string dir = argv[1];
  const int modes = std::atoi(argv[2]);
  const bool chooser = argc == 4;
  try {
    ThroughTheChooser through;
    blitedit::win32::Program w =
        chooser ? blitedit::win32::Program(blitedit::StartUpPlaces{dir + "-empty", dir}, through)
                : blitedit::win32::Program(blitedit::StartUpPlaces{dir, dir});
    through.real = &w.dialogs;
    blitedit::bench::QuitOnFirstPaintWin32 quit(w.window.WindowFor("lstModes"), modes);
    w.Start();  // ends with the window shown, as in blitedit.exe
    if (through.boxes != (chooser ? 1 : 0)) {
      std::fprintf(stderr, "bench_win32_window: %d message boxes\n", through.boxes);
      return 1;
    }
    blitedit::bench::RunUntilQuit();
    if (chooser) std::printf("untimed %.6f\n", through.beforeOk);
    std::fflush(stdout);
    ExitProcess(static_cast<UINT>(quit.Report("bench_win32_window")));  // as blitedit.exe ends
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_win32_window: %s\n", e.what());
    return 1;
  }
}
