// Reading and saving the blitter file on Windows system calls: the faults a save meets there,
// names beyond the ANSI code page, and the path rule with its doubled separator.

#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <aclapi.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/atomic_save.h"
#include "platform/directories.h"
#include "platform/file_error.h"
#include "platform/file_lookup.h"
#include "platform/read_file.h"
#include "platform/wide_windows.h"
#include "support/programs_windows.h"
#include "support/unix_files_windows.h"
#include "windows_test_support.h"

namespace blitedit {
namespace {

using testing::Entries;
using testing::FileBytes;
using testing::MakeDir;
using testing::MakeUnixFifo;
using testing::MakeUnixLink;
using testing::PutFile;
using testing::Quoted;
using testing::RunProgram;
using testing::RunUnix;
using testing::UnixName;
using testing::UnixTest;
using testing::WinTempDir;

// Windows says "Access is denied.", Wine "Access denied.".
::testing::AssertionResult AccessDenied(const FileError& error) {
  if (error.number == ERROR_ACCESS_DENIED &&
      (error.description == "Access is denied." || error.description == "Access denied."))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "error " << error.number << ": " << error.description;
}

TEST(WindowsNames, EveryWideNameComesBackUnchanged) {
  const std::wstring names[] = {
      L"Vuno.blt",
      L"\u00C9mulateur",                  // Latin-1, but two bytes in the kept form
      L"\u6A21\u62DF\u5668",              // beyond any single-byte code page
      L"\U0001F3AE games",                // a surrogate pair
      std::wstring(L"lone \xD800 high"),  // names may hold unpaired surrogates
      std::wstring(L"lone \xDC80 low"),
      std::wstring(L"\xDBFF"),
  };
  for (const std::wstring& name : names) EXPECT_EQ(WideName(NameBytes(name)), name);
  EXPECT_EQ(NameBytes(L"\u00C9mulateur"), "\xC3\x89mulateur");
  EXPECT_EQ(NameBytes(L"\u6A21\u62DF\u5668"), "\xE6\xA8\xA1\xE6\x8B\x9F\xE5\x99\xA8");
  // Bytes that are no such encoding still give a name, one code unit per stray byte.
  EXPECT_EQ(WideName("a\xFF"), std::wstring(L"a\xDCFF"));
}

TEST(WindowsErrors, NumbersAndTheSystemsTexts) {
  EXPECT_TRUE(AccessDenied(SystemError(ERROR_ACCESS_DENIED)));
  const FileError missing = SystemError(ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(missing.description.empty());
  EXPECT_NE(missing.description.back(), '\n') << "no line break at the end";
  EXPECT_TRUE(IsNotFound(missing));
  EXPECT_TRUE(IsNotFound(SystemError(ERROR_PATH_NOT_FOUND)));
  EXPECT_FALSE(IsNotFound(SystemError(ERROR_ACCESS_DENIED)));
  EXPECT_EQ(NumberedText(SystemError(ERROR_ACCESS_DENIED)).substr(0, 9), "Error 5: ");
}

TEST(WindowsPaths, TheSeparatorIsTheBackslashAndARootDoublesIt) {
  EXPECT_EQ(FilePathIn("", "Vuno.blt"), "\\Vuno.blt");
  EXPECT_EQ(FilePathIn("C:\\", "Vuno.blt"), "C:\\\\Vuno.blt");
  EXPECT_EQ(FilePathIn("C:\\Vuno", "Vuno.blt"), "C:\\Vuno\\Vuno.blt");

  // Two separators in a row name the same file, for reading and for saving.
  WinTempDir dir;
  PutFile(dir / "Vuno.blt", "old");
  const std::string doubled = FilePathIn(dir.path() + "\\", "Vuno.blt");
  std::string bytes;
  EXPECT_FALSE(ReadWholeFile(doubled, bytes));
  EXPECT_EQ(bytes, "old");
  EXPECT_FALSE(AtomicSave(doubled, "new"));
  EXPECT_EQ(FileBytes(dir / "Vuno.blt"), "new");
  EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"Vuno.blt"});
}

TEST(WindowsPaths, TheRootOfADriveWithItsDoubledSeparator) {
  // Not Vuno.blt itself: the start-up tests use that name in C:\.
  const std::string path = FilePathIn("C:\\", "blt-root.blt");
  if (GetFileAttributesW(L"C:\\blt-root.blt") != INVALID_FILE_ATTRIBUTES)
    GTEST_SKIP() << "this machine has a C:\\blt-root.blt";
  if (FileError error = AtomicSave(path, "root\r\n"))
    GTEST_SKIP() << "C:\\ may not be written here: " << error.description;
  std::string bytes;
  EXPECT_FALSE(ReadWholeFile("C:\\blt-root.blt", bytes));
  EXPECT_EQ(bytes, "root\r\n");
  EXPECT_TRUE(DeleteFileW(L"C:\\blt-root.blt"));
}

TEST(WindowsRead, ReadsEveryByteAndReportsTheSystemsErrors) {
  WinTempDir dir;
  std::string all;
  for (int i = 0; i < 70000; ++i) all += static_cast<char>(i * 7);
  PutFile(dir / "f", all);
  std::string bytes = "stale";
  EXPECT_FALSE(ReadWholeFile(dir / "f", bytes));
  EXPECT_EQ(bytes, all);

  const FileError missing = ReadWholeFile(dir / "none", bytes);
  EXPECT_EQ(missing.number, ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(bytes, "");
  EXPECT_EQ(ReadWholeFile(dir / "gone\\Vuno.blt", bytes).number, ERROR_PATH_NOT_FOUND);
  const FileError directory = ReadWholeFile(dir.path(), bytes);
  EXPECT_EQ(directory.number, ERROR_ACCESS_DENIED);
  EXPECT_EQ(directory.description, "Is a directory");
}

TEST(WindowsRead, AFileHeldOpenForWritingIsStillRead) {
  WinTempDir dir;
  PutFile(dir / "Vuno.blt", "text");
  HANDLE writer =
      CreateFileW(WideName(dir / "Vuno.blt").c_str(), GENERIC_WRITE,
                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  std::string bytes;
  EXPECT_FALSE(ReadWholeFile(dir / "Vuno.blt", bytes));
  EXPECT_EQ(bytes, "text");
  CloseHandle(writer);
}

TEST(WindowsSave, CreatesAndReplacesLeavingNothingBehind) {
  WinTempDir dir;
  const std::string file = dir / "Vuno.blt";
  EXPECT_FALSE(AtomicSave(file, "first\r\n"));
  EXPECT_EQ(FileBytes(file), "first\r\n");
  PutFile(file, "contents that are longer than the new ones");
  EXPECT_FALSE(AtomicSave(file, "second"));
  EXPECT_EQ(FileBytes(file), "second");
  EXPECT_FALSE(AtomicSave(file, ""));
  EXPECT_EQ(FileBytes(file), "");
  EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"Vuno.blt"});
}

// Each fault leaves the original byte for byte, or no file where there was none, and no
// temporary file; the error is the system's.
TEST(WindowsSave, TheTargetReplacedByADirectory) {
  WinTempDir dir;
  MakeDir(dir / "Vuno.blt");
  PutFile(dir / "Vuno.blt\\inside", "kept");
  EXPECT_EQ(AtomicSave(dir / "Vuno.blt", "new").description, "Is a directory");
  EXPECT_EQ(FileBytes(dir / "Vuno.blt\\inside"), "kept");
  EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"Vuno.blt"});
}

