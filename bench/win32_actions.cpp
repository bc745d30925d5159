// bench_win32_actions DIR MODES [ROUNDS]: the Win32 editor window on DIR\Vuno.blt (MODES modes),
// then each action a user takes, through the controls' entry points as the view hands them on,
// each timed until the window has painted what it changed: the Win32 twin of
// bench_qt_actions, with the same "KEY SECONDS" lines (Save's flush to the disk being
// FlushFileBuffers).

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "actions.h"
#include "arguments.h"
#include "win32/program.h"
#include "win32_first_paint.h"

extern "C" {
extern BOOL(WINAPI* __real___imp_FlushFileBuffers)(HANDLE file);
}

namespace {

class AnsweringDialogs : public blitedit::bench::AnsweringDialogs {
 public:
  [[noreturn]] void EndProgram(int status) override { ExitProcess(static_cast<UINT>(status)); }
};

double Now() {
  LARGE_INTEGER count, frequency;
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Every message the action left behind handled, the paints among them.
void Settle(HWND window) {
  UpdateWindow(window);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  UpdateWindow(window);
}

// Every FlushFileBuffers of the program, Save's among them, comes here: the program is linked with
// --wrap=__imp_FlushFileBuffers, which sends its code's calls through the import table's entry
// to __wrap___imp_FlushFileBuffers and names the entry itself __real___imp_FlushFileBuffers.
double flushSeconds = 0;
BOOL WINAPI TimedFlush(HANDLE file) {
  const double start = Now();
  const BOOL result = __real___imp_FlushFileBuffers(file);
  flushSeconds += Now() - start;
  return result;
}

}  // namespace

extern "C" {
BOOL(WINAPI* __wrap___imp_FlushFileBuffers)(HANDLE file) = TimedFlush;
}

int main(int argc, char** argv) {
  const double started = Now();
  const auto arguments = blitedit::bench::ActionsArguments(argc, argv, "bench_win32_actions");
  if (!arguments) return 2;
  try {
    AnsweringDialogs answers;
    blitedit::win32::Program w(blitedit::StartUpPlaces{arguments->dir, arguments->dir}, answers);
    blitedit::frmBlitters& editor = w.editor;
    const HWND window = w.window.hwnd();
    // Kept to the end: the list's window procedure goes through it from now on.
    blitedit::bench::QuitOnFirstPaintWin32 quit(w.window.WindowFor("lstModes"), arguments->modes);
    w.Start();  // ends with the window shown, as in blitedit.exe
    blitedit::bench::RunUntilQuit();
    if (quit.Report("bench_win32_actions") != 0) ExitProcess(1);
    std::printf("painted %.4f\n", Now() - started);
    Settle(window);

    blitedit::bench::TimeActions(
        editor, arguments->rounds, [window] { Settle(window); }, [] { return Now(); },
        [] { return flushSeconds; }, true);
    std::fflush(stdout);
    ExitProcess(0);  // as blitedit.exe ends
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_win32_actions: %s\n", e.what());
    return 1;
  }
}
