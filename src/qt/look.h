#pragma once
// The program's look: one style and one font on every machine, chosen so that the captions and
// list rows fit the sizes of the layout (pixels at 96 dpi).

class QApplication;
class QFont;

namespace blitedit::qt {

QFont WindowFont();
void ApplyLook(QApplication& app);

}  // namespace blitedit::qt
