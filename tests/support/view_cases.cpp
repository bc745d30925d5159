// The shared cases of the views: the tables of view_cases.h and the runners that play them on a
// view through its driver.

#include "support/view_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "model/blitter_file.h"
#include "model/line_source.h"
#include "support/files.h"
#include "toolkit/text_codec.h"

namespace blitedit::testing {

// The name a screen reader hears for each focusable control of the editor window and of the
// chooser.
const std::map<std::string, std::string>& EditorAccessibleNames() {
  // Built once on first call and returned by reference, so every caller shares the same map for
  // the program's lifetime; the keys are the controls' names as form.Find takes them.
  static const std::map<std::string, std::string> names = {
      {"cmdNewMode", "New Mode"},      {"cmdDelete", "Delete Mode"},
      {"cmdSave", "Save Vuno.BLT"},    {"lstModes", "Modes"},
      {"cmdUp", "Move mode up"},       {"cmdDown", "Move mode down"},
      {"lstBlitters", "Blitters"},     {"cboXRes", "X Resolution"},
      {"cboYRes", "Y Resolution"},     {"lstDrivers", "Drivers"},
      {"chkShowInGUI", "Show In GUI"}, {"chkFlip", "Flip"},
      {"chkVSync", "VSync"},           {"txtComments", "Creator's comments"},
  };
  return names;
}
// Same pattern for the chooser: its drive and directory controls and its two buttons, keyed by
// control name.
const std::map<std::string, std::string>& ChooserAccessibleNames() {
  static const std::map<std::string, std::string> names = {
      {"Drive1", "Drive"}, {"Dir1", "Directory"}, {"cmdOK", "OK"}, {"cmdCancel", "Exit"}};
  return names;
}

// ---- the tables -----------------------------------------------------------------------------

const std::vector<AccessKeyCase>& AccessKeyCases() {
  // The order is the order InputCases plays the keys, and the last entry, S, is where that case
  // puts its final checks. V appears three times because the shared key moves the focus from
  // lstDrivers to chkVSync and back to lstDrivers, so VSync is only focused, never toggled.
  static const std::vector<AccessKeyCase> cases = {
      {'N', "cmdNewMode"}, {'D', "cmdDelete"},    {'M', "lstModes"},   {'B', "lstBlitters"},
      {'X', "cboXRes"},    {'Y', "cboYRes"},      {'V', "lstDrivers"}, {'V', "chkVSync"},
      {'V', "lstDrivers"}, {'G', "chkShowInGUI"}, {'F', "chkFlip"},    {'C', "txtComments"},
      {'S', "cmdSave"},
  };
  return cases;
}

// The first entry is the control focused at start-up; the Tab case in InputCases wraps from the
// last entry back to this one.
const std::vector<std::string>& TabOrder() {
  static const std::vector<std::string> order = {
      "cmdNewMode",   "cmdDelete",   "cmdSave",  "lstModes",   "cmdUp",
      "cmdDown",      "lstBlitters", "cboXRes",  "cboYRes",    "lstDrivers",
      "chkShowInGUI", "chkFlip",     "chkVSync", "txtComments"};
  return order;
}

// Returned by value and rebuilt on each call, since two cases are built from the other tables and
// appended below.
std::vector<InputCase> InputCases() {
  using namespace key;
  // Each step is {answers, input, then}; the designated initializers name only the checks a step
  // makes, and every other field keeps its default, which RunInputCase skips, except closed and
  // systemMenu, which are compared on every step and so expect false.
  std::vector<InputCase> cases = {
      {"typing in a resolution runs one Change per edit",
       {
           {{}, ClickOn("cboXRes"), {.focus = "cboXRes", .help = true}},
           {{}, Press(kTab), {.focus = "cboYRes"}},
           // Reached by its caption's key the text stands selected, so typing replaces it.
           {{}, Alt('X'), {.focus = "cboXRes", .fieldSelected = true}},
           {{},
            Type("800"),
            {.runs = {{"cboXRes.Change", 3}},
             .texts = {{"cboXRes", "800"}},
             .modes = {{0, "XRes", "800"}}}},
           {{},
            Press(kBack),
            {.runs = {{"cboXRes.Change", 1}},
             .texts = {{"cboXRes", "80"}},
             .modes = {{0, "XRes", "80"}}}},
           // Down chooses the first entry of the list: its text without Change, then Click.
           {{},
            Press(kDown),
            {.runs = {{"cboXRes.Change", 0}, {"cboXRes.Click", 1}},
             .texts = {{"cboXRes", "320"}},
             .modes = {{0, "XRes", "320"}}}},
       }},
      {"choosing a resolution entry by click or arrow runs Click",
       {
           // An entry goes into the field without Change.
           {{},
            ClickRow("cboYRes", 2),
            {.focus = "cboYRes",
             .help = true,
             .runs = {{"cboYRes.Click", 1}, {"cboYRes.Change", 0}},
             .texts = {{"cboYRes", "400"}},
             .modes = {{0, "YRes", "400"}}}},
           {{},
            Press(kDown),
            {.runs = {{"cboYRes.Click", 1}, {"cboYRes.Change", 0}},
             .texts = {{"cboYRes", "480"}},
             .modes = {{0, "YRes", "480"}}}},
       }},
      {"the comments take CR LF for Enter and run one Change per edit",
       {
           {{}, ClickOn("txtComments"), {.focus = "txtComments", .help = true}},
           {{}, Type(";a"), {.runs = {{"txtComments.Change", 2}}}},
           {{}, Press(kEnter), {.runs = {{"txtComments.Change", 1}}}},
           {{}, Type(";b"), {.runs = {{"txtComments.Change", 2}}}},
           // A line separator in Qt, a line break here.
           {{}, Press(kEnter, shift::kShift), {.runs = {{"txtComments.Change", 1}}}},
           {{},
            Type(";c"),
            {.runs = {{"txtComments.Change", 2}},
             .texts = {{"txtComments", ";a\r\n;b\r\n;c"}},
             .modes = {{0, "Comments", ";a\r\n;b\r\n;c"}}}},
           // Tab leaves the box instead of typing a tab.
           {{},
            Press(kTab),
            {.focus = "cmdNewMode",
             .runs = {{"txtComments.Change", 0}},
             .modes = {{0, "Comments", ";a\r\n;b\r\n;c"}}}},
       }},
      {"clicks and arrows in a list run Click",
       {
           {{},
            ClickRow("lstModes", 2),
            {.focus = "lstModes",
             .help = true,
             .runs = {{"lstModes.Click", 1}},
             .selectedMode = 2,
             .texts = {{"cboXRes", "640"}}}},  // the mode is shown
           {{}, Press(kDown), {.runs = {{"lstModes.Click", 1}}, .selectedMode = 3}},
           {{}, Press(kHome), {.runs = {{"lstModes.Click", 1}}, .selectedMode = 0}},
           {{},
            ClickRow("lstBlitters", 4),
            {.focus = "lstBlitters",
             .runs = {{"lstModes.Click", 0}, {"lstBlitters.Click", 1}},
             .modes = {{0, "Blitter", "4"}}}},
       }},
      {"KeyDown reaches the mode list before it moves, and Ctrl+Up moves the mode",
       {
           {{}, ClickRow("lstModes", 3), {.selectedMode = 3}},
           {{},
            Press(kDown),
            {.runs = {{"lstModes.Click", 1}}, .selectedMode = 4, .keyDown = {{kDown, 0, 3}}}},
           {{}, Press(kUp), {.selectedMode = 3, .keyDown = {{kUp, 0, 4}}}},
           // The mode moves up a row and stays selected.
           {{},
            Press(kUp, shift::kCtrl),
            {.selectedMode = 2,
             .modes = {{2, "Name", "640x480 Scanlines"}, {3, "Name", "640x400 Double"}},
             .keyDown = {{kUp, shift::kCtrl, 3}}}},
           {{},
            Press(kUp, shift::kCtrl | shift::kShift | shift::kAlt),
            {.keyDown = {{kUp, shift::kCtrl | shift::kShift | shift::kAlt, 2}}}},
       }},
      {"Enter and a double-click rename",
       {
           {{}, ClickRow("lstModes", 1), {.selectedMode = 1}},
           {{NameBoxGives("By Enter")},
            Press(kEnter),
            {.focus = "lstModes", .modes = {{1, "Name", "By Enter"}}}},
           {{NameBoxGives("By Double-Click")},
            DoubleClickRow("lstModes", 2),
            {.runs = {{"lstModes.DblClick", 1}},
             .selectedMode = 2,
             .modes = {{2, "Name", "By Double-Click"}}}},
       }},
      {"buttons and check boxes act once per click or Space",
       {
           {{NameBoxGives("")},  // Cancel: nothing changes
            ClickOn("cmdNewMode"),
            {.focus = "cmdNewMode", .runs = {{"cmdNewMode.Click", 1}}, .modeCount = 8}},
           {{NameBoxGives("")}, Press(kSpace), {.runs = {{"cmdNewMode.Click", 1}}, .modeCount = 8}},
           {{},
            ClickOn("chkFlip"),
            {.focus = "chkFlip", .runs = {{"chkFlip.Click", 1}}, .modes = {{0, "Flip", "1"}}}},
           {{}, Press(kSpace), {.runs = {{"chkFlip.Click", 1}}, .modes = {{0, "Flip", "0"}}}},
       }},
      {"comments typed without \";\" are saved so that they read back as comments",
       {
           {{}, ClickRow("lstModes", 2), {.selectedMode = 2}},  // "640x400 Double"
           {{}, Alt('C'), {.focus = "txtComments"}},
           {{}, Type("hello"), {}},
           {{}, Press(kEnter), {}},
           {{}, Press(kEnter), {}},
           {{},
            Type("vsync"),
            {.texts = {{"txtComments", "hello\r\n\r\nvsync"}},
             .modes = {{2, "Comments", "hello\r\n\r\nvsync"}}}},
           {{},
            Alt('S'),
            {.modes = {{2, "Comments", "hello\r\n\r\nvsync"}},  // the box's text is kept
             .saved = true,
             .savedModes = {{2, "Name", "640x400 Double"},
                            {2, "VSync", "0"},
                            {2, "Comments", ";hello\r\n;\r\n;vsync"},
                            {3, "Name", "640x480 Scanlines"}}}},
       }},
      // The window system's keys, whatever control has the focus: a list would otherwise take
      // them as its own (a typed space, a key the list ignores).
      {"Alt+F4 closes the window from the mode list",
       {
           {{}, ClickRow("lstModes", 2), {.focus = "lstModes", .selectedMode = 2}},
           {{},
            Press(kF4, shift::kAlt),
            {.runs = {{"lstModes.Click", 0}}, .selectedMode = 2, .closed = true}},
       }},
      {"Alt+Space opens the system menu and leaves the controls alone",
       {
           {{}, ClickRow("lstModes", 2), {.focus = "lstModes", .selectedMode = 2}},
           {{},
            Press(kSpace, shift::kAlt),
            {.focus = "lstModes",
             .runs = {{"lstModes.Click", 0}},
             .selectedMode = 2,
             .systemMenu = true}},
           {{}, ClickOn("chkFlip"), {.focus = "chkFlip", .runs = {{"chkFlip.Click", 1}}}},
           {{},
            Press(kSpace, shift::kAlt),
            {.focus = "chkFlip", .runs = {{"chkFlip.Click", 0}}, .systemMenu = true}},
           // The access keys are still the form's.
           {{}, Alt('B'), {.focus = "lstBlitters"}},
       }},
  };

  // Every access key acts on its control; the first mode then has ShowInGUI and Flip toggled,
  // VSync as it was (V only moves the focus), no mode made or deleted, and the file saved.
  InputCase access{"every access key acts on its control", {}};
  // One step per access key, in table order, each expecting only that the focus lands on the key's
  // control.
  for (const AccessKeyCase& k : AccessKeyCases()) {
    Step step{{}, Alt(k.letter), {.focus = k.focus}};
    // N brings up the name box; answering with the empty string cancels it, so no mode is added.
    if (k.letter == 'N') step.answers = {NameBoxGives("")};
    // D asks whether to delete; answering No keeps all eight modes.
    if (k.letter == 'D') step.answers = {MsgBoxGives(mb::kNo)};
    // The resolution combo boxes reached by their keys must have their whole text selected.
    if (k.letter == 'X' || k.letter == 'Y') step.then.fieldSelected = true;
    access.steps.push_back(step);
  }
  // These checks sit on the final step (S, the save) so they see the effect of every key before
  // it: still eight modes, mode 0 with ShowInGUI 0, Flip 1 and VSync 0, and the file on disk
  // changed.
  access.steps.back().then.modeCount = 8;
  access.steps.back().then.modes = {{0, "ShowInGUI", "0"}, {0, "Flip", "1"}, {0, "VSync", "0"}};
  access.steps.back().then.saved = true;
  cases.push_back(access);

  // Tab and Shift+Tab follow the tab order, each control showing its help as it gets the focus.
  InputCase tabs{"Tab and Shift+Tab follow the tab order", {}};
  // Held by reference; TabOrder returns its static vector.
  const std::vector<std::string>& order = TabOrder();
  // i runs from 1 to the size, so step i expects order[i % size]; with the 14 controls the 14th
  // Tab gives 14 % 14 = 0 and wraps the focus back to cmdNewMode.
  for (std::size_t i = 1; i <= order.size(); ++i) {
    tabs.steps.push_back({{}, Press(kTab), {.focus = order[i % order.size()], .help = true}});
  }
  // After the wrap the focus is on the first control, so Shift+Tab must go back to the last one in
  // the order.
  tabs.steps.push_back({{}, Press(kTab, shift::kShift), {.focus = order.back(), .help = true}});
  cases.push_back(tabs);
  return cases;
}

// Points are in the inside area at 96 dpi. A null handler means the move must run nothing, so the
// help label keeps its text; Image1 and the bare form are probed at several points so gaps between
// controls are covered too.
const std::vector<MouseMoveCase>& MouseMoveCases() {
  static const std::vector<MouseMoveCase> cases = {
      {40, 20, &frmBlitters::cmdNewMode_MouseMove, "cmdNewMode"},
      {120, 20, &frmBlitters::cmdDelete_MouseMove, "cmdDelete"},
      {250, 20, &frmBlitters::cmdSave_MouseMove, "cmdSave"},
      {60, 100, &frmBlitters::lstModes_MouseMove, "lstModes"},
      {168, 70, &frmBlitters::cmdUp_MouseMove, "cmdUp"},
      {168, 150, &frmBlitters::cmdDown_MouseMove, "cmdDown"},
      {250, 100, &frmBlitters::lstBlitters_MouseMove, "lstBlitters"},
      {20, 190, &frmBlitters::lblXRes_MouseMove, "lblXRes"},
      {100, 190, &frmBlitters::lblYRes_MouseMove, "lblYRes"},
      {250, 250, &frmBlitters::lstDrivers_MouseMove, "lstDrivers"},
      {150, 312, &frmBlitters::chkShowInGUI_MouseMove, "chkShowInGUI"},
      {230, 312, &frmBlitters::chkFlip_MouseMove, "chkFlip"},
      {290, 312, &frmBlitters::chkVSync_MouseMove, "chkVSync"},
      {200, 360, &frmBlitters::txtComments_MouseMove, "txtComments"},
      {3, 250, &frmBlitters::Image1_MouseMove, "Image1 left of cboXRes"},
      {78, 250, &frmBlitters::Image1_MouseMove, "Image1 between the combo boxes"},
      {162, 250, &frmBlitters::Image1_MouseMove, "Image1 right of cboYRes"},
      {168, 40, &frmBlitters::Form_MouseMove, "bare window"},
      {110, 312, &frmBlitters::Form_MouseMove, "bare window between caption and check box"},
      {30, 250, nullptr, "cboXRes list"},
      {30, 205, nullptr, "cboXRes field"},
      {110, 250, nullptr, "cboYRes"},
      {20, 40, nullptr, "lblModes"},
      {250, 40, nullptr, "lblBlitters"},
      {250, 190, nullptr, "lblDrivers"},
      {50, 312, nullptr, "lblComments"},
      {400, 100, nullptr, "lblHelp"},
  };
  return cases;
}

// ---- the dialogs ---------------------------------------------------------------------------

const std::vector<MessageBoxCase>& MessageBoxCases() {
  // Each entry is style, icon, buttons in order, the answer to Enter and the answer to Esc; a
  // style of 0 is a plain OK box, and the Yes/No question gives 0 for Esc because Esc does not
  // close it.
  static const std::vector<MessageBoxCase> cases = {
      {0, MessageBoxCase::kNoIcon, {mb::kOk}, mb::kOk, mb::kOk},
      {mb::kCritical, MessageBoxCase::kErrorIcon, {mb::kOk}, mb::kOk, mb::kOk},
      {mb::kQuestion | mb::kYesNo, MessageBoxCase::kQuestionIcon, {mb::kYes, mb::kNo}, mb::kYes, 0},
  };
  return cases;
}

const std::vector<NameBoxCase>& NameBoxCases() {
  // Typing nothing over the selected offer and pressing Enter gives the offered name back; Escape
  // gives the empty string whatever was typed.
  static const std::vector<NameBoxCase> cases = {
      {"640x480 TV Mode", "Fast", key::kEnter, "Fast"},
      {"640x480 TV Mode", "", key::kEnter, "640x480 TV Mode"},
      {"640x480 TV Mode", "Fast", key::kEscape, ""},
      {"640x480 TV Mode", "", key::kEscape, ""},
  };
  return cases;
}

// Each letter or digit that follows a non-alphanumeric character (or starts the string) is
// upper-cased; every other alphanumeric character is kept as written, and all other characters are
// dropped. For example "Alt+F4 closes the window" becomes "AltF4ClosesTheWindow".
std::string CaseName(const std::string& name) {
  std::string out;
  bool up = true;
  for (char c : name) {
    // The cast to unsigned char keeps std::isalnum and std::toupper defined for chars with the
    // high bit set.
    if (std::isalnum(static_cast<unsigned char>(c))) {
      out += up ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      up = false;
    } else {
      up = true;
    }
  }
  return out;
}

// googletest calls this to print an InputCase parameter; only the name is written, not the steps.
void PrintTo(const InputCase& c, std::ostream* out) {
  *out << c.name;
}

// ---- running the input cases ---------------------------------------------------------------

namespace {

// Renders a mode field as the tables write it: integers in decimal, the three flags as "1" or "0".
// An unknown field name records a non-fatal failure and returns "", so the caller's comparison
// also fails.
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
  // With no dot, find gives npos; substr(0, npos) is then the whole name, and npos + 1 wraps to 0,
  // so the event is the whole name too and matches no event.
  const std::size_t dot = name.find('.');
  Control* c = form.Find(name.substr(0, dot));
  const std::string event = name.substr(dot + 1);
  if (c == nullptr) return nullptr;
  // The control's Kind decides which concrete type to cast to, and each kind offers only its own
  // events; the address of the std::function member is returned so the caller can replace the
  // handler in place.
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

// Only combo boxes and text boxes hold a Text(); any other name, or one the form does not find, is
// a failure with an empty result.
std::string TextOf(Form& form, const std::string& name) {
  Control* c = form.Find(name);
  if (c != nullptr && c->Kind() == ControlKind::kComboBox) return static_cast<ComboBox*>(c)->Text();
  if (c != nullptr && c->Kind() == ControlKind::kTextBox) return static_cast<TextBox*>(c)->Text();
  ADD_FAILURE() << name << " holds no text";
  return {};
}

}  // namespace

void RunInputCase(const InputCase& c, frmBlitters& editor, ScriptedDialogs& dialogs,
                  ViewDriver& view) {
  SCOPED_TRACE(c.name);
  // The file is read before any step runs, so a "saved" check means it differs from what it was
  // when the case began, not when the step began.
  const std::string file = editor.BlitterFilePath();
  const std::string fileBefore = ReadFile(file);
  std::map<std::string, int> runs;
  // Every handler counted by any step is wrapped once for the whole case; the map gives one
  // counter per "control.Event", however many steps name it.
  for (const Step& step : c.steps) {
    for (const auto& counted : step.then.runs) runs[counted.first] = 0;
  }
  // Each wrapper takes the original handler by copy and its counter by reference; std::map keeps
  // its elements' addresses fixed, so the references stay valid. A handler that cannot be found
  // ends the case through ASSERT_NE.
  for (auto& [name, count] : runs) {
    std::function<void()>* handler = HandlerOf(editor.form, name);
    ASSERT_NE(handler, nullptr) << name;
    *handler = [original = *handler, &count] {
      // Counting comes first, then the original runs, so the form behaves as it would without the
      // test.
      ++count;
      if (original) original();
    };
  }
  std::vector<KeyDownSeen> keyDowns;
  // Records each KeyDown with lstModes' ListIndex at the moment it runs, which is the row before
  // the list handles the key, then passes the key on to the original handler.
  editor.lstModes.KeyDown = [&, original = editor.lstModes.KeyDown](int code, int shift) {
    keyDowns.push_back({code, shift, editor.lstModes.ListIndex()});
    if (original) original(code, shift);
  };

  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    const Step& step = c.steps[i];
    // The step label numbers steps from 1 and is reused as the context of ExpectShowsToolkit.
    const std::string at = std::string(c.name) + ", step " + std::to_string(i + 1);
    SCOPED_TRACE(at);
    // Answers are queued before the input so the scripted dialogs can answer the boxes the input
    // brings up, in their order.
    for (const Answer& a : step.answers) {
      if (a.nameBox) {
        dialogs.ExpectInputBox(a.name, std::string(kNamePrompt));
      } else {
        dialogs.ExpectMsgBox(a.button);
      }
    }
    // Both the KeyDown record and the run counters are reset here, so every check below concerns
    // this step alone.
    keyDowns.clear();
    for (auto& counted : runs) counted.second = 0;
    view.Do(step.input);
    const Then& then = step.then;
    // Every answer queued for the step must have been used by it; Pending() says which one was
    // not.
    EXPECT_TRUE(dialogs.Done()) << dialogs.Pending();
    // An empty focus means the step does not check it; otherwise the toolkit's focus and the
    // view's native focus must both be the named control.
    if (!then.focus.empty()) {
      Control* focused = editor.form.Focused();
      EXPECT_EQ(focused != nullptr ? focused->Name() : "", then.focus);
      EXPECT_EQ(view.NativeFocus(), then.focus);
    }
    if (then.help) {
      Control* focused = editor.form.Focused();
      ASSERT_NE(focused, nullptr);
      // GotFocus is run again and the label must not change, which shows the label already held
      // that control's help text; the earlier caption is then put back so later checks do not
      // depend on this extra run.
      if (focused->GotFocus) {
        const std::string shown = editor.lblHelp.Caption();
        focused->GotFocus();
        EXPECT_EQ(shown, editor.lblHelp.Caption()) << "the help of " << focused->Name();
        editor.lblHelp.SetCaption(shown);
      }
    }
    if (then.fieldSelected) {
      EXPECT_TRUE(view.FieldTextSelected());
    }
    for (const auto& [name, count] : then.runs) EXPECT_EQ(runs[name], count) << name;
    // kUnchecked (-2) marks a check the step does not make.
    if (then.selectedMode != kUnchecked) {
      EXPECT_EQ(editor.lstModes.ListIndex(), then.selectedMode);
    }
    if (then.modeCount != kUnchecked) {
      EXPECT_EQ(editor.lstModes.ListCount(), then.modeCount);
      // LastMode is the index of the last mode, so eight modes give LastMode 7 and 7 + 1 = 8.
      EXPECT_EQ(editor.LastMode + 1, then.modeCount);
    }
    for (const auto& [name, text] : then.texts) EXPECT_EQ(TextOf(editor.form, name), text) << name;
    for (const ModeHolds& m : then.modes) {
      // The index is not range-checked, so the tables must name only modes that exist.
      EXPECT_EQ(ModeField(editor.Modes[static_cast<std::size_t>(m.mode)], m.field), m.value)
          << "Modes(" << m.mode << ")." << m.field;
    }
    if (then.keyDown) {
      const KeyDownSeen& k = *then.keyDown;
      // Only the first KeyDown with the expected code is checked; any other KeyDowns during the
      // step are ignored.
      const auto seen = std::find_if(keyDowns.begin(), keyDowns.end(),
                                     [&](const KeyDownSeen& s) { return s.code == k.code; });
      EXPECT_NE(seen, keyDowns.end()) << "no KeyDown " << k.code;
      if (seen != keyDowns.end()) {
        EXPECT_EQ(seen->shift, k.shift) << "KeyDown " << k.code;
        EXPECT_EQ(seen->selectedThen, k.selectedThen) << "KeyDown " << k.code;
      }
    }
    // Only a change is checked here; what was written is checked through savedModes.
    if (then.saved) {
      EXPECT_NE(ReadFile(file), fileBefore);
    }
    // The file is parsed as start-up parses it, and any message that parse reports counts as a
    // failure.
    if (!then.savedModes.empty()) {
      LineSource in(ReadFile(file));
      const BlitterFile back = ReadAsStartUp(
          in, [](const std::string& text, int) { ADD_FAILURE() << "read back: " << text; });
      EXPECT_EQ(back.LastMode, editor.LastMode);
      for (const ModeHolds& m : then.savedModes) {
        // Entries past the read-back LastMode are skipped; the equality check of LastMode just
        // above already reports a mismatch.
        if (m.mode > back.LastMode) continue;
        EXPECT_EQ(ModeField(back.Modes[static_cast<std::size_t>(m.mode)], m.field), m.value)
            << "saved Modes(" << m.mode << ")." << m.field;
      }
    }
    // Compared on every step, so a close that no step expects fails at once, and once closed the
    // view must keep reporting it.
    EXPECT_EQ(view.ClosedByUser(), then.closed);
    if (then.closed) {
      EXPECT_TRUE(editor.form.ClosedByUser());
      EXPECT_FALSE(editor.form.Visible());
    }
    // Checked on every step too, which is why the default of false must hold on all steps that do
    // not expect the menu.
    EXPECT_EQ(view.SystemMenuShown(), then.systemMenu);
    // After each step the view's widgets must show what the toolkit holds.
    view.ExpectShowsToolkit(at);
  }
}

