#pragma once
// Cases of the input mapping and of the dialogs that every view of the editor must pass on its
// own widgets or controls (the Qt view offscreen, the Win32 view under Wine): one table of
// cases, run by each view's tests through a driver that presses keys, types, clicks and moves
// the mouse its own way, and checks that its widgets show what the toolkit then holds.
//
// An input case starts on the editor window as start-up leaves it with the example file
// (examples/vuno/Vuno.blt) read: eight modes, the first selected, the focus on cmdNewMode.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/frm_blitters.h"
#include "model/blitter_file.h"
#include "model/line_source.h"
#include "model/message_box.h"
#include "support/files.h"
#include "support/scripted_dialogs.h"
#include "toolkit/keys.h"

namespace blitedit::testing {

// The name a screen reader hears for each focusable control of the editor window and of the
// chooser.
inline const std::map<std::string, std::string>& EditorAccessibleNames() {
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
inline const std::map<std::string, std::string>& ChooserAccessibleNames() {
  static const std::map<std::string, std::string> names = {
      {"Drive1", "Drive"}, {"Dir1", "Directory"}, {"cmdOK", "OK"}, {"cmdCancel", "Exit"}};
  return names;
}

// ---- what the user does --------------------------------------------------------------------

struct Input {
  enum Kind { kKey, kType, kClick, kClickRow, kDoubleClickRow, kMove };
  Kind kind;
  int code = 0, shift = 0;  // kKey: the key code and the Shift mask held with it
  std::string text = {};    // kType: the letters typed; the clicks: the control clicked
  int row = -1;             // kClickRow, kDoubleClickRow: a row of a list or a combo box's list
  int x = 0, y = 0;         // kMove: a point of the inside area, pixels at 96 dpi
};
inline Input Press(int code, int shift = 0) {
  return {Input::kKey, code, shift};
}
inline Input Alt(char letter) {
  return Press(letter, shift::kAlt);
}
inline Input Type(std::string letters) {
  return {Input::kType, 0, 0, std::move(letters)};
}
// A click into a control: a button's face, a check box, an edit field's middle.
inline Input ClickOn(std::string control) {
  return {Input::kClick, 0, 0, std::move(control)};
}
inline Input ClickRow(std::string control, int row) {
  return {Input::kClickRow, 0, 0, std::move(control), row};
}
inline Input DoubleClickRow(std::string control, int row) {
  return {Input::kDoubleClickRow, 0, 0, std::move(control), row};
}
inline Input MoveTo(int x, int y) {
  return {Input::kMove, 0, 0, {}, -1, x, y};
}

// ---- what the toolkit must then have seen --------------------------------------------------

inline constexpr int kUnchecked = -2;

// A field of a mode, as text: "Name", "XRes", "YRes", "Blitter", "Flip" (0 or 1), "VSync",
// "ShowInGUI", "Comments".
struct ModeHolds {
  int mode;
  const char* field;
  std::string value;
};
// A KeyDown of lstModes seen during the step: its code, its Shift mask and the row selected
// when it ran (before the list's own handling of the key).
struct KeyDownSeen {
  int code, shift, selectedThen;
};

struct Then {
  std::string focus = {};  // the control with the toolkit's focus, which the view's focus follows
  bool help = false;       // the help label shows the focused control's GotFocus text
  bool fieldSelected = false;  // the focused edit field's whole text stands selected
  std::vector<std::pair<std::string, int>> runs = {};  // "control.Event": runs during the step
  int selectedMode = kUnchecked;                       // lstModes.ListIndex()
  int modeCount = kUnchecked;                          // lstModes.ListCount()
  std::vector<std::pair<std::string, std::string>> texts = {};  // a combo or text box's Text()
  std::vector<ModeHolds> modes = {};
  std::optional<KeyDownSeen> keyDown = {};
  bool saved = false;   // Vuno.blt on disk is no longer what it was when the case began
  bool closed = false;  // the window was closed as by its close box (during this step or before)
  bool systemMenu = false;  // the window's system menu came up during the step (checked always)
  // Vuno.blt on disk read back as start-up reads it: without a message, as many modes as the
  // table has, and these fields.
  std::vector<ModeHolds> savedModes = {};
};

// A box that comes up during the step and how the user answers it.
struct Answer {
  bool nameBox;  // the name box, else a message box
  std::string name = {};
  int button = 0;
};
inline Answer NameBoxGives(std::string name) {
  return {true, std::move(name)};
}
inline Answer MsgBoxGives(int button) {
  return {false, {}, button};
}

struct Step {
  std::vector<Answer> answers;
  Input input;
  Then then;
};

struct InputCase {
  const char* name;
  std::vector<Step> steps;
};
inline void PrintTo(const InputCase& c, std::ostream* out) {
  *out << c.name;
}

// ---- the table -----------------------------------------------------------------------------

// Alt+letter, in this order, and the control that then has the focus. N and D first ask (a name
// box, cancelled; the delete question, No); V is shared and moves the focus between the driver
// list and VSync; G and F toggle their boxes; S saves.
struct AccessKeyCase {
  char letter;
  const char* focus;
};
inline const std::vector<AccessKeyCase>& AccessKeyCases() {
  static const std::vector<AccessKeyCase> cases = {
      {'N', "cmdNewMode"}, {'D', "cmdDelete"},    {'M', "lstModes"},   {'B', "lstBlitters"},
      {'X', "cboXRes"},    {'Y', "cboYRes"},      {'V', "lstDrivers"}, {'V', "chkVSync"},
      {'V', "lstDrivers"}, {'G', "chkShowInGUI"}, {'F', "chkFlip"},    {'C', "txtComments"},
      {'S', "cmdSave"},
  };
  return cases;
}

// The tab order from the first control, which has the focus when the window is first shown.
inline const std::vector<std::string>& TabOrder() {
  static const std::vector<std::string> order = {
      "cmdNewMode",   "cmdDelete",   "cmdSave",  "lstModes",   "cmdUp",
      "cmdDown",      "lstBlitters", "cboXRes",  "cboYRes",    "lstDrivers",
      "chkShowInGUI", "chkFlip",     "chkVSync", "txtComments"};
  return order;
}

inline std::vector<InputCase> InputCases() {
  using namespace key;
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
  for (const AccessKeyCase& k : AccessKeyCases()) {
    Step step{{}, Alt(k.letter), {.focus = k.focus}};
    if (k.letter == 'N') step.answers = {NameBoxGives("")};
    if (k.letter == 'D') step.answers = {MsgBoxGives(mb::kNo)};
    if (k.letter == 'X' || k.letter == 'Y') step.then.fieldSelected = true;
    access.steps.push_back(step);
  }
  access.steps.back().then.modeCount = 8;
  access.steps.back().then.modes = {{0, "ShowInGUI", "0"}, {0, "Flip", "1"}, {0, "VSync", "0"}};
  access.steps.back().then.saved = true;
  cases.push_back(access);

  // Tab and Shift+Tab follow the tab order, each control showing its help as it gets the focus.
  InputCase tabs{"Tab and Shift+Tab follow the tab order", {}};
  const std::vector<std::string>& order = TabOrder();
  for (std::size_t i = 1; i <= order.size(); ++i) {
    tabs.steps.push_back({{}, Press(kTab), {.focus = order[i % order.size()], .help = true}});
  }
  tabs.steps.push_back({{}, Press(kTab, shift::kShift), {.focus = order.back(), .help = true}});
  cases.push_back(tabs);
  return cases;
}

// A mouse move to a point of the inside area and the handler whose text the help label then
// shows; none: nothing runs, the label keeps its text.
using MouseHandler = void (frmBlitters::*)(int, int, float, float);
struct MouseMoveCase {
  int x, y;
  MouseHandler shows;
  const char* what;
};
inline const std::vector<MouseMoveCase>& MouseMoveCases() {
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

// A message box of each style the program shows: its icon, its buttons (the numbers they
// answer, in their order), what Enter answers (the default button) and what Esc answers (0: Esc
// does not close it). Its caption is the program's name.
struct MessageBoxCase {
  int style;
  enum Icon { kNoIcon, kErrorIcon, kQuestionIcon } icon;
  std::vector<int> buttons;
  int byEnter;
  int byEscape;
};
inline const std::vector<MessageBoxCase>& MessageBoxCases() {
  static const std::vector<MessageBoxCase> cases = {
      {0, MessageBoxCase::kNoIcon, {mb::kOk}, mb::kOk, mb::kOk},
      {mb::kCritical, MessageBoxCase::kErrorIcon, {mb::kOk}, mb::kOk, mb::kOk},
      {mb::kQuestion | mb::kYesNo, MessageBoxCase::kQuestionIcon, {mb::kYes, mb::kNo}, mb::kYes, 0},
  };
  return cases;
}
inline constexpr char kMessageBoxText[] = "Line one\r\nline two";

// The name box: what it offers, what the user types over the offered name (which stands
// selected), the key that ends it and the name it gives. Cancel gives the empty string.
struct NameBoxCase {
  const char* offered;
  const char* typed;
  int key;
  const char* gives;
};
inline const std::vector<NameBoxCase>& NameBoxCases() {
  static const std::vector<NameBoxCase> cases = {
      {"640x480 TV Mode", "Fast", key::kEnter, "Fast"},
      {"640x480 TV Mode", "", key::kEnter, "640x480 TV Mode"},
      {"640x480 TV Mode", "Fast", key::kEscape, ""},
      {"640x480 TV Mode", "", key::kEscape, ""},
  };
  return cases;
}
inline constexpr char kNamePrompt[] = "Enter new name for mode";
inline constexpr char kNameTitle[] = "New Name";

// A case's name as a test's name: its words run together, each capitalised
// ("EnterAndADoubleClickRename").
inline std::string CaseName(const std::string& name) {
  std::string out;
  bool up = true;
  for (char c : name) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      out += up ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      up = false;
    } else {
      up = true;
    }
  }
  return out;
}

// ---- running the input cases ---------------------------------------------------------------

// A view's own way of doing what the user does, and of showing what it shows.
class ViewDriver {
 public:
  virtual ~ViewDriver() = default;
  // Does it as the user does it (real key presses, clicks and moves), then lets the view
  // settle.
  virtual void Do(const Input& input) = 0;
  // The control whose widget has the platform's focus ("" for none of the form's).
  virtual std::string NativeFocus() const = 0;
  // Whether the focused edit field's whole text stands selected.
  virtual bool FieldTextSelected() const = 0;
  // Checks (EXPECT) that every widget shows what its control holds: rows, selection, texts,
  // check states.
  virtual void ExpectShowsToolkit(const std::string& context) const = 0;
  // Whether the window has told its owner that it was closed by the user since the case began.
  virtual bool ClosedByUser() const = 0;
  // Whether the window's system menu came up during the last Do (the driver closes it again).
  virtual bool SystemMenuShown() const = 0;
};

inline std::string ModeField(const BlitMode& m, const std::string& field) {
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
inline std::function<void()>* HandlerOf(Form& form, const std::string& name) {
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

inline std::string TextOf(Form& form, const std::string& name) {
  Control* c = form.Find(name);
  if (c != nullptr && c->Kind() == ControlKind::kComboBox) return static_cast<ComboBox*>(c)->Text();
  if (c != nullptr && c->Kind() == ControlKind::kTextBox) return static_cast<TextBox*>(c)->Text();
  ADD_FAILURE() << name << " holds no text";
  return {};
}

// Runs one case on the view. The handlers it counts keep doing what they did; the dialogs
// answer as the steps say, and every answer must be used by its step.
inline void RunInputCase(const InputCase& c, frmBlitters& editor, ScriptedDialogs& dialogs,
                         ViewDriver& view) {
  SCOPED_TRACE(c.name);
  const std::string file = editor.BlitterFilePath();
  const std::string fileBefore = ReadFile(file);
  std::map<std::string, int> runs;
  for (const Step& step : c.steps) {
    for (const auto& counted : step.then.runs) runs[counted.first] = 0;
  }
  for (auto& [name, count] : runs) {
    std::function<void()>* handler = HandlerOf(editor.form, name);
    ASSERT_NE(handler, nullptr) << name;
    *handler = [original = *handler, &count] {
      ++count;
      if (original) original();
    };
  }
  std::vector<KeyDownSeen> keyDowns;
  editor.lstModes.KeyDown = [&, original = editor.lstModes.KeyDown](int code, int shift) {
    keyDowns.push_back({code, shift, editor.lstModes.ListIndex()});
    if (original) original(code, shift);
  };

  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    const Step& step = c.steps[i];
    const std::string at = std::string(c.name) + ", step " + std::to_string(i + 1);
    SCOPED_TRACE(at);
    for (const Answer& a : step.answers) {
      if (a.nameBox) {
        dialogs.ExpectInputBox(a.name, std::string(kNamePrompt));
      } else {
        dialogs.ExpectMsgBox(a.button);
      }
    }
    keyDowns.clear();
    for (auto& counted : runs) counted.second = 0;
    view.Do(step.input);
    const Then& then = step.then;
    EXPECT_TRUE(dialogs.Done()) << dialogs.Pending();
    if (!then.focus.empty()) {
      Control* focused = editor.form.Focused();
      EXPECT_EQ(focused != nullptr ? focused->Name() : "", then.focus);
      EXPECT_EQ(view.NativeFocus(), then.focus);
    }
    if (then.help) {
      Control* focused = editor.form.Focused();
      ASSERT_NE(focused, nullptr);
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
    if (then.selectedMode != kUnchecked) {
      EXPECT_EQ(editor.lstModes.ListIndex(), then.selectedMode);
    }
    if (then.modeCount != kUnchecked) {
      EXPECT_EQ(editor.lstModes.ListCount(), then.modeCount);
      EXPECT_EQ(editor.LastMode + 1, then.modeCount);
    }
    for (const auto& [name, text] : then.texts) EXPECT_EQ(TextOf(editor.form, name), text) << name;
    for (const ModeHolds& m : then.modes) {
      EXPECT_EQ(ModeField(editor.Modes[static_cast<std::size_t>(m.mode)], m.field), m.value)
          << "Modes(" << m.mode << ")." << m.field;
    }
    if (then.keyDown) {
      const KeyDownSeen& k = *then.keyDown;
      const auto seen = std::find_if(keyDowns.begin(), keyDowns.end(),
                                     [&](const KeyDownSeen& s) { return s.code == k.code; });
      EXPECT_NE(seen, keyDowns.end()) << "no KeyDown " << k.code;
      if (seen != keyDowns.end()) {
        EXPECT_EQ(seen->shift, k.shift) << "KeyDown " << k.code;
        EXPECT_EQ(seen->selectedThen, k.selectedThen) << "KeyDown " << k.code;
      }
    }
    if (then.saved) {
      EXPECT_NE(ReadFile(file), fileBefore);
    }
    if (!then.savedModes.empty()) {
      LineSource in(ReadFile(file));
      const BlitterFile back = ReadAsStartUp(
          in, [](const std::string& text, int) { ADD_FAILURE() << "read back: " << text; });
      EXPECT_EQ(back.LastMode, editor.LastMode);
      for (const ModeHolds& m : then.savedModes) {
        if (m.mode > back.LastMode) continue;
        EXPECT_EQ(ModeField(back.Modes[static_cast<std::size_t>(m.mode)], m.field), m.value)
            << "saved Modes(" << m.mode << ")." << m.field;
      }
    }
    EXPECT_EQ(view.ClosedByUser(), then.closed);
    if (then.closed) {
      EXPECT_TRUE(editor.form.ClosedByUser());
      EXPECT_FALSE(editor.form.Visible());
    }
    EXPECT_EQ(view.SystemMenuShown(), then.systemMenu);
    view.ExpectShowsToolkit(at);
  }
}

// Every mouse move of the table: the help label shows what its handler shows, or keeps its
// text where nothing may run.
inline void RunMouseMoves(frmBlitters& editor, ViewDriver& view) {
  for (const MouseMoveCase& m : MouseMoveCases()) {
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

}  // namespace blitedit::testing
