// The atomic save on Windows: the links resolved to the real file, a new file beside it that
// takes the original's attributes and access list, FlushFileBuffers, then one rename of the
// open temporary over the original. ReplaceFileW is not used: it is two renames with a moment
// without the file between them, and under Wine it renames a link's target away and deletes it.
// MoveFileExW is not used either: under Wine it opens the file it replaces without sharing for
// a moment, which fails another editor's save that looks at the file just then.

#include <windows.h>
// After windows.h, which they need.
#include <aclapi.h>
#include <winternl.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <new>
#include <random>
#include <vector>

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

// Every handle of a save lets others read, write and rename or delete: two editors saving the
// same file, or an emulator reading it, never find it locked by the other.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A save holds one byte far beyond any file's end locked in its temporary while it runs, so
// that another save's cleanup leaves it alone (the temporary itself shares everything).
constexpr DWORD kLockOffsetHigh = 0x40000000;

// How long a rename kept from its place by another handle on the file is tried again. Another
// save holds the file open only for its looks at it (milliseconds); on a loaded machine a
// process may be stalled for some hundreds of milliseconds while it does. Two seconds covers
// that many times over, and a save that meets a program holding the file open for good reports
// it soon enough for the user.
constexpr ULONGLONG kBusyRetryMs = 2000;

// The attributes the saved file takes from the original; read-only is refused before, and the
// rest (compressed, encrypted, sparse, ...) belong to the file system, not to the user.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// The rename with POSIX semantics, as the system's headers of Windows 10 1809 name it.
constexpr auto kFileRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);
constexpr DWORD kRenameReplaceIfExists = 0x1;
constexpr DWORD kRenamePosixSemantics = 0x2;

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
  std::filesystem::path path(target);
  name = path.filename().wstring();
  dir = path.remove_filename().wstring();  // with its separator at the end, or a drive's colon
}

// Waits a little before the next try while the time for tries lasts; false when it is over.
class Patience {
 public:
  bool Wait() {
    const ULONGLONG now = GetTickCount64();
    if (start_ == 0) start_ = now;
    if (now - start_ >= kBusyRetryMs) return false;
    Sleep(pause_);
    pause_ = pause_ < 32 ? pause_ * 2 : 50;
    return true;
  }

 private:
  ULONGLONG start_ = 0;
  DWORD pause_ = 1;
};

// An error that another handle on the file causes for as long as it is open: sharing, a lock,
// and under Wine any open handle on a file that a rename would replace (access denied).
bool IsBusy(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
         error == ERROR_ACCESS_DENIED;
}

// Opens what `name` names, its links followed, to look at it only: neither reading nor writing,
// so that a pipe does not wait for a writer, and sharing everything, so that nobody is hindered.
// A moment of another program's handle without sharing is waited for.
HANDLE OpenToLookAt(const std::wstring& name, DWORD access, DWORD disposition = OPEN_EXISTING) {
  Patience patience;
  for (;;) {
    HANDLE file = CreateFileW(name.c_str(), access, kShareAll, nullptr, disposition,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_SHARING_VIOLATION ||
        !patience.Wait())
      return file;
  }
}

// Only a file on a disk is replaced: a directory in its place, or a file marked read-only, is
// refused as Windows refuses to open either for writing.
FileError CheckReplaceable(HANDLE file, BY_HANDLE_FILE_INFORMATION& info) {
  if (FileError refused = CheckRegularFile(file)) return refused;
  if (!GetFileInformationByHandle(file, &info)) return LastError();
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return IsADirectory();
  if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) return SystemError(ERROR_ACCESS_DENIED);
  return {};
}

// The object name of an open file ("\??\C:\..." under Wine), as a path the system opens: for a
// path longer than MAX_PATH, which Wine's GetFinalPathNameByHandleW does not return.
bool ObjectPath(HANDLE file, std::wstring& path) {
  std::vector<unsigned char> buf(4096);
  for (int attempt = 0; attempt < 4; ++attempt) {
    ULONG needed = 0;
    const NTSTATUS status = NtQueryObject(file, ObjectNameInformation, buf.data(),
                                          static_cast<ULONG>(buf.size()), &needed);
    if (status >= 0) {
      const auto* name = reinterpret_cast<const UNICODE_STRING*>(buf.data());
      std::wstring nt(name->Buffer, name->Length / sizeof(wchar_t));
      if (nt.empty()) return false;
      path = nt.starts_with(L"\\??\\") ? L"\\\\?\\" + nt.substr(4) : L"\\\\?\\GLOBALROOT" + nt;
      return true;
    }
    if (needed <= buf.size()) needed = static_cast<ULONG>(buf.size() * 4);
    buf.resize(needed + sizeof(wchar_t));
  }
  return false;
}

