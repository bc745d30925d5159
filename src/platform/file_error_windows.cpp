// Error numbers and their descriptions on Windows: GetLastError and FormatMessageW.

#include "platform/file_error_windows.h"

#include <windows.h>

#include "platform/wide_windows.h"

namespace blitedit {

FileError SystemError(int number) {
  wchar_t* text = nullptr;
  const DWORD flags =
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  const DWORD length = FormatMessageW(flags, nullptr, static_cast<DWORD>(number), 0,
                                      reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring description = length > 0 && text ? std::wstring(text, length) : std::wstring();
  if (text) LocalFree(text);
  // The system's texts end with a line break, which a message box must not show.
  while (!description.empty() &&
         (description.back() == L'\r' || description.back() == L'\n' || description.back() == L' '))
    description.pop_back();
  if (description.empty()) return {number, "Unknown error " + std::to_string(number)};
  return {number, AnsiText(description)};
}

FileError LastError() {
  return SystemError(static_cast<int>(GetLastError()));
}

FileError OutOfMemoryError() {
  return SystemError(ERROR_NOT_ENOUGH_MEMORY);
}

FileError NotARegularFile(SpecialFile kind) {
  return {ERROR_INVALID_PARAMETER, NotARegularFileText(kind)};
}

bool IsNotFound(const FileError& error) {
  // A directory on the way that is gone is "path not found", where POSIX says ENOENT for both.
  return error.number == ERROR_FILE_NOT_FOUND || error.number == ERROR_PATH_NOT_FOUND;
}

}  // namespace blitedit
