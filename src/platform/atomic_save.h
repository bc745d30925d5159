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
// POSIX: the path is opened through the kernel, so that its rules decide which file it is
// (permissions, link loops, fs.protected_symlinks: a link the kernel refuses to follow is a
// failed save with its reason, and nothing is touched); the real file and its directory are
// learned from the open descriptor, and everything after that (the temporary's creation, its
// checks, the rename) is done relative to an open descriptor of that directory, so any file
// that can be opened can be saved whatever the length of its path, and a directory swapped
// meanwhile redirects nothing. The file is replaced only while it is still the one opened
// (device and inode; a path to nothing: while there is still nothing), and the save succeeds
// only if afterwards the name holds the file written: a temporary swapped for another file is
// a failed save (FileError::fileReplaced once that file has taken the name), and nothing is
// removed that may hold the only copy. So two saves of one file that overlap do not both
// succeed: the later one finds the file replaced. A save holds the directory locked (flock,
// waited for a second at most) from its last check to the check after the rename, so that
// another save of this program cannot come in between and be taken for a swap. The saved file keeps
// the original's permission bits, its owner where allowed and its group where allowed (each set on
// its own, so a member of the file's group keeps the group), and, where the file system takes them,
// its extended attributes, the access ACL among them; a symbolic link keeps pointing at its target,
// which is the file replaced; anything at the end of the links that is not a regular file is
// refused and never replaced, and so is a link that leads nowhere. A write never ends the program
// by a signal (SIGXFSZ and SIGPIPE are ignored unless the program handles them): a file-size limit
// is a failed save, "File too large". What stays open to someone who may write the directory:
// between the last check and the rename, and between the rename and the check after it, the names
// can still be changed, since POSIX renames by name and has no rename that names the file by its
// descriptor; such a change is seen afterwards (a failed save) but not prevented. And whoever may
// write the directory may remove or replace the saved file the moment after the save, as with any
// file there.
// Windows: the links on the way are resolved first (the file's final path, as the system
// opens it; a link whose target is gone gets its target, created as the system's open creates
// it), and the temporary beside the real file replaces it by one rename of the open temporary,
// so that there is no moment without the file: a rename that replaces even a file another
// program holds open, where the system has one (POSIX semantics), else the plain one. It takes
// the original's attributes, creation time and access list first (under Wine, where the access
// list is only a view of the Unix mode, the list of a file others may read is left alone, so
// that the mode is not widened by that view). Every handle on the file or the temporary shares
// reading, writing and deleting, and a rename kept from its place by another program's handle
// (another save's look at the file) is tried again for two seconds; a file still held open then
// is reported as such. A link keeps pointing at its target; anything there that is not a file
// on a disk is refused, a directory too. Paths too long for MAX_PATH are fine.
// Everywhere: a file that may not be written (read-only) is refused. The saved file is a new
// file: another hard link to the old one keeps the old bytes. The temporary is
// ".NAME.blitedit-save-XXXXXX" beside the file; one left by a save that was killed part way is
// removed by the next save that succeeds, if it is a regular file not changed since that save
// started, no save is writing it (on POSIX a save holds its temporary locked with flock), and
// the file itself was there when it started (otherwise a temporary might hold the only copy of
// its contents, and every one is kept). Running out of memory is a failed save like any other
// (OutOfMemoryError).
FileError AtomicSave(const std::string& path, std::string_view bytes);
FileError AtomicSave(const std::string& path, std::string_view bytes, const WriteFunction& write);

// The moments between the steps of a save, in order, for a test that ends the program at one
// of them as a kill would, or changes the directory there as another program might.
enum class SaveStep {
  kTemporaryCreated,  // the empty temporary beside the file
  kTemporaryWritten,  // every byte written
  kTemporaryFlushed,  // flushed to the disk (FlushFileBuffers, fsync)
  kTemporaryClosed,   // its attributes set and checked, not yet in the file's place
  kReplaced,          // renamed over the file
  kCleanedUp,         // stale temporaries removed: the save is over
};
using StepFunction = std::function<void(SaveStep step)>;
FileError AtomicSave(const std::string& path, std::string_view bytes, const WriteFunction& write,
                     const StepFunction& step);

#ifdef _WIN32
// The two renames that put the temporary in the file's place: the one that replaces a file
// held open elsewhere (FileRenameInfoEx with POSIX semantics, Windows 10 1809 and later), and
// the plain one (FileRenameInfo), used where the first is refused. A rename function returns 0
// or the system's error; a test passes one that plays a system with or without the first.
enum class RenameKind { kPosix, kPlain };
using RenameFunction =
    std::function<int(FileHandle temp, const std::wstring& target, RenameKind kind)>;
int SystemRename(FileHandle temp, const std::wstring& target, RenameKind kind);
FileError AtomicSave(const std::string& path, std::string_view bytes, const WriteFunction& write,
                     const StepFunction& step, const RenameFunction& rename);

// The text of a save kept from replacing a file that another program holds open, where the
// system cannot replace an open file: `name` is the file's name.
std::string HeldOpenText(const std::string& name);
#endif

}  // namespace blitedit