void RunMouseMoves(frmBlitters& editor, ViewDriver& view) {
  for (const MouseMoveCase& m : MouseMoveCases()) {
    // "-" is the caption expected where no handler may run: the label is set to it before each
    // move, so a move that runs nothing leaves it there.
    std::string expected = "-";
    if (m.shows != nullptr) {
      (editor.*m.shows)(0, 0, 1.0f, 1.0f);
      expected = editor.lblHelp.Caption();
    }
    editor.lblHelp.SetCaption("-");
    view.Do(MoveTo(m.x, m.y));
    EXPECT_EQ(editor.lblHelp.Caption(), expected) << m.what;
  }
}

// ---- a line too long to show ---------------------------------------------------------------

namespace {

// One character over the longest line a view shows, so it must be cut; the comment is 1 << 20 =
// 1048576 characters.
const std::string kLongTitle(kLongestShownLine + 1, 'T');
const std::string kLongComment(std::size_t{1} << 20, 'c');

// `count` characters of `c`, then "…".
std::u16string CutTo(std::size_t count, char16_t c) {
  // The result is count characters and then one ellipsis, so it is count + 1 UTF-16 units long.
  return std::u16string(count, c) + u'\u2026';
}

}  // namespace

std::string LongLineFile() {
  // CR LF line ends throughout: a header comment, the long-titled mode with its megabyte comment
  // line and a "; next" line, then the short mode with its one comment line.
  return "; header\r\n\r\n\r\n[" + kLongTitle +
         "]\r\nres = 640x480\r\nblitter = normal\r\ndriver = auto\r\n;" + kLongComment +
         "\r\n; next\r\n\r\n[Short]\r\nres = 320x200\r\nblitter = normal\r\ndriver = auto\r\n"
         "; short\r\n\r\n";
}

