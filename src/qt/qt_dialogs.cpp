#include "qt/qt_dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/app_name.h"
#include "qt/form_window.h"
#include "qt/look.h"
#include "qt/text_adapters.h"
#include "qt/text_codec.h"
#include "qt/title_bar.h"

namespace blitedit::qt {

namespace {

QString Caption(const std::string& title) {
  return title.empty() ? QString::fromUtf8(kAppName) : ToQString(title);
}

class CopyFilter : public QObject {
 public:
  explicit CopyFilter(QMessageBox* box) : QObject(box), box_(box) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Copy) ||
        (key->key() == Qt::Key_C && (key->modifiers() & Qt::ControlModifier))) {
      QGuiApplication::clipboard()->setText(QtDialogs::ClipboardText(*box_));
      return true;
    }
    return false;
  }

 private:
  QMessageBox* box_;
};

// The box's icon for the style's icon bits.
QMessageBox::Icon IconOf(int style) {
  switch (style & mb::kIconMask) {
    case mb::kCritical:
      return QMessageBox::Critical;
    case mb::kQuestion:
      return QMessageBox::Question;
    case mb::kExclamation:
      return QMessageBox::Warning;
    case mb::kInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

// A button of a box and the number it returns.
struct Choice {
  QMessageBox::StandardButton button;
  int result;
};

// The buttons of the style's button bits in their Windows order.
std::vector<Choice> ChoicesOf(int style) {
  switch (style & mb::kButtonsMask) {
    case mb::kOkCancel:
      return {{QMessageBox::Ok, mb::kOk}, {QMessageBox::Cancel, mb::kCancel}};
    case mb::kAbortRetryIgnore:
      return {{QMessageBox::Abort, mb::kAbort},
              {QMessageBox::Retry, mb::kRetry},
              {QMessageBox::Ignore, mb::kIgnore}};
    case mb::kYesNoCancel:
      return {{QMessageBox::Yes, mb::kYes},
              {QMessageBox::No, mb::kNo},
              {QMessageBox::Cancel, mb::kCancel}};
    case mb::kYesNo:
      return {{QMessageBox::Yes, mb::kYes}, {QMessageBox::No, mb::kNo}};
    case mb::kRetryCancel:
      return {{QMessageBox::Retry, mb::kRetry}, {QMessageBox::Cancel, mb::kCancel}};
    default:
      return {{QMessageBox::Ok, mb::kOk}};
  }
}

}  // namespace

void InstallCopyShortcut(QMessageBox& box) {
  auto* filter = new CopyFilter(&box);
  box.installEventFilter(filter);
  for (QWidget* child : box.findChildren<QWidget*>()) child->installEventFilter(filter);
}

QString QtDialogs::ClipboardText(const QMessageBox& box) {
  const QString line = QStringLiteral("---------------------------\n");
  QString text = line + box.windowTitle() + QChar('\n') + line + box.text() + QChar('\n') + line;
  for (QAbstractButton* button : box.buttons()) {
    text += button->text().remove(QChar('&')) + QStringLiteral("   ");
  }
  text += QChar('\n') + line;
  return text;
}

QMessageBox* QtDialogs::BuildMessageBox(const std::string& text, int style,
                                        const std::string& title) {
  auto* box = new QMessageBox(QApplication::activeWindow());
  box->setFont(WindowFont());  // as the windows: a platform theme's font does not reach it
  box->setWindowTitle(Caption(title));
  box->setTextFormat(Qt::PlainText);
  box->setText(ToShownLines(text));
  box->setIcon(IconOf(style));
  const std::vector<Choice> choices = ChoicesOf(style);
  QMessageBox::StandardButtons buttons;
  for (const Choice& c : choices) buttons |= c.button;
  box->setStandardButtons(buttons);
  const std::size_t defaultIndex =
      static_cast<std::size_t>((style >> mb::kDefaultButtonShift) & mb::kDefaultButtonMask);
  box->setDefaultButton(choices[defaultIndex < choices.size() ? defaultIndex : 0].button);
  for (const Choice& c : choices) box->button(c.button)->setProperty("blitedit-result", c.result);
  InstallCopyShortcut(*box);
  // Built whole first: a message box lays itself out anew when its icon or text changes.
  AddTitleBar(*box);
  HoldFixedSize(*box);  // a message box fixes its own size when it is shown
  return box;
}

int QtDialogs::MsgBox(const std::string& text, int style, const std::string& title) {
  std::unique_ptr<QMessageBox> box(BuildMessageBox(text, style, title));
  box->exec();
  QAbstractButton* clicked = box->clickedButton();
  if (clicked == nullptr) clicked = box->escapeButton();
  if (clicked == nullptr) clicked = box->defaultButton();
  const QVariant result = clicked != nullptr ? clicked->property("blitedit-result") : QVariant();
  return result.isValid() ? result.toInt() : mb::kOk;
}

std::string QtDialogs::InputBox(const std::string& prompt, const std::string& title,
                                const std::string& defaultText) {
  QInputDialog dialog(QApplication::activeWindow());
  dialog.setFont(WindowFont());
  dialog.setWindowTitle(Caption(title));
  dialog.setLabelText(ToDisplayLines(prompt));
  dialog.setInputMode(QInputDialog::TextInput);
  // A very long default is offered cut; taken as offered, it stands for the whole default.
  const QString offered = ToShownLines(defaultText);
  dialog.setTextValue(offered);
  // A one-line box: a pasted line break ends the text there, as in the window's edit fields.
  if (auto* edit = dialog.findChild<QLineEdit*>()) KeepOneLine(edit);
  // One size, as the message boxes: the one its contents ask for. (Asking for its size hint
  // lays the dialog out, which it otherwise does only when it is shown.)
  dialog.sizeHint();
  AddTitleBar(dialog);
  // (Its layout would bound its height again whenever it lays itself out.)
  if (dialog.layout() != nullptr) dialog.layout()->setSizeConstraint(QLayout::SetNoConstraint);
  dialog.setFixedSize(dialog.sizeHint());
  HoldFixedSize(dialog);
  if (dialog.exec() != QDialog::Accepted) return {};
  if (dialog.textValue() == offered) return defaultText;
  return ToBytes(dialog.textValue());
}

void QtDialogs::ShowModal(Form& form) {
  auto window = std::make_unique<FormWindow>(form);
  window->setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  QObject::connect(window.get(), &FormWindow::hiddenByForm, &loop, &QEventLoop::quit);
  form.Show();  // the window follows
  if (form.Visible()) loop.exec();
  window.reset();
}

void QtDialogs::EndProgram(int status) {
  // At once: no event loop unwinds, no window is asked anything.
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace blitedit::qt
