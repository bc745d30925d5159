// Playing an input case on a view: the handlers it counts watched, then each step done as the
// user does it and what the toolkit and the view then hold checked against what the step says.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "model/blitter_file.h"
#include "model/line_source.h"
#include "support/files.h"
#include "support/view_cases.h"

namespace blitedit::testing {
namespace {

std::string ModeField(const BlitMode& m, const std::string& field) {
  if (field == "Name") return m.Name;
  if (field == "XRes") return std::to_string(m.XRes);
  if (field == "YRes") return std::to_string(m.YRes);
  if (field == "Blitter") return std::to_string(m.Blitter);
  if (field == "Driver") return std::to_string(m.Driver);
  if (field == "Flip") return m.Flip ? "1" : "0";
  if (field == "VSync") return m.VSync ? "1" : "0";
  if (field == "ShowInGUI") return m.ShowInGUI ? "1" : "0";
  if (field == "Comments") return m.Comments;
  ADD_FAILURE() << "no field " << field;
  return {};
}

// The handler "control.Event" (Click, DblClick or Change) of a control of the form.
std::function<void()>* HandlerOf(Form& form, const std::string& name) {
  const std::size_t dot = name.find('.');
  Control* c = form.Find(name.substr(0, dot));
  const std::string event = name.substr(dot + 1);
  if (c == nullptr) return nullptr;
  switch (c->Kind()) {
    case ControlKind::kButton:
      return event == "Click" ? &static_cast<Button*>(c)->Click : nullptr;
    case ControlKind::kCheckBox:
      return event == "Click" ? &static_cast<CheckBox*>(c)->Click : nullptr;
    case ControlKind::kListBox:
      return event == "Click"      ? &static_cast<ListBox*>(c)->Click
             : event == "DblClick" ? &static_cast<ListBox*>(c)->DblClick
                                   : nullptr;
    case ControlKind::kComboBox:
      return event == "Click"    ? &static_cast<ComboBox*>(c)->Click
             : event == "Change" ? &static_cast<ComboBox*>(c)->Change
                                 : nullptr;
    case ControlKind::kTextBox:
      return event == "Change" ? &static_cast<TextBox*>(c)->Change : nullptr;
    default:
      return nullptr;
  }
}

std::string TextOf(Form& form, const std::string& name) {
  Control* c = form.Find(name);
  if (c != nullptr && c->Kind() == ControlKind::kComboBox) return static_cast<ComboBox*>(c)->Text();
  if (c != nullptr && c->Kind() == ControlKind::kTextBox) return static_cast<TextBox*>(c)->Text();
  ADD_FAILURE() << name << " holds no text";
  return {};
}

// One input case played on a view. A step that fails fatally ends the case.
class CaseRun {
 public:
  CaseRun(frmBlitters& editor, ScriptedDialogs& dialogs, ViewDriver& view)
      : editor_(editor),
        dialogs_(dialogs),
        view_(view),
        file_(editor.BlitterFilePath()),
        fileBefore_(ReadFile(file_)) {}

  // Counts the runs of every handler a step of the case names, each still doing what it did,
  // and notes each KeyDown of the mode list with the row selected when it ran.
  void Watch(const InputCase& c) {
    for (const Step& step : c.steps) {
      for (const auto& counted : step.then.runs) runs_[counted.first] = 0;
    }
    for (auto& [name, count] : runs_) {
      std::function<void()>* handler = HandlerOf(editor_.form, name);
      ASSERT_NE(handler, nullptr) << name;
      *handler = [original = *handler, &count] {
        ++count;
        if (original) original();
      };
    }
    editor_.lstModes.KeyDown = [this, original = editor_.lstModes.KeyDown](int code, int shift) {
      keyDowns_.push_back({code, shift, editor_.lstModes.ListIndex()});
      if (original) original(code, shift);
    };
  }

  // Scripts the step's answers, does its input and checks what it says.
  void Play(const Step& step, const std::string& at) {
    SCOPED_TRACE(at);
    ScriptAnswers(step.answers);
    keyDowns_.clear();
    for (auto& counted : runs_) counted.second = 0;
    view_.Do(step.input);
    const Then& then = step.then;
    EXPECT_TRUE(dialogs_.Done()) << dialogs_.Pending();
    ExpectFocus(then.focus);
    if (then.help) {
      ASSERT_NO_FATAL_FAILURE(ExpectHelpShown());
    }
    if (then.fieldSelected) {
      EXPECT_TRUE(view_.FieldTextSelected());
    }
    for (const auto& [name, count] : then.runs) EXPECT_EQ(runs_[name], count) << name;
    ExpectModeList(then);
    for (const auto& [name, text] : then.texts) {
      EXPECT_EQ(TextOf(editor_.form, name), text) << name;
    }
    for (const ModeHolds& m : then.modes) {
      EXPECT_EQ(ModeField(editor_.Modes[static_cast<std::size_t>(m.mode)], m.field), m.value)
          << "Modes(" << m.mode << ")." << m.field;
    }
    if (then.keyDown) ExpectKeyDownSeen(*then.keyDown);
    ExpectFile(then);
    ExpectWindow(then);
    view_.ExpectShowsToolkit(at);
  }

