// The atomic save on Windows: a new file beside the target, FlushFileBuffers, then ReplaceFileW
// over the original (which keeps its attributes and security) or MoveFileExW with write-through
// when there is none.

#include <windows.h>

#include <random>

#include "platform/atomic_save.h"
#include "platform/wide_windows.h"

namespace blitedit {

namespace {

FileError LastError() {
  return SystemError(static_cast<int>(GetLastError()));
}

// Creates a new, empty file "<dir>\.<name>.<random>" beside `target`, or returns
// INVALID_HANDLE_VALUE with the system's error set.
HANDLE CreateTemporary(const std::wstring& target, std::wstring& temp) {
  const std::size_t slash = target.find_last_of(L"\\/:");
  const std::wstring dir = slash == std::wstring::npos ? L"" : target.substr(0, slash + 1);
  const std::wstring name = slash == std::wstring::npos ? target : target.substr(slash + 1);
  static std::mt19937_64 random{std::random_device{}() ^ GetTickCount64() ^ GetCurrentProcessId()};
  for (int attempt = 0; attempt < 100; ++attempt) {
    wchar_t suffix[17];
    swprintf(suffix, 17, L"%06llx", static_cast<unsigned long long>(random() & 0xFFFFFF));
    temp = dir + L"." + name + L"." + suffix;
    HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

// Writes everything, going on after short writes; the first failure's error is kept.
DWORD WriteAll(HANDLE file, std::string_view bytes, const WriteFunction& write) {
  while (!bytes.empty()) {
    const std::ptrdiff_t done =
        write(reinterpret_cast<FileHandle>(file), bytes.data(), bytes.size());
    if (done < 0) {
      const DWORD error = GetLastError();
      return error != 0 ? error : ERROR_WRITE_FAULT;
    }
    if (done == 0) return ERROR_WRITE_FAULT;
    bytes.remove_prefix(static_cast<std::size_t>(done));
  }
  return 0;
}

}  // namespace

std::ptrdiff_t SystemWrite(FileHandle file, const void* data, std::size_t size) {
  const DWORD chunk = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
  DWORD done = 0;
  if (!WriteFile(reinterpret_cast<HANDLE>(file), data, chunk, &done, nullptr)) return -1;
  return static_cast<std::ptrdiff_t>(done);
}

FileError AtomicSave(const std::string& path, std::string_view bytes) {
  return AtomicSave(path, bytes, SystemWrite);
}

FileError AtomicSave(const std::string& path, std::string_view bytes, const WriteFunction& write) {
  const std::wstring target = WideName(path);
  const DWORD attributes = GetFileAttributesW(target.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (!exists && GetLastError() != ERROR_FILE_NOT_FOUND) return LastError();
  // Only a file is replaced: a directory in its place, or a file marked read-only, is refused
  // as Windows refuses to open either for writing.
  if (exists && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)))
    return SystemError(ERROR_ACCESS_DENIED);

  std::wstring temp;
  HANDLE file = CreateTemporary(target, temp);
  if (file == INVALID_HANDLE_VALUE) return LastError();
  DWORD error = WriteAll(file, bytes, write);
  if (error == 0 && !FlushFileBuffers(file)) error = GetLastError();
  if (!CloseHandle(file) && error == 0) error = GetLastError();

  if (error == 0 && exists) {
    // With a backup name the original keeps a name on every failure: on the one where it has
    // already left its place, it is moved back.
    const std::wstring backup = temp + L"~";
    if (ReplaceFileW(target.c_str(), temp.c_str(), backup.c_str(), 0, nullptr, nullptr)) {
      DeleteFileW(backup.c_str());
      return {};
    }
    error = GetLastError();
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2)
      MoveFileExW(backup.c_str(), target.c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  } else if (error == 0) {
    if (MoveFileExW(temp.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return {};
    error = GetLastError();
  }
  DeleteFileW(temp.c_str());
  return SystemError(static_cast<int>(error));
}

}  // namespace blitedit
