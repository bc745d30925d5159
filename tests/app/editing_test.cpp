// Editing through the user's input: the property editors and the mode list operations.

#include <gtest/gtest.h>

#include <map>

#include "model/blitter_file.h"
#include "model/line_source.h"
#include "support/app_test_support.h"

namespace blitedit::testing {
namespace {

// Four modes with settings of their own: A is selected after start-up.
std::string FourModes() {
  // A, B and C are shown modes; D is commented out. B has Flip and the comment "; b". C has a
  // five-digit width and a VSync line. D's tvmode_double blitter becomes index 6 in later checks.
  return Lines({"; header",
                "",
                "",
                "[A]",
                "res = 320x200",
                "blitter = normal",
                "driver = auto",
                "",
                "[B]",
                "res = 640x480",
                "blitter = double",
                "driver = vga",
                "flip",
                "; b",
                "",
                "[C]",
                "res = 10000x400",
                "blitter = eagle",
                "driver = vesa3",
                "vsync",
                "",
                ";[D]",
                ";res = 512x384",
                ";blitter = tvmode_double",
                ";driver = vbeaf",
                ""});
}

// The names are read only up to LastMode, not Modes.size(), because the table may hold unused
// slots past the last mode.
std::vector<std::string> Names(const frmBlitters& w) {
  std::vector<std::string> out;
  for (int i = 0; i <= w.LastMode; ++i) out.push_back(w.Modes[static_cast<std::size_t>(i)].Name);
  return out;
}

using Strings = std::vector<std::string>;

// Each case starts a fresh editor, so each sequence begins from A's stored 320 and its shown text.
struct TypingCase {
  const char* what;
  Strings typed;            // the box's whole text after each edit
  std::vector<int> stored;  // XRes after each edit
};

// Traces: "1234" then "12345" leaves XRes at 1234 while the box shows five digits. "12345" pasted
// over 320 keeps 320. Emptying the box after "3" keeps 3. "2.5" gives 2 and "3.5" gives 4, and " 7
// " with spaces gives 7. Exponent and hex forms are refused like letters.
TEST(PropertyEditors, TypedResolutionsPassTheLengthAndNumberTests) {
  const TypingCase cases[] = {
      {"typing 640 into an emptied box", {"", "6", "64", "640"}, {320, 6, 64, 640}},
      {"a fifth digit is ignored", {"1", "12", "123", "1234", "12345"}, {1, 12, 123, 1234, 1234}},
      {"a pasted five-digit number", {"12345"}, {320}},
      {"deleting back from 320", {"32", "3", ""}, {32, 3, 3}},
      {"letters, a lone sign or point",
       {"abc", "-", ".", "+", "1e2", "0x1"},
       {320, 320, 320, 320, 320, 320}},
      {"zero and negative values", {"-5", "0"}, {-5, 0}},
      {"halves go to the even neighbour", {"1.5", "2.5", "-2.5", "3.5", " 7 "}, {2, 2, -2, 4, 7}},
  };
  for (const TypingCase& c : cases) {
    StartedEditor e(FourModes());
    for (std::size_t k = 0; k < c.typed.size(); ++k) {
      e.w->cboXRes.UserTypeText(c.typed[k]);
      EXPECT_EQ(e.Mode(0).XRes, c.stored[k]) << c.what << ", after \"" << c.typed[k] << "\"";
      EXPECT_EQ(e.w->cboXRes.Text(), c.typed[k]) << "the box keeps the text as typed";
    }
    // A width edit never touches YRes.
    EXPECT_EQ(e.Mode(0).YRes, 200) << c.what;
    EXPECT_INVARIANTS(*e.w);
  }
  // The height box follows the same rules: three digits typed one at a time give 768, and the
  // width stays 320.
  StartedEditor e(FourModes());
  for (const char* text : {"7", "76", "768"}) e.w->cboYRes.UserTypeText(text);
  EXPECT_EQ(e.Mode(0).YRes, 768);
  EXPECT_EQ(e.Mode(0).XRes, 320);
}

// A chosen list entry is stored even when it has five characters, unlike typed text.
TEST(PropertyEditors, AChosenEntryIsStoredWhateverItsLengthAndShowsTheBoxHelp) {
  StartedEditor e(FourModes());
  frmBlitters& w = *e.w;
  ASSERT_EQ(w.cboXRes.List(2), "10000");
  w.cboXRes.UserChooseEntry(2);
  EXPECT_EQ(e.Mode(0).XRes, 10000);
  // An rfind at position 0 returning 0 checks that the label starts with this sentence.
  EXPECT_EQ(w.lblHelp.Caption().rfind("Set the horizontal resolution.", 0), 0u);
  // The field shows 200, the first entry: Down chooses the next one.
  w.cboYRes.UserKeyDown(key::kDown, 0);
  // Going by these checks, the entries after 200 are 480 then 400.
  EXPECT_EQ(e.Mode(0).YRes, 480);
  w.cboYRes.UserKeyDown(key::kDown, 0);
  EXPECT_EQ(e.Mode(0).YRes, 400);
  EXPECT_EQ(w.lblHelp.Caption().rfind("Set the vertical resolution.", 0), 0u);
  EXPECT_INVARIANTS(w);
}

// All of this is done on B, row 1. Driver row 0 followed by End gives index 8, the last driver.
// B's Flip starts ticked and its Show In GUI starts set, so one toggle each clears them.
TEST(PropertyEditors, ListsSwitchesAndCommentsWriteStraightIntoTheSelectedMode) {
  StartedEditor e(FourModes());
  frmBlitters& w = *e.w;
  w.lstModes.UserClickRow(1);
  w.lstBlitters.UserClickRow(6);
  w.lstDrivers.UserClickRow(0);
  w.lstDrivers.UserKeyDown(key::kEnd, 0);
  w.chkFlip.UserClick();                   // ticked -> cleared
  w.chkVSync.UserKeyDown(key::kSpace, 0);  // cleared -> ticked
  w.form.UserKeyDown('G', shift::kAlt);    // Show In GUI by its access key
  w.txtComments.UserTypeText("typed\r\nno semicolon\r\n");
  // b refers into the table, so the later driver click is seen through it without reading again.
  const BlitMode& b = e.Mode(1);
  EXPECT_EQ(b.Blitter, 6);
  EXPECT_EQ(b.Driver, 8);
  EXPECT_FALSE(b.Flip);
  EXPECT_TRUE(b.VSync);
  EXPECT_FALSE(b.ShowInGUI);
  EXPECT_EQ(b.Comments, "typed\r\nno semicolon\r\n") << "verbatim, the final break kept";
  EXPECT_EQ(e.Mode(0).Blitter, 0) << "only the selected mode changes";
  w.lstDrivers.UserClickRow(0);
  EXPECT_EQ(b.Driver, 0);
  EXPECT_INVARIANTS(w);
}

TEST(ListOperations, CreateOffersTheSelectedNameAndSetsTheDefaults) {
  StartedEditor e(FourModes());
  frmBlitters& w = *e.w;
  w.lstModes.UserClickRow(1);
  // A copy of the four records, to prove a cancelled name box leaves the table untouched.
  const ModeTable before(w.Modes.begin(), w.Modes.begin() + 4);
  e.dialogs.ExpectInputBox("");  // Cancel
  w.cmdNewMode.UserClick();
  EXPECT_EQ(w.LastMode, 3);
  EXPECT_EQ(w.lstModes.ListIndex(), 1);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), w.Modes.begin()));

  // The answer "B" duplicates the selected mode's name and is still accepted.
  e.dialogs.ExpectInputBox("B", "Enter new name for mode");
  w.cmdNewMode.UserClick();
  ASSERT_TRUE(e.dialogs.Done()) << e.dialogs.Pending();
  const ShownBox& box = e.dialogs.Shown().back();
  EXPECT_EQ(box.title, "New Name");
  EXPECT_EQ(box.defaultText, "B");
  EXPECT_EQ(Names(w), (Strings{"A", "B", "C", "D", "B"}));
  EXPECT_EQ(w.lstModes.ListIndex(), 4);
  // A new mode gets 320x200, blitter 0 and driver 0 with Show In GUI cleared, not a copy of the
  // selected B.
  BlitMode expected;
  expected.Name = "B";
  expected.XRes = 320;
  expected.YRes = 200;
  EXPECT_EQ(e.Mode(4), expected) << "defaults, not a copy; hidden";
  EXPECT_EQ(w.cboXRes.Text(), "320");
  EXPECT_EQ(w.cboYRes.Text(), "200");
  EXPECT_EQ(w.lstBlitters.ListIndex(), 0);
  EXPECT_EQ(w.lstDrivers.ListIndex(), 0);
  EXPECT_EQ(w.chkShowInGUI.Value(), CheckBox::kUnchecked);
  EXPECT_EQ(w.txtComments.Text(), "");
  EXPECT_EQ(w.cboXRes.ListCount(), 4) << "a new mode's values do not join the lists";
  EXPECT_INVARIANTS(w);

  // Because Show In GUI is cleared, the new mode is saved with every line behind a semicolon,
  // followed by a blank line.
  w.cmdSave.UserClick();
  EXPECT_NE(e.Saved().find("\r\n;[B]\r\n;res = 320x200\r\n;blitter = normal\r\n;driver = "
                           "auto\r\n\r\n"),
            std::string::npos)
      << "a new mode is written commented out";
}

