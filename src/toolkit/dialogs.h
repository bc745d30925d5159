#pragma once
// Modal dialogs and the end of the program: one interface, implemented by each view for the real
// windows (QMessageBox and QInputDialog; MessageBoxW and the name box) and by a scripted one for
// tests (tests/support/scripted_dialogs.h).

#include <string>

#include "model/message_box.h"

namespace blitedit {

class Form;

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A modal message box. An empty title shows the application's name. Returns the button.
  virtual int MsgBox(const std::string& text, int style, const std::string& title) = 0;
  // A modal one-line input box: the text on OK, the empty string on Cancel.
  virtual std::string InputBox(const std::string& prompt, const std::string& title,
                               const std::string& defaultText) = 0;
  // Shows `form` modally and returns when it is hidden or closed.
  virtual void ShowModal(Form& form) = 0;
  // Ends the program at once with `status`; does not return.
  [[noreturn]] virtual void EndProgram(int status) = 0;
};

}  // namespace blitedit
