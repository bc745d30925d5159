#include "qt/look.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

namespace blitedit::qt {

QFont WindowFont() {
  QFont font(QStringLiteral("Nimbus Sans"));
  font.setPixelSize(11);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

void ApplyLook(QApplication& app) {
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) app.setStyle(fusion);
  app.setFont(WindowFont());
  app.setQuitOnLastWindowClosed(false);  // the program ends by its own rules
}

}  // namespace blitedit::qt