TEST(WindowsSave, TheDirectoryGone) {
  WinTempDir dir;
  MakeDir(dir / "gone");
  ASSERT_TRUE(RemoveDirectoryW(WideName(dir / "gone").c_str()));
  const FileError error = AtomicSave(dir / "gone\\Vuno.blt", "new");
  EXPECT_EQ(error.number, ERROR_PATH_NOT_FOUND);
  EXPECT_FALSE(error.description.empty());
  EXPECT_TRUE(Entries(dir.path()).empty());
}

TEST(WindowsSave, TheReadOnlyAttributeOnTheOriginal) {
  WinTempDir dir;
  const std::string file = dir / "Vuno.blt";
  PutFile(file, "original");
  ASSERT_TRUE(SetFileAttributesW(WideName(file).c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_TRUE(AccessDenied(AtomicSave(file, "new")));
  EXPECT_EQ(FileBytes(file), "original");
  EXPECT_TRUE(GetFileAttributesW(WideName(file).c_str()) & FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"Vuno.blt"});
}

TEST(WindowsSave, AFileHeldOpenWithoutSharing) {
  WinTempDir dir;
  const std::string file = dir / "Vuno.blt";
  PutFile(file, "original");
  HANDLE held = CreateFileW(WideName(file).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const FileError error = AtomicSave(file, "new");
  CloseHandle(held);
  EXPECT_TRUE(error) << "saved over a file that another handle holds without sharing";
  EXPECT_FALSE(error.description.empty());
  EXPECT_EQ(FileBytes(file), "original");
  EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"Vuno.blt"});
}

