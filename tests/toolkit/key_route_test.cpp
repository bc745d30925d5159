// Where a key goes, decided at its press: the toolkit's rule for each control kind, and the
// record that sends a press's characters and its release the same way.

#include "toolkit/key_route.h"

#include <gtest/gtest.h>

#include "toolkit/file_lists.h"

namespace blitedit {
namespace {

TEST(KeyRoute, TheWidgetEditsOrOpensItsListWithTheKeysTheFormAndTheToolkitLeaveIt) {
  TextBox line("line");
  TextBox lines("lines");
  lines.multiLine = true;
  ComboBox combo("combo");
  DriveList drives("drives");
  ListBox list("list");
  DirList dirs("dirs");
  Button button("button");
  CheckBox check("check");
  struct Case {
    const Control& control;
    int keyCode, shift;
    bool widgetToo;
  };
  const Case cases[] = {
      // Edit fields edit with every key but the form's.
      {line, 'A', 0, true},
      {line, key::kEnter, 0, true},
      {line, key::kLeft, shift::kShift, true},
      {line, 'V', shift::kCtrl, true},
      {line, key::kAltKey, shift::kAlt, true},
      {lines, key::kEnter, 0, true},
      {lines, key::kTab, 0, false},
      {lines, key::kTab, shift::kShift, false},
      {lines, key::kTab, shift::kCtrl, true},  // not the form's
      {lines, key::kEscape, 0, false},
      {lines, 'C', shift::kAlt, false},  // an access key
      // The toolkit chooses a combo box's entry by Up and Down; its field edits.
      {combo, key::kUp, 0, false},
      {combo, key::kDown, shift::kCtrl, false},
      {combo, key::kPageUp, 0, true},
      {combo, key::kHome, 0, true},
      {combo, '5', 0, true},
      {combo, key::kEscape, 0, false},
      // The drive list opens its list and moves in it.
      {drives, key::kDown, shift::kAlt, true},
      {drives, key::kF4, 0, true},
      {drives, key::kEnter, 0, true},
      {drives, key::kTab, 0, false},
      // The toolkit does all that lists and buttons do with keys.
      {list, key::kDown, 0, false},
      {list, 'M', 0, false},
      {dirs, key::kEnter, 0, false},
      {button, key::kSpace, 0, false},
      {check, key::kSpace, 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(key::WidgetAlsoHandles(c.control, c.keyCode, c.shift), c.widgetToo)
        << c.control.Name() << " key " << c.keyCode << " shift " << c.shift;
  }
}

TEST(KeyRoute, CharactersAndTheReleaseGoWhereThePressWent) {
  key::KeyRoutes routes;
  // A release never pressed here (the key was down before the window had the keyboard).
  EXPECT_FALSE(routes.Released('A'));

  routes.Pressed('A', true);
  EXPECT_TRUE(routes.CharactersToWidget());
  routes.Pressed(key::kSpace, false);  // pressed while A is still down
  EXPECT_FALSE(routes.CharactersToWidget());
  EXPECT_TRUE(routes.Released('A'));
  EXPECT_FALSE(routes.Released(key::kSpace));
  EXPECT_FALSE(routes.Released('A'));  // released once

  // A repeating key keeps its way; pressed again in another control it takes that one's.
  routes.Pressed(key::kDelete, true);
  routes.Pressed(key::kDelete, true);
  EXPECT_TRUE(routes.CharactersToWidget());
  routes.Pressed(key::kDelete, false);
  EXPECT_FALSE(routes.Released(key::kDelete));

  // Codes outside the keyboard's are never the widget's.
  routes.Pressed(-1, true);
  routes.Pressed(256, true);
  EXPECT_FALSE(routes.Released(-1));
  EXPECT_FALSE(routes.Released(256));
}

}  // namespace
}  // namespace blitedit
