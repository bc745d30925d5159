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

// The temporary a save writes is named after the file, so that one left by a save that was
// killed part way says what it is: ".Vuno.blt.blitedit-save-" and six random characters.
constexpr std::wstring_view kTempMark = L".blitedit-save-";
constexpr std::size_t kTempRandom = 6;

std::wstring RandomSuffix() {
  static constexpr wchar_t kChars[] =
      L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  // CREATE_NEW keeps the name safe; the letters only make a clash unlikely, so the clock and the
  // process seed them (nothing here can throw, unlike std::random_device).
  static std::mt19937_64 random{GetTickCount64() ^ (std::uint64_t{GetCurrentProcessId()} << 32)};
  std::wstring suffix;
  for (std::size_t i = 0; i < kTempRandom; ++i) suffix.push_back(kChars[random() % 62]);
  return suffix;
}

// Where the file is: everything up to its name ("" for a name alone), and the name.
void SplitName(const std::wstring& target, std::wstring& dir, std::wstring& name) {
  const std::size_t slash = target.find_last_of(L"\\/:");
  dir = slash == std::wstring::npos ? L"" : target.substr(0, slash + 1);
  name = slash == std::wstring::npos ? target : target.substr(slash + 1);
}

// A name of the temporaries' pattern beside `target` that nothing has yet.
std::wstring TemporaryName(const std::wstring& target) {
  std::wstring dir, name;
  SplitName(target, dir, name);
  std::wstring temp;
  do {
    temp = dir + L"." + name + std::wstring(kTempMark) + RandomSuffix();
  } while (GetFileAttributesW(temp.c_str()) != INVALID_FILE_ATTRIBUTES);
  return temp;
}

// Creates a new, empty temporary file beside `target`, or returns INVALID_HANDLE_VALUE with
// the system's error set.
HANDLE CreateTemporary(const std::wstring& target, std::wstring& temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = TemporaryName(target);
    HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

// Removes what earlier saves of `target` left beside it when they were killed before they
// could clean up: only files of the temporaries' own name pattern, and none written since
// `start`, which may belong to a save still running.
void RemoveStaleTemporaries(const std::wstring& target, const FILETIME& start) {
  std::wstring dir, name;
  SplitName(target, dir, name);
  const std::wstring prefix = L"." + name + std::wstring(kTempMark);
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((dir + prefix + L"*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring found = data.cFileName;
    // The system matches names ignoring case; the pattern is exact.
    if (found.size() != prefix.size() + kTempRandom || found.compare(0, prefix.size(), prefix) != 0)
      continue;
    if (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) continue;
    if (CompareFileTime(&data.ftLastWriteTime, &start) > 0) continue;
    DeleteFileW((dir + found).c_str());
  } while (FindNextFileW(find, &data));
  FindClose(find);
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
  FILETIME start;
  GetSystemTimeAsFileTime(&start);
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
    const std::wstring backup = TemporaryName(target);
    if (ReplaceFileW(target.c_str(), temp.c_str(), backup.c_str(), 0, nullptr, nullptr)) {
      DeleteFileW(backup.c_str());
      RemoveStaleTemporaries(target, start);
      return {};
    }
    error = GetLastError();
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2)
      MoveFileExW(backup.c_str(), target.c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  } else if (error == 0) {
    if (MoveFileExW(temp.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      RemoveStaleTemporaries(target, start);
      return {};
    }
    error = GetLastError();
  }
  DeleteFileW(temp.c_str());
  return SystemError(static_cast<int>(error));
}

}  // namespace blitedit
