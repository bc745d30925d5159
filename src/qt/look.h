#pragma once
// The program's look and names: one style and one font on every machine, chosen so that the
// captions and list rows fit the sizes of the layout (pixels at 96 dpi), and the one identity
// the windows share with the desktop entry.

class QApplication;
class QFont;

namespace blitedit::qt {

// The windows' font: DejaVu Sans Condensed at 10 pixels, or, where the system gives another
// font in its place, that font at the largest size down to 7 pixels at which every caption of
// both windows and every help text fits (the smallest when none does). Chosen once; needs the
// application and its style.
QFont WindowFont();
// Whether every caption of both layouts and every help text fits its control in `font`, as the
// widgets of the style measure them.
bool EveryCaptionFitsIn(const QFont& font);
// The application's names, the look, and the end of the program left to its own rules.
void SetUpApplication(QApplication& app);

}  // namespace blitedit::qt
