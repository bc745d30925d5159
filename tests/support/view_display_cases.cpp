// What the views show whole or cut: a line too long to show, and every caption in its control.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/files.h"
#include "support/view_cases.h"
#include "toolkit/text_codec.h"

namespace blitedit::testing {

// ---- a line too long to show ---------------------------------------------------------------

namespace {

const std::string kLongTitle(kLongestShownLine + 1, 'T');
const std::string kLongComment(std::size_t{1} << 20, 'c');

// `count` characters of `c`, then "…".
std::u16string CutTo(std::size_t count, char16_t c) {
  return std::u16string(count, c) + u'\u2026';
}

}  // namespace

std::string LongLineFile() {
  return "; header\r\n\r\n\r\n[" + kLongTitle +
         "]\r\nres = 640x480\r\nblitter = normal\r\ndriver = auto\r\n;" + kLongComment +
         "\r\n; next\r\n\r\n[Short]\r\nres = 320x200\r\nblitter = normal\r\ndriver = auto\r\n"
         "; short\r\n\r\n";
}

void RunLongLineCase(frmBlitters& editor, ViewDriver& view) {
  const std::size_t k = kLongestShownLine;
  const std::string file = LongLineFile();
  const std::string comments = ";" + kLongComment + "\r\n; next";
  const std::u16string shownComments = u";" + CutTo(k - 1, u'c') + u"\n; next";
  ASSERT_EQ(editor.lstModes.ListIndex(), 0);
  EXPECT_EQ(view.ShownRow("lstModes", 0), CutTo(k, u'T'));
  EXPECT_EQ(view.ShownRow("lstModes", 1), u"Short");
  // Only the long line is cut; the box is read-only while it shows the cut text.
  EXPECT_EQ(view.ShownText("txtComments"), shownComments);
  EXPECT_TRUE(view.ReadOnly("txtComments"));
  // Typed into, reached by a click or by its access key: nothing changes.
  view.Do(ClickOn("txtComments"));
  EXPECT_EQ(view.NativeFocus(), "txtComments");
  ASSERT_NE(editor.form.Focused(), nullptr);
  EXPECT_EQ(editor.form.Focused()->Name(), "txtComments");
  view.Do(Type("y"));
  view.Do(Press(key::kDelete));
  EXPECT_EQ(editor.Modes[0].Comments, comments);
  view.Do(Alt('C'));
  view.Do(Type("Z"));
  EXPECT_EQ(editor.Modes[0].Comments, comments);
  EXPECT_EQ(view.ShownText("txtComments"), shownComments);

  // Another mode is shown whole and can be typed into; back again, the cut text is read-only.
  editor.lstModes.SetListIndex(1);
  view.Settle();
  EXPECT_EQ(view.ShownText("txtComments"), u"; short");
  EXPECT_FALSE(view.ReadOnly("txtComments"));
  editor.lstModes.SetListIndex(0);
  view.Settle();
  EXPECT_TRUE(view.ReadOnly("txtComments"));
  EXPECT_EQ(view.ShownText("txtComments"), shownComments);
  EXPECT_EQ(editor.Modes[0].Comments, comments);

  // A renamed row is cut as it is shown.
  editor.Modes[1].Name = std::string(std::size_t{1} << 20, 'R');
  editor.lstModes.SetList(1, editor.Modes[1].Name);
  view.Settle();
  EXPECT_EQ(view.ShownRow("lstModes", 1), CutTo(k, u'R'));
  editor.Modes[1].Name = "Short";

  // The texts themselves were never cut: saved, the file is what it was.
  editor.cmdSave_Click();
  EXPECT_TRUE(ReadFile(editor.BlitterFilePath()) == file);
}

// ---- every caption fits --------------------------------------------------------------------

void ExpectEveryCaptionFits(const Form& form, const MeasureCaption& measure) {
  int measured = 0;
  for (const Control* c : form.Controls()) {
    const ControlKind kind = c->Kind();
    if (kind != ControlKind::kLabel && kind != ControlKind::kButton &&
        kind != ControlKind::kCheckBox) {
      continue;
    }
    if (c->Caption().empty() || !c->picture.empty()) continue;
    const std::optional<CaptionFit> fit = measure(*c);
    if (!fit) {
      ADD_FAILURE() << c->Name() << ": the view did not measure its caption";
      continue;
    }
    ++measured;
    EXPECT_LE(fit->needWidth, fit->roomWidth) << c->Name() << " \"" << c->Caption() << "\"";
    EXPECT_LE(fit->needHeight, fit->roomHeight) << c->Name() << " \"" << c->Caption() << "\"";
  }
  EXPECT_GT(measured, 0) << form.Name() << ": no caption measured";
}

}  // namespace blitedit::testing
