#pragma once
// The adapters of the controls that are pressed: the check box, the push button and the
// picture button.

#include <memory>

#include "qt/adapters.h"

namespace blitedit::qt {

std::unique_ptr<ControlAdapter> MakeAdapterFor(CheckBox& box, const AdapterContext& context);
std::unique_ptr<ControlAdapter> MakeAdapterFor(Button& button, const AdapterContext& context);

}  // namespace blitedit::qt
