// blitedit.exe: the editor window over the platform's own controls.

#include <windows.h>

#include <cstdio>
#include <exception>

#include "win32/program.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    blitedit::win32::Program program;
    program.Start();
    // The program ends here, as Win32 programs do, without taking its windows down one by one:
    // under Wine that alone takes two seconds for a list of 32,000 rows.
    ExitProcess(static_cast<UINT>(blitedit::win32::Program::Run()));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "blitedit: %s\n", e.what());
    return 1;
  }
}