 private:
  void ScriptAnswers(const std::vector<Answer>& answers) {
    for (const Answer& a : answers) {
      if (a.nameBox) {
        dialogs_.ExpectInputBox(a.name, std::string(kNamePrompt));
      } else {
        dialogs_.ExpectMsgBox(a.button);
      }
    }
  }

  // The toolkit's focus, and the view's following it.
  void ExpectFocus(const std::string& focus) const {
    if (focus.empty()) return;
    Control* focused = editor_.form.Focused();
    EXPECT_EQ(focused != nullptr ? focused->Name() : "", focus);
    EXPECT_EQ(view_.NativeFocus(), focus);
  }

  // The help label shows what the focused control's GotFocus shows.
  void ExpectHelpShown() {
    Control* focused = editor_.form.Focused();
    ASSERT_NE(focused, nullptr);
    if (focused->GotFocus) {
      const std::string shown = editor_.lblHelp.Caption();
      focused->GotFocus();
      EXPECT_EQ(shown, editor_.lblHelp.Caption()) << "the help of " << focused->Name();
      editor_.lblHelp.SetCaption(shown);
    }
  }

  void ExpectModeList(const Then& then) const {
    if (then.selectedMode != kUnchecked) {
      EXPECT_EQ(editor_.lstModes.ListIndex(), then.selectedMode);
    }
    if (then.modeCount != kUnchecked) {
      EXPECT_EQ(editor_.lstModes.ListCount(), then.modeCount);
      EXPECT_EQ(editor_.LastMode + 1, then.modeCount);
    }
  }

  void ExpectKeyDownSeen(const KeyDownSeen& k) const {
    const auto seen = std::find_if(keyDowns_.begin(), keyDowns_.end(),
                                   [&](const KeyDownSeen& s) { return s.code == k.code; });
    EXPECT_NE(seen, keyDowns_.end()) << "no KeyDown " << k.code;
    if (seen != keyDowns_.end()) {
      EXPECT_EQ(seen->shift, k.shift) << "KeyDown " << k.code;
      EXPECT_EQ(seen->selectedThen, k.selectedThen) << "KeyDown " << k.code;
    }
  }

  // Vuno.blt on disk: changed by a save, and read back as start-up reads it.
  void ExpectFile(const Then& then) const {
    if (then.saved) {
      EXPECT_NE(ReadFile(file_), fileBefore_);
    }
    if (then.savedModes.empty()) return;
    LineSource in(ReadFile(file_));
    const BlitterFile back = ReadAsStartUp(
        in, [](const std::string& text, int) { ADD_FAILURE() << "read back: " << text; });
    EXPECT_EQ(back.LastMode, editor_.LastMode);
    for (const ModeHolds& m : then.savedModes) {
      if (m.mode > back.LastMode) continue;
      EXPECT_EQ(ModeField(back.Modes[static_cast<std::size_t>(m.mode)], m.field), m.value)
          << "saved Modes(" << m.mode << ")." << m.field;
    }
  }

  // Closed by the user or not, and the system menu shown or not.
  void ExpectWindow(const Then& then) const {
    EXPECT_EQ(view_.ClosedByUser(), then.closed);
    if (then.closed) {
      EXPECT_TRUE(editor_.form.ClosedByUser());
      EXPECT_FALSE(editor_.form.Visible());
    }
    EXPECT_EQ(view_.SystemMenuShown(), then.systemMenu);
  }

  frmBlitters& editor_;
  ScriptedDialogs& dialogs_;
  ViewDriver& view_;
  const std::string file_, fileBefore_;
  std::map<std::string, int> runs_;
  std::vector<KeyDownSeen> keyDowns_;
};

}  // namespace

void RunInputCase(const InputCase& c, frmBlitters& editor, ScriptedDialogs& dialogs,
                  ViewDriver& view) {
  SCOPED_TRACE(c.name);
  CaseRun run(editor, dialogs, view);
  ASSERT_NO_FATAL_FAILURE(run.Watch(c));
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    ASSERT_NO_FATAL_FAILURE(
        run.Play(c.steps[i], std::string(c.name) + ", step " + std::to_string(i + 1)));
  }
}

}  // namespace blitedit::testing
