#pragma once
// Dialogs for headless tests: every box shown is recorded, every answer comes from a script the
// test writes first, and a box the script did not expect fails loudly.

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/dialogs.h"

namespace blitedit {

// What the scripted dialogs throw from EndProgram, so that a test sees the program end.
struct ProgramEnded {
  int status;
};

// One box or window that the program showed, in the order shown.
struct ShownBox {
  enum Kind { kMsgBox, kInputBox, kModal };
  Kind kind;
  std::string text;  // message text, input prompt, or the modal form's caption
  int style = 0;     // message boxes only
  std::string title;
  std::string defaultText;  // input boxes only
  std::string formName;     // modal forms only
};

class ScriptedDialogs : public Dialogs {
 public:
  // The next box is a message box answered with `answer`; with `expectedText`, its text must be
  // exactly that.
  ScriptedDialogs& ExpectMsgBox(int answer = mb::kOk,
                                std::optional<std::string> expectedText = std::nullopt);
  ScriptedDialogs& ExpectMsgBox(std::string expectedText, int answer = mb::kOk);
  // The next box is an input box answered with `answer` ("" is Cancel).
  ScriptedDialogs& ExpectInputBox(std::string answer,
                                  std::optional<std::string> expectedPrompt = std::nullopt);
  // The next box is a form shown modally: it is shown, `whileShown` acts as the user while it
  // is up, and it must then be hidden or closed. An action that ends the program
  // (ProgramEnded) passes through.
  ScriptedDialogs& ExpectModal(std::function<void(Form&)> whileShown,
                               std::optional<std::string> expectedForm = std::nullopt);

  int MsgBox(const std::string& text, int style, const std::string& title) override;
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& defaultText) override;
  void ShowModal(Form& form) override;
  [[noreturn]] void EndProgram(int status) override;

  const std::vector<ShownBox>& Shown() const { return shown_; }
  std::vector<ShownBox> MsgBoxes() const;  // the message boxes alone
  std::optional<int> EndStatus() const { return endStatus_; }

  // True when every scripted answer was used and nothing unexpected appeared.
  bool Done() const { return script_.empty() && failures_.empty(); }
  // What is still waiting in the script and what went wrong, for a test's failure message.
  std::string Pending() const;

 private:
  struct Step {
    ShownBox::Kind kind;
    std::optional<std::string> expected;  // text, prompt or form name
    int answer = 0;
    std::string text;
    std::function<void(Form&)> whileShown;
  };
  Step Take(const ShownBox& box);
  [[noreturn]] void Fail(const std::string& message);

  std::deque<Step> script_;
  std::vector<ShownBox> shown_;
  std::vector<std::string> failures_;
  std::optional<int> endStatus_;
};

// A readable account of a box, for failure messages ("MsgBox style 16 \"Error 21: ...\"").
std::string Describe(const ShownBox& box);

}  // namespace blitedit