void RunLongLineCase(frmBlitters& editor, ViewDriver& view) {
  const std::size_t k = kLongestShownLine;
  const std::string file = LongLineFile();
  // As the mode holds them, both comment lines keep their ";" and are joined by CR LF.
  const std::string comments = ";" + kLongComment + "\r\n; next";
  // The ";" plus k - 1 letters makes the shown line k characters before the ellipsis, matching the
  // title's CutTo(k, 'T'); the view reports the line break as "\n".
  const std::u16string shownComments = u";" + CutTo(k - 1, u'c') + u"\n; next";
  // Start-up must have selected the long mode, or the checks below would look at the wrong
  // comments.
  ASSERT_EQ(editor.lstModes.ListIndex(), 0);
  EXPECT_EQ(view.ShownRow("lstModes", 0), CutTo(k, u'T'));
  EXPECT_EQ(view.ShownRow("lstModes", 1), u"Short");
  // Only the long line is cut; the box is read-only while it shows the cut text.
  EXPECT_EQ(view.ShownText("txtComments"), shownComments);
  EXPECT_TRUE(view.ReadOnly("txtComments"));
  // Typed into, reached by a click or by its access key: nothing changes.
  view.Do(ClickOn("txtComments"));
  EXPECT_EQ(view.NativeFocus(), "txtComments");
  ASSERT_NE(editor.form.Focused(), nullptr);
  EXPECT_EQ(editor.form.Focused()->Name(), "txtComments");
  view.Do(Type("y"));
  view.Do(Press(key::kDelete));
  EXPECT_EQ(editor.Modes[0].Comments, comments);
  view.Do(Alt('C'));
  view.Do(Type("Z"));
  EXPECT_EQ(editor.Modes[0].Comments, comments);
  EXPECT_EQ(view.ShownText("txtComments"), shownComments);

  // Another mode is shown whole and can be typed into; back again, the cut text is read-only.
  editor.lstModes.SetListIndex(1);
  view.Settle();
  EXPECT_EQ(view.ShownText("txtComments"), u"; short");
  EXPECT_FALSE(view.ReadOnly("txtComments"));
  editor.lstModes.SetListIndex(0);
  view.Settle();
  EXPECT_TRUE(view.ReadOnly("txtComments"));
  EXPECT_EQ(view.ShownText("txtComments"), shownComments);
  EXPECT_EQ(editor.Modes[0].Comments, comments);

  // A renamed row is cut as it is shown.
  editor.Modes[1].Name = std::string(std::size_t{1} << 20, 'R');
  editor.lstModes.SetList(1, editor.Modes[1].Name);
  view.Settle();
  EXPECT_EQ(view.ShownRow("lstModes", 1), CutTo(k, u'R'));
  editor.Modes[1].Name = "Short";

  // The texts themselves were never cut: saved, the file is what it was.
  editor.cmdSave_Click();
  EXPECT_TRUE(ReadFile(editor.BlitterFilePath()) == file);
}

