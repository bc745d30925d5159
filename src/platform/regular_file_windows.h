#pragma once
// What the Windows files of the platform layer check before they read or replace a file.

#include <windows.h>

#include "platform/file_error.h"

namespace blitedit {

// Whether the program runs under Wine, where the files are Unix files.
bool UnderWine();

// Whether the open `file` is something the editor may read or replace: a file on a disk. A pipe
// (a FIFO under Wine), a character device, a block device (under Wine a "disk" file it has no
// information on) or anything else is refused with the reason the POSIX build gives, since
// reading one may block for ever or never end.
FileError CheckRegularFile(HANDLE file);

// Why `name` could not be opened, the system's error being `error`: what stands there named as
// the POSIX build names it where the system only says it cannot open it (a directory: "Access
// denied."; a socket: "No such device" under Wine, a reparse point Windows cannot open), or
// else the system's own error.
FileError OpenError(const std::wstring& name, DWORD error);

// A directory where a file is expected: the system's number for it, the POSIX build's text.
FileError IsADirectory();

}  // namespace blitedit
