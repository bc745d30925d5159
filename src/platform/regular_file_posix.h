#pragma once
// What the POSIX files of the platform layer check before they read or replace a file.

#include <sys/types.h>

#include <string>

#include "platform/file_error.h"

namespace blitedit {

// Whether `path`, its symbolic links followed, is something the editor may read or replace: a
// regular file, or nothing at all (ENOENT, which is the error returned then). A directory is
// EISDIR; a FIFO, a device or a socket is EINVAL with a description saying what it is, since
// opening one may block for ever, read without end or act on a device.
FileError CheckRegularFile(const std::string& path);

// The same for a file's `st_mode` from a stat already made (of an open descriptor, say): ok for
// a regular file.
FileError RefuseUnlessRegular(mode_t mode);

}  // namespace blitedit
