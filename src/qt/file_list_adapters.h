#pragma once
// The adapters of the directory chooser's drive list and directory list.

#include <memory>

#include "qt/adapters.h"
#include "toolkit/file_lists.h"

namespace blitedit::qt {

std::unique_ptr<ControlAdapter> MakeAdapterFor(DriveList& drives, const AdapterContext& context);
std::unique_ptr<ControlAdapter> MakeAdapterFor(DirList& dirs, const AdapterContext& context);

}  // namespace blitedit::qt