// ---- every caption fits --------------------------------------------------------------------

void ExpectEveryCaptionFits(const Form& form, const MeasureCaption& measure) {
  // Counts the captions the view actually measured, so a view that measures nothing cannot pass.
  int measured = 0;
  for (const Control* c : form.Controls()) {
    const ControlKind kind = c->Kind();
    if (kind != ControlKind::kLabel && kind != ControlKind::kButton &&
        kind != ControlKind::kCheckBox) {
      continue;
    }
    // Empty captions are skipped, and so are controls with a picture, which show the picture
    // instead of the caption.
    if (c->Caption().empty() || !c->picture.empty()) continue;
    const std::optional<CaptionFit> fit = measure(*c);
    // Each label, button or check box that shows a caption must be measured; nullopt is a failure,
    // and the loop goes on to the next control.
    if (!fit) {
      ADD_FAILURE() << c->Name() << ": the view did not measure its caption";
      continue;
    }
    ++measured;
    // Both heights may be 0, and 0 <= 0 passes, which is how the height goes unchecked.
    EXPECT_LE(fit->needWidth, fit->roomWidth) << c->Name() << " \"" << c->Caption() << "\"";
    EXPECT_LE(fit->needHeight, fit->roomHeight) << c->Name() << " \"" << c->Caption() << "\"";
  }
  EXPECT_GT(measured, 0) << form.Name() << ": no caption measured";
}

}  // namespace blitedit::testing
