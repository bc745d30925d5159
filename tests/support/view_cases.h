#pragma once
// Cases of the input mapping and of the dialogs that every view of the editor must pass on its
// own widgets or controls (the Qt view offscreen, the Win32 view under Wine): one table of
// cases, run by each view's tests through a driver that presses keys, types, clicks and moves
// the mouse its own way, and checks that its widgets show what the toolkit then holds. One file
// a family: view_input_cases.cpp (the keys and the input cases), view_input_runner.cpp (playing
// an input case), view_mouse_cases.cpp, view_dialog_cases.cpp (the boxes and the names a screen
// reader hears) and view_display_cases.cpp (a line too long to show, every caption fits).
//
// An input case starts on the editor window as start-up leaves it with the example file
// (examples/vuno/Vuno.blt) read: eight modes, the first selected, the focus on cmdNewMode.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/frm_blitters.h"
#include "model/message_box.h"
#include "support/scripted_dialogs.h"
#include "toolkit/keys.h"

namespace blitedit::testing {

// The name a screen reader hears for each focusable control of the editor window and of the
// chooser.
const std::map<std::string, std::string>& EditorAccessibleNames();
const std::map<std::string, std::string>& ChooserAccessibleNames();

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
void PrintTo(const InputCase& c, std::ostream* out);

// ---- the tables ----------------------------------------------------------------------------

// Alt+letter, in this order, and the control that then has the focus. N and D first ask (a name
// box, cancelled; the delete question, No); V is shared and moves the focus between the driver
// list and VSync; G and F toggle their boxes; S saves.
struct AccessKeyCase {
  char letter;
  const char* focus;
};
const std::vector<AccessKeyCase>& AccessKeyCases();

// The tab order from the first control, which has the focus when the window is first shown.
const std::vector<std::string>& TabOrder();

std::vector<InputCase> InputCases();

// A mouse move to a point of the inside area and the handler whose text the help label then
// shows; none: nothing runs, the label keeps its text.
using MouseHandler = void (frmBlitters::*)(int, int, float, float);
struct MouseMoveCase {
  int x, y;
  MouseHandler shows;
  const char* what;
};
const std::vector<MouseMoveCase>& MouseMoveCases();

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
const std::vector<MessageBoxCase>& MessageBoxCases();
inline constexpr char kMessageBoxText[] = "Line one\r\nline two";

// The name box: what it offers, what the user types over the offered name (which stands
// selected), the key that ends it and the name it gives. Cancel gives the empty string.
struct NameBoxCase {
  const char* offered;
  const char* typed;
  int key;
  const char* gives;
};
const std::vector<NameBoxCase>& NameBoxCases();
inline constexpr char kNamePrompt[] = "Enter new name for mode";
inline constexpr char kNameTitle[] = "New Name";

// A case's name as a test's name: its words run together, each capitalised
// ("EnterAndADoubleClickRename").
std::string CaseName(const std::string& name);
// The name of a test of InputCases()'s table, as INSTANTIATE_TEST_SUITE_P takes it.
std::string InputCaseName(const ::testing::TestParamInfo<InputCase>& info);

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
  // What the view shows in row `row` of a list, and the whole text of an edit field, in UTF-16
  // with each line break as "\n".
  virtual std::u16string ShownRow(const std::string& list, int row) const = 0;
  virtual std::u16string ShownText(const std::string& field) const = 0;
  // Whether the user cannot change the edit field's text.
  virtual bool ReadOnly(const std::string& field) const = 0;
  // Lets the view show what the toolkit was told outside of any input.
  virtual void Settle() = 0;
};

// Runs one case on the view. The handlers it counts keep doing what they did; the dialogs
// answer as the steps say, and every answer must be used by its step.
void RunInputCase(const InputCase& c, frmBlitters& editor, ScriptedDialogs& dialogs,
                  ViewDriver& view);

// Every mouse move of the table: the help label shows what its handler shows, or keeps its
// text where nothing may run.
void RunMouseMoves(frmBlitters& editor, ViewDriver& view);

// ---- a line too long to show ---------------------------------------------------------------

// A blitter file whose first mode has a title one character longer than a view shows
// (kLongestShownLine) and a comment line of a megabyte; the second mode, "Short", is short.
std::string LongLineFile();

// On the editor started on LongLineFile(): a very long line is shown cut to kLongestShownLine
// characters and "…" in the mode list and the comments box (the platform's controls lay out a
// line whole, and painting one of megabytes takes seconds), the comments box is read-only while
// it shows one, and the texts themselves stay whole and are saved unchanged.
void RunLongLineCase(frmBlitters& editor, ViewDriver& view);

// ---- every caption fits --------------------------------------------------------------------

// What a caption needs in its control as a view draws it, and the room the control gives it,
// in the view's pixels; a height of 0 for both is not checked.
struct CaptionFit {
  int needWidth, roomWidth, needHeight, roomHeight;
};
// A view's own measuring of a control's caption, in the control's font; nullopt where the view
// shows the control otherwise than expected.
using MeasureCaption = std::function<std::optional<CaptionFit>(const Control&)>;

// Every label, button and check box of `form` that shows a caption (a picture button shows its
// picture instead) has the room for it in its control: no caption is cut.
void ExpectEveryCaptionFits(const Form& form, const MeasureCaption& measure);

}  // namespace blitedit::testing
