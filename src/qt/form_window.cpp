#include "qt/form_window.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>

#include "qt/key_map.h"
#include "qt/look.h"
#include "qt/pictures.h"
#include "qt/text_codec.h"
#include "qt/title_bar.h"

namespace blitedit::qt {

namespace {

void ForWidgetAndChildren(QWidget* w, const std::function<void(QWidget*)>& f) {
  f(w);
  for (QWidget* child : w->findChildren<QWidget*>()) f(child);
}

}  // namespace

FormWindow::FormWindow(Form& form, QWidget* parent) : QWidget(parent), form_(form) {
  setObjectName(QString::fromStdString(form.Name()));
  BuildFrame();
  BuildControls();
  form.SetObserver([this](const ViewEvent& e) { FollowForm(e); });
  if (form.Visible()) show();
  MirrorFocus();
}

void FormWindow::BuildFrame() {
  setWindowTitle(ToQString(form_.caption));
  // The editor: minimise and close, no maximise; the chooser: a dialog frame with a close box
  // only, which window managers keep out of the taskbar.
  Qt::WindowFlags flags = (form_.showInTaskbar ? Qt::Window : Qt::Dialog) |
                          Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint;
  if (form_.minButton) flags |= Qt::WindowMinimizeButtonHint;
  // On Wayland the window draws its own title bar (Qt would drop the frameless hint if any title
  // hint came with it).
  const bool ownTitleBar = OwnTitleBars();
  if (ownTitleBar) flags = (flags & Qt::WindowType_Mask) | Qt::FramelessWindowHint;
  setWindowFlags(flags);
  setWindowIcon(WindowIcon(form_.icon));
  // The window's own font, not the application's: a platform theme (qt6ct, a desktop's) sets
  // the application font once the program runs, and the layout's sizes hold only in this one.
  setFont(WindowFont());
  const int top = ownTitleBar ? TitleBar::kHeight : 0;
  if (ownTitleBar) titleBar_ = new TitleBar(*this, form_.minButton);
  // The inside area, where the controls stand at their places.
  surface_ = new QWidget(this);
  surface_->setGeometry(0, top, form_.clientWidth, form_.clientHeight);
  surface_->setMouseTracking(true);  // moves over the bare surface reach Form_MouseMove
  surface_->installEventFilter(this);
  // One size, fixed before the window is first shown: window managers and compositors (the
  // window's min = max size) then offer no maximise and no resize, and tiling ones float it.
  const QSize size(form_.clientWidth, form_.clientHeight + top);
  setFixedSize(size);
  HoldFixedSize(*this);
  if (form_.left >= 0 && form_.top >= 0) setGeometry(QRect(QPoint(form_.left, form_.top), size));
}

void FormWindow::BuildControls() {
  const AdapterContext context{surface_, [this] { MirrorFocus(); }};
  for (Control* control : form_.Controls()) {
    auto adapter = MakeAdapter(*control, context);
    ControlAdapter* a = adapter.get();
    byWidget_[a->widget()] = a;
    // Only controls with a mouse handler follow the mouse; a move over any other control stops
    // there and never falls through to the window.
    const bool tracked = static_cast<bool>(control->MouseMove);
    a->widget()->setAttribute(Qt::WA_NoMousePropagation);
    ForWidgetAndChildren(a->widget(), [this, tracked](QWidget* w) {
      w->installEventFilter(this);
      w->setMouseTracking(tracked);
    });
    control->SetObserver([a](const ViewEvent& e) { a->Follow(e); });
    adapters_.push_back(std::move(adapter));
  }
}

FormWindow::~FormWindow() {
  form_.SetObserver(nullptr);
  for (const auto& a : adapters_) a->control().SetObserver(nullptr);
  // The widgets go with this window; the adapters only point at them.
}

QWidget* FormWindow::WidgetFor(const std::string& name) const {
  ControlAdapter* a = AdapterFor(name);
  return a != nullptr ? a->widget() : nullptr;
}

void FormWindow::MirrorFocus() {
  Control* focused = form_.Focused();
  if (focused == nullptr) return;
  for (const auto& a : adapters_) {
    if (&a->control() != focused || a->focusWidget() == nullptr) continue;
    if (a->focusWidget()->hasFocus()) return;
    mirroring_ = true;
    a->focusWidget()->setFocus(focusReason_);
    mirroring_ = false;
    return;
  }
}

void FormWindow::FollowForm(const ViewEvent& event) {
  if (event.what != ViewEvent::kVisible) return;
  if (form_.Visible()) {
    show();
    raise();
    activateWindow();
    MirrorFocus();
  } else {
    hide();
    emit hiddenByForm();
  }
}

ControlAdapter* FormWindow::Owner(QObject* object) const {
  for (auto* w = qobject_cast<QWidget*>(object); w != nullptr && w != this; w = w->parentWidget()) {
    auto it = byWidget_.find(w);
    if (it != byWidget_.end()) return it->second;
  }
  return nullptr;
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      // A key comes to the widget that has the focus, and a key that widget leaves is handed
      // on to its parents: the keystroke is the first of these alone, or the toolkit would have
      // a key the widget ignores (F5 in an edit field) once for every parent.
      ControlAdapter* a = Owner(watched);
      if (a == nullptr || watched != a->focusWidget()) return false;
      auto* key = static_cast<QKeyEvent*>(event);
      if (event->type() == QEvent::KeyPress) return HandleKey(*a, key);
      // Buttons and check boxes act on the release of Space in Qt; here the press did it.
      const int code = WindowsKeyCode(key->key());
      return code != 0 && !keys_.Released(code);
    }
    case QEvent::FocusIn: {
      ControlAdapter* a = Owner(watched);
      if (mirroring_ || a == nullptr || watched != a->focusWidget()) return false;
      // A click gives the focus to the control; any other focus change of Qt's own (the window
      // becoming active, a popup closing) is put back where the toolkit has it.
      if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) {
        a->control().UserFocus();
      }
      if (form_.Focused() != &a->control()) MirrorFocus();
      return false;
    }
    case QEvent::MouseMove:
      if (auto* w = qobject_cast<QWidget*>(watched); w != nullptr && w->hasMouseTracking()) {
        ReportMouseMove(w, static_cast<QMouseEvent*>(event));
      }
      return false;
    default:
      return false;
  }
}

