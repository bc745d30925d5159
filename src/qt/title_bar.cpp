#include "qt/title_bar.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QSpacerItem>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <utility>

#include "qt/wayland_size.h"

namespace blitedit::qt {

bool OwnTitleBars() {
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// ---- the title bar ---------------------------------------------------------------------------

namespace {
constexpr int kIconRoom = TitleBar::kHeight;  // the icon's square at the left
constexpr int kTitleGap = 8;                  // between the title and the first button
}  // namespace

TitleBar::TitleBar(QWidget& window, bool minButton) : QWidget(&window), window_(window) {
  setObjectName(QStringLiteral("titleBar"));
  auto addButton = [this](QStyle::StandardPixmap icon, const QString& name, auto act) {
    auto* button = new QToolButton(this);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);  // the window's controls own the focus
    button->setAccessibleName(name);
    button->setToolTip(name);
    QObject::connect(button, &QToolButton::clicked, &window_, act);
    buttons_.push_back(button);
    glyphs_.push_back(icon);
  };
  if (minButton)
    addButton(QStyle::SP_TitleBarMinButton, tr("Minimize"), [this] { window_.showMinimized(); });
  addButton(QStyle::SP_TitleBarCloseButton, tr("Close"), [this] { window_.close(); });
  TintButtons();
  setGeometry(0, 0, window.width(), kHeight);
  window.installEventFilter(this);  // the bar spans the window as it changes width
}

QFont TitleBar::TitleFont() const {
  QFont bold = font();
  bold.setBold(true);
  return bold;
}

QRect TitleBar::TitleRect() const {
  const int buttons = static_cast<int>(buttons_.size()) * kHeight;
  return QRect(kIconRoom, 0, width() - kIconRoom - buttons - kTitleGap, kHeight);
}

int TitleBar::WidthForWholeTitle() const {
  const int title = QFontMetrics(TitleFont()).horizontalAdvance(window_.windowTitle());
  return kIconRoom + title + kTitleGap + static_cast<int>(buttons_.size()) * kHeight;
}

bool TitleBar::ShownActive() const {
  return window_.isActiveWindow();
}

QColor TitleBar::TitleColor() const {
  const QPalette& p = palette();
  return ShownActive() ? p.color(QPalette::Active, QPalette::HighlightedText)
                       : p.color(QPalette::Inactive, QPalette::Light);
}

void TitleBar::TintButtons() {
  // The style's glyphs are drawn for a window-coloured bar; on the highlight they would fade.
  // Each keeps its shape and takes the title's colour.
  const QColor color = TitleColor();
  const qreal ratio = devicePixelRatioF();
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const QIcon glyph = style()->standardIcon(glyphs_[i], nullptr, this);
    QPixmap tinted = glyph.pixmap(buttons_[i]->iconSize(), ratio);
    QPainter painter(&tinted);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(tinted.rect(), color);
    painter.end();
    buttons_[i]->setIcon(QIcon(tinted));
  }
}

bool TitleBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_) {
    switch (event->type()) {
      case QEvent::Resize:
        setGeometry(0, 0, window_.width(), kHeight);
        break;
      case QEvent::ActivationChange:
        TintButtons();
        update();
        break;
      case QEvent::WindowTitleChange:
      case QEvent::WindowIconChange:
        update();
        break;
      default:
        break;
    }
  }
  return false;
}

void TitleBar::resizeEvent(QResizeEvent*) {
  int x = width();
  for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it) {
    x -= kHeight;
    (*it)->setGeometry(x, 0, kHeight, kHeight);
  }
}

void TitleBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // As the platforms' own: the active window's bar in the highlight colours, the others' in
  // the window's colours with a quieter title.
  const bool active = ShownActive();
  const QPalette& p = palette();
  painter.fillRect(rect(), active ? p.color(QPalette::Active, QPalette::Highlight)
                                  : p.color(QPalette::Inactive, QPalette::Mid));
  window_.windowIcon().paint(&painter, QRect(4, 4, 16, 16));
  painter.setFont(TitleFont());
  painter.setPen(TitleColor());
  painter.drawText(TitleRect(), Qt::AlignVCenter | Qt::AlignLeft, window_.windowTitle());
}

void TitleBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && window_.windowHandle() != nullptr) {
    window_.windowHandle()->startSystemMove();
  }
}

void AddTitleBar(QWidget& box) {
  if (!OwnTitleBars() || box.layout() == nullptr) return;
  // Qt would drop the frameless hint if any title hint came with it.
  box.setWindowFlags((box.windowFlags() & Qt::WindowType_Mask) | Qt::FramelessWindowHint);
  auto* bar = new TitleBar(box, /*minButton=*/false);
  QLayout* layout = box.layout();
  QMargins margins = layout->contentsMargins();
  // A box is as wide as its whole title, as the platforms' own boxes are.
  auto* room = new QSpacerItem(bar->WidthForWholeTitle() - margins.left() - margins.right(), 0,
                               QSizePolicy::Fixed, QSizePolicy::Fixed);
  if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
    grid->addItem(room, grid->rowCount(), 0, 1, grid->columnCount());
  } else {
    layout->addItem(room);
  }
  margins.setTop(margins.top() + TitleBar::kHeight);
  layout->setContentsMargins(margins);
}

