// bench_win32_window DIR MODES: the real editor window, built as blitedit.exe builds it, on
// DIR\Vuno.blt, ending as soon as its mode list shows MODES rows with the first mode selected.
// It differs from blitedit.exe only in where start-up looks first (DIR, so the file is found at
// once) and in quitting.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "win32_editor_window.h"
#include "win32_first_paint.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_win32_window DIR MODES\n");
    return 2;
  }
  const std::string dir = argv[1];
  const int modes = std::atoi(argv[2]);
  try {
    blitedit::bench::Win32EditorWindow w(dir);
    blitedit::frmBlitters& editor = w.editor;
    blitedit::win32::FormWindow& window = w.window;
    blitedit::bench::QuitOnFirstPaintWin32 quit(window.WindowFor("lstModes"), modes);
    editor.Form_Load();  // ends with the window shown, as in blitedit.exe
    blitedit::bench::RunUntilQuit();
    ExitProcess(static_cast<UINT>(quit.Report("bench_win32_window")));  // as blitedit.exe ends
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_win32_window: %s\n", e.what());
    return 1;
  }
}
