// The scripted dialogs: they answer from the script, record every box and fail loudly.

#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

#include "toolkit/form.h"

namespace blitedit {
namespace {

TEST(ScriptedDialogsTest, AnswersFromTheScriptAndRecordsEveryBoxInOrder) {
  ScriptedDialogs d;
  // Each Expect call returns the dialogs so calls chain, and the script is used up in the order
  // written.
  d.ExpectMsgBox(mb::kYes)
      .ExpectInputBox("new name", "Enter new name for mode")
      .ExpectMsgBox("Saved.");
  EXPECT_EQ(d.MsgBox("Delete?", 36, "Delete Blit Mode"), mb::kYes);
  EXPECT_EQ(d.InputBox("Enter new name for mode", "New Name", "old"), "new name");
  // An expectation given only by its text answers mb::kOk.
  EXPECT_EQ(d.MsgBox("Saved.", 0, ""), mb::kOk);
  EXPECT_TRUE(d.Done()) << d.Pending();
  ASSERT_EQ(d.Shown().size(), 3u);
  EXPECT_EQ(d.Shown()[0].style, 36);
  EXPECT_EQ(d.Shown()[0].title, "Delete Blit Mode");
  EXPECT_EQ(d.Shown()[1].kind, ShownBox::kInputBox);
  EXPECT_EQ(d.Shown()[1].defaultText, "old");
  // MsgBoxes keeps only the message boxes: two of the three shown.
  EXPECT_EQ(d.MsgBoxes().size(), 2u);
}

TEST(ScriptedDialogsTest, AnUnexpectedBoxFailsLoudlyWithItsText) {
  struct FailCase {
    const char* name;
    std::function<void(ScriptedDialogs&)> script;
  };
  // Each case leaves no expectation that matches a style-16 MsgBox: none at all, an input box, or
  // a different text.
  const std::vector<FailCase> cases = {
      {"nothing expected", [](ScriptedDialogs&) {}},
      {"another kind expected", [](ScriptedDialogs& d) { d.ExpectInputBox("x"); }},
      {"another text expected", [](ScriptedDialogs& d) { d.ExpectMsgBox("Other text"); }},
  };
  for (const FailCase& c : cases) {
    ScriptedDialogs d;
    c.script(d);
    try {
      d.MsgBox("Error 21:\r\nIs a directory", 16, "");
      ADD_FAILURE() << c.name << ": no failure";
    } catch (const std::logic_error& e) {
      // The message escapes the CR LF, so the search is for a literal backslash-r backslash-n.
      EXPECT_NE(std::string(e.what()).find("Error 21:\\r\\nIs a directory"), std::string::npos)
          << c.name << ": " << e.what();
    }
    // The failed box is still recorded and named in Pending, so the script never counts as done.
    EXPECT_FALSE(d.Done()) << c.name;
    EXPECT_NE(d.Pending().find("unexpected MsgBox style 16"), std::string::npos) << c.name;
    EXPECT_EQ(d.Shown().size(), 1u) << c.name;
  }
}

TEST(ScriptedDialogsTest, PendingNamesWhatTheProgramNeverShowed) {
  ScriptedDialogs d;
  d.ExpectMsgBox("Vuno.blt not found").ExpectModal(nullptr);
  EXPECT_FALSE(d.Done());
  // Pending lists each unmet expectation on its own line, in script order.
  EXPECT_EQ(d.Pending(),
            "still expected: MsgBox \"Vuno.blt not found\"\nstill expected: modal form\n");
}

TEST(ScriptedDialogsTest, ModalFormIsShownWhileTheActionRunsAndMustBeGoneAfter) {
  Form chooser("frmChooseDir");
  chooser.caption = "Choose Vuno Directory";
  Button ok("cmdOK");
  ok.tabIndex = 0;
  ok.Click = [&] { chooser.Hide(); };
  chooser.Add(ok);

  ScriptedDialogs d;
  bool shownDuringAction = false;
  // The first action runs while the form is up and hides it through the button; the second closes
  // it as a user would; the third leaves it shown, which ShowModal reports by throwing.
  d.ExpectModal(
       [&](Form& f) {
         shownDuringAction = f.Visible();
         ok.UserClick();
       },
       "frmChooseDir")
      .ExpectModal([](Form& f) { f.UserClose(); })
      .ExpectModal([](Form&) {});  // leaves the form up: a real wait would never return
  d.ShowModal(chooser);
  EXPECT_TRUE(shownDuringAction);
  d.ShowModal(chooser);
  EXPECT_TRUE(chooser.ClosedByUser());
  EXPECT_THROW(d.ShowModal(chooser), std::logic_error);
  // For a modal form the record holds its name and its caption as the title.
  EXPECT_EQ(d.Shown()[0].formName, "frmChooseDir");
  EXPECT_EQ(d.Shown()[0].title, "Choose Vuno Directory");
  EXPECT_NE(d.Pending().find("still shown"), std::string::npos);
}

TEST(ScriptedDialogsTest, EndProgramRecordsTheStatusAndThrowsProgramEnded) {
  ScriptedDialogs d;
  Form chooser("frmChooseDir");
  // EndProgram inside the action throws ProgramEnded out through ShowModal.
  d.ExpectModal([&](Form&) { d.EndProgram(0); });
  try {
    d.ShowModal(chooser);
    ADD_FAILURE() << "the program did not end";
  } catch (const ProgramEnded& end) {
    EXPECT_EQ(end.status, 0);
  }
  EXPECT_EQ(d.EndStatus(), 0);
  EXPECT_TRUE(d.Done());
  // It throws every time, even outside a box, and EndStatus keeps the latest status.
  EXPECT_THROW(d.EndProgram(3), ProgramEnded);
  EXPECT_EQ(d.EndStatus(), 3);
}

}  // namespace
}  // namespace blitedit
