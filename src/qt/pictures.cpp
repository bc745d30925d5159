#include "qt/pictures.h"

#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

// The icons live in a static library, whose resource initialiser no linker keeps unasked.
static void LoadIconResources() {
  Q_INIT_RESOURCE(icons);
}

namespace blitedit::qt {

namespace {

// A thin arrow, 10 x 49, in `colour` on a transparent ground: a head five rows tall, then a
// two-pixel shaft.
QImage ArrowUp(const QColor& colour) {
  constexpr int kWidth = 10, kHeight = 49, kHead = 5;
  QImage image(kWidth, kHeight, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  const QRgb ink = colour.rgba();
  for (int row = 0; row < kHead; ++row) {
    for (int x = kWidth / 2 - 1 - row; x <= kWidth / 2 + row; ++x) image.setPixel(x, row, ink);
  }
  for (int row = kHead; row < kHeight; ++row) {
    image.setPixel(kWidth / 2 - 1, row, ink);
    image.setPixel(kWidth / 2, row, ink);
  }
  return image;
}

}  // namespace

QPixmap Picture(const std::string& id, const QColor& colour) {
  if (id == "arrow-up") return QPixmap::fromImage(ArrowUp(colour));
  if (id == "arrow-down") return QPixmap::fromImage(ArrowUp(colour).mirrored(false, true));
  return {};
}

QIcon WindowIcon(const std::string& id) {
  QString base;
  if (id == "icon-blitters")
    base = QStringLiteral(":/icons/blitedit");
  else if (id == "icon-choose-dir")
    base = QStringLiteral(":/icons/choose-dir");
  else
    return {};
  static const bool loaded = (LoadIconResources(), true);
  (void)loaded;
  QIcon icon;
  icon.addFile(base + QStringLiteral("-16.png"), QSize(16, 16));
  icon.addFile(base + QStringLiteral("-32.png"), QSize(32, 32));
  return icon;
}

PictureButton::PictureButton(std::string picture, QWidget* parent)
    : QPushButton(parent), picture_(std::move(picture)) {}

void PictureButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text.clear();
  option.icon = QIcon();
  style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
  // In the button's text colour, as a caption would be: visible on a dark or high-contrast
  // palette, greyed when disabled.
  const QColor ink =
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
  const QPixmap picture = Picture(picture_, ink);
  const QPoint shift = isDown() ? QPoint(1, 1) : QPoint(0, 0);
  const QPoint at((width() - picture.width()) / 2, (height() - picture.height()) / 2);
  painter.drawPixmap(at + shift, picture);
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect().adjusted(3, 3, -3, -3);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
}

}  // namespace blitedit::qt
