#pragma once
// Replacing a file as a whole: the new bytes go to a temporary file beside it, which takes the
// original's place only once every byte is written and flushed. On any failure the temporary
// file is removed, the original is left byte for byte as it was, and the error of the first
// step that failed is returned.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/file_error.h"

namespace blitedit {

// An open file: a descriptor on POSIX, a HANDLE on Windows.
using FileHandle = std::intptr_t;

// Writes to an open file as the system call does: the number of bytes written, or -1 with the
// system's error set (errno, or the thread's last error on Windows). Tests pass one that fails
// part way.
using WriteFunction =
    std::function<std::ptrdiff_t(FileHandle file, const void* data, std::size_t size)>;

// The system's own write.
std::ptrdiff_t SystemWrite(FileHandle file, const void* data, std::size_t size);

// Saves `bytes` as the file at `path`.
// POSIX: the saved file keeps the original's permission bits (and, where allowed, its owner)
// and, where the file system takes them, its extended attributes, the access ACL among them;
// a symbolic link keeps pointing at its target, which is the file replaced; anything at the end
// of the links that is not a regular file is refused and never replaced.
// Windows: the original is replaced with ReplaceFileW, which keeps its attributes and
// security; a new file is moved into place with write-through; a directory in the file's place
// is refused.
// Everywhere: a file that may not be written (read-only) is refused. The temporary is
// ".NAME.blitedit-save-XXXXXX" beside the file; one left by a save that was killed part way is
// removed by the next save that succeeds, if it is a regular file not changed since that save
// started and no save is writing it (on POSIX a save holds its temporary locked with flock).
// Running out of memory is a failed save like any other (OutOfMemoryError).
FileError AtomicSave(const std::string& path, std::string_view bytes);
FileError AtomicSave(const std::string& path, std::string_view bytes, const WriteFunction& write);

}  // namespace blitedit