// The real file behind an open handle, every link and junction on the way resolved; on a
// volume without a drive letter, by the volume's name.
FileError FinalPath(HANDLE file, std::wstring& path) {
  DWORD error = 0;
  for (DWORD volume : {DWORD{VOLUME_NAME_DOS}, DWORD{VOLUME_NAME_GUID}}) {
    const DWORD flags = FILE_NAME_NORMALIZED | volume;
    // Asked again with the size it reports, as long as it reports a larger one.
    std::wstring buf;
    DWORD n = GetFinalPathNameByHandleW(file, nullptr, 0, flags);
    while (n > buf.size()) {
      buf.assign(n, L'\0');
      n = GetFinalPathNameByHandleW(file, buf.data(), static_cast<DWORD>(buf.size()), flags);
    }
    if (n > 0) {
      path.assign(buf.data(), n);
      return {};
    }
    error = GetLastError();
  }
  if (ObjectPath(file, path)) return {};
  return SystemError(static_cast<int>(error));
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
  bool createdNow =
      false;          // nothing was there: this save made it, empty, and removes it on failure
  std::wstring path;  // the real file, links resolved
  DWORD attributes = 0;
  FILETIME created{};
  PSECURITY_DESCRIPTOR security = nullptr;  // holds `dacl`; null when it is not to be copied
  PACL dacl = nullptr;
  bool daclProtected = false;  // inherits nothing from the directory
};

// Whether an access list lets everyone read: under Wine, a file whose mode others may read.
// Its entries are walked here: Wine 8 has no GetEffectiveRightsFromAclW (it fails with
// ERROR_INVALID_FUNCTION).
bool EveryoneMayRead(PACL dacl) {
  if (dacl == nullptr) return true;
  SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
  PSID everyone = nullptr;
  if (!AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone))
    return false;
  bool may = false;
  for (DWORD i = 0; i < dacl->AceCount && !may; ++i) {
    ACCESS_ALLOWED_ACE* ace = nullptr;
    if (!GetAce(dacl, i, reinterpret_cast<void**>(&ace))) break;
    may = ace->Header.AceType == ACCESS_ALLOWED_ACE_TYPE && (ace->Mask & FILE_READ_DATA) &&
          EqualSid(reinterpret_cast<PSID>(&ace->SidStart), everyone);
  }
  FreeSid(everyone);
  return may;
}

void TakeSecurity(HANDLE file, Original& original) {
  if (GetSecurityInfo(file, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                      &original.dacl, nullptr, &original.security) != ERROR_SUCCESS) {
    original.security = nullptr;
    original.dacl = nullptr;
    return;
  }
  // Under Wine the access list is made from the Unix mode and makes the mode again when set,
  // losing the group's bits and adding execute to read: a 0644 file became 0775. A new file
  // there takes Wine's mode for new files (0666 less the umask, as Wine's own copy gives), which
  // is the original's for the usual files that everyone may read; a file others may not read
  // takes the list still, which keeps them out.
  if (UnderWine() && EveryoneMayRead(original.dacl)) {
    LocalFree(original.security);
    original.security = nullptr;
    original.dacl = nullptr;
    return;
  }
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  if (GetSecurityDescriptorControl(original.security, &control, &revision))
    original.daclProtected = (control & SE_DACL_PROTECTED) != 0;
}

FileError LookAtOriginal(const std::wstring& name, Original& original) {
  HANDLE file = OpenToLookAt(name, FILE_READ_ATTRIBUTES | READ_CONTROL);
  // The access list may be hidden from the user who may still replace the file.
  if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED)
    file = OpenToLookAt(name, FILE_READ_ATTRIBUTES);
  if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_NOT_FOUND) {
    // Nothing there, or a link whose target is gone: the file is made now, empty, where the
    // system's open makes it (a link's target, so the link stays and points at the saved file),
    // and the save replaces it. (Wine calls a target made through a link one that existed.)
    file = OpenToLookAt(name, FILE_READ_ATTRIBUTES, OPEN_ALWAYS);
    original.createdNow = file != INVALID_HANDLE_VALUE;
  }
  if (file == INVALID_HANDLE_VALUE) return OpenError(name, GetLastError());
  BY_HANDLE_FILE_INFORMATION info{};
  FileError error = CheckReplaceable(file, info);
  if (!error) error = FinalPath(file, original.path);
  if (!error && !original.createdNow) {
    original.exists = true;
    original.attributes = info.dwFileAttributes & kKeptAttributes;
    original.created = info.ftCreationTime;
    TakeSecurity(file, original);
  }
  CloseHandle(file);
  return error;
}