TEST(WindowsSave, AWriteThatFailsPartWayLeavesTheOriginal) {
  WinTempDir dir;
  const std::string file = dir / "Vuno.blt";
  PutFile(file, "original");
  std::size_t written = 0;
  auto diskFullAfter100 = [&](FileHandle handle, const void* data, std::size_t size) {
    if (written >= 100) {
      SetLastError(ERROR_DISK_FULL);
      return std::ptrdiff_t{-1};
    }
    const std::ptrdiff_t n = SystemWrite(handle, data, size < 60 ? size : 60);
    if (n > 0) written += static_cast<std::size_t>(n);
    return n;
  };
  const FileError error = AtomicSave(file, std::string(1000, 'n'), diskFullAfter100);
  EXPECT_EQ(error.number, ERROR_DISK_FULL);
  EXPECT_EQ(written, 120u);
  EXPECT_EQ(FileBytes(file), "original");
  EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"Vuno.blt"});

  // A new file is not left half written either.
  written = 0;
  EXPECT_TRUE(AtomicSave(dir / "new.blt", std::string(1000, 'n'), diskFullAfter100));
  EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"Vuno.blt"});
}

TEST(WindowsSave, TemporariesLeftByAKilledSaveGoWithTheNextSave) {
  WinTempDir dir;
  PutFile(dir / "Vuno.blt", "old");
  const std::string stale = ".Vuno.blt.blitedit-save-a1B2c3";
  const std::string keep[] = {".Vuno.blt.blitedit-save-toolong", ".Other.blt.blitedit-save-a1B2c3",
                              ".Vuno.blt.blitedit-save-dir123"};
  PutFile(dir / stale, "half");
  PutFile(dir / keep[0], "not of the pattern");
  PutFile(dir / keep[1], "another file's");
  MakeDir(dir / keep[2]);
  // Written long before this save starts.
  HANDLE old = CreateFileW(WideName(dir / stale).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                           OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(old, INVALID_HANDLE_VALUE);
  FILETIME year2000{0xD53E8000, 0x01BF53EB};
  ASSERT_TRUE(SetFileTime(old, nullptr, nullptr, &year2000));
  CloseHandle(old);

  EXPECT_FALSE(AtomicSave(dir / "Vuno.blt", "new"));
  EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"Vuno.blt", keep[0], keep[1], keep[2]}));
  // A failed save removes nothing.
  PutFile(dir / stale, "half");
  SetFileAttributesW(WideName(dir / "Vuno.blt").c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_TRUE(AtomicSave(dir / "Vuno.blt", "newer"));
  EXPECT_EQ(Entries(dir.path()).count(stale), 1u);
}

