// The atomic save on Windows: the links resolved to the real file, a new file beside it that
// takes the original's attributes and access list, FlushFileBuffers, then one rename over the
// original with write-through. ReplaceFileW is not used: it is two renames with a moment
// without the file between them, and under Wine it renames a link's target away and deletes it.

#include <windows.h>
// After windows.h, which it needs.
#include <aclapi.h>

#include <new>
#include <random>

#include "platform/atomic_save.h"
#include "platform/file_error_windows.h"
#include "platform/regular_file_windows.h"
#include "platform/wide_windows.h"

namespace blitedit {

namespace {

// The temporary a save writes is named after the file, so that one left by a save that was
// killed part way says what it is: ".Vuno.blt.blitedit-save-" and six random characters.
constexpr std::wstring_view kTempMark = L".blitedit-save-";
constexpr std::size_t kTempRandom = 6;

// The attributes the saved file takes from the original; read-only is refused before, and the
// rest (compressed, encrypted, sparse, ...) belong to the file system, not to the user.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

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

// Creates a new, empty temporary file beside `target`, or returns INVALID_HANDLE_VALUE with
// the system's error set. The handle may also set the file's attributes and access list.
HANDLE CreateTemporary(const std::wstring& target, std::wstring& temp) {
  std::wstring dir, name;
  SplitName(target, dir, name);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = dir + L"." + name + std::wstring(kTempMark) + RandomSuffix();
    HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE | WRITE_DAC, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

// Opens what `name` names, its links followed, to look at it only: neither reading nor writing,
// so that a pipe does not wait for a writer, and sharing everything, so that nobody is hindered.
HANDLE OpenToLookAt(const std::wstring& name, DWORD access) {
  return CreateFileW(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// Only a file on a disk is replaced: a directory in its place, or a file marked read-only, is
// refused as Windows refuses to open either for writing.
FileError CheckReplaceable(HANDLE file, BY_HANDLE_FILE_INFORMATION& info) {
  if (FileError refused = CheckRegularFile(file)) return refused;
  if (!GetFileInformationByHandle(file, &info)) return LastError();
  if (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))
    return SystemError(ERROR_ACCESS_DENIED);
  return {};
}

// The real file behind an open handle, every link and junction on the way resolved; on a
// volume without a drive letter, by the volume's name.
FileError FinalPath(HANDLE file, std::wstring& path) {
  for (DWORD volume : {DWORD{VOLUME_NAME_DOS}, DWORD{VOLUME_NAME_GUID}}) {
    const DWORD flags = FILE_NAME_NORMALIZED | volume;
    std::wstring buf(MAX_PATH, L'\0');
    DWORD n = GetFinalPathNameByHandleW(file, buf.data(), static_cast<DWORD>(buf.size()), flags);
    if (n >= buf.size()) {
      buf.assign(n, L'\0');
      n = GetFinalPathNameByHandleW(file, buf.data(), static_cast<DWORD>(buf.size()), flags);
    }
    if (n > 0 && n < buf.size()) {
      path.assign(buf.data(), n);
      return {};
    }
  }
  return LastError();
}

// What the save takes from the file it replaces.
struct Original {
  Original() = default;
  Original(const Original&) = delete;
  Original& operator=(const Original&) = delete;
  ~Original() {
    if (security != nullptr) LocalFree(security);
  }

  bool exists = false;
  std::wstring path;  // the real file, links resolved; the name given when there is none yet
  DWORD attributes = 0;
  FILETIME created{};
  PSECURITY_DESCRIPTOR security = nullptr;  // holds `dacl`; null when it could not be read
  PACL dacl = nullptr;
  bool daclProtected = false;  // inherits nothing from the directory
};

FileError LookAtOriginal(const std::wstring& name, Original& original) {
  HANDLE file = OpenToLookAt(name, FILE_READ_ATTRIBUTES | READ_CONTROL);
  // The access list may be hidden from the user who may still replace the file.
  if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED)
    file = OpenToLookAt(name, FILE_READ_ATTRIBUTES);
  if (file == INVALID_HANDLE_VALUE) {
    if (GetLastError() != ERROR_FILE_NOT_FOUND) return LastError();
    // A link whose target is gone would be replaced by the file itself: refused, as its
    // target cannot be opened.
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
      return SystemError(ERROR_FILE_NOT_FOUND);
    original.path = name;
    return {};
  }
  BY_HANDLE_FILE_INFORMATION info{};
  FileError error = CheckReplaceable(file, info);
  if (!error) error = FinalPath(file, original.path);
  if (!error) {
    original.exists = true;
    original.attributes = info.dwFileAttributes & kKeptAttributes;
    original.created = info.ftCreationTime;
    if (GetSecurityInfo(file, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                        &original.dacl, nullptr, &original.security) != ERROR_SUCCESS) {
      original.security = nullptr;
      original.dacl = nullptr;
    }
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    if (original.security != nullptr &&
        GetSecurityDescriptorControl(original.security, &control, &revision))
      original.daclProtected = (control & SE_DACL_PROTECTED) != 0;
  }
  CloseHandle(file);
  return error;
}

// Gives the temporary the original's attributes, creation time and access list. The access
// list must hold: a file that was private to its owner must not become readable by everyone
// who may read the directory.
DWORD TakeOriginalsLook(HANDLE temp, const Original& original) {
  if (!original.exists) return 0;
  FILE_BASIC_INFO basic{};
  basic.CreationTime.LowPart = original.created.dwLowDateTime;
  basic.CreationTime.HighPart = static_cast<LONG>(original.created.dwHighDateTime);
  basic.FileAttributes = original.attributes != 0 ? original.attributes : FILE_ATTRIBUTE_NORMAL;
  // Best effort: a file system that keeps no such attributes still takes the file.
  SetFileInformationByHandle(temp, FileBasicInfo, &basic, sizeof basic);
  if (original.security == nullptr) return 0;
  const SECURITY_INFORMATION what =
      DACL_SECURITY_INFORMATION | (original.daclProtected ? PROTECTED_DACL_SECURITY_INFORMATION
                                                          : UNPROTECTED_DACL_SECURITY_INFORMATION);
  return SetSecurityInfo(temp, SE_FILE_OBJECT, what, nullptr, nullptr, original.dacl, nullptr);
}

// Looked at again just before the rename: the write took a while, and something else may
// stand in the file's place now. Nothing there is fine.
FileError CheckStillReplaceable(const std::wstring& target) {
  HANDLE file = OpenToLookAt(target, FILE_READ_ATTRIBUTES);
  if (file == INVALID_HANDLE_VALUE)
    return GetLastError() == ERROR_FILE_NOT_FOUND ? FileError{} : LastError();
  BY_HANDLE_FILE_INFORMATION info{};
  FileError error = CheckReplaceable(file, info);
  CloseHandle(file);
  return error;
}

// Removes what earlier saves of `target` left beside it when they were killed before they
// could clean up: only files of the temporaries' own name pattern, and none written since
// `start`, which may belong to a save still running. A temporary is never the only copy of the
// file's contents as long as the file itself was there when this save started, which the caller
// makes sure of.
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
    // A temporary still being written is open without sharing, and this fails.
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

// The temporary's contents: every byte the source gives, written as it comes. Returns 0, or the
// error of the first failure; memory running out in the source is one.
DWORD WriteContents(HANDLE file, const ByteSource& source, const WriteFunction& write) {
  DWORD error = 0;
  try {
    const bool complete = source([&](std::string_view piece) {
      error = WriteAll(file, piece, write);
      return error == 0;
    });
    if (error == 0 && !complete) error = ERROR_WRITE_FAULT;
  } catch (const std::bad_alloc&) {
    error = ERROR_NOT_ENOUGH_MEMORY;
  }
  return error;
}

}  // namespace

std::ptrdiff_t SystemWrite(FileHandle file, const void* data, std::size_t size) {
  const DWORD chunk = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
  DWORD done = 0;
  if (!WriteFile(reinterpret_cast<HANDLE>(file), data, chunk, &done, nullptr)) return -1;
  return static_cast<std::ptrdiff_t>(done);
}

FileError AtomicSave(const std::string& path, const ByteSource& source) {
  return AtomicSave(path, source, SystemWrite, nullptr);
}

FileError AtomicSave(const std::string& path, const ByteSource& source,
                     const WriteFunction& write) {
  return AtomicSave(path, source, write, nullptr);
}

FileError AtomicSave(const std::string& path, std::string_view bytes) {
  return AtomicSave(path, bytes, SystemWrite, nullptr);
}

FileError AtomicSave(const std::string& path, std::string_view bytes, const WriteFunction& write) {
  return AtomicSave(path, bytes, write, nullptr);
}

FileError AtomicSave(const std::string& path, std::string_view bytes, const WriteFunction& write,
                     const StepFunction& step) {
  return AtomicSave(
      path, [bytes](const auto& put) { return put(bytes); }, write, step);
}

FileError AtomicSave(const std::string& path, const ByteSource& source, const WriteFunction& write,
                     const StepFunction& step) {
  const auto reached = [&step](SaveStep s) {
    if (step) step(s);
  };
  FILETIME start;
  GetSystemTimeAsFileTime(&start);
  Original original;
  if (FileError error = LookAtOriginal(WideName(path), original)) return error;
  const std::wstring& target = original.path;

  std::wstring temp;
  HANDLE file = CreateTemporary(target, temp);
  if (file == INVALID_HANDLE_VALUE) return LastError();
  reached(SaveStep::kTemporaryCreated);
  DWORD error = WriteContents(file, source, write);
  if (error == 0) {
    reached(SaveStep::kTemporaryWritten);
    error = TakeOriginalsLook(file, original);
  }
  if (error == 0 && !FlushFileBuffers(file)) error = GetLastError();
  if (error == 0) reached(SaveStep::kTemporaryFlushed);
  if (!CloseHandle(file) && error == 0) error = GetLastError();
  if (error == 0) reached(SaveStep::kTemporaryClosed);

  if (error == 0) {
    if (FileError changed = CheckStillReplaceable(target)) {
      DeleteFileW(temp.c_str());
      return changed;
    }
    // One rename: the file is the old one or the new one at every moment.
    if (!MoveFileExW(temp.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      error = GetLastError();
  }
  if (error != 0) {
    DeleteFileW(temp.c_str());
    return SystemError(static_cast<int>(error));
  }
  reached(SaveStep::kReplaced);
  if (original.exists) RemoveStaleTemporaries(target, start);
  reached(SaveStep::kCleanedUp);
  return {};
}

}  // namespace blitedit
