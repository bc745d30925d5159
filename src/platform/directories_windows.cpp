// Directories and drives on Windows.

#include <windows.h>

#include <algorithm>

#include "model/text.h"
#include "platform/directories.h"
#include "platform/file_error_windows.h"
#include "platform/wide_windows.h"

namespace blitedit {

namespace {

// Asks the system for no "insert a disk" box while a drive without a medium is looked at.
class QuietDriveErrors {
 public:
  // SetErrorMode hands back the mode it replaces; the destructor puts that mode back, so the quiet
  // mode lasts only as long as the object's scope.
  QuietDriveErrors() : old_(SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX)) {}
  ~QuietDriveErrors() { SetErrorMode(old_); }

 private:
  UINT old_;
};

std::wstring FullPath(const std::wstring& path) {
  // Asked with no buffer, the call gives the length including the terminating null; asked again,
  // it gives the length without it. For "C:\a" that is 5, then 4, and the string is cut to 4. A
  // second answer that is not smaller means the call failed or needs more room, and the result is
  // emptied so that callers fall back.
  DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return {};
  std::wstring out(size, L'\0');
  size = GetFullPathNameW(path.c_str(), size, out.data(), nullptr);
  out.resize(size < out.size() ? size : 0);
  return out;
}

std::wstring CurrentWide() {
  // The same two-call pattern as FullPath; an empty result makes CurrentDirectory fall back to
  // "C:\".
  DWORD size = GetCurrentDirectoryW(0, nullptr);
  std::wstring out(size, L'\0');
  size = GetCurrentDirectoryW(size, out.data());
  out.resize(size < out.size() ? size : 0);
  return out;
}

bool IsSeparator(wchar_t c) {
  return c == L'\\' || c == L'/';
}

// The length of the root of a full path: "C:\" or "\\server\share\".
std::size_t RootLength(const std::wstring& full) {
  if (full.size() >= 3 && full[1] == L':') return 3;
  if (full.size() >= 2 && IsSeparator(full[0]) && IsSeparator(full[1])) {
    // A UNC root runs past two more separators: for "\\srv\share\dir" the loop stops at n = 12,
    // giving "\\srv\share\". Without a separator after the share name it takes the whole string.
    std::size_t n = 2, parts = 0;
    while (n < full.size() && parts < 2) {
      if (IsSeparator(full[n])) ++parts;
      ++n;
    }
    return n;
  }
  // Any other non-empty full path, such as "\dir", has a one-character root.
  return full.empty() ? 0 : 1;
}

std::wstring Normal(std::wstring full) {
  const std::size_t root = RootLength(full);
  while (full.size() > root && IsSeparator(full.back())) full.pop_back();
  // The drive letter is put in upper case so that "c:\x" and "C:\x" give the same text.
  if (full.size() >= 2 && full[1] == L':') full[0] = static_cast<wchar_t>(towupper(full[0]));
  return full;
}

std::wstring Joined(const std::wstring& dir, const std::wstring& name) {
  // A root such as "C:\" already ends with a separator, so none is added.
  return !dir.empty() && IsSeparator(dir.back()) ? dir + name : dir + L"\\" + name;
}

// Whether `dir` can be listed; an empty directory can.
DWORD ListingError(const std::wstring& dir) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(SystemPath(Joined(dir, L"*")).c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // "File not found" from a "*" search means nothing matched, and the directory itself could
    // still be read.
    return error == ERROR_FILE_NOT_FOUND ? 0 : error;
  }
  FindClose(find);
  return 0;
}

}  // namespace

std::string CurrentDirectory() {
  const std::wstring cwd = CurrentWide();
  return cwd.empty() ? std::string("C:\\") : NameBytes(Normal(cwd));
}

std::string NormalPath(const std::string& path) {
  if (path.empty()) return CurrentDirectory();
  const std::wstring full = FullPath(WideName(path));
  return full.empty() ? CurrentDirectory() : NameBytes(Normal(full));
}

