#pragma once
// The outcome of an operation on the file system: nothing, or the system's error number with
// its description (errno and strerror on POSIX, GetLastError and FormatMessage on Windows).

#include <string>

namespace blitedit {

struct FileError {
  int number = 0;
  std::string description;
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

// True when `error` says that the file, or a directory on its way, does not exist.
bool IsNotFound(const FileError& error);

}  // namespace blitedit
