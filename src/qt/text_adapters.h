#pragma once
// The adapters of the controls that show a text: the label and the text box, one line or
// many; and what the other one-line fields and captions of the view take from them.

#include <QString>
#include <memory>
#include <string>

#include "qt/adapters.h"

class QLineEdit;

namespace blitedit::qt {

std::unique_ptr<ControlAdapter> MakeAdapterFor(Label& label, const AdapterContext& context);
std::unique_ptr<ControlAdapter> MakeAdapterFor(TextBox& text, const AdapterContext& context);

// Makes `edit` a one-line field as the platform's are: of a text typed, pasted or dropped into
// it, only the part before the first line break (CR or LF) is kept.
void KeepOneLine(QLineEdit* edit);

// A caption with "&" before its access key as rich text with that letter underlined.
QString CaptionToRichText(const std::string& caption);

}  // namespace blitedit::qt