// 99 modes give LastMode 98 in a 101-slot table. m99 goes to index 99 with no growth, but adding
// m100 grows the table to 201. Every earlier record, including m98's 1x2, must survive the growth.
TEST(ListOperations, TheHundredAndFirstModeGrowsTheTableKeepingEveryMode) {
  std::string file = Lines({"", ""});
  for (int i = 0; i < 99; ++i) file += Lines({"[m" + std::to_string(i) + "]", "res = 1x2", ""});
  StartedEditor e(file);
  frmBlitters& w = *e.w;
  EXPECT_EQ(w.Modes.size(), 101u);
  e.dialogs.ExpectInputBox("m99").ExpectInputBox("m100");
  w.cmdNewMode.UserClick();
  EXPECT_EQ(w.Modes.size(), 101u) << "index 99 needs no room";
  w.cmdNewMode.UserClick();
  EXPECT_EQ(w.Modes.size(), 201u);
  EXPECT_EQ(w.LastMode, 100);
  for (int i = 0; i <= 100; ++i) ASSERT_EQ(e.Mode(i).Name, "m" + std::to_string(i));
  EXPECT_EQ(e.Mode(98).XRes, 1);
  EXPECT_INVARIANTS(w);
}

// No keeps all four modes and the selection. Yes removes the mode and selects row 0, whose own
// width is then shown: 640 once A is gone. The style 36 and the title are checked on the box that
// was shown.
TEST(ListOperations, DeleteAsksAndSelectsTheFirstModeOfTheCompleteTable) {
  struct Case {
    int selected;
    int answer;
    Strings names;
    int xResShown;
  } cases[] = {
      {0, mb::kNo, {"A", "B", "C", "D"}, 320},
      {0, mb::kYes, {"B", "C", "D"}, 640},  // shows the second mode's own settings
      {3, mb::kYes, {"A", "B", "C"}, 320},
      {2, mb::kYes, {"A", "B", "D"}, 320},
  };
  for (const Case& c : cases) {
    StartedEditor e(FourModes());
    frmBlitters& w = *e.w;
    w.lstModes.UserClickRow(c.selected);
    const std::string name = w.lstModes.List(c.selected);
    e.dialogs.ExpectMsgBox("Are you sure you want to delete " + name + "?", c.answer);
    w.cmdDelete.UserClick();
    ASSERT_TRUE(e.dialogs.Done()) << e.dialogs.Pending();
    EXPECT_EQ(e.dialogs.Shown().back().style, 36);
    EXPECT_EQ(e.dialogs.Shown().back().title, "Delete Blit Mode");
    EXPECT_EQ(Names(w), c.names);
    EXPECT_EQ(w.lstModes.ListIndex(), c.answer == mb::kYes ? 0 : c.selected);
    EXPECT_EQ(w.cboXRes.Text(), std::to_string(c.xResShown));
    if (c.answer == mb::kYes) {
      // After a delete the table is exactly as long as its modes.
      EXPECT_EQ(w.Modes.size(), c.names.size()) << "no spare slot";
    }
    EXPECT_INVARIANTS(w);
  }
}

