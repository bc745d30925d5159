// The form: tab order, focus, access keys, the cancel button, mouse-move routing, close box.

#include "toolkit/form.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "toolkit/control.h"

namespace blitedit {
namespace {

using Log = std::vector<std::string>;

// The editor window's layout, built from data as the application does: every control with its
// place, tab index and caption, and handlers that log where the application has them.
struct Editor {
  // One row of the window layout. Image1 has tab -1 and never appears in the Tab test's visits.
  struct Row {
    const char* name;
    ControlKind kind;
    const char* caption;
    Geometry geometry;
    int tab;
    bool mouse;  // has a MouseMove handler
  };
  static constexpr ControlKind kBtn = ControlKind::kButton, kLbl = ControlKind::kLabel,
                               kLst = ControlKind::kListBox, kCbo = ControlKind::kComboBox,
                               kChk = ControlKind::kCheckBox, kTxt = ControlKind::kTextBox,
                               kImg = ControlKind::kMouseArea;
  // Geometry is {left, top, width, height}, and the right edge is exclusive. cmdNewMode at {8, 8,
  // 73, 25} maps the point (10, 12) to (2, 4), while x = 81 is already outside it. Rows added
  // later lie above earlier ones: lblXRes and the combo boxes sit over Image1.
  static inline const std::vector<Row> kLayout = {
      {"cmdNewMode", kBtn, "&New Mode", {8, 8, 73, 25}, 0, true},
      {"cmdDelete", kBtn, "&Delete Mode", {88, 8, 73, 25}, 1, true},
      {"cmdSave", kBtn, "&Save Vuno.BLT", {176, 8, 153, 25}, 2, true},
      {"lblModes", kLbl, "&Modes:", {8, 32, 153, 17}, 3, false},
      {"lstModes", kLst, "", {8, 48, 153, 134}, 4, true},
      {"cmdUp", kBtn, "", {160, 48, 17, 57}, 5, true},
      {"cmdDown", kBtn, "", {160, 125, 17, 57}, 6, true},
      {"lblBlitters", kLbl, "&Blitters:", {176, 32, 153, 17}, 7, false},
      {"lstBlitters", kLst, "", {176, 48, 153, 134}, 8, true},
      {"Image1", kImg, "", {0, 184, 169, 121}, -1, true},
      {"lblXRes", kLbl, "&X Resolution:", {8, 184, 63, 13}, 9, true},
      {"cboXRes", kCbo, "", {8, 200, 65, 101}, 10, false},
      {"lblYRes", kLbl, "&Y Resolution:", {88, 184, 63, 13}, 11, true},
      {"cboYRes", kCbo, "", {88, 200, 65, 101}, 12, false},
      {"lblDrivers", kLbl, "Dri&vers:", {176, 184, 153, 17}, 13, false},
      {"lstDrivers", kLst, "", {176, 200, 153, 100}, 14, true},
      {"chkShowInGUI", kChk, "Show In &GUI", {120, 304, 83, 17}, 15, true},
      {"chkFlip", kChk, "&Flip", {208, 304, 59, 17}, 16, true},
      {"chkVSync", kChk, "&VSync", {272, 304, 57, 17}, 17, true},
      {"lblComments", kLbl, "&Creator's comments:", {8, 307, 95, 13}, 18, false},
      {"txtComments", kTxt, "", {8, 328, 553, 65}, 19, true},
      {"lblHelp", kLbl, "", {336, 8, 225, 313}, 20, false},
  };

  Form form{"frmBlitters"};
  // The unique_ptrs keep every control at a fixed address for as long as the Editor lives.
  std::vector<std::unique_ptr<Control>> controls;
  Log log;