TEST(WindowsSave, NamesBeyondTheAnsiCodePage) {
  WinTempDir dir;
  for (const std::string sub : {"\xC3\x89mulateur", "\xE6\xA8\xA1\xE6\x8B\x9F\xE5\x99\xA8"}) {
    MakeDir(dir / sub);
    const std::string file = dir / sub + "\\Vuno.blt";
    EXPECT_FALSE(AtomicSave(file, "in " + sub)) << sub;
    std::string bytes;
    EXPECT_FALSE(ReadWholeFile(FilePathIn(dir / sub, "Vuno.blt"), bytes)) << sub;
    EXPECT_EQ(bytes, "in " + sub);
    EXPECT_EQ(Entries(dir / sub), std::set<std::string>{"Vuno.blt"});
  }
  // The file's own name, too: the wide name on disk is the one meant.
  const std::string named = dir / "\xC3\x9C\x62\x65r.blt";
  EXPECT_FALSE(AtomicSave(named, "x"));
  EXPECT_NE(GetFileAttributesW((WideName(dir.path()) + L"\\\u00DCber.blt").c_str()),
            INVALID_FILE_ATTRIBUTES);
}

// A link in the file's place (made on the Linux side: Wine shows it as the plain file it ends
// at): the save replaces the file at its end, beside it, and leaves the link, and nothing but
// the save's own temporary is ever removed. A link whose target is relative counts from its own
// directory; a chain of two is followed to its end.
TEST(WindowsSave, ThroughALinkTheRealFileIsReplacedAndTheLinkKept) {
  struct Case {
    const char* what;
    bool relative;
    bool chain;  // the file's link points at a second link, which points at the file
  };
  for (const Case c : {Case{"relative", true, false}, Case{"absolute", false, false},
                       Case{"a chain of two", true, true}}) {
    SCOPED_TRACE(c.what);
    WinTempDir s;
    MakeDir(s / "d");
    MakeDir(s / "e");
    PutFile(s / "real.blt", "old contents\r\n");
    std::string made;
    if (c.chain) {
      made = MakeUnixLink("../real.blt", s / "e\\middle.blt", true);
      if (made.empty()) made = MakeUnixLink("../e/middle.blt", s / "d\\Vuno.blt", true);
    } else {
      made =
          MakeUnixLink(c.relative ? "../real.blt" : s / "real.blt", s / "d\\Vuno.blt", c.relative);
    }
    if (!made.empty()) {
      GTEST_SKIP() << made;
    }

    for (const std::string contents : {"new contents\r\n", "newer\r\n"}) {
      ASSERT_FALSE(AtomicSave(s / "d\\Vuno.blt", contents));
      EXPECT_EQ(FileBytes(s / "real.blt"), contents);
      EXPECT_TRUE(UnixTest("-L", s / "d\\Vuno.blt")) << "the link became a plain file";
      EXPECT_EQ(UnixTest("-L", s / "e\\middle.blt"), c.chain);
      EXPECT_EQ(FileBytes(s / "d\\Vuno.blt"), contents);
      EXPECT_EQ(Entries(s.path()), (std::set<std::string>{"d", "e", "real.blt"}));
      EXPECT_EQ(Entries(s / "d"), std::set<std::string>{"Vuno.blt"});
      EXPECT_EQ(Entries(s / "e"),
                c.chain ? std::set<std::string>{"middle.blt"} : std::set<std::string>{});
    }
  }
}

// A FIFO in the file's place, or at the end of its link, is neither read nor replaced, with the
// reason the Linux build gives; it stays a FIFO.
TEST(WindowsSave, AFifoInTheFilesPlaceIsRefusedWithItsReason) {
  WinTempDir dir;
  if (std::string why = MakeUnixFifo(dir / "fifo"); !why.empty()) {
    GTEST_SKIP() << why;
  }
  ASSERT_EQ(MakeUnixLink("fifo", dir / "Vuno.blt", true), "");
  for (const std::string name : {"fifo", "Vuno.blt"}) {
    SCOPED_TRACE(name);
    const FileError error = AtomicSave(dir / name, "new");
    EXPECT_EQ(error.number, ERROR_INVALID_PARAMETER);
    EXPECT_EQ(error.description, "Is a named pipe (FIFO), not a regular file");
    std::string bytes = "stale";
    const FileError read = ReadWholeFile(dir / name, bytes);
    EXPECT_EQ(read.description, "Is a named pipe (FIFO), not a regular file");
    EXPECT_EQ(bytes, "");
    EXPECT_TRUE(UnixTest("-p", dir / "fifo"));
    EXPECT_TRUE(UnixTest("-L", dir / "Vuno.blt"));
    EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"Vuno.blt", "fifo"}));
  }
}

