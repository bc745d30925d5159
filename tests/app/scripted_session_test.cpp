// A whole editing session headless, through the controls' user input and scripted dialogs:
// start-up, edits, list operations, Save. (The real program is driven by keys in tests/e2e.)

#include <gtest/gtest.h>

#include "model/blitter_file.h"
#include "model/line_source.h"
#include "support/app_test_support.h"

namespace blitedit::testing {
namespace {

TEST(ScriptedSession, AnEditedFileIsWrittenAsExpected) {
  StartedEditor e(DataFile("session_input.blt"));
  frmBlitters& w = *e.w;
  auto type = [](auto& box, std::initializer_list<const char*> texts) {
    for (const char* text : texts) box.UserTypeText(text);
  };

  w.lstModes.UserClickRow(1);  // B
  type(w.cboXRes, {"8", "80", "800"});
  type(w.cboYRes, {"6", "60", "600"});
  w.lstBlitters.UserClickRow(2);
  w.lstDrivers.UserClickRow(6);
  w.chkVSync.UserClick();
  w.txtComments.UserTypeText("; b comment\r\n; more");

  e.dialogs.ExpectInputBox("New");
  w.form.UserKeyDown('N', shift::kAlt);
  w.chkShowInGUI.UserClick();
  w.chkFlip.UserKeyDown(key::kSpace, 0);
  w.lstModes.UserFocus();
  w.form.UserKeyDown(key::kUp, shift::kCtrl);
  w.cmdUp.UserClick();

  w.lstModes.UserClickRow(0);
  e.dialogs.ExpectInputBox("Alpha");
  w.lstModes.UserDoubleClick();

  w.lstModes.UserClickRow(3);  // C
  e.dialogs.ExpectMsgBox("Are you sure you want to delete C?", mb::kYes);
  w.cmdDelete.UserClick();

  w.lstModes.UserKeyDown(key::kEnd, 0);  // D
  w.chkShowInGUI.UserClick();
  EXPECT_INVARIANTS(w);

  w.form.UserKeyDown('S', shift::kAlt);
  ASSERT_TRUE(e.dialogs.Done()) << e.dialogs.Pending();
  EXPECT_EQ(e.Saved(), DataFile("session_expected.blt"));

  // What was saved reads back as the table shows it.
  LineSource in(e.Saved());
  BlitterFile back = ReadAsStartUp(in, [](const std::string& text, int) { FAIL() << text; });
  ASSERT_EQ(back.LastMode, w.LastMode);
  for (int i = 0; i <= w.LastMode; ++i) EXPECT_EQ(back.Modes.at(i), e.Mode(i)) << "mode " << i;
}

}  // namespace
}  // namespace blitedit::testing
