#pragma once
// The pictures that the program draws itself: the arrows of the picture buttons, the buttons
// that show them, and the window icons (from their pixels, src/qt/icons/window_icons.inc).

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <string>

namespace blitedit::qt {

// A picture identifier of the layout ("arrow-up", "arrow-down") as a pixmap in `colour` (a
// button's text colour: black in the usual palette) on a transparent background; a null
// pixmap for an unknown identifier.
QPixmap Picture(const std::string& id, const QColor& colour = Qt::black);
// A window icon identifier ("icon-blitters", "icon-choose-dir") with its 16 and 32 pixel forms.
QIcon WindowIcon(const std::string& id);

// A push button that shows one of the pictures, centred, in its text colour (greyed when
// disabled), over the style's own face and focus frame.
class PictureButton : public QPushButton {
 public:
  PictureButton(std::string picture, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  std::string picture_;
};

}  // namespace blitedit::qt