// The delete leaves no unused slot, so each of the two creations needs room. D, now at index 2,
// must keep its blitter 6.
TEST(ListOperations, CreateAfterDeleteMakesRoomAgain) {
  StartedEditor e(FourModes());
  frmBlitters& w = *e.w;
  e.dialogs.ExpectMsgBox(mb::kYes).ExpectInputBox("E").ExpectInputBox("F");
  w.cmdDelete.UserClick();
  w.cmdNewMode.UserClick();
  w.cmdNewMode.UserClick();
  EXPECT_EQ(Names(w), (Strings{"B", "C", "D", "E", "F"}));
  EXPECT_GE(w.Modes.size(), 5u);
  EXPECT_EQ(e.Mode(2).Blitter, 6) << "the earlier modes are kept";
  EXPECT_INVARIANTS(w);
}

// Deleting the only mode leaves LastMode at -1 and every editor blank.
TEST(ListOperations, DeletingTheOnlyModeLeavesAWindowWithoutModesThatStillCreates) {
  StartedEditor e(Lines({"; h", "", "", "[Only]", "res = 640x480", "blitter = eagle",
                         "driver = vga", "flip", "; note", ""}));
  frmBlitters& w = *e.w;
  e.dialogs.ExpectMsgBox(mb::kYes);
  w.cmdDelete.UserClick();
  EXPECT_EQ(w.LastMode, -1);
  EXPECT_EQ(w.lstModes.ListCount(), 0);
  EXPECT_EQ(w.lstModes.ListIndex(), -1);
  EXPECT_EQ(w.lstBlitters.ListIndex(), -1);
  EXPECT_EQ(w.cboXRes.Text(), "");
  EXPECT_EQ(w.txtComments.Text(), "");
  EXPECT_EQ(w.chkFlip.Value(), CheckBox::kUnchecked);

  // Every editing input now finds no mode: nothing is stored, nothing asked, nothing breaks.
  w.cboXRes.UserTypeText("64");
  w.cboXRes.UserChooseEntry(0);
  w.lstBlitters.UserClickRow(2);
  w.lstDrivers.UserKeyDown(key::kDown, 0);
  w.chkShowInGUI.UserClick();
  w.chkVSync.UserKeyDown(key::kSpace, 0);
  w.txtComments.UserTypeText("; x");
  w.cmdDelete.UserClick();
  w.cmdUp.UserClick();
  w.cmdDown.UserClick();
  w.lstModes.UserDoubleClick();
  for (int shift : {0, shift::kCtrl}) {
    w.lstModes.UserKeyDown(key::kEnter, shift);
    w.lstModes.UserKeyDown(key::kUp, shift);
    w.lstModes.UserKeyDown(key::kDown, shift);
  }
  // No box was scripted after the delete, so Done() here means that none of these inputs asked
  // anything.
  EXPECT_TRUE(e.dialogs.Done()) << e.dialogs.Pending();
  EXPECT_EQ(w.LastMode, -1);
  EXPECT_TRUE(w.Modes.empty());
  EXPECT_INVARIANTS(w);
  // With no modes, the save holds only the header lines that came before the first mode.
  w.cmdSave.UserClick();
  EXPECT_EQ(e.Saved(), Lines({"; h", "", ""}));

  // With nothing selected, the name box offers an empty name, and the new mode gets the defaults
  // at row 0.
  e.dialogs.ExpectInputBox("Fresh");
  w.cmdNewMode.UserClick();
  EXPECT_EQ(e.dialogs.Shown().back().defaultText, "") << "no mode, so no name to offer";
  EXPECT_EQ(Names(w), (Strings{"Fresh"}));
  EXPECT_EQ(w.lstModes.ListIndex(), 0);
  EXPECT_EQ(e.Mode(0).XRes, 320);
  EXPECT_EQ(w.lstBlitters.ListIndex(), 0);
  EXPECT_INVARIANTS(w);
}

