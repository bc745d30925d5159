#pragma once
// Reading a file whole, as start-up does.

#include <string>

#include "platform/file_error.h"

namespace blitedit {

// Reads the whole file at `path` into `bytes`: what it held when it was opened (on POSIX, up to
// its size then; a file that something keeps writing is not read without end). Only a regular
// file is read: a directory, a FIFO, a device or a socket is refused before it could block or
// read without end. Running
// out of memory is the system's error for it (OutOfMemoryError). An error leaves `bytes` empty.
FileError ReadWholeFile(const std::string& path, std::string& bytes);

}  // namespace blitedit
