// Which keys the form takes before the focused control: the one rule that the form and every
// view ask.

#include "toolkit/keys.h"

#include <gtest/gtest.h>

namespace blitedit {
namespace {

TEST(Keys, TabEscAndAccessKeysBelongToTheForm) {
  struct Case {
    int keyCode, shift;
    bool form;
  };
  const Case cases[] = {
      {key::kTab, 0, true},
      {key::kTab, shift::kShift, true},
      {key::kTab, shift::kCtrl, false},  // Ctrl+Tab and Alt+Tab are not the form's
      {key::kTab, shift::kAlt, false},
      {key::kEscape, 0, true},
      {key::kEscape, shift::kShift | shift::kCtrl, true},
      {'N', shift::kAlt, true},
      {'7', shift::kAlt, true},
      {'N', shift::kAlt | shift::kShift, true},
      {'N', 0, false},
      {'N', shift::kCtrl, false},
      {key::kUp, shift::kAlt, false},  // Alt with anything but a letter or digit
      {key::kEnter, 0, false},
      {key::kSpace, 0, false},
      {key::kSemicolon, shift::kAlt, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(key::BelongsToForm(c.keyCode, c.shift), c.form)
        << "key " << c.keyCode << " shift " << c.shift;
  }
}

}  // namespace
}  // namespace blitedit