bool FormWindow::HandleKey(ControlAdapter& adapter, QKeyEvent* event) {
  const int code = WindowsKeyCode(event->key());
  if (code == 0) return false;
  const int shift = ShiftMask(event->modifiers());
  // Alt+F4 and Alt+Space are the window's whatever has the focus (a window manager that binds
  // them has them before the program sees them).
  switch (key::WindowSystemKey(code, shift)) {
    case key::WindowKey::kClose:
      close();
      return true;
    case key::WindowKey::kSystemMenu:
      ShowSystemMenu();
      return true;
    case key::WindowKey::kNone:
      break;
  }
  // The form's own keys (Tab, Esc, the access keys) are the toolkit's alone; every other key
  // goes to the focused control, and an edit field also edits with it. Decided here, once:
  // the key's release goes the same way.
  const bool formKey = key::BelongsToForm(code, shift);
  const bool widgetToo = key::WidgetAlsoHandles(adapter.control(), code, shift);
  keys_.Pressed(code, widgetToo);
  if (code == key::kTab) {
    focusReason_ = (shift & shift::kShift) ? Qt::BacktabFocusReason : Qt::TabFocusReason;
  } else if (formKey) {
    focusReason_ = Qt::ShortcutFocusReason;
  }
  // A handler may end the modal loop that owns this window (OK, the close of the chooser).
  QPointer<FormWindow> self(this);
  form_.UserKeyDown(code, shift);
  if (self) focusReason_ = Qt::OtherFocusReason;
  return !widgetToo;
}

void FormWindow::ShowSystemMenu() {
  // The window's own buttons, nothing more: no maximise, no resize.
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  if (form_.minButton) menu->addAction(tr("Mi&nimize"), this, &QWidget::showMinimized);
  menu->addAction(tr("&Close") + QStringLiteral("\tAlt+F4"), this, &QWidget::close);
  menu->popup(mapToGlobal(QPoint(0, 0)));
}

void FormWindow::ReportMouseMove(QWidget* receiver, QMouseEvent* event) {
  const QPoint global = event->globalPosition().toPoint();
  // One move may visit a widget and its parent; it is reported once.
  if (event->timestamp() == lastMoveTime_ && global == lastMovePos_) return;
  lastMoveTime_ = event->timestamp();
  lastMovePos_ = global;
  const QPoint at = receiver == surface_ ? event->position().toPoint()
                                         : receiver->mapTo(surface_, event->position().toPoint());
  form_.UserMouseMove(at.x(), at.y());
}

void FormWindow::closeEvent(QCloseEvent* event) {
  // The form decides: its Unload runs and it is hidden, which the observer follows.
  event->ignore();
  QPointer<FormWindow> self(this);
  form_.UserClose();
  if (self) emit closedByUser();
}

}  // namespace blitedit::qt
