#pragma once
// The modal dialogs of the Win32 view: MessageBoxW with the platform's own style numbers, the
// name box as a small modal dialog, a form shown modally in a nested message loop with the
// other windows disabled, and the end of the program.

#include <windows.h>

#include <string>

#include "toolkit/dialogs.h"

namespace blitedit::win32 {

class Win32Dialogs : public Dialogs {
 public:
  // The window that owns the modal forms (the editor window; may be null).
  void SetOwner(HWND owner) { owner_ = owner; }

  int MsgBox(const std::string& text, int style, const std::string& title) override;
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& defaultText) override;
  // Builds the form's window, shows it modally until the form is hidden or closed, and tears
  // the window down before returning (the form's owner may destroy the form after that).
  void ShowModal(Form& form) override;
  [[noreturn]] void EndProgram(int status) override;

 private:
  HWND owner_ = nullptr;
};

// What the name box keeps of its text: the part before the first line break, as every one-line
// field does.
std::wstring OneLineText(std::wstring text);

}  // namespace blitedit::win32
