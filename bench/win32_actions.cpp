// bench_win32_actions DIR MODES [ROUNDS]: the Win32 editor window on DIR\Vuno.blt (MODES modes),
// then each action a user takes, through the controls' entry points as the view hands them on,
// each timed until the window has painted what it changed: the Win32 twin of
// bench_qt_actions, with the same "KEY SECONDS" lines.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>

#include "actions.h"
#include "arguments.h"
#include "win32/program.h"
#include "win32_first_paint.h"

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

double FlushAlone(const std::string& like) {
  std::ifstream in(like, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string path = like + ".flush-probe";
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD done = 0;
  if (file == INVALID_HANDLE_VALUE) return -1;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr);
  const double start = Now();
  FlushFileBuffers(file);
  const double seconds = Now() - start;
  CloseHandle(file);
  DeleteFileA(path.c_str());
  return seconds;
}

}  // namespace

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
        editor, arguments->rounds, [window] { Settle(window); }, [] { return Now(); }, true);
    std::printf("save-fsync %.4f\n", FlushAlone(arguments->dir + "\\Vuno.blt"));
    std::fflush(stdout);
    ExitProcess(0);  // as blitedit.exe ends
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_win32_actions: %s\n", e.what());
    return 1;
  }
}
