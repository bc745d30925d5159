#pragma once
// The adapters of the controls that show a text: the label and the text box, one line or many.

#include <memory>

#include "win32/adapters.h"

namespace blitedit::win32 {

std::unique_ptr<ControlAdapter> MakeAdapterFor(Label& label, const AdapterContext& context);
std::unique_ptr<ControlAdapter> MakeAdapterFor(TextBox& text, const AdapterContext& context);

}  // namespace blitedit::win32