// Cancel keeps B's name. A name already used by A is accepted. Leading, trailing and lone spaces
// are kept as typed. Every way of asking offers "B" and changes only the name.
TEST(ListOperations, RenameByDoubleClickOrAnyEnterChangesOnlyTheName) {
  struct Case {
    const char* how;
    std::string answer;
    std::string name;
  } cases[] = {
      {"double-click", "", "B"},  // Cancel keeps the name
      {"Enter", "A", "A"},        // another mode's name is accepted
      {"Shift+Enter", "  spaced ", "  spaced "},
      {"Ctrl+Enter", " ", " "},
  };
  for (const Case& c : cases) {
    StartedEditor e(FourModes());
    frmBlitters& w = *e.w;
    w.lstModes.UserClickRow(1);
    BlitMode expected = e.Mode(1);
    expected.Name = c.name;
    e.dialogs.ExpectInputBox(c.answer, "Enter new name for mode");
    const std::string how = c.how;
    if (how == "double-click") w.lstModes.UserDoubleClick();
    if (how == "Enter") w.lstModes.UserKeyDown(key::kEnter, 0);
    if (how == "Shift+Enter") w.lstModes.UserKeyDown(key::kEnter, shift::kShift);
    if (how == "Ctrl+Enter") w.lstModes.UserKeyDown(key::kEnter, shift::kCtrl);
    ASSERT_TRUE(e.dialogs.Done()) << c.how << ": " << e.dialogs.Pending();
    EXPECT_EQ(e.dialogs.Shown().back().defaultText, "B") << c.how;
    EXPECT_EQ(e.Mode(1), expected) << c.how;
    EXPECT_EQ(w.lstModes.List(1), c.name) << c.how;
    EXPECT_EQ(w.lstModes.ListIndex(), 1) << c.how;
    EXPECT_INVARIANTS(w);
  }
}

