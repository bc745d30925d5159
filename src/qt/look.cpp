#include "qt/look.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

namespace blitedit::qt {

QFont WindowFont() {
  // DejaVu Sans Condensed (fonts-dejavu-extra) at 10 pixels is as wide as the 8-point system
  // font that the layout was measured in: "Choose the directory which contains Vuno" needs 189
  // of its 201 pixels, and the longest help text 288 of the help label's 313.
  QFont font(QStringLiteral("DejaVu Sans Condensed"));
  font.setPixelSize(10);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

void SetUpApplication(QApplication& app) {
  QApplication::setApplicationName(QStringLiteral("blitedit"));
  // No display name: on X11 and Wayland Qt appends it to every window title that does not end
  // with it ("Choose Vuno Directory — Vuno Blit Mode Editor"), and each window's title is
  // exactly its own. A box without a title of its own shows kAppName (qt_dialogs.cpp).
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) app.setStyle(fusion);
  app.setFont(WindowFont());
  app.setQuitOnLastWindowClosed(false);  // the program ends by its own rules
}

}  // namespace blitedit::qt
