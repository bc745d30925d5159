#pragma once
// Reading a file as start-up does: a piece at a time, or whole.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/file_error.h"

namespace blitedit {

// A file open for reading, closed with the reader.
class FileReader {
 public:
  FileReader() = default;
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;
  ~FileReader();

  // Opens the file at `path`. Only a regular file is read: a directory, a FIFO, a device or a
  // socket is refused before it could block or read without end. A file larger than the memory
  // the program may have is refused at once (OutOfMemoryError), as reading it whole would be:
  // what is read from it would not fit either.
  FileError Open(const std::string& path);
  // Puts up to `room` of the file's next bytes at `into` and returns how many; 0 at its end,
  // which is where it ended when it was opened (on POSIX, its size then: a file that something
  // keeps writing is not read without end), and 0 after a failed read, which Error tells.
  std::size_t Read(char* into, std::size_t room);
  const FileError& Error() const { return error_; }

 private:
  std::intptr_t file_ = -1;  // a descriptor on POSIX, a HANDLE on Windows
  std::uint64_t left_ = 0;   // POSIX: the bytes up to the size at the open
  FileError error_;
};

// Whether `size` bytes could be had at all: asked for and let go untouched, which costs no
// memory.
FileError RoomFor(std::uint64_t size);

// Reads the whole file at `path` into `bytes`, as FileReader reads it. Running out of memory is
// the system's error for it (OutOfMemoryError). An error leaves `bytes` empty.
FileError ReadWholeFile(const std::string& path, std::string& bytes);

}  // namespace blitedit
