#pragma once
// The program's look and names: one style and one font on every machine, chosen so that the
// captions and list rows fit the sizes of the layout (pixels at 96 dpi).

class QApplication;
class QFont;

namespace blitedit::qt {

QFont WindowFont();
// The application's names, the look, and the end of the program left to its own rules.
void SetUpApplication(QApplication& app);

}  // namespace blitedit::qt