  Editor() {
    for (const Row& row : kLayout) {
      std::unique_ptr<Control> c = Make(row);
      c->geometry = row.geometry;
      c->tabIndex = row.tab;
      c->SetCaption(row.caption);
      const std::string name = row.name;
      if (row.mouse) {
        // name is captured by value, so the handler still knows its control after the loop moves
        // on. x and y are cut to int so the log lines stay readable.
        c->MouseMove = [this, name](int button, int shift, float x, float y) {
          log.push_back(name + ".MouseMove " + std::to_string(button) + " " +
                        std::to_string(shift) + " " + std::to_string(static_cast<int>(x)) + " " +
                        std::to_string(static_cast<int>(y)));
        };
      }
      if (c->TakesFocus()) c->GotFocus = [this, name] { log.push_back(name + ".GotFocus"); };
      // Every control logs KeyDown, so the tests can prove whether a key reached the focused
      // control or was taken by the form.
      c->KeyDown = [this, name](int code, int) {
        log.push_back(name + ".KeyDown " + std::to_string(code));
      };
      form.Add(*c);
      controls.push_back(std::move(c));
    }
    // The form's own line carries only x and y, which tells it apart from control lines.
    form.MouseMove = [this](int, int, float x, float y) {
      log.push_back("Form_MouseMove " + std::to_string(static_cast<int>(x)) + " " +
                    std::to_string(static_cast<int>(y)));
    };
  }

  std::unique_ptr<Control> Make(const Row& row) {
    const std::string name = row.name;
    switch (row.kind) {
      case ControlKind::kButton: {
        auto b = std::make_unique<Button>(name);
        b->Click = [this, name] { log.push_back(name + ".Click"); };
        return b;
      }
      case ControlKind::kCheckBox: {
        auto b = std::make_unique<CheckBox>(name);
        // The check box logs Value() as it is when Click runs. p stays valid because the lambda is
        // stored inside the same object.
        b->Click = [this, name, p = b.get()] {
          log.push_back(name + ".Click " + std::to_string(p->Value()));
        };
        return b;
      }
      case ControlKind::kListBox:
        return std::make_unique<ListBox>(name);
      case ControlKind::kComboBox:
        return std::make_unique<ComboBox>(name);
      case ControlKind::kTextBox:
        return std::make_unique<TextBox>(name);
      case ControlKind::kMouseArea:
        return std::make_unique<MouseArea>(name);
      // Only labels remain for the default case.
      default:
        return std::make_unique<Label>(name);
    }
  }