// A name box answer holding a line break or a "]" once split its title line in the saved file
// (or made the next line its title): a name keeps what comes before either.
TEST(ListOperations, ANameKeepsOneLineUpToItsFirstBracketAndReadsBackUnchanged) {
  // For each answer, only the text before the first line break or "]" is kept. "]x" and "\nx"
  // leave nothing, which is refused. "[a" has neither, so it stays whole.
  struct Case {
    std::string answer;
    std::string name;  // empty: refused
  } cases[] = {
      {"two\nlines", "two"}, {"x\r\ny", "x"}, {"a]b", "a"}, {"]x", ""}, {"\nx", ""}, {"[a", "[a"},
  };
  for (bool create : {true, false}) {
    for (const Case& c : cases) {
      const std::string what =
          (create ? "create " : "rename ") + ::testing::PrintToString(c.answer);
      StartedEditor e(FourModes());
      frmBlitters& w = *e.w;
      w.lstModes.UserClickRow(1);
      e.dialogs.ExpectInputBox(c.answer);
      if (create)
        w.cmdNewMode.UserClick();
      else
        w.lstModes.UserKeyDown(key::kEnter, 0);
      ASSERT_TRUE(e.dialogs.Done()) << what << ": " << e.dialogs.Pending();
      const int row = create ? 4 : 1;
      // On refusal, create adds no row and rename keeps "B".
      const std::string stored = c.name.empty() ? (create ? "" : "B") : c.name;
      EXPECT_EQ(w.lstModes.ListCount(), create && !c.name.empty() ? 5 : 4) << what;
      if (!stored.empty()) {
        EXPECT_EQ(e.Mode(row).Name, stored) << what;
        EXPECT_EQ(w.lstModes.List(row), stored) << what;
      }
      EXPECT_INVARIANTS(w);

      // The saved file is read back through the start-up reader. It must raise no message and give
      // back every record equal to the table's.
      w.cmdSave.UserClick();
      LineSource in(e.Saved());
      std::string messages;
      BlitterFile back = ReadAsStartUp(in, [&](const std::string& text, int style) {
        messages += std::to_string(style) + " " + text + "\n";
      });
      EXPECT_EQ(messages, "") << what;
      ASSERT_EQ(back.LastMode, w.LastMode) << what;
      for (int i = 0; i <= w.LastMode; ++i)
        EXPECT_EQ(back.Modes[static_cast<std::size_t>(i)], e.Mode(i)) << what << ", mode " << i;
    }
  }
}

