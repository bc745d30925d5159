#include "qt/title_bar.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QSpacerItem>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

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
    button->setIcon(style()->standardIcon(icon, nullptr, this));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);  // the window's controls own the focus
    button->setAccessibleName(name);
    button->setToolTip(name);
    QObject::connect(button, &QToolButton::clicked, &window_, act);
    buttons_.push_back(button);
  };
  if (minButton)
    addButton(QStyle::SP_TitleBarMinButton, tr("Minimize"), [this] { window_.showMinimized(); });
  addButton(QStyle::SP_TitleBarCloseButton, tr("Close"), [this] { window_.close(); });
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

bool TitleBar::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::WindowTitleChange:
    case QEvent::WindowIconChange:
      update();
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

bool TitleBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_) {
    switch (event->type()) {
      case QEvent::Resize:
        setGeometry(0, 0, window_.width(), kHeight);
        break;
      case QEvent::ActivationChange:
      case QEvent::WindowTitleChange:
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
  painter.setPen(active ? p.color(QPalette::Active, QPalette::HighlightedText)
                        : p.color(QPalette::Inactive, QPalette::Light));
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
// window would be acknowledged at the fixed size, which Weston takes for a protocol error. The
// plugin applies a configuration in a queued call on its platform window: around each such call
// the held windows' limits are lifted, so that the compositor's size is taken, and put back at
// once unless the window was given another size. The limits the compositor reads are those of
// each commit, and no commit comes between the two.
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

  void Hold(QWidget& window) {
    held_.push_back(
        {&window, window.minimumSize() == window.maximumSize() ? window.minimumSize() : QSize()});
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MetaCall:
        if (!watched->inherits("QtWaylandClient::QWaylandWindow")) return false;
        AroundConfigure(watched, event);
        return true;
      case QEvent::WindowStateChange:
      case QEvent::Resize:
        for (const Held& h : held_) {
          if (h.window == watched) {
            QTimer::singleShot(0, h.window, [this, w = h.window] { Restore(w); });
          }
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
  };

  void AroundConfigure(QObject* platformWindow, QEvent* event) {
    Forget();
    for (Held& h : held_) {
      QWidget& w = *h.window;
      // A box may fix itself anew (a message box does when it is shown).
      if (w.minimumSize() == w.maximumSize()) h.size = w.minimumSize();
      if (h.size.isValid() && w.isVisible()) Lift(w);
    }
    platformWindow->event(event);
    for (Held& h : held_) {
      if (h.window != nullptr && h.size.isValid() && h.window->windowHandle() != nullptr &&
          h.window->windowHandle()->geometry().size() == h.size) {
        h.window->setFixedSize(h.size);
      }
    }
  }

  // After a change of state or size: a maximised or full-screen window asks to be normal again,
  // and a normal one takes its size and its limits back.
  void Restore(QWidget* window) {
    Forget();
    for (const Held& h : held_) {
      if (h.window != window || !h.size.isValid()) continue;
      // The widget's state is the one the compositor last gave (the platform window's is the
      // one asked for): asked through the platform window, the widget does not take its normal
      // size before the compositor has said that it is normal again, which gives it that size.
      QWindow* handle = window->windowHandle();
      const Qt::WindowStates big = Qt::WindowMaximized | Qt::WindowFullScreen;
      if (handle == nullptr) continue;
      if (window->windowState() & big) {
        if (handle->windowStates() & big) handle->setWindowStates(handle->windowStates() & ~big);
      } else if (window->size() != h.size) {
        window->resize(h.size);
      } else if (window->minimumSize() != h.size || window->maximumSize() != h.size) {
        window->setFixedSize(h.size);
      }
    }
  }

  static void Lift(QWidget& window) {
    window.setMinimumSize(0, 0);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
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
