#pragma once
// What the Windows platform files report when a system call fails.

#include "platform/file_error.h"

namespace blitedit {

// The calling thread's last error (GetLastError) with its description.
FileError LastError();

}  // namespace blitedit
