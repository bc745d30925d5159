#pragma once
// For the Windows tests under Wine: what only the Linux side can make or see, a symbolic link
// and a FIFO, made and looked at by running the system's own tools (Wine starts a Unix program
// as it starts any other). On Windows itself there are no such tools, and the callers skip.

#include <windows.h>

#include <cstdlib>
#include <string>

#include "platform/wide_windows.h"
#include "support/programs_windows.h"

namespace blitedit::testing {

// The Linux name of a Windows path under Wine, or "" elsewhere.
inline std::string UnixName(const std::string& path) {
  using Convert = char*(CDECL*)(const wchar_t*);
  const auto convert = reinterpret_cast<Convert>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (convert == nullptr) return "";
  char* name = convert(WideName(path).c_str());
  if (name == nullptr) return "";
  std::string unix(name);
  HeapFree(GetProcessHeap(), 0, name);
  return unix;
}

// Runs `command` in the Unix shell (single quotes for its arguments; no double quote in it) and
// returns its exit status, or -1 when it could not be run. Wine neither waits for a Unix program
// nor hands on its status, so the shell leaves the status in a file, which is waited for.
inline int RunUnix(const std::string& command) {
  static int runs = 0;
  wchar_t temp[MAX_PATH + 1];
  const DWORD n = GetTempPathW(MAX_PATH + 1, temp);
  if (n == 0 || n > MAX_PATH) return -1;
  const std::string marker = NameBytes(std::wstring(temp, n)) + "blt-unix-status-" +
                             std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++runs);
  const std::wstring wideMarker = WideName(marker);
  DeleteFileW(wideMarker.c_str());
  const std::string unixMarker = UnixName(marker);
  if (unixMarker.empty()) return -1;
  if (RunProgram(WideName("/bin/sh -c \"" + command + "; echo $? >'" + unixMarker + ".part'; mv '" +
                          unixMarker + ".part' '" + unixMarker + "'\"")) != 0) {
    return -1;
  }
  for (int waited = 0; waited < 30'000; waited += 5) {
    HANDLE file = CreateFileW(wideMarker.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      char buf[16] = {};
      DWORD got = 0;
      ::ReadFile(file, buf, sizeof buf - 1, &got, nullptr);
      CloseHandle(file);
      DeleteFileW(wideMarker.c_str());
      return std::atoi(buf);
    }
    Sleep(5);
  }
  return -1;
}

inline std::string Quoted(const std::string& s) {
  return "'" + s + "'";
}

// Makes `link` (a Windows path) a symbolic link holding `target` as it is written (relative
// to the link's directory, or a Windows path made absolute). Returns "" or why it could not.
inline std::string MakeUnixLink(const std::string& target, const std::string& link, bool relative) {
  const std::string to = relative ? target : UnixName(target);
  const std::string at = UnixName(link);
  if (at.empty() || to.empty()) return "not under Wine: no Unix links to make";
  if (RunUnix("ln -s " + Quoted(to) + " " + Quoted(at)) != 0) return "ln -s failed";
  return "";
}

// Makes a FIFO at `path`. Returns "" or why it could not.
inline std::string MakeUnixFifo(const std::string& path) {
  const std::string at = UnixName(path);
  if (at.empty()) return "not under Wine: no FIFO to make";
  if (RunUnix("mkfifo " + Quoted(at)) != 0) return "mkfifo failed";
  return "";
}

// Whether `path` is, on the Linux side, a symbolic link ("-L") or a FIFO ("-p").
inline bool UnixTest(const char* test, const std::string& path) {
  return RunUnix(std::string("test ") + test + " " + Quoted(UnixName(path))) == 0;
}

}  // namespace blitedit::testing
