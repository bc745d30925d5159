#pragma once
// The adapters of the directory chooser's drive list and directory list.

#include <memory>

#include "toolkit/file_lists.h"
#include "win32/adapters.h"

namespace blitedit::win32 {

std::unique_ptr<ControlAdapter> MakeAdapterFor(DriveList& drives, const AdapterContext& context);
std::unique_ptr<ControlAdapter> MakeAdapterFor(DirList& dirs, const AdapterContext& context);

}  // namespace blitedit::win32
