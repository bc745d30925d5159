#include "qt/pictures.h"

#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

#include "toolkit/metrics.h"

namespace blitedit::qt {

namespace {

#include "qt/icons/window_icons.inc"

// A window icon from its pixels as text. Made here rather than read from a PNG file: Qt looks
// through every image format plugin on the system before it decodes even a PNG, which cost the
// window's start-up more than all of its controls.
template <std::size_t kSize>
QPixmap IconPixmap(const char* const (&rows)[kSize]) {
  constexpr int kPixels = static_cast<int>(kSize);
  QImage image(kPixels, kPixels, QImage::Format_ARGB32);
  for (int y = 0; y < kPixels; ++y) {
    for (int x = 0; x < kPixels; ++x) {
      QRgb colour = qRgba(0, 0, 0, 0);
      for (const auto& c : kIconPalette)
        if (c.letter == rows[y][x]) colour = qRgb(c.red, c.green, c.blue);
      image.setPixel(x, y, colour);
    }
  }
  return QPixmap::fromImage(image);
}

// The arrow's mask in `colour` on a transparent ground.
QImage ArrowUp(const QColor& colour) {
  using namespace metrics;
  QImage image(kArrowWidth, kArrowHeight, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  const QRgb ink = colour.rgba();
  for (int row = 0; row < kArrowHeight; ++row) {
    const ArrowSpan span = ArrowRow(row);
    for (int x = span.first; x <= span.last; ++x) image.setPixel(x, row, ink);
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
  QIcon icon;
  if (id == "icon-blitters") {
    icon.addPixmap(IconPixmap(kBlitedit16));
    icon.addPixmap(IconPixmap(kBlitedit32));
  } else if (id == "icon-choose-dir") {
    icon.addPixmap(IconPixmap(kChooseDir16));
    icon.addPixmap(IconPixmap(kChooseDir32));
  }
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
