// Reading and saving the blitter file on Windows system calls: the faults a save meets there,
// names beyond the ANSI code page, and the path rule with its doubled separator.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/atomic_save.h"
#include "platform/file_error.h"
#include "platform/file_lookup.h"
#include "platform/read_file.h"
#include "platform/wide_windows.h"
#include "windows_test_support.h"

namespace blitedit {
namespace {

using testing::Entries;
using testing::FileBytes;
using testing::MakeDir;
using testing::PutFile;
using testing::WinTempDir;

// Windows says "Access is denied.", Wine "Access denied.".
::testing::AssertionResult AccessDenied(const FileError& error) {
  // Both texts count only together with the code ERROR_ACCESS_DENIED; a failure prints the number
  // and text actually returned.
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
  // Every name must survive NameBytes then WideName, including unpaired surrogates that have no
  // strict byte form of their own.
  for (const std::wstring& name : names) EXPECT_EQ(WideName(NameBytes(name)), name);
  // The exact two- and three-byte forms pin the encoding, not just the round trip.
  EXPECT_EQ(NameBytes(L"\u00C9mulateur"), "\xC3\x89mulateur");
  EXPECT_EQ(NameBytes(L"\u6A21\u62DF\u5668"), "\xE6\xA8\xA1\xE6\x8B\x9F\xE5\x99\xA8");
  // Bytes that are no such encoding still give a name, one code unit per stray byte.
  EXPECT_EQ(WideName("a\xFF"), std::wstring(L"a\xDCFF"));
}

TEST(WindowsErrors, NumbersAndTheSystemsTexts) {
  EXPECT_TRUE(AccessDenied(SystemError(ERROR_ACCESS_DENIED)));
  const FileError missing = SystemError(ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(missing.description.empty());
  // The system's message text may end with a line break; none may remain at the end.
  EXPECT_NE(missing.description.back(), '\n') << "no line break at the end";
  EXPECT_TRUE(IsNotFound(missing));
  // A missing directory in the path counts as not found, just like a missing file.
  EXPECT_TRUE(IsNotFound(SystemError(ERROR_PATH_NOT_FOUND)));
  EXPECT_FALSE(IsNotFound(SystemError(ERROR_ACCESS_DENIED)));
  // NumberedText puts "Error N: " before the text; N is the code itself.
  EXPECT_EQ(NumberedText(SystemError(ERROR_ACCESS_DENIED)).substr(0, 9), "Error 5: ");
}

TEST(WindowsPaths, TheSeparatorIsTheBackslashAndARootDoublesIt) {
  // The separator is always joined, so an empty directory gives a leading backslash and a
  // directory ending in one gives two.
  EXPECT_EQ(FilePathIn("", "Vuno.blt"), "\\Vuno.blt");
  EXPECT_EQ(FilePathIn("C:\\", "Vuno.blt"), "C:\\\\Vuno.blt");
  EXPECT_EQ(FilePathIn("C:\\Vuno", "Vuno.blt"), "C:\\Vuno\\Vuno.blt");

  // Two separators in a row name the same file, for reading and for saving.
  WinTempDir dir;
  PutFile(dir / "Vuno.blt", "old");
  // The directory already ends in a backslash, so FilePathIn doubles it.
  const std::string doubled = FilePathIn(dir.path() + "\\", "Vuno.blt");
  std::string bytes;
  EXPECT_FALSE(ReadWholeFile(doubled, bytes));
  EXPECT_EQ(bytes, "old");
  EXPECT_FALSE(AtomicSave(doubled, "new"));
  EXPECT_EQ(FileBytes(dir / "Vuno.blt"), "new");
  // Nothing but the saved file is left, so no temporary file stayed behind.
  EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"Vuno.blt"});
}

TEST(WindowsPaths, TheRootOfADriveWithItsDoubledSeparator) {
  // Not Vuno.blt itself: the start-up tests use that name in C:\.
  const std::string path = FilePathIn("C:\\", "blt-root.blt");
  // Skips instead of overwriting a file this machine already has there.
  if (GetFileAttributesW(L"C:\\blt-root.blt") != INVALID_FILE_ATTRIBUTES)
    GTEST_SKIP() << "this machine has a C:\\blt-root.blt";
  if (FileError error = AtomicSave(path, "root\r\n"))
    GTEST_SKIP() << "C:\\ may not be written here: " << error.description;
  std::string bytes;
  EXPECT_FALSE(ReadWholeFile("C:\\blt-root.blt", bytes));
  EXPECT_EQ(bytes, "root\r\n");
  // Removes the file so the next run does not skip.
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
  // A missing parent gives ERROR_PATH_NOT_FOUND, not ERROR_FILE_NOT_FOUND.
  EXPECT_EQ(ReadWholeFile(dir / "gone\\Vuno.blt", bytes).number, ERROR_PATH_NOT_FOUND);
  // Opening a directory as a file gives access denied on Windows, not an is-a-directory error.
  EXPECT_TRUE(AccessDenied(ReadWholeFile(dir.path(), bytes))) << "a directory";
}

TEST(WindowsRead, AFileHeldOpenForWritingIsStillRead) {
  WinTempDir dir;
  PutFile(dir / "Vuno.blt", "text");
  // This handle shares reading and writing; ReadWholeFile's open succeeds only if it also allows
  // another handle to write.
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
  // The old contents are longer than the new, so a save that did not truncate would leave a tail.
  PutFile(file, "contents that are longer than the new ones");
  EXPECT_FALSE(AtomicSave(file, "second"));
  EXPECT_EQ(FileBytes(file), "second");
  // Empty bytes give an empty file rather than an error or no file.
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
  // The save fails with access denied and the directory keeps its contents.
  EXPECT_TRUE(AccessDenied(AtomicSave(dir / "Vuno.blt", "new")));
  EXPECT_EQ(FileBytes(dir / "Vuno.blt\\inside"), "kept");
  EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"Vuno.blt"});
}