// Removes the empty file a failed save made where there was none, if it is still empty.
void RemoveMadeFile(const Original& original) {
  if (!original.createdNow) return;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (GetFileAttributesExW(original.path.c_str(), GetFileExInfoStandard, &data) &&
      data.nFileSizeHigh == 0 && data.nFileSizeLow == 0)
    DeleteFileW(original.path.c_str());
}

// Creates a new, empty temporary file beside `target`, or returns INVALID_HANDLE_VALUE with
// the system's error set. The handle may also set the file's attributes and access list, and
// rename it. It is locked (kLockOffsetHigh) for as long as it is open.
HANDLE CreateTemporary(const std::wstring& target, std::wstring& temp) {
  std::wstring dir, name;
  SplitName(target, dir, name);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = dir + L"." + name + std::wstring(kTempMark) + RandomSuffix();
    HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE | WRITE_DAC | DELETE, kShareAll, nullptr,
                              CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      OVERLAPPED at{};
      at.OffsetHigh = kLockOffsetHigh;
      LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at);
      return file;
    }
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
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
    return GetLastError() == ERROR_FILE_NOT_FOUND ? FileError{} : OpenError(target, GetLastError());
  BY_HANDLE_FILE_INFORMATION info{};
  FileError error = CheckReplaceable(file, info);
  CloseHandle(file);
  return error;
}

// Whether another program holds `target` open: a handle that reads or writes it keeps one that
// shares nothing from opening.
bool HeldByAnotherProgram(const std::wstring& target) {
  HANDLE file = CreateFileW(target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    CloseHandle(file);
    return false;
  }
  return GetLastError() == ERROR_SHARING_VIOLATION;
}

// Puts the temporary in the file's place: the rename that replaces an open file first, the
// plain one where the system refuses it, each tried again while another handle keeps it from
// the file for a moment. 0 or the system's error.
DWORD Replace(HANDLE temp, const std::wstring& target, const RenameFunction& rename) {
  const auto handle = reinterpret_cast<FileHandle>(temp);
  bool posix = true;
  Patience patience;
  for (;;) {
    DWORD error = 0;
    if (posix) {
      error = static_cast<DWORD>(rename(handle, target, RenameKind::kPosix));
      if (error == 0) return 0;
      // Refused as unknown (older Windows, Wine) or not offered by the file system.
      if (error == ERROR_INVALID_PARAMETER || error == ERROR_NOT_SUPPORTED ||
          error == ERROR_INVALID_FUNCTION || error == ERROR_CALL_NOT_IMPLEMENTED)
        posix = false;
    }
    if (!posix) {
      error = static_cast<DWORD>(rename(handle, target, RenameKind::kPlain));
      if (error == 0) return 0;
    }
    if (!IsBusy(error) || !patience.Wait()) return error;
  }
}

// Removes what earlier saves of `target` left beside it when they were killed before they
// could clean up: only files of the temporaries' own name pattern, none written since `start`,
// which may belong to a save still running, and none that a save holds locked. A temporary is
// never the only copy of the file's contents as long as the file itself was there when this
// save started, which the caller makes sure of.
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
    HANDLE stale = CreateFileW((dir + found).c_str(), GENERIC_READ | DELETE, kShareAll, nullptr,
                               OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (stale == INVALID_HANDLE_VALUE) continue;
    OVERLAPPED at{};
    at.OffsetHigh = kLockOffsetHigh;
    // A save still running holds its lock; one that was killed holds none.
    if (LockFileEx(stale, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
      FILE_DISPOSITION_INFO remove{TRUE};
      SetFileInformationByHandle(stale, FileDispositionInfo, &remove, sizeof remove);
    }
    CloseHandle(stale);
  } while (FindNextFileW(find, &data));
  FindClose(find);
}