// The saved file is the original as far as the user can see: its hidden and system attributes,
// its creation time where the file system keeps one that may be set (Wine's does not), and its
// access list.
TEST(WindowsSave, TheOriginalsAttributesCreationTimeAndAccessListAreKept) {
  WinTempDir dir;
  const std::string file = dir / "Vuno.blt";
  const std::wstring wide = WideName(file);
  PutFile(file, "original");
  HANDLE h =
      CreateFileW(wide.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  const FILETIME year2000{0xD53E8000, 0x01BF53EB};
  ASSERT_TRUE(SetFileTime(h, &year2000, nullptr, nullptr));
  CloseHandle(h);
  const DWORD attributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
  ASSERT_TRUE(SetFileAttributesW(wide.c_str(), attributes));
  WIN32_FILE_ATTRIBUTE_DATA before{};
  ASSERT_TRUE(GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &before));
  const bool keepsCreationTime = CompareFileTime(&before.ftCreationTime, &year2000) == 0;
  PSECURITY_DESCRIPTOR security = nullptr;
  PACL dacl = nullptr;
  ASSERT_EQ(GetNamedSecurityInfoW(wide.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                  nullptr, &dacl, nullptr, &security),
            ERROR_SUCCESS);
  const std::string daclBefore(reinterpret_cast<const char*>(dacl), dacl ? dacl->AclSize : 0);
  LocalFree(security);

  ASSERT_FALSE(AtomicSave(file, "new"));
  EXPECT_EQ(FileBytes(file), "new");
  EXPECT_EQ(GetFileAttributesW(wide.c_str()) & (attributes | FILE_ATTRIBUTE_READONLY), attributes);
  WIN32_FILE_ATTRIBUTE_DATA after{};
  ASSERT_TRUE(GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &after));
  if (keepsCreationTime) {
    EXPECT_EQ(CompareFileTime(&after.ftCreationTime, &year2000), 0);
  }
  ASSERT_EQ(GetNamedSecurityInfoW(wide.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                  nullptr, &dacl, nullptr, &security),
            ERROR_SUCCESS);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(dacl), dacl ? dacl->AclSize : 0), daclBefore);
  LocalFree(security);
  EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"Vuno.blt"});
}

// Under Wine a file's access list is a view of its Unix mode: copying it made a 0644 file 0775.
// The mode of a file that everyone may read stays as it was.
TEST(WindowsSave, UnderWineTheUnixModeOfAReadableFileIsKept) {
  WinTempDir dir;
  const std::string file = dir / "Vuno.blt";
  PutFile(file, "original");
  const std::string unix = UnixName(file);
  if (unix.empty()) GTEST_SKIP() << "not under Wine";
  ASSERT_EQ(RunUnix("chmod 0644 " + Quoted(unix)), 0);
  ASSERT_FALSE(AtomicSave(file, "new"));
  EXPECT_EQ(FileBytes(file), "new");
  EXPECT_EQ(RunUnix("test $(stat -c %a " + Quoted(unix) + ") = 644"), 0)
      << "mode now: " << RunUnix("exit $(stat -c %a " + Quoted(unix) + ")");
}

// Other kinds of file in Vuno.blt's place are named as the Linux build names them, for reading
// and for saving, and stay what they are.
TEST(WindowsSave, ASocketOrADirectoryIsNamed) {
  WinTempDir dir;
  MakeDir(dir / "dir");
  const std::string socket = UnixName(dir / "socket");
  if (socket.empty() ||
      RunUnix("python3 -c 'import socket; socket.socket(socket.AF_UNIX).bind(\\\"" + socket +
              "\\\")'") != 0) {
    GTEST_SKIP() << "no Unix socket to make here";
  }
  struct Case {
    const char* name;
    const char* text;
  };
  for (const Case c :
       {Case{"socket", "Is a socket, not a regular file"}, Case{"dir", "Is a directory"}}) {
    SCOPED_TRACE(c.name);
    std::string bytes;
    EXPECT_EQ(ReadWholeFile(dir / c.name, bytes).description, c.text);
    EXPECT_EQ(AtomicSave(dir / c.name, "new").description, c.text);
  }
  EXPECT_TRUE(UnixTest("-S", dir / "socket"));
  EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"dir", "socket"}));
}

