/*
 * Test helpers that work on the real Windows file system through the wide calls, taking UTF-8
 * paths. WinTempDir makes a randomly named directory under the temporary path and deletes it with
 * RemoveTree when destroyed. The other helpers create directories, write, read and list entries
 * inside it.
 */
#pragma once
// Helpers of the Windows platform tests: a directory of the test's own and whole files, all
// through the wide system calls, so that any name works.

#include <gtest/gtest.h>
#include <windows.h>

#include <random>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/wide_windows.h"

namespace blitedit::testing {

inline std::string Joined(const std::string& dir, const std::string& name) {
  // Adds a backslash only when dir lacks one: "C:\t" and "C:\t\" both joined with "a" give
  // "C:\t\a".
  return !dir.empty() && dir.back() == '\\' ? dir + name : dir + "\\" + name;
}

// Removes `path` and everything under it, read-only files too.
inline void RemoveTree(const std::wstring& name) {
  const std::wstring path = SystemPath(name);
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  // Clears the read-only attribute first, because deleting a read-only file or directory fails
  // otherwise.
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    DeleteFileW(path.c_str());
    return;
  }
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((path + L"\\*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = data.cFileName;
      // Skips the "." and ".." entries, which would otherwise recurse into the directory itself or
      // its parent.
      if (name != L"." && name != L"..") RemoveTree(path + L"\\" + name);
    } while (FindNextFileW(find, &data));
    FindClose(find);
  }
  // Removes the directory only after its contents, since RemoveDirectoryW fails on a non-empty
  // one.
  RemoveDirectoryW(path.c_str());
}

// A fresh directory under the system's temporary directory, removed at the end.
class WinTempDir {
 public:
  WinTempDir() {
    wchar_t temp[MAX_PATH + 1];
    const DWORD n = GetTempPathW(MAX_PATH + 1, temp);
    // A result above MAX_PATH is the size the path needed, so the path did not fit in the buffer.
    if (n == 0 || n > MAX_PATH) throw std::runtime_error("no temporary directory");
    std::random_device random;
    // CreateDirectoryW fails when the name already exists, so a colliding random name simply tries
    // another one, up to 100 times.
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::wstring dir = std::wstring(temp, n) + L"blt-win-" + std::to_wstring(random());
      if (CreateDirectoryW(dir.c_str(), nullptr)) {
        path_ = NameBytes(dir);
        return;
      }
    }
    throw std::runtime_error("cannot make a temporary directory");
  }
  ~WinTempDir() { RemoveTree(WideName(path_)); }
  WinTempDir(const WinTempDir&) = delete;
  WinTempDir& operator=(const WinTempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return Joined(path_, name); }

 private:
  std::string path_;
};

inline void MakeDir(const std::string& path) {
  ASSERT_TRUE(CreateDirectoryW(WideName(path).c_str(), nullptr)) << path << ": " << GetLastError();
}

inline void PutFile(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileW(SystemPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << path << ": " << GetLastError();
  DWORD done = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr);
  CloseHandle(file);
  // The size is checked after CloseHandle so that a failing assertion, which returns at once, does
  // not leak the handle.
  ASSERT_EQ(done, bytes.size());
}

inline std::string FileBytes(const std::string& path) {
  HANDLE file = CreateFileW(SystemPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // Returns a marker rather than failing, so a test comparing contents shows the error code in its
  // message.
  if (file == INVALID_HANDLE_VALUE) return "<cannot open: " + std::to_string(GetLastError()) + ">";
  std::string bytes;
  char buf[4096];
  DWORD got = 0;
  while (ReadFile(file, buf, sizeof buf, &got, nullptr) && got > 0) bytes.append(buf, got);
  CloseHandle(file);
  return bytes;
}

// The names in a directory, so a test can see that no temporary file is left behind.
inline std::set<std::string> Entries(const std::string& dir) {
  std::set<std::string> names;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((SystemPath(dir) + L"\\*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = data.cFileName;
    if (name != L"." && name != L"..") names.insert(NameBytes(name));
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return names;
}

}  // namespace blitedit::testing
