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

// Hands the file's bytes, in order and in pieces of any size, to `put`; stops as soon as `put`
// returns false and returns false.
using ByteSource = std::function<bool(const std::function<bool(std::string_view piece)>& put)>;

// Saves the bytes that `source` gives as the file at `path`, written into the temporary as they
// come. A source that returns false without a write having failed is a failed save (an
// input/output error).
// POSIX: the saved file keeps the original's permission bits (and, where allowed, its owner)
// and, where the file system takes them, its extended attributes, the access ACL among them;
// a symbolic link keeps pointing at its target, which is the file replaced; anything at the end
// of the links that is not a regular file is refused and never replaced.
// Windows: the links on the way are resolved first (the file's final path, as the system
// opens it), and the temporary beside the real file replaces it by one rename
// (MoveFileExW with write-through), so that there is no moment without the file; it takes
// the original's attributes, creation time and access list first. A link keeps pointing at its
// target; anything there that is not a file on a disk is refused, a directory too.
// Everywhere: a file that may not be written (read-only) is refused. The temporary is
// ".NAME.blitedit-save-XXXXXX" beside the file; one left by a save that was killed part way is
// removed by the next save that succeeds, if it is a regular file not changed since that save
// started, no save is writing it (on POSIX a save holds its temporary locked with flock), and
// the file itself was there when it started (otherwise a temporary might hold the only copy of
// its contents, and every one is kept). Running out of memory is a failed save like any other
// (OutOfMemoryError).
FileError AtomicSave(const std::string& path, const ByteSource& source);
FileError AtomicSave(const std::string& path, const ByteSource& source, const WriteFunction& write);

// The same with the bytes at hand.
FileError AtomicSave(const std::string& path, std::string_view bytes);
FileError AtomicSave(const std::string& path, std::string_view bytes, const WriteFunction& write);

#ifdef _WIN32
// The moments between the steps of a save on Windows, in order, for a test that ends the
// program at one of them as a kill would.
enum class SaveStep {
  kTemporaryCreated,  // the empty temporary beside the file
  kTemporaryWritten,  // every byte written
  kTemporaryFlushed,  // FlushFileBuffers done
  kTemporaryClosed,   // its attributes set and closed, not yet in the file's place
  kReplaced,          // renamed over the file
  kCleanedUp,         // stale temporaries removed: the save is over
};
using StepFunction = std::function<void(SaveStep step)>;
FileError AtomicSave(const std::string& path, const ByteSource& source, const WriteFunction& write,
                     const StepFunction& step);
FileError AtomicSave(const std::string& path, std::string_view bytes, const WriteFunction& write,
                     const StepFunction& step);
#endif

}  // namespace blitedit