  Control& operator[](const std::string& name) { return *form.Find(name); }
  // "(none)" lets tests compare the focus even when nothing holds it.
  std::string FocusName() const { return form.Focused() ? form.Focused()->Name() : "(none)"; }
};

TEST(FormTest, ShowingTheWindowFocusesTheFirstControlOnce) {
  Editor e;
  std::vector<ViewEvent::What> events;
  // The observer records the kind of each view event.
  e.form.SetObserver([&](const ViewEvent& ev) { events.push_back(ev.what); });
  e.form.Show();
  // The second Show must neither refocus nor send a second kVisible event.
  e.form.Show();
  EXPECT_TRUE(e.form.Visible());
  EXPECT_EQ(e.FocusName(), "cmdNewMode");
  EXPECT_EQ(e.log, (Log{"cmdNewMode.GotFocus"}));
  e.form.SetFocus(e["cmdNewMode"]);  // already there: nothing
  EXPECT_EQ(e.log.size(), 1u);
  e.form.Hide();
  // Hide sends the third event.
  EXPECT_EQ(events, (std::vector<ViewEvent::What>{ViewEvent::kVisible, ViewEvent::kFocus,
                                                  ViewEvent::kVisible}));
}

TEST(FormTest, TabVisitsTheTabOrderSkippingLabelsHiddenAndDisabledControls) {
  Editor e;
  e["cmdSave"].enabled = false;
  e["lstBlitters"].visible = false;
  e.form.SetFocus(e["cmdNewMode"]);
  std::vector<std::string> visited;
  // Twelve controls can take focus here. Thirteen Tabs from cmdNewMode therefore wrap once and end
  // on cmdDelete.
  for (int i = 0; i < 13; ++i) {
    e.form.UserKeyDown(key::kTab, 0);
    visited.push_back(e.FocusName());
  }
  EXPECT_EQ(visited,
            (std::vector<std::string>{"cmdDelete", "lstModes", "cmdUp", "cmdDown", "cboXRes",
                                      "cboYRes", "lstDrivers", "chkShowInGUI", "chkFlip",
                                      "chkVSync", "txtComments", "cmdNewMode", "cmdDelete"}));
  // Two Shift+Tabs from cmdDelete go back to cmdNewMode and then wrap to txtComments.
  e.form.UserKeyDown(key::kTab, shift::kShift);
  e.form.UserKeyDown(key::kTab, shift::kShift);
  EXPECT_EQ(e.FocusName(), "txtComments");
  // Tab never reaches the focused control's KeyDown.
  for (const std::string& line : e.log) EXPECT_EQ(line.find("KeyDown"), std::string::npos);
}

TEST(FormTest, AccessKeys) {
  struct KeyCase {
    const char* name;
    std::vector<char> letters;
    std::string expectedFocus;
    Log expectedLog;
  };
  const std::vector<KeyCase> cases = {
      {"button: focus and click", {'N'}, "cmdNewMode", {"cmdNewMode.GotFocus", "cmdNewMode.Click"}},
      {"button already focused: click only",
       {'D', 'D'},
       "cmdDelete",
       {"cmdDelete.GotFocus", "cmdDelete.Click", "cmdDelete.Click"}},
      {"label: the control after it", {'M'}, "lstModes", {"lstModes.GotFocus"}},
      {"label of a combo box", {'x'}, "cboXRes", {"cboXRes.GotFocus"}},
      {"check box: focus and toggle",
       {'G', 'G'},
       "chkShowInGUI",
       {"chkShowInGUI.GotFocus", "chkShowInGUI.Click 1", "chkShowInGUI.Click 0"}},
      {"shared letter: the first of them", {'V'}, "lstDrivers", {"lstDrivers.GotFocus"}},
      {"shared letter: then the other, not toggled",
       {'V', 'V'},
       "chkVSync",
       {"lstDrivers.GotFocus", "chkVSync.GotFocus"}},
      {"shared letter: wraps",
       {'V', 'V', 'V'},
       "lstDrivers",
       {"lstDrivers.GotFocus", "chkVSync.GotFocus", "lstDrivers.GotFocus"}},
      {"a letter nobody has", {'Q'}, "txtComments", {"txtComments.KeyDown 81"}},
  };
  // Each case starts a fresh Editor with txtComments focused. The log is cleared so that
  // SetFocus's own GotFocus is not counted.
  for (const KeyCase& c : cases) {
    Editor e;
    e.form.SetFocus(e["txtComments"]);
    e.log.clear();
    for (char letter : c.letters)
      e.form.UserKeyDown(static_cast<unsigned char>(letter) & ~0x20, shift::kAlt);
    EXPECT_EQ(e.FocusName(), c.expectedFocus) << c.name;
    EXPECT_EQ(e.log, c.expectedLog) << c.name;
  }
}

TEST(FormTest, AccessibleNameIsTheCaptionThatLeadsToTheControl) {
  Editor e;
  e["cmdUp"].accessibleName = "Move mode up";
  e["lblHelp"].SetCaption("Some help.");
  e["cmdSave"].SetCaption("&Save && Quit");
  const struct {
    const char* control;
    const char* name;
  } cases[] = {
      {"cmdSave", "Save & Quit"},             // its own caption, "&&" a literal "&"
      {"chkShowInGUI", "Show In GUI"},        //
      {"lstModes", "Modes"},                  // the label whose access key leads here
      {"lstDrivers", "Drivers"},              //
      {"txtComments", "Creator's comments"},  //
      {"cmdUp", "Move mode up"},              // set by the window
      {"cmdDown", ""},                        // no caption, no label: none
      {"lblHelp", "Some help."},              // a label without an access key: its text
  };
  // The expected names cover the caption with & markers removed, the label that leads to the
  // control, a name set directly, and no name at all.
  for (const auto& c : cases) EXPECT_EQ(e.form.AccessibleName(e[c.control]), c.name) << c.control;
}

TEST(FormTest, SharedAccessKeyMovesOnFromTheFocusedControl) {
  Editor e;
  e.form.SetFocus(e["chkFlip"]);  // between lstDrivers and chkVSync
  // The search for 'v' starts after chkFlip, so it finds chkVSync before it wraps back to
  // lstDrivers.
  e.form.UserAccessKey('v');
  EXPECT_EQ(e.FocusName(), "chkVSync");
  // Reaching a control through a shared letter only focuses it; it does not toggle.
  EXPECT_EQ(static_cast<CheckBox&>(e["chkVSync"]).Value(), CheckBox::kUnchecked);
}

TEST(FormTest, EscapePressesTheCancelButtonOtherKeysGoToTheFocusedControl) {
  Editor e;
  static_cast<Button&>(e["cmdDelete"]).cancel = true;
  e.form.SetFocus(e["lstModes"]);
  e.log.clear();
  // Escape clicks the cancel button without moving focus. Ctrl+Down still reaches lstModes as code
  // 40.
  e.form.UserKeyDown(key::kEscape, 0);
  e.form.UserKeyDown(key::kDown, shift::kCtrl);
  EXPECT_EQ(e.log, (Log{"cmdDelete.Click", "lstModes.KeyDown 40"}));
  EXPECT_EQ(e.FocusName(), "lstModes");
}

TEST(FormTest, MouseMovesGoToTheTopControlUnderThePointerAndNeverFallThrough) {
  struct MoveCase {
    const char* name;
    int x, y;
    Log expected;
  };
  // Points inside a handler-less control, such as a caption or a resolution box, log nothing; they
  // never pass through to Image1 or the form. Image1's local y is the point's y minus its top of
  // 184; for example, 303 - 184 = 119.
  const std::vector<MoveCase> cases = {
      {"button, position inside it", 10, 12, {"cmdNewMode.MouseMove 0 0 2 4"}},
      {"bare window", 2, 2, {"Form_MouseMove 2 2"}},
      {"caption without a handler", 20, 40, {}},
      {"resolution box", 20, 250, {}},
      {"resolution caption above Image1", 10, 190, {"lblXRes.MouseMove 0 0 2 6"}},
      {"Image1 left of the boxes", 3, 250, {"Image1.MouseMove 0 0 3 66"}},
      {"Image1 between the boxes", 80, 220, {"Image1.MouseMove 0 0 80 36"}},
      {"Image1 below the boxes", 20, 303, {"Image1.MouseMove 0 0 20 119"}},
      {"driver caption", 200, 190, {}},
      {"help label", 400, 100, {}},
      {"first pixel past a control", 81, 12, {"Form_MouseMove 81 12"}},
  };
  for (const MoveCase& c : cases) {
    Editor e;
    e.form.UserMouseMove(c.x, c.y);
    EXPECT_EQ(e.log, c.expected) << c.name;
  }
}

TEST(FormTest, HiddenControlTakesNoMouseMove) {
  Editor e;
  // Hiding cmdNewMode sends the point at (10, 12) on to the form.
  e["cmdNewMode"].visible = false;
  e.form.UserMouseMove(10, 12);
  // Calling a control's UserMouseMove directly bypasses hit testing.
  e["lstModes"].UserMouseMove(0, 0, 1, 1);
  e["lblModes"].UserMouseMove(0, 0, 1, 1);  // no handler: nothing
  EXPECT_EQ(e.log, (Log{"Form_MouseMove 10 12", "lstModes.MouseMove 0 0 1 1"}));
}

TEST(FormTest, ClickingIntoAControlFocusesItBeforeItsClick) {
  Editor e;
  auto& list = static_cast<ListBox&>(e["lstModes"]);
  list.AddItem("a");
  list.Click = [&] { e.log.push_back("lstModes.Click"); };
  list.UserClickRow(0);
  // Clicking the same row again adds nothing: there is no GotFocus, since the list already has
  // focus, and no second Click.
  list.UserClickRow(0);
  static_cast<Button&>(e["cmdSave"]).UserClick();
  EXPECT_EQ(e.log,
            (Log{"lstModes.GotFocus", "lstModes.Click", "cmdSave.GotFocus", "cmdSave.Click"}));
}

TEST(FormTest, CloseBoxRunsUnloadThenHides) {
  Editor e;
  e.form.Show();
  // Unload runs before the hide, while the form is still shown.
  e.form.Unload = [&] { e.log.push_back(e.form.Visible() ? "Unload, shown" : "Unload, hidden"); };
  e.form.UserClose();
  EXPECT_FALSE(e.form.Visible());
  EXPECT_TRUE(e.form.ClosedByUser());
  EXPECT_EQ(e.log.back(), "Unload, shown");
  e.form.Show();
  // Showing the form again clears ClosedByUser.
  EXPECT_FALSE(e.form.ClosedByUser());
}

TEST(FormTest, ControlOfAnotherFormIsRefused) {
  Editor e;
  Form other("other");
  Button b("cmd");
  other.Add(b);
  // A control already added to another form can be neither focused nor added here.
  EXPECT_THROW(e.form.SetFocus(b), std::logic_error);
  EXPECT_THROW(e.form.Add(b), std::logic_error);
}

}  // namespace
}  // namespace blitedit
