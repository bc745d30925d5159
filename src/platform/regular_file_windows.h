#pragma once
// What the Windows files of the platform layer check before they read or replace a file.

#include <windows.h>

#include "platform/file_error.h"

namespace blitedit {

// Whether the open `file` is something the editor may read or replace: a file on a disk. A pipe
// (a FIFO under Wine), a character device or anything else is refused with the reason the POSIX
// build gives, since reading one may block for ever or never end.
FileError CheckRegularFile(HANDLE file);

}  // namespace blitedit