// Writes the whole contents as the source gives them, going on after short writes; the first
// failure's error is kept, and stops the source. A source that gives up on its own, or runs
// out of memory, is a failure too.
DWORD WriteContents(HANDLE file, const ByteSource& source, const WriteFunction& write) {
  DWORD error = 0;
  try {
    const bool complete = source([&](std::string_view bytes) {
      while (!bytes.empty()) {
        const std::ptrdiff_t done =
            write(reinterpret_cast<FileHandle>(file), bytes.data(), bytes.size());
        if (done < 0) {
          const DWORD last = GetLastError();
          error = last != 0 ? last : ERROR_WRITE_FAULT;
          return false;
        }
        if (done == 0) {
          error = ERROR_WRITE_FAULT;
          return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(done));
      }
      return true;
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

int SystemRename(FileHandle temp, const std::wstring& target, RenameKind kind) {
  const std::size_t nameBytes = target.size() * sizeof(wchar_t);
  std::vector<unsigned char> info(sizeof(FILE_RENAME_INFO) + nameBytes + sizeof(wchar_t));
  auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(info.data());
  // The flags stand where a BOOLEAN ReplaceIfExists stood before Windows 10 1607, which TRUE
  // also sets.
  const DWORD flags =
      kind == RenameKind::kPosix ? kRenameReplaceIfExists | kRenamePosixSemantics : DWORD{TRUE};
  std::memcpy(info.data(), &flags, sizeof flags);
  rename->RootDirectory = nullptr;
  rename->FileNameLength = static_cast<DWORD>(nameBytes);
  std::memcpy(rename->FileName, target.data(), nameBytes);
  const FILE_INFO_BY_HANDLE_CLASS what =
      kind == RenameKind::kPosix ? kFileRenameInfoEx : FileRenameInfo;
  if (SetFileInformationByHandle(reinterpret_cast<HANDLE>(temp), what, rename,
                                 static_cast<DWORD>(info.size())))
    return 0;
  return static_cast<int>(GetLastError());
}

std::string HeldOpenText(const std::string& name) {
  return "Another program has " + name +
         " open, and this system cannot replace a file while it is open. Close it in that "
         "program, then save again.";
}

FileError AtomicSave(const std::string& path, const ByteSource& source, const WriteFunction& write,
                     const StepFunction& step) {
  return AtomicSave(path, source, write, step, SystemRename);
}

FileError AtomicSave(const std::string& path, std::string_view bytes, const WriteFunction& write,
                     const StepFunction& step, const RenameFunction& rename) {
  return AtomicSave(
      path, [bytes](const auto& put) { return put(bytes); }, write, step, rename);
}

FileError AtomicSave(const std::string& path, const ByteSource& source, const WriteFunction& write,
                     const StepFunction& step, const RenameFunction& rename) {
  const auto reached = [&step](SaveStep s) {
    if (step) step(s);
  };
  FILETIME start;
  GetSystemTimeAsFileTime(&start);
  Original original;
  if (FileError error = LookAtOriginal(SystemPath(path), original)) {
    RemoveMadeFile(original);
    return error;
  }
  const std::wstring& target = original.path;
  const auto failed = [&original](const FileError& error) {
    RemoveMadeFile(original);
    return error;
  };

  std::wstring temp;
  HANDLE file = CreateTemporary(target, temp);
  if (file == INVALID_HANDLE_VALUE) return failed(LastError());
  reached(SaveStep::kTemporaryCreated);
  DWORD error = WriteContents(file, source, write);
  if (error == 0) {
    reached(SaveStep::kTemporaryWritten);
    error = TakeOriginalsLook(file, original);
  }
  if (error == 0 && !FlushFileBuffers(file)) error = GetLastError();
  if (error == 0) reached(SaveStep::kTemporaryFlushed);
  FileError refused;
  if (error == 0) {
    reached(SaveStep::kTemporaryClosed);
    refused = CheckStillReplaceable(target);
  }
  // One rename: the file is the old one or the new one at every moment.
  if (error == 0 && !refused) error = Replace(file, target, rename);
  if (error != 0 || refused) {
    FILE_DISPOSITION_INFO remove{TRUE};
    SetFileInformationByHandle(file, FileDispositionInfo, &remove, sizeof remove);
    CloseHandle(file);
    if (refused) return failed(refused);
    std::wstring dir, name;
    SplitName(WideName(path), dir, name);
    if (IsBusy(error) && HeldByAnotherProgram(target))
      return failed({ERROR_SHARING_VIOLATION, HeldOpenText(AnsiText(name))});
    return failed(SystemError(static_cast<int>(error)));
  }
  // The rename in place, on the disk too, as MOVEFILE_WRITE_THROUGH would have it.
  FlushFileBuffers(file);
  CloseHandle(file);
  reached(SaveStep::kReplaced);
  if (original.exists) RemoveStaleTemporaries(target, start);
  reached(SaveStep::kCleanedUp);
  return {};
}

}  // namespace blitedit