// Devices, seen through Wine's Z: drive where this user may open them: neither read nor
// replaced, each named.
TEST(WindowsSave, DevicesAreNamed) {
  if (UnixName("Z:\\").empty()) GTEST_SKIP() << "not under Wine";
  struct Case {
    const char* path;
    const char* text;
  };
  for (const Case c : {Case{"Z:\\dev\\null", "Is a character device, not a regular file"},
                       Case{"Z:\\dev\\loop0", "Is a block device, not a regular file"}}) {
    SCOPED_TRACE(c.path);
    HANDLE h = CreateFileA(c.path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) continue;  // not there, or not this user's to open
    CloseHandle(h);
    std::string bytes;
    EXPECT_EQ(ReadWholeFile(c.path, bytes).description, c.text);
    EXPECT_EQ(AtomicSave(c.path, "new").description, c.text);
  }
}

// A link whose target is gone: the save writes the target, and the link stays, as on Linux.
TEST(WindowsSave, ALinkWhoseTargetIsGoneGetsItsTargetWritten) {
  WinTempDir dir;
  MakeDir(dir / "d");
  if (std::string why = MakeUnixLink("../gone.blt", dir / "d\\Vuno.blt", true); !why.empty()) {
    GTEST_SKIP() << why;
  }
  ASSERT_FALSE(AtomicSave(dir / "d\\Vuno.blt", "new\r\n"));
  EXPECT_TRUE(UnixTest("-L", dir / "d\\Vuno.blt"));
  EXPECT_EQ(FileBytes(dir / "gone.blt"), "new\r\n");
  EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"d", "gone.blt"}));

  // A failed save leaves no empty target behind.
  ASSERT_TRUE(DeleteFileW(WideName(dir / "gone.blt").c_str()));
  auto full = [](FileHandle, const void*, std::size_t) {
    SetLastError(ERROR_DISK_FULL);
    return std::ptrdiff_t{-1};
  };
  EXPECT_EQ(AtomicSave(dir / "d\\Vuno.blt", "new", full).number, ERROR_DISK_FULL);
  EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"d"});
  EXPECT_TRUE(UnixTest("-L", dir / "d\\Vuno.blt"));
}

// Another program holds the file open, sharing everything (as an emulator may): where the system
// replaces an open file the save succeeds; where it cannot (Wine), the box says why.
TEST(WindowsSave, AFileAnotherProgramHoldsOpenWithFullSharing) {
  WinTempDir dir;
  const std::string file = dir / "Vuno.blt";
  PutFile(file, "original");
  HANDLE held = CreateFileW(WideName(file).c_str(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const ULONGLONG start = GetTickCount64();
  const FileError error = AtomicSave(file, "new");
  const ULONGLONG took = GetTickCount64() - start;
  CloseHandle(held);
  if (error) {
    EXPECT_EQ(error.number, ERROR_SHARING_VIOLATION);
    EXPECT_EQ(error.description, HeldOpenText("Vuno.blt"));
    EXPECT_EQ(FileBytes(file), "original");
    EXPECT_GE(took, 1900u) << "tried again for two seconds";
    EXPECT_LT(took, 10'000u);
  } else {
    EXPECT_EQ(FileBytes(file), "new");
  }
  EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"Vuno.blt"});
}

// The rename that replaces an open file, played: where it works the plain one is not used, where
// the system refuses it the plain one is, and its failure is the save's.
TEST(WindowsSave, TheRenameForOpenFilesFirstThePlainOneWhereItIsRefused) {
  struct Case {
    const char* what;
    int posixResult;  // -1: do the rename as the system would
    int plainResult;
    bool saved;
    int plainCalls;
  };
  const Case cases[] = {
      {"offered", -1, -1, true, 0},
      {"refused as unknown", ERROR_INVALID_PARAMETER, -1, true, 1},
      {"not offered by the file system", ERROR_NOT_SUPPORTED, -1, true, 1},
      {"refused, and the plain one fails", ERROR_INVALID_PARAMETER, ERROR_DISK_FULL, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WinTempDir dir;
    const std::string file = dir / "Vuno.blt";
    PutFile(file, "original");
    int plainCalls = 0;
    auto rename = [&](FileHandle temp, const std::wstring& target, RenameKind kind) {
      const int result = kind == RenameKind::kPosix ? c.posixResult : c.plainResult;
      if (kind == RenameKind::kPlain) ++plainCalls;
      return result >= 0 ? result : SystemRename(temp, target, RenameKind::kPlain);
    };
    const FileError error = AtomicSave(file, "new", SystemWrite, nullptr, rename);
    EXPECT_EQ(!error, c.saved) << error.description;
    EXPECT_EQ(plainCalls, c.plainCalls);
    EXPECT_EQ(FileBytes(file), c.saved ? "new" : "original");
    EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"Vuno.blt"});
  }
}