// Which mode each run of lstModes_Click showed, by the row selected at that moment.
struct ClickLog {
  std::vector<int> rows;
  explicit ClickLog(frmBlitters& w) {
    auto original = w.lstModes.Click;
    w.lstModes.Click = [this, &w, original] {
      rows.push_back(w.lstModes.ListIndex());
      original();
    };
  }
};

// Traces: Up on the third mode swaps B and C, selects row 1, and clicks once at row 1. Ctrl+Up
// logs rows 2 then 1, and Ctrl+Down logs 0 then 1. Moves at either end change nothing and log
// nothing. Plain Up and Ctrl+Shift+Up only move the selection.
TEST(ListOperations, MovesExchangeWholeRecordsAndSelectTheMovedMode) {
  struct Case {
    const char* what;
    int start;
    std::function<void(frmBlitters&)> act;
    Strings names;
    int selected;
    std::vector<int> clicks;
  } cases[] = {
      {"Up on the first",
       0,
       [](frmBlitters& w) { w.cmdUp.UserClick(); },
       {"A", "B", "C", "D"},
       0,
       {}},
      {"Down on the last",
       3,
       [](frmBlitters& w) { w.cmdDown.UserClick(); },
       {"A", "B", "C", "D"},
       3,
       {}},
      {"Up on the third",
       2,
       [](frmBlitters& w) { w.cmdUp.UserClick(); },
       {"A", "C", "B", "D"},
       1,
       {1}},
      {"Down on the third",
       2,
       [](frmBlitters& w) { w.cmdDown.UserClick(); },
       {"A", "B", "D", "C"},
       3,
       {3}},
      {"Up then Down",
       1,
       [](frmBlitters& w) {
         w.cmdUp.UserClick();
         w.cmdDown.UserClick();
       },
       {"A", "B", "C", "D"},
       1,
       {0, 1}},
      {"Ctrl+Up on the third",
       2,
       [](frmBlitters& w) { w.lstModes.UserKeyDown(key::kUp, shift::kCtrl); },
       {"A", "C", "B", "D"},
       1,
       {2, 1}},
      {"Ctrl+Down on the first",
       0,
       [](frmBlitters& w) { w.lstModes.UserKeyDown(key::kDown, shift::kCtrl); },
       {"B", "A", "C", "D"},
       1,
       {0, 1}},
      {"Ctrl+Up on the first",
       0,
       [](frmBlitters& w) { w.lstModes.UserKeyDown(key::kUp, shift::kCtrl); },
       {"A", "B", "C", "D"},
       0,
       {}},
      {"Ctrl+Down on the last",
       3,
       [](frmBlitters& w) { w.lstModes.UserKeyDown(key::kDown, shift::kCtrl); },
       {"A", "B", "C", "D"},
       3,
       {}},
      {"plain Up",
       2,
       [](frmBlitters& w) { w.lstModes.UserKeyDown(key::kUp, 0); },
       {"A", "B", "C", "D"},
       1,
       {1}},
      {"Ctrl+Shift+Up",
       2,
       [](frmBlitters& w) { w.lstModes.UserKeyDown(key::kUp, shift::kCtrl | shift::kShift); },
       {"A", "B", "C", "D"},
       1,
       {1}},
  };
  for (const Case& c : cases) {
    StartedEditor e(FourModes());
    frmBlitters& w = *e.w;
    w.lstModes.UserClickRow(c.start);
    std::map<std::string, BlitMode> byName;
    // FourModes has four distinct names, so each record can be found by its name after the moves.
    for (int i = 0; i <= w.LastMode; ++i) byName[e.Mode(i).Name] = e.Mode(i);
    ClickLog log(w);
    c.act(w);
    EXPECT_EQ(Names(w), c.names) << c.what;
    EXPECT_EQ(w.lstModes.ListIndex(), c.selected) << c.what;
    EXPECT_EQ(log.rows, c.clicks) << c.what;
    for (int i = 0; i <= w.LastMode; ++i)
      EXPECT_EQ(e.Mode(i), byName[e.Mode(i).Name]) << c.what << ": records move whole";
    EXPECT_INVARIANTS(w) << c.what;
  }
}

}  // namespace
}  // namespace blitedit::testing
