#pragma once
// The outcome of an operation on the file system: nothing, or the system's error number with
// its description (errno and strerror on POSIX, GetLastError and FormatMessage on Windows).

#include <string>

namespace blitedit {

struct FileError {
  int number = 0;
  std::string description;
  // A failed save that got as far as putting something in the file's place (another program's
  // file, swapped in for the one written): the file on disk is not what it was.
  bool fileReplaced = false;
  explicit operator bool() const { return number != 0 || !description.empty(); }
};

// "Error <number>: <description>", as start-up reports an error that ends it.
inline std::string NumberedText(const FileError& error) {
  return "Error " + std::to_string(error.number) + ": " + error.description;
}

// The system's error `number` with its description.
FileError SystemError(int number);

// The error the system reports when memory runs out ("Cannot allocate memory" on POSIX).
FileError OutOfMemoryError();

// What a file is that the editor neither reads nor replaces, since opening it may block for
// ever, read without end or act on a device.
enum class SpecialFile { kFifo, kCharacterDevice, kBlockDevice, kSocket, kOther };

// The reason given for it, the same on every platform: "Is a named pipe (FIFO), not a regular
// file" and the like.
inline std::string NotARegularFileText(SpecialFile kind) {
  const char* what = kind == SpecialFile::kFifo              ? "a named pipe (FIFO)"
                     : kind == SpecialFile::kCharacterDevice ? "a character device"
                     : kind == SpecialFile::kBlockDevice     ? "a block device"
                     : kind == SpecialFile::kSocket          ? "a socket"
                                                             : "a special file";
  return std::string("Is ") + what + ", not a regular file";
}

// That reason as an error, with the system's number for an invalid argument (EINVAL,
// ERROR_INVALID_PARAMETER).
FileError NotARegularFile(SpecialFile kind);

// True when `error` says that the file, or a directory on its way, does not exist.
bool IsNotFound(const FileError& error);

}  // namespace blitedit