TEST(WindowsSave, TheDirectoryGone) {
  WinTempDir dir;
  MakeDir(dir / "gone");
  // Made and removed again, so the directory surely does not exist.
  ASSERT_TRUE(RemoveDirectoryW(WideName(dir / "gone").c_str()));
  const FileError error = AtomicSave(dir / "gone\\Vuno.blt", "new");
  EXPECT_EQ(error.number, ERROR_PATH_NOT_FOUND);
  EXPECT_FALSE(error.description.empty());
  // The failed save created nothing in the parent either.
  EXPECT_TRUE(Entries(dir.path()).empty());
}

TEST(WindowsSave, TheReadOnlyAttributeOnTheOriginal) {
  WinTempDir dir;
  const std::string file = dir / "Vuno.blt";
  PutFile(file, "original");
  ASSERT_TRUE(SetFileAttributesW(WideName(file).c_str(), FILE_ATTRIBUTE_READONLY));
  // The read-only attribute makes the save fail; the original and its attribute stay.
  EXPECT_TRUE(AccessDenied(AtomicSave(file, "new")));
  EXPECT_EQ(FileBytes(file), "original");
  EXPECT_TRUE(GetFileAttributesW(WideName(file).c_str()) & FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"Vuno.blt"});
}

TEST(WindowsSave, AFileHeldOpenWithoutSharing) {
  WinTempDir dir;
  const std::string file = dir / "Vuno.blt";
  PutFile(file, "original");
  // Share mode 0 lets no other handle open the file while this one is held.
  HANDLE held = CreateFileW(WideName(file).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const FileError error = AtomicSave(file, "new");
  // Closed before the checks so FileBytes can open the file.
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
  // Writes at most 60 bytes a call and fails with ERROR_DISK_FULL once 100 or more are in: 60,
  // then 120, then the fault.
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
  // The two 60-byte writes before the fault, as traced above.
  EXPECT_EQ(written, 120u);
  EXPECT_EQ(FileBytes(file), "original");
  EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"Vuno.blt"});

  // A new file is not left half written either.
  written = 0;
  // The failed save of a file that did not exist leaves no new.blt.
  EXPECT_TRUE(AtomicSave(dir / "new.blt", std::string(1000, 'n'), diskFullAfter100));
  EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"Vuno.blt"});
}

TEST(WindowsSave, TemporariesLeftByAKilledSaveGoWithTheNextSave) {
  WinTempDir dir;
  // A stale temporary name is a dot, the target's name, ".blitedit-save-" and six characters; each
  // kept name breaks one part of that pattern or is a directory.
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
  // Sets only the last-write time; the two nullptr arguments leave creation and access times
  // alone.
  ASSERT_TRUE(SetFileTime(old, nullptr, nullptr, &year2000));
  CloseHandle(old);

  EXPECT_FALSE(AtomicSave(dir / "Vuno.blt", "new"));
  // Only the stale temporary of this target was removed.
  EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"Vuno.blt", keep[0], keep[1], keep[2]}));
  // A failed save removes nothing.
  PutFile(dir / stale, "half");
  // The read-only original makes the next save fail.
  SetFileAttributesW(WideName(dir / "Vuno.blt").c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_TRUE(AtomicSave(dir / "Vuno.blt", "newer"));
  // The stale temporary survives the failed save.
  EXPECT_EQ(Entries(dir.path()).count(stale), 1u);
}

TEST(WindowsSave, NamesBeyondTheAnsiCodePage) {
  WinTempDir dir;
  // Subdirectory names outside the ANSI code page, given in the kept byte form.
  for (const std::string sub : {"\xC3\x89mulateur", "\xE6\xA8\xA1\xE6\x8B\x9F\xE5\x99\xA8"}) {
    MakeDir(dir / sub);
    const std::string file = dir / sub + "\\Vuno.blt";
    EXPECT_FALSE(AtomicSave(file, "in " + sub)) << sub;
    std::string bytes;
    // Reads through FilePathIn so the joined path is tested too.
    EXPECT_FALSE(ReadWholeFile(FilePathIn(dir / sub, "Vuno.blt"), bytes)) << sub;
    EXPECT_EQ(bytes, "in " + sub);
    EXPECT_EQ(Entries(dir / sub), std::set<std::string>{"Vuno.blt"});
  }
  // The file's own name, too: the wide name on disk is the one meant.
  const std::string named = dir / "\xC3\x9C\x62\x65r.blt";
  EXPECT_FALSE(AtomicSave(named, "x"));
  // Looks the file up by a wide name built independently, proving that the narrow name became that
  // wide name on disk.
  EXPECT_NE(GetFileAttributesW((WideName(dir.path()) + L"\\\u00DCber.blt").c_str()),
            INVALID_FILE_ATTRIBUTES);
}

}  // namespace
}  // namespace blitedit
