/*
 * Every Dialogs call the program makes goes through Take, which records the box, pops the next
 * scripted Step and checks its kind and, when given, its exact text or form name. A mismatch goes
 * to Fail, which records the message and throws std::logic_error, so the program never receives a
 * made-up answer. Pending later lists those failures and any steps left unused, and Done is true
 * only when both are empty.
 */
#include "support/scripted_dialogs.h"

#include "toolkit/form.h"

namespace blitedit {

namespace {

const char* KindName(ShownBox::Kind kind) {
  switch (kind) {
    case ShownBox::kMsgBox:
      return "MsgBox";
    case ShownBox::kInputBox:
      return "InputBox";
    case ShownBox::kModal:
      return "modal form";
  }
  return "?";
}

// Control characters are shown escaped so that CR LF in a message is visible.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    // CR and LF become the two-character escapes \r and \n, and a quote or backslash gets a
    // backslash before it.
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

std::string Describe(const ShownBox& box) {
  switch (box.kind) {
    case ShownBox::kMsgBox:
      return "MsgBox style " + std::to_string(box.style) + " title " + Quoted(box.title) + " " +
             Quoted(box.text);
    case ShownBox::kInputBox:
      return "InputBox title " + Quoted(box.title) + " default " + Quoted(box.defaultText) + " " +
             Quoted(box.text);
    case ShownBox::kModal:
      return "modal form " + box.formName;
  }
  return "?";
}

ScriptedDialogs& ScriptedDialogs::ExpectMsgBox(int answer,
                                               std::optional<std::string> expectedText) {
  // Step fields in order: kind, expected text, answer, input text, modal action.
  script_.push_back(Step{ShownBox::kMsgBox, std::move(expectedText), answer, {}, {}});
  return *this;
}

// Same step with the text first, for tests that always check the text.
ScriptedDialogs& ScriptedDialogs::ExpectMsgBox(std::string expectedText, int answer) {
  return ExpectMsgBox(answer, std::optional<std::string>(std::move(expectedText)));
}

ScriptedDialogs& ScriptedDialogs::ExpectInputBox(std::string answer,
                                                 std::optional<std::string> expectedPrompt) {
  script_.push_back(Step{ShownBox::kInputBox, std::move(expectedPrompt), 0, std::move(answer), {}});
  return *this;
}

ScriptedDialogs& ScriptedDialogs::ExpectModal(std::function<void(Form&)> whileShown,
                                              std::optional<std::string> expectedForm) {
  script_.push_back(Step{ShownBox::kModal, std::move(expectedForm), 0, {}, std::move(whileShown)});
  return *this;
}

void ScriptedDialogs::Fail(const std::string& message) {
  failures_.push_back(message);
  throw std::logic_error(message);
}

ScriptedDialogs::Step ScriptedDialogs::Take(const ShownBox& box) {
  // Recorded before any check, so a box that fails still shows in Shown() and MsgBoxes().
  shown_.push_back(box);
  if (script_.empty()) Fail("unexpected " + Describe(box) + ": the script expects nothing more");
  // The step is removed even when it turns out not to match, so Pending does not list it as still
  // expected.
  Step step = std::move(script_.front());
  script_.pop_front();
  if (step.kind != box.kind) {
    Fail("unexpected " + Describe(box) + ": the script expects a " + KindName(step.kind));
  }
  if (step.expected) {
    // A modal form is matched by its form name, not by its caption.
    const std::string& actual = box.kind == ShownBox::kModal ? box.formName : box.text;
    if (actual != *step.expected) {
      Fail("unexpected " + Describe(box) + ": the script expects " + Quoted(*step.expected));
    }
  }
  return step;
}

int ScriptedDialogs::MsgBox(const std::string& text, int style, const std::string& title) {
  return Take(ShownBox{ShownBox::kMsgBox, text, style, title, {}, {}}).answer;
}

std::string ScriptedDialogs::InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) {
  // The scripted text is returned as the user's answer; "" stands for Cancel.
  return Take(ShownBox{ShownBox::kInputBox, prompt, 0, title, defaultText, {}}).text;
}

void ScriptedDialogs::ShowModal(Form& form) {
  // The caption fills both text and title; formName is what expectations compare.
  Step step = Take(ShownBox{ShownBox::kModal, form.caption, 0, form.caption, {}, form.Name()});
  form.Show();
  // An action throwing ProgramEnded leaves here at once, skipping the visibility check below.
  if (step.whileShown) step.whileShown(form);
  // A real modal wait would never return while the form is still up.
  if (form.Visible()) Fail("modal form " + form.Name() + " still shown after the script's action");
}

void ScriptedDialogs::EndProgram(int status) {
  // Stored before the throw, so a test that catches ProgramEnded can still read EndStatus().
  endStatus_ = status;
  throw ProgramEnded{status};
}

std::vector<ShownBox> ScriptedDialogs::MsgBoxes() const {
  std::vector<ShownBox> boxes;
  for (const ShownBox& box : shown_) {
    if (box.kind == ShownBox::kMsgBox) boxes.push_back(box);
  }
  return boxes;
}

std::string ScriptedDialogs::Pending() const {
  std::string out;
  // Failures are listed first, then each unused step with its expected text when it has one.
  for (const std::string& failure : failures_) out += failure + "\n";
  for (const Step& step : script_) {
    out += std::string("still expected: ") + KindName(step.kind);
    if (step.expected) out += " " + Quoted(*step.expected);
    out += "\n";
  }
  return out;
}

}  // namespace blitedit