// ---- the one size ----------------------------------------------------------------------------

namespace {

// Qt's Wayland plugin bounds a size the compositor configures by the window's limits and
// acknowledges the configuration either way, so a maximised configuration of a fixed-size
// window would be acknowledged at the fixed size, which Weston takes for a protocol error; and
// it applies a configuration wherever it can, in a queued call or as the window's picture ends.
// So Qt's limits are the fixed size only up to the window's first picture, and are lifted after
// it: any size the compositor then configures is taken at once, as the protocol demands, and
// undone. The compositor is told the one size all along: with the window's first picture by Qt,
// and from then on by the program, after the open limits Qt sends as they are lifted (sway
// floats such a window, a window menu offers no maximise and no resize).
class SizeKeeper : public QObject {
 public:
  static SizeKeeper& Instance() {
    static QPointer<SizeKeeper> keeper;
    if (keeper == nullptr) {
      keeper = new SizeKeeper(qApp);
      qApp->installEventFilter(keeper);
    }
    return *keeper;
  }

  void Hold(QWidget& window) { held_.push_back({&window, {}, false}); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Paint:
        // Every picture of a window begins with a paint event, whatever asked for it.
        if (watched->isWidgetType()) {
          if (Held* h = Find(static_cast<QWidget*>(watched)->window()); h != nullptr) Painting(*h);
        }
        return false;
      case QEvent::LayoutRequest:
        // A box would fix its size again as it lays itself out (a message box does, and so does
        // a fixed-size layout), and Qt would bound the compositor's sizes by it. Its contents
        // no longer change once it is shown.
        if (Held* h = Find(watched); h != nullptr && h->lifted) return true;
        return false;
      case QEvent::Hide:
        // Shown again, it is a new window to the compositor, which reads its limits anew.
        if (Held* h = Find(watched); h != nullptr && h->lifted) {
          h->lifted = false;
          h->window->setFixedSize(std::exchange(h->size, QSize()));
        }
        return false;
      case QEvent::WindowStateChange:
      case QEvent::Resize:
        if (Held* h = Find(watched); h != nullptr) {
          QTimer::singleShot(0, h->window, [this, w = h->window] { Restore(w); });
        }
        return false;
      default:
        return false;
    }
  }

 private:
  struct Held {
    QPointer<QWidget> window;
    QSize size;  // its one size, once known
    bool lifted;
  };

  Held* Find(const QObject* window) {
    for (Held& h : held_) {
      if (h.window == window) return &h;
    }
    return nullptr;
  }

  // The window's first picture: it has its fixed size (a box fixes its own as it is shown), and
  // its limits are lifted once the picture is committed.
  void Painting(Held& h) {
    QWidget& w = *h.window;
    if (h.lifted || h.size.isValid() || w.minimumSize() != w.maximumSize()) return;
    h.size = w.minimumSize();
    QTimer::singleShot(0, h.window, [this, window = h.window] {
      Held* held = Find(window);
      if (held == nullptr || held->lifted || window->windowHandle() == nullptr) return;
      QWindow* handle = window->windowHandle();
      held->lifted = true;
      const QSize one = CompositorSize(*handle);
      window->setMinimumSize(0, 0);
      window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
      TellCompositorOneSize(*handle, one);
    });
  }

  // After a change of state or size: a maximised or full-screen window asks to be normal again,
  // and a normal one takes its size back.
  void Restore(QWidget* window) {
    Forget();
    Held* h = Find(window);
    QWindow* handle = window->windowHandle();
    if (h == nullptr || !h->size.isValid() || handle == nullptr) return;
    // The widget's state is the one the compositor last gave (the platform window's is the one
    // asked for): asked through the platform window, the widget does not take its normal size
    // before the compositor has said that it is normal again, which gives it that size.
    const Qt::WindowStates big = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (window->windowState() & big) {
      if (handle->windowStates() & big) handle->setWindowStates(handle->windowStates() & ~big);
    } else if (window->size() != h->size) {
      window->resize(h->size);
    }
  }

  void Forget() {
    std::erase_if(held_, [](const Held& h) { return h.window == nullptr; });
  }

  using QObject::QObject;
  std::vector<Held> held_;
};

}  // namespace

void HoldFixedSize(QWidget& window) {
  if (OwnTitleBars()) SizeKeeper::Instance().Hold(window);
}

}  // namespace blitedit::qt
