#pragma once
// Reading a file whole into memory, and the error of a file operation (also the atomic save's).
// The reader takes the bytes through a LineSource (model/line_source.h).

#include <string>

namespace blitedit {

// The outcome of a file operation: 0, or the errno value with its description.
struct FileError {
  int number = 0;
  std::string description;
  explicit operator bool() const { return number != 0 || !description.empty(); }
};

// The error `number` (an errno value) with the system's description of it.
FileError ErrnoError(int number);

// Reads the whole file. An error leaves `bytes` empty.
FileError ReadWholeFile(const std::string& path, std::string& bytes);

}  // namespace blitedit
