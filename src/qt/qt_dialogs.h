#pragma once
// The modal dialogs of the real window: QMessageBox, QInputDialog, and a form shown modally in
// a nested event loop.

#include <QObject>
#include <map>
#include <string>

#include "toolkit/dialogs.h"

class QMessageBox;

namespace blitedit::qt {

class FormWindow;

class QtDialogs : public Dialogs {
 public:
  int MsgBox(const std::string& text, int style, const std::string& title) override;
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& defaultText) override;
  // Builds the form's window, shows it modally until the form is hidden or closed, and tears
  // the window down before returning (the form's owner may destroy the form after that).
  void ShowModal(Form& form) override;
  [[noreturn]] void EndProgram(int status) override;

  // Tests look at the boxes while they are up.
  static QMessageBox* BuildMessageBox(const std::string& text, int style, const std::string& title);
  // What Ctrl+C in a message box puts on the clipboard, laid out as on Windows.
  static QString ClipboardText(const QMessageBox& box);
};

// Makes Ctrl+C in `box` copy its text to the clipboard, on every platform.
void InstallCopyShortcut(QMessageBox& box);

}  // namespace blitedit::qt