std::vector<std::string> PathChain(const std::string& normal) {
  const std::wstring path = WideName(normal);
  const std::size_t root = RootLength(path);
  std::vector<std::string> chain{NameBytes(path.substr(0, root))};
  for (std::size_t i = root; i < path.size(); ++i)
    if (IsSeparator(path[i])) chain.push_back(NameBytes(path.substr(0, i)));
  // For "C:\a\b" the root length is 3, so the chain is "C:\", then "C:\a" at the separator, and
  // finally the whole path.
  if (path.size() > root) chain.push_back(normal);
  return chain;
}

std::vector<std::string> Subdirectories(const std::string& dir) {
  const std::wstring wideDir = WideName(dir);
  std::vector<std::wstring> names;
  {
    QuietDriveErrors quiet;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(SystemPath(Joined(wideDir, L"*")).c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
      do {
        const std::wstring name = data.cFileName;
        // A "*" search lists "." and "..", which are no subdirectories.
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != L"." && name != L"..")
          names.push_back(name);
      } while (FindNextFileW(find, &data));
      FindClose(find);
    }
  }
  // As a sorted list box sorts: by the user's locale, ignoring case; equal names by their code
  // units, so that the order is total.
  std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
    const int order =
        CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), static_cast<int>(a.size()),
                       b.c_str(), static_cast<int>(b.size()));
    if (order == CSTR_LESS_THAN) return true;
    if (order == CSTR_GREATER_THAN) return false;
    // Names that the locale calls equal, such as "Docs" and "docs", are ordered by their code
    // units.
    return a < b;
  });
  std::vector<std::string> out;
  out.reserve(names.size());
  for (const std::wstring& name : names) out.push_back(NameBytes(Joined(wideDir, name)));
  return out;
}

std::vector<Drive> ListDrives() {
  std::vector<Drive> drives;
  const DWORD size = GetLogicalDriveStringsW(0, nullptr);
  // The first call gives the size including the list's final null.
  std::wstring roots(size + 1, L'\0');
  const DWORD used = GetLogicalDriveStringsW(size, roots.data());
  // A second answer larger than the first means the drive list grew between the calls; no drives
  // are shown then.
  if (used == 0 || used > size) return drives;
  QuietDriveErrors quiet;
  // "C:\<NUL>Z:\<NUL><NUL>": one root after the other.
  for (const wchar_t* root = roots.c_str(); *root; root += wcslen(root) + 1) {
    Drive drive;
    drive.root = {static_cast<char>(towlower(root[0])), ':'};
    drive.text = drive.root;
    wchar_t label[MAX_PATH + 1] = {};
    // A drive without a medium or a label shows only its root, such as "c:".
    if (GetVolumeInformationW(root, label, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0) &&
        label[0] != L'\0')
      drive.text += " [" + NameBytes(label) + "]";
    drives.push_back(std::move(drive));
  }
  return drives;
}

std::string DriveRootOf(const std::string& path) {
  // "D:\x" gives "d:"; a UNC path has no drive letter and gives an empty root.
  if (path.size() >= 2 && path[1] == ':') return {LowerAscii(path[0]), ':'};
  return {};
}

FileError DriveDirectory(const std::string& root, std::string& dir) {
  QuietDriveErrors quiet;
  // "c:" alone names the drive's current directory.
  std::wstring full = FullPath(WideName(DriveRootOf(root)));
  if (full.empty()) return LastError();
  DWORD error = ListingError(full);
  // If the drive's current directory was removed, its root ("C:\") is listed in its place.
  if (error == ERROR_PATH_NOT_FOUND || error == ERROR_DIRECTORY) {
    // The drive's current directory is gone: its root stands for it.
    full = full.substr(0, RootLength(full));
    error = ListingError(full);
  }
  if (error != 0) return SystemError(static_cast<int>(error));
  dir = NameBytes(Normal(full));
  return {};
}

}  // namespace blitedit
