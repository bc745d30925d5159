// The Save button: the whole table written back, and a save that cannot be completed.

#include <gtest/gtest.h>

#include "support/app_test_support.h"

namespace blitedit::testing {
namespace {

TEST(Save, AFileThatTheProgramWroteIsWrittenBackByteForByteEveryTime) {
  StartedEditor e(TwoModeFile());
  std::remove((e.root / "Vuno.blt").c_str());  // the save must make it again, not leave it
  e.w->cmdSave.UserClick();
  EXPECT_EQ(e.Saved(), TwoModeFile());
  e.w->cmdSave.UserClick();
  EXPECT_EQ(e.Saved(), TwoModeFile());
  EXPECT_TRUE(e.dialogs.Shown().empty()) << "a save that succeeds shows nothing";
}

TEST(Save, WithoutModesTheFileHoldsTheHeaderAndOneLineEnd) {
  StartedEditor e(Lines({"; header", ""}));
  e.w->cmdSave.UserClick();
  EXPECT_EQ(e.Saved(), Lines({"; header", "", ""}));
}

// Title lines that are only "]" or begin with it: each gives its box at the first start; once
// saved, the next start shows none and finds the same modes, each with its resolution.
TEST(Save, BadTitleLinesThatBeginWithABracketReadBackWithoutABox) {
  const std::string badTitle =
      "Bad title format! Title is supposed to be enclosed in brackets. Using current line as "
      "title anyway.";
  StartedEditor e(Lines({"; header", "", "]", "res = 640x480", "", "]x[", "res = 800x600", ""}),
                  false);
  e.dialogs.ExpectMsgBox(badTitle).ExpectMsgBox(badTitle);
  e.Start();
  e.w->cmdSave.UserClick();
  ASSERT_TRUE(e.dialogs.Done()) << e.dialogs.Pending();

  ScriptedDialogs quiet;
  frmBlitters again(quiet, StartUpPlaces{e.root.path(), e.root.path()});
  again.Form_Load();
  EXPECT_TRUE(quiet.Shown().empty()) << "a box at the second start";
  ASSERT_EQ(again.LastMode, 1);
  EXPECT_EQ(again.Modes[0].Name, "_");
  EXPECT_EQ(again.Modes[0].XRes, 640);
  EXPECT_EQ(again.Modes[0].YRes, 480);
  EXPECT_EQ(again.Modes[1].Name, "_x[");
  EXPECT_EQ(again.Modes[1].XRes, 800);
  EXPECT_EQ(again.Modes[1].YRes, 600);
}

}  // namespace
}  // namespace blitedit::testing