// Two saves of one file at the same time, over and over: neither ever fails, the file is always
// one of the two whole versions, and no temporary is left.
TEST(WindowsSave, TwoSavesAtOnceNeverFailEachOther) {
  WinTempDir dir;
  const std::string file = dir / "Vuno.blt";
  const std::string versions[] = {std::string(300'000, 'a'), std::string(200'000, 'b')};
  PutFile(file, versions[0]);
  std::atomic<int> failures{0}, torn{0};
  std::string lastFailure;
  // Each reads the file back after its save, as a start-up would read it.
  auto saver = [&](const std::string& bytes) {
    for (int round = 0; round < 50; ++round) {
      if (FileError error = AtomicSave(file, bytes)) {
        ++failures;
        lastFailure = error.description;
      }
      std::string read;
      if (!ReadWholeFile(file, read) && read != versions[0] && read != versions[1]) ++torn;
    }
  };
  std::thread a(saver, versions[0]), b(saver, versions[1]);
  a.join();
  b.join();
  EXPECT_EQ(failures, 0) << lastFailure;
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"Vuno.blt"});
}

// Paths beyond MAX_PATH: a directory 300 and 600 characters long reads, saves, reads back and
// lists; the doubled separator of the path rule still names the file.
TEST(WindowsPaths, LongPathsReadSaveAndList) {
  WinTempDir dir;
  for (const std::size_t length : {300u, 600u}) {
    SCOPED_TRACE(length);
    std::string deep = dir / ("L" + std::to_string(length));
    MakeDir(deep);
    while (deep.size() < length) {
      deep += "\\" + std::string(std::min<std::size_t>(60, length - deep.size() + 1), 'd');
      ASSERT_TRUE(CreateDirectoryW(SystemPath(deep).c_str(), nullptr)) << GetLastError();
    }
    const std::string file = FilePathIn(deep + "\\", "Vuno.blt");
    ASSERT_FALSE(AtomicSave(file, "first\r\n"));
    std::string bytes;
    EXPECT_FALSE(ReadWholeFile(file, bytes));
    EXPECT_EQ(bytes, "first\r\n");
    ASSERT_FALSE(AtomicSave(file, "second\r\n")) << "over the file now there";
    EXPECT_FALSE(ReadWholeFile(FilePathIn(deep, "Vuno.blt"), bytes));
    EXPECT_EQ(bytes, "second\r\n");
    const std::string parent = deep.substr(0, deep.find_last_of('\\'));
    EXPECT_EQ(Subdirectories(parent), std::vector<std::string>{deep});
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((SystemPath(deep) + L"\\*").c_str(), &data);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    std::set<std::wstring> names;
    do names.insert(data.cFileName);
    while (FindNextFileW(find, &data));
    FindClose(find);
    EXPECT_EQ(names, (std::set<std::wstring>{L".", L"..", L"Vuno.blt"})) << "no temporary left";
  }
}

