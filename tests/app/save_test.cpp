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

}  // namespace
}  // namespace blitedit::testing
