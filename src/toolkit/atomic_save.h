#pragma once
// Replacing a file as a whole: the new bytes go to a temporary file beside it, which takes the
// original's place only once every byte is written and flushed. On any failure the original
// is left byte for byte as it was.

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

#include "toolkit/text_file.h"

namespace blitedit {

// Writes to a descriptor as write(2) does. Tests pass one that fails part way.
using WriteFunction = std::function<ssize_t(int fd, const void* data, std::size_t size)>;

// Saves `bytes` as the file at `path`. The saved file keeps the original's permission bits
// (and, where allowed, its owner); a symbolic link keeps pointing at its target, which is the
// file replaced. An existing file that may not be written is refused, and so is anything at the
// end of the links that is not a regular file (CheckRegularFile): it is never replaced. The
// error is the errno of the first step that failed, with its description.
//
// The temporary file is ".NAME.blitedit-save-XXXXXX" beside the file replaced. A save killed
// part way leaves its temporary there; the next save that succeeds removes those of the same
// file that are regular files not changed since it started.
FileError AtomicSave(const std::string& path, std::string_view bytes);
FileError AtomicSave(const std::string& path, std::string_view bytes, const WriteFunction& write);

}  // namespace blitedit