// The program at the path of its own executable's directory.
std::string Beside(const std::string& program) {
  wchar_t self[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring dir(self, n);
  dir.resize(dir.find_last_of(L"\\/") + 1);
  return NameBytes(dir) + program;
}

// Runs save_killer on `file`; its exit status.
int KilledSave(const std::string& file, const std::string& bytes, const std::string& step) {
  return RunProgram(
      WideName("\"" + Beside("save_killer.exe") + "\" \"" + file + "\" \"" + bytes + "\" " + step),
      60'000);
}

// Waits (two seconds at the most) until the system clock has passed the last write of every
// file in `dir`, so that a save starting then counts what is there as left by an earlier one.
::testing::AssertionResult ClockPastLastWrites(const WinTempDir& dir) {
  FILETIME latest{0, 0};
  for (const std::string& name : Entries(dir.path())) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(WideName(dir / name).c_str(), GetFileExInfoStandard, &data))
      return ::testing::AssertionFailure() << "no attributes of " << name;
    if (CompareFileTime(&data.ftLastWriteTime, &latest) > 0) latest = data.ftLastWriteTime;
  }
  for (const DWORD start = GetTickCount(); GetTickCount() - start < 2000; Sleep(1)) {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    if (CompareFileTime(&now, &latest) > 0) return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "the clock stayed behind the last write in " << dir.path();
}

// A save killed at any moment leaves Vuno.blt whole under its name, the old contents until the
// rename and the new from then on; the next save removes the temporary the killed one left, and
// nothing else.
TEST(WindowsSave, KilledAtAnyStepTheFileIsWholeAndTheNextSaveTidiesUp) {
  struct Case {
    const char* step;
    bool replaced;
  };
  const Case cases[] = {{"write", false}, {"0", false}, {"1", false}, {"2", false},
                        {"3", false},     {"4", true},  {"5", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("killed at step ") + c.step);
    WinTempDir dir;
    const std::string file = dir / "Vuno.blt";
    PutFile(file, "old contents\r\n");
    PutFile(dir / "Other.blt", "someone else's");
    ASSERT_EQ(KilledSave(file, "new contents", c.step), 99);
    EXPECT_EQ(FileBytes(file), c.replaced ? "new contents" : "old contents\r\n");
    const std::size_t left = Entries(dir.path()).size();
    EXPECT_LE(left, 3u) << "at most the killed save's own temporary is left";

    ASSERT_TRUE(ClockPastLastWrites(dir));  // the next save starts after the temporary
    ASSERT_FALSE(AtomicSave(file, "next"));
    EXPECT_EQ(FileBytes(file), "next");
    EXPECT_EQ(FileBytes(dir / "Other.blt"), "someone else's");
    EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"Other.blt", "Vuno.blt"}));
  }
}

// Where the file is missing, a temporary of the pattern may be the only copy of its contents
// (left by an older save that renamed the file away first): a save that creates the file
// anew removes none of them.
TEST(WindowsSave, WithoutTheFileNoTemporaryIsRemoved) {
  WinTempDir dir;
  const std::string stale = ".Vuno.blt.blitedit-save-a1B2c3";
  PutFile(dir / stale, "the only copy");
  HANDLE old = CreateFileW(WideName(dir / stale).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                           OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(old, INVALID_HANDLE_VALUE);
  const FILETIME year2000{0xD53E8000, 0x01BF53EB};
  ASSERT_TRUE(SetFileTime(old, nullptr, nullptr, &year2000));
  CloseHandle(old);
  ASSERT_FALSE(AtomicSave(dir / "Vuno.blt", "new"));
  EXPECT_EQ(FileBytes(dir / stale), "the only copy");
  EXPECT_EQ(FileBytes(dir / "Vuno.blt"), "new");
  // Once the file is there, the next save tidies up.
  ASSERT_FALSE(AtomicSave(dir / "Vuno.blt", "newer"));
  EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"Vuno.blt"});
}

}  // namespace
}  // namespace blitedit
