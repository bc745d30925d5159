// bench_win32_huge_line DIR LETTER [IDLE_SECONDS]: the real editor window, built as blitedit.exe
// builds it, on DIR\Vuno.blt, in three steps that each print one figure, as bench_qt_huge_line
// does for the Qt window:
//   filled  seconds from the start of main() until the mode list has painted its rows with
//           the first mode selected;
//   focus   seconds from Alt+LETTER (C the comments box, M the mode list) until the window has
//           handled and painted the change and no message waits;
//   idle    the process's CPU time over the next IDLE_SECONDS (10 unless given), the focus
//           staying there, in percent of one core.
// For files with one huge line, against the same file with short lines.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "arguments.h"
#include "win32/program.h"
#include "win32_first_paint.h"

namespace {

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

LARGE_INTEGER Now() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now;
}

double CpuSeconds() {
  FILETIME created, ended, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
  auto s = [](const FILETIME& t) {
    return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) |
                               t.dwLowDateTime) /
           1e7;
  };
  return s(kernel) + s(user);
}

// Handles every message that waits, and those they bring (the paints last), until none does.
void RunUntilIdle() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// The message loop for `ms` milliseconds, sleeping while nothing comes.
void RunFor(DWORD ms) {
  const DWORD start = GetTickCount();
  for (;;) {
    const DWORD gone = GetTickCount() - start;
    if (gone >= ms) return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - gone, QS_ALLINPUT);
    RunUntilIdle();
  }
}

}  // namespace

int main(int argc, char** argv) {
  const LARGE_INTEGER start = Now();
  const auto arguments = blitedit::bench::HugeLineArguments(argc, argv, "bench_win32_huge_line");
  if (!arguments) return 2;
  try {
    blitedit::win32::Program w(blitedit::StartUpPlaces{arguments->dir, arguments->dir});
    blitedit::frmBlitters& editor = w.editor;
    blitedit::win32::FormWindow& window = w.window;
    w.Start();  // ends with the window shown, as in blitedit.exe
    {
      // Watched from here, once the number of rows is known: the list paints no earlier than
      // in the loop (and if it had, the invalidation has it paint again).
      HWND list = window.WindowFor("lstModes");
      blitedit::bench::QuitOnFirstPaintWin32 filled(list, editor.LastMode + 1);
      InvalidateRect(list, nullptr, TRUE);
      blitedit::bench::RunUntilQuit();
      if (filled.Report("bench_win32_huge_line") != 0) ExitProcess(1);
    }
    std::printf("filled %.4f\n", Seconds(start, Now()));
    RunUntilIdle();

    const LARGE_INTEGER focus = Now();
    editor.form.UserAccessKey(arguments->letter);  // what Alt+LETTER does
    RunUntilIdle();
    std::printf("focus %.4f\n", Seconds(focus, Now()));
    std::fflush(stdout);

    const double cpuBefore = CpuSeconds();
    const LARGE_INTEGER idle = Now();
    RunFor(static_cast<DWORD>(arguments->idleSeconds) * 1000);
    std::printf("idle %.2f\n", 100.0 * (CpuSeconds() - cpuBefore) / Seconds(idle, Now()));
    std::fflush(stdout);
    ExitProcess(0);  // as blitedit.exe ends
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_win32_huge_line: %s\n", e.what());
    return 1;
  }
}
