// Reading a file whole on Windows.

#include <windows.h>

#include <new>
#include <stdexcept>

#include "platform/file_error_windows.h"
#include "platform/read_file.h"
#include "platform/regular_file_windows.h"
#include "platform/wide_windows.h"

namespace blitedit {

FileError CheckRegularFile(HANDLE file) {
  switch (GetFileType(file)) {
    case FILE_TYPE_DISK:
      return {};
    case FILE_TYPE_PIPE:
      return NotARegularFile(SpecialFile::kFifo);
    case FILE_TYPE_CHAR:
      return NotARegularFile(SpecialFile::kCharacterDevice);
    default:
      return NotARegularFile(SpecialFile::kOther);
  }
}

FileError ReadWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  // Others may read and write it meanwhile, as they may while any editor has a file open.
  HANDLE file =
      CreateFileW(WideName(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return LastError();  // a directory: "Access is denied."
  // A device or a pipe could hold the reader for ever: only a file on a disk is read.
  if (FileError refused = CheckRegularFile(file)) {
    CloseHandle(file);
    return refused;
  }
  FileError error;
  try {
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file, &size) && size.QuadPart > 0)
      bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    char buf[1 << 16];
    for (;;) {
      DWORD got = 0;
      if (!ReadFile(file, buf, sizeof buf, &got, nullptr)) {
        error = LastError();
        break;
      }
      if (got == 0) break;
      bytes.append(buf, got);
    }
  } catch (const std::bad_alloc&) {
    error = OutOfMemoryError();
  } catch (const std::length_error&) {
    error = OutOfMemoryError();
  }
  CloseHandle(file);
  if (error) std::string().swap(bytes);
  return error;
}

}  // namespace blitedit
