// Reading a file on Windows.

#include <windows.h>

#include <algorithm>

#include "platform/file_error_windows.h"
#include "platform/read_file.h"
#include "platform/regular_file_windows.h"
#include "platform/wide_windows.h"

namespace blitedit {

bool UnderWine() {
  static const bool wine =
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
  return wine;
}

FileError CheckRegularFile(HANDLE file) {
  switch (GetFileType(file)) {
    case FILE_TYPE_DISK: {
      // Wine opens a Unix block device as a file on a disk that it has no information on.
      BY_HANDLE_FILE_INFORMATION info{};
      if (UnderWine() && !GetFileInformationByHandle(file, &info) &&
          GetLastError() == ERROR_INVALID_PARAMETER)
        return NotARegularFile(SpecialFile::kBlockDevice);
      return {};
    }
    case FILE_TYPE_PIPE:
      return NotARegularFile(SpecialFile::kFifo);
    case FILE_TYPE_CHAR:
      return NotARegularFile(SpecialFile::kCharacterDevice);
    default:
      return NotARegularFile(SpecialFile::kOther);
  }
}

namespace {

// "No such device" (433), which the MinGW headers do not name.
constexpr DWORD kNoSuchDevice = 433;

}  // namespace

FileError IsADirectory() {
  return {ERROR_ACCESS_DENIED, "Is a directory"};
}

FileError OpenError(const std::wstring& name, DWORD error) {
  if (error == ERROR_ACCESS_DENIED) {
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
      return IsADirectory();
  }
  if (error == kNoSuchDevice || error == ERROR_CANT_ACCESS_FILE) {
    // The entry is there: a socket (Windows marks one with its reparse tag; under Wine a Unix
    // socket is the one entry that opens as no device at all).
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(name.c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
      FindClose(find);
      const bool reparse = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
      if (reparse ? data.dwReserved0 == IO_REPARSE_TAG_AF_UNIX : error == kNoSuchDevice)
        return NotARegularFile(SpecialFile::kSocket);
    }
  }
  return SystemError(static_cast<int>(error));
}

FileReader::~FileReader() {
  if (file_ != -1) CloseHandle(reinterpret_cast<HANDLE>(file_));
}

FileError FileReader::Open(const std::string& path) {
  // Others may read, write and replace it meanwhile, as they may while any editor has a file
  // open: a save of another editor is not held up by this one's reading.
  const std::wstring name = SystemPath(path);
  HANDLE file = CreateFileW(
      name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return OpenError(name, GetLastError());
  // A device or a pipe could hold the reader for ever: only a file on a disk is read.
  if (FileError refused = CheckRegularFile(file)) {
    CloseHandle(file);
    return refused;
  }
  LARGE_INTEGER size{};
  if (GetFileSizeEx(file, &size) && size.QuadPart > 0) {
    if (FileError tooLarge = RoomFor(static_cast<std::uint64_t>(size.QuadPart))) {
      CloseHandle(file);
      return tooLarge;
    }
  }
  file_ = reinterpret_cast<std::intptr_t>(file);
  return {};
}

std::size_t FileReader::Read(char* into, std::size_t room) {
  if (file_ == -1 || error_) return 0;
  DWORD got = 0;
  const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(room, 1u << 30));
  if (!ReadFile(reinterpret_cast<HANDLE>(file_), into, asked, &got, nullptr)) {
    error_ = LastError();
    return 0;
  }
  return got;
}

}  // namespace blitedit
