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

// Whether `path`, its symbolic links followed, is something the editor may read or replace: a
// regular file, or nothing at all (ENOENT, which is the error returned then). A directory is
// EISDIR; a FIFO, a device or a socket is EINVAL with a description saying what it is, since
// opening one may block for ever, read without end or act on a device.
FileError CheckRegularFile(const std::string& path);

// Reads the whole of a regular file; anything else is refused as CheckRegularFile says, before
// it is opened. Running out of memory is ENOMEM. An error leaves `bytes` empty.
FileError ReadWholeFile(const std::string& path, std::string& bytes);

}  // namespace blitedit
