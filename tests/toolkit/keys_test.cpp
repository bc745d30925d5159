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

TEST(Keys, AltF4AndAltSpaceBelongToTheWindowSystem) {
  using key::WindowKey;
  struct Case {
    int keyCode, shift;
    WindowKey is;
  };
  const Case cases[] = {
      {key::kF4, shift::kAlt, WindowKey::kClose},
      {key::kF4, shift::kAlt | shift::kShift, WindowKey::kClose},
      {key::kSpace, shift::kAlt, WindowKey::kSystemMenu},
      {key::kSpace, shift::kAlt | shift::kShift, WindowKey::kSystemMenu},
      {key::kF4, 0, WindowKey::kNone},
      {key::kF4, shift::kCtrl, WindowKey::kNone},
      {key::kF4, shift::kAlt | shift::kCtrl, WindowKey::kNone},
      {key::kSpace, 0, WindowKey::kNone},
      {key::kSpace, shift::kAlt | shift::kCtrl, WindowKey::kNone},
      {'S', shift::kAlt, WindowKey::kNone},  // an access key stays the form's
  };
  for (const Case& c : cases) {
    EXPECT_EQ(key::WindowSystemKey(c.keyCode, c.shift), c.is)
        << "key " << c.keyCode << " shift " << c.shift;
    if (c.is != WindowKey::kNone) {
      EXPECT_FALSE(key::BelongsToForm(c.keyCode, c.shift));
    }
  }
}

}  // namespace
}  // namespace blitedit
