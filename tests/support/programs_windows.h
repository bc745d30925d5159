#pragma once
// For the Windows tests: another program started from a command line, as the system starts one.

#include <windows.h>

#include <string>

namespace blitedit::testing {

// Starts the command line `command` (its program's path in double quotes where it may hold a
// space). With `waitMs`, waits that long at the most for it to end and returns its exit status
// (STILL_ACTIVE while it runs on); without, returns 0 as soon as it has started. -1 when it could
// not be started.
inline int RunProgram(std::wstring command, DWORD waitMs = 0) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return -1;
  }
  DWORD status = 0;
  if (waitMs > 0) {
    WaitForSingleObject(process.hProcess, waitMs);
    status = 1;
    GetExitCodeProcess(process.hProcess, &status);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(status);
}

}  // namespace blitedit::testing
