// The control models' notification rules, each as a table of cases.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "toolkit/caption.h"
#include "toolkit/control.h"
#include "toolkit/line_rules.h"

namespace blitedit {
namespace {

using Log = std::vector<std::string>;

// One control of each kind whose handlers write to a shared log, with the value they see.
struct Controls {
  // Every handler appends "name.Event value" here, and the tests compare the whole vector, so both
  // the order and the number of notifications are checked.
  Log log;
  ListBox list{"lst"};
  ComboBox combo{"cbo"};
  CheckBox check{"chk"};
  TextBox text{"txt"};
  Button button{"cmd"};

  // The handlers capture this, so a copy of Controls would still write to the original's log; each
  // case builds its own instance in place instead.
  Controls() {
    text.multiLine = true;             // as the comments box is
    list.geometry = {0, 0, 100, 134};  // ten rows of 13 pixels
    // "Beta" and "beta2" share a first letter in different cases so the letter-key cases can test
    // case-blind matching and wrapping.
    for (const char* row : {"alpha", "Beta", "gamma", "beta2", "delta"}) list.AddItem(row);
    list.Click = [this] { log.push_back("lst.Click " + std::to_string(list.ListIndex())); };
    list.DblClick = [this] { log.push_back("lst.DblClick"); };
    list.KeyDown = [this](int code, int shift) {
      log.push_back("lst.KeyDown " + std::to_string(code) + " " + std::to_string(shift));
    };
    list.KeyPress = [this](int ascii) { log.push_back("lst.KeyPress " + std::to_string(ascii)); };
    for (const char* row : {"320", "640", "800"}) combo.AddItem(row);
    combo.Change = [this] { log.push_back("cbo.Change " + combo.Text()); };
    combo.Click = [this] {
      log.push_back("cbo.Click " + combo.Text() + " " + std::to_string(combo.ListIndex()));
    };
    check.Click = [this] { log.push_back("chk.Click " + std::to_string(check.Value())); };
    text.Change = [this] { log.push_back("txt.Change " + text.Text()); };
    button.Click = [this] { log.push_back("cmd.Click"); };
  }
};

// One table case: act runs on a freshly built Controls, and expected is the entire log it must
// leave.
struct Case {
  const char* name;
  std::function<void(Controls&)> act;
  Log expected;
};

// A new Controls per case keeps one case's selection, text or log from reaching the next.
void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    Controls k;
    c.act(k);
    EXPECT_EQ(k.log, c.expected) << c.name;
  }
}

// Every control starts empty, unselected or cleared, so setting those same values from code logs
// nothing; a repeated value logs once.
TEST(ControlsTest, ValueFromCodeRunsItsNotificationOnlyWhenItChanges) {
  RunCases({
      {"list select", [](Controls& k) { k.list.SetListIndex(2); }, {"lst.Click 2"}},
      {"list same row",
       [](Controls& k) {
         k.list.SetListIndex(2);
         k.list.SetListIndex(2);
       },
       {"lst.Click 2"}},
      {"list deselect",
       [](Controls& k) {
         k.list.SetListIndex(1);
         k.list.SetListIndex(-1);
       },
       {"lst.Click 1", "lst.Click -1"}},
      {"list nothing to nothing", [](Controls& k) { k.list.SetListIndex(-1); }, {}},
      {"combo text", [](Controls& k) { k.combo.SetText("1024"); }, {"cbo.Change 1024"}},
      {"combo same text",
       [](Controls& k) {
         k.combo.SetText("64");
         k.combo.SetText("64");
       },
       {"cbo.Change 64"}},
      {"combo empty to empty", [](Controls& k) { k.combo.SetText(""); }, {}},
      {"check", [](Controls& k) { k.check.SetValue(1); }, {"chk.Click 1"}},
      {"check same",
       [](Controls& k) {
         k.check.SetValue(1);
         k.check.SetValue(1);
         k.check.SetValue(0);
       },
       {"chk.Click 1", "chk.Click 0"}},
      {"check cleared to cleared", [](Controls& k) { k.check.SetValue(0); }, {}},
      {"text", [](Controls& k) { k.text.SetText("a\r\nb"); }, {"txt.Change a\r\nb"}},
      {"text same",
       [](Controls& k) {
         k.text.SetText("x");
         k.text.SetText("x");
       },
       {"txt.Change x"}},
  });
}

// Row edits never run Click, and the selection follows its item rather than its index. For
// example, with "b" selected at 1, inserting at 0 moves the selection to 2; removing the selected
// row leaves -1.
TEST(ControlsTest, ListRowChangesRunNothingAndTheSelectionFollowsItsItem) {
  struct RowCase {
    const char* name;
    int selected;
    std::function<void(ListBox&)> edit;
    std::vector<std::string> rows;
    int expectedIndex;
  };
  // The move-up case ends at -1: inserting the copy of "b" at 0 shifts the selection onto the
  // original at 2, and removing that original clears it. After such a move the editor has to
  // select the row again itself.
  const std::vector<RowCase> cases = {
      {"append", 1, [](ListBox& l) { l.AddItem("z"); }, {"a", "b", "c", "z"}, 1},
      {"insert before", 1, [](ListBox& l) { l.AddItem("z", 0); }, {"z", "a", "b", "c"}, 2},
      {"insert at selected", 1, [](ListBox& l) { l.AddItem("z", 1); }, {"a", "z", "b", "c"}, 2},
      {"insert after", 1, [](ListBox& l) { l.AddItem("z", 2); }, {"a", "b", "z", "c"}, 1},
      {"remove before", 1, [](ListBox& l) { l.RemoveItem(0); }, {"b", "c"}, 0},
      {"remove selected", 1, [](ListBox& l) { l.RemoveItem(1); }, {"a", "c"}, -1},
      {"remove after", 1, [](ListBox& l) { l.RemoveItem(2); }, {"a", "b"}, 1},
      {"rename selected", 1, [](ListBox& l) { l.SetList(1, "B"); }, {"a", "B", "c"}, 1},
      {"clear", 1, [](ListBox& l) { l.Clear(); }, {}, -1},
      {"insert, none selected",
       -1,
       [](ListBox& l) { l.AddItem("z", 0); },
       {"z", "a", "b", "c"},
       -1},
      // A move as the editor does it: the copy goes in first, then the original comes out.
      {"move up, insert then remove",
       1,
       [](ListBox& l) {
         l.AddItem(l.List(1), 0);
         l.RemoveItem(2);
       },
       {"b", "a", "c"},
       -1},
  };
  for (const RowCase& c : cases) {
    ListBox list("lst");
    for (const char* row : {"a", "b", "c"}) list.AddItem(row);
    // The selection is set before Click is hooked up, so only Clicks caused by c.edit are counted.
    list.SetListIndex(c.selected);
    int clicks = 0;
    list.Click = [&] { ++clicks; };
    c.edit(list);
    std::vector<std::string> rows;
    for (int i = 0; i < list.ListCount(); ++i) rows.push_back(list.List(i));
    EXPECT_EQ(rows, c.rows) << c.name;
    EXPECT_EQ(list.ListIndex(), c.expectedIndex) << c.name;
    EXPECT_EQ(clicks, 0) << c.name;
  }
}

// Each bad index throws std::out_of_range and leaves the list as it was, with its one row. AddItem
// accepts an index up to the row count, so 2 is past the end of a one-row list.
TEST(ControlsTest, ListRejectsRowsThatDoNotExist) {
  ListBox list("lst");
  list.AddItem("a");
  EXPECT_THROW(list.SetListIndex(1), std::out_of_range);
  EXPECT_THROW(list.RemoveItem(1), std::out_of_range);
  EXPECT_THROW(list.AddItem("x", 2), std::out_of_range);
  EXPECT_THROW(list.SetList(-1, "x"), std::out_of_range);
  EXPECT_EQ(list.ListCount(), 1);
}

// Page keys move ten rows, the number that fits, clamped to the five rows. A letter key selects
// the next row after the current one that starts with that letter, in either case, wrapping
// around: 'B' from 0 gives Beta (1), from 1 gives beta2 (3), and from 3 wraps to 1. With Ctrl
// held, a letter does not move the selection.
TEST(ControlsTest, ListKeysRunKeyDownFirstThenMoveTheSelectionIgnoringModifiers) {
  struct KeyCase {
    const char* name;
    int start, keyCode, shift, expectedIndex;
  };
  // Rows: alpha, Beta, gamma, beta2, delta; ten rows fit the list.
  const std::vector<KeyCase> cases = {
      {"down", 1, key::kDown, 0, 2},
      {"up", 2, key::kUp, 0, 1},
      {"up on the first row stays", 0, key::kUp, 0, 0},
      {"down on the last row stays", 4, key::kDown, 0, 4},
      {"ctrl+shift+up only moves", 2, key::kUp, shift::kCtrl | shift::kShift, 1},
      {"ctrl+down only moves", 2, key::kDown, shift::kCtrl, 3},
      {"shift+down", 0, key::kDown, shift::kShift, 1},
      {"home", 3, key::kHome, 0, 0},
      {"end", 1, key::kEnd, 0, 4},
      {"page down stops at the last row", 0, key::kPageDown, 0, 4},
      {"page up stops at the first row", 4, key::kPageUp, 0, 0},
      {"down with nothing selected", -1, key::kDown, 0, 0},
      {"enter does nothing", 2, key::kEnter, 0, 2},
      {"letter: next row with it, any case", 0, 'B', 0, 1},
      {"letter: after the current row", 1, 'B', 0, 3},
      {"letter: wraps", 3, 'B', shift::kShift, 1},
      {"letter without a row", 2, 'Q', 0, 2},
      {"ctrl+letter is no letter", 0, 'B', shift::kCtrl, 0},
  };
  for (const KeyCase& c : cases) {
    Controls k;
    // The log is cleared after the starting selection so that its Click is not taken for one
    // caused by the key.
    k.list.SetListIndex(c.start);
    k.log.clear();
    k.list.UserKeyDown(c.keyCode, c.shift);
    EXPECT_EQ(k.list.ListIndex(), c.expectedIndex) << c.name;
    ASSERT_FALSE(k.log.empty()) << c.name;
    EXPECT_EQ(k.log[0], "lst.KeyDown " + std::to_string(c.keyCode) + " " + std::to_string(c.shift))
        << c.name;
    // A Click must follow KeyDown exactly when the selection moved, and never when it stayed.
    const bool moved = c.expectedIndex != c.start;
    const bool clicked = k.log.size() > 1 && k.log[1].starts_with("lst.Click");
    EXPECT_EQ(clicked, moved) << c.name;
  }
}

// Trace: gamma is selected at 2. Inserting it at 1 moves the selection onto the old gamma at 3,
// and removing that row clears the selection; neither runs Click. SetListIndex(2) then selects
// Beta (Click 2), and the list's own Up moves to 1 (Click 1).
TEST(ControlsTest, KeyDownHandlerThatMovesRowsIsFollowedByTheListsOwnMove) {
  // The editor's keyboard move: the handler exchanges rows and selects the old place, then the
  // list's own handling of Up moves onto the moved row: two selection notifications.
  Controls k;
  k.list.SetListIndex(2);  // gamma
  k.log.clear();
  k.list.KeyDown = [&](int code, int shift) {
    k.log.push_back("KeyDown");
    // Only Ctrl alone moves rows; any other modifier mix only lets the list's own handling move
    // the selection.
    if (code != key::kUp || shift != shift::kCtrl) return;
    const int s = k.list.ListIndex();
    k.list.AddItem(k.list.List(s), s - 1);
    k.list.RemoveItem(s + 1);
    k.list.SetListIndex(s);
  };
  k.list.UserKeyDown(key::kUp, shift::kCtrl);
  EXPECT_EQ(k.log, (Log{"KeyDown", "lst.Click 2", "lst.Click 1"}));
  EXPECT_EQ(k.list.List(1), "gamma");
  EXPECT_EQ(k.list.List(2), "Beta");
}

// A second click on the selected row runs nothing. Enter sends KeyDown with its shift state and
// then KeyPress 13. Choosing a combo entry runs Click but not Change. Down with nothing chosen
// picks the first entry, and Up on the first entry does nothing.
TEST(ControlsTest, UserInputRunsTheCodeNotificationPlusTheControlsOwnEvents) {
  RunCases({
      {"click a row", [](Controls& k) { k.list.UserClickRow(3); }, {"lst.Click 3"}},
      {"click the selected row",
       [](Controls& k) {
         k.list.UserClickRow(3);
         k.list.UserClickRow(3);
       },
       {"lst.Click 3"}},
      {"double-click", [](Controls& k) { k.list.UserDoubleClick(); }, {"lst.DblClick"}},
      {"enter types 13",
       [](Controls& k) { k.list.UserKeyDown(key::kEnter, shift::kShift); },
       {"lst.KeyDown 13 1", "lst.KeyPress 13"}},
      {"type into the combo", [](Controls& k) { k.combo.UserTypeText("64"); }, {"cbo.Change 64"}},
      {"type the same text", [](Controls& k) { k.combo.UserTypeText(""); }, {}},
      {"choose a combo entry: Click, no Change",
       [](Controls& k) { k.combo.UserChooseEntry(1); },
       {"cbo.Click 640 1"}},
      {"combo down chooses the next entry",
       [](Controls& k) {
         k.combo.UserChooseEntry(0);
         k.combo.UserKeyDown(key::kDown, 0);
         k.combo.UserKeyDown(key::kUp, 0);
         k.combo.UserKeyDown(key::kUp, 0);  // the first entry: nothing
       },
       {"cbo.Click 320 0", "cbo.Click 640 1", "cbo.Click 320 0"}},
      {"combo down with nothing chosen",
       [](Controls& k) { k.combo.UserKeyDown(key::kDown, 0); },
       {"cbo.Click 320 0"}},
      {"check click", [](Controls& k) { k.check.UserClick(); }, {"chk.Click 1"}},
      {"check space twice",
       [](Controls& k) {
         k.check.UserKeyDown(key::kSpace, 0);
         k.check.UserKeyDown(key::kSpace, 0);
       },
       {"chk.Click 1", "chk.Click 0"}},
      {"type into the text box", [](Controls& k) { k.text.UserTypeText("a"); }, {"txt.Change a"}},
      {"button click", [](Controls& k) { k.button.UserClick(); }, {"cmd.Click"}},
      {"button space and enter",
       [](Controls& k) {
         k.button.UserKeyDown(key::kSpace, 0);
         k.button.UserKeyDown(key::kEnter, 0);
       },
       {"cmd.Click", "cmd.Click"}},
  });
}

// Text and ListIndex stay in step. Typed text that is not an entry sets the index to -1. Text set
// from code that matches an entry marks that entry's index while running only Change. An entry
// index past the end is ignored without a throw, unlike ListBox.
TEST(ControlsTest, ComboChoiceAndTypingKeepTextAndListIndexTogether) {
  Controls k;
  k.combo.UserChooseEntry(2);
  EXPECT_EQ(k.combo.Text(), "800");
  EXPECT_EQ(k.combo.ListIndex(), 2);
  k.combo.UserTypeText("80");
  EXPECT_EQ(k.combo.ListIndex(), -1);
  k.combo.SetText("320");  // a text that is an entry marks it
  EXPECT_EQ(k.combo.ListIndex(), 0);
  k.combo.UserChooseEntry(7);  // no such entry: nothing
  EXPECT_EQ(k.log, (Log{"cbo.Click 800 2", "cbo.Change 80", "cbo.Change 320"}));
}

// A one-line field keeps only the text before its first CR or LF. When the break comes first the
// text becomes empty, and that still counts as a change from "1".
TEST(ControlsTest, OneLineFieldsKeepTheTextBeforeTheFirstLineBreak) {
  RunCases({
      {"pasted LF", [](Controls& k) { k.combo.UserTypeText("640\n"); }, {"cbo.Change 640"}},
      {"CR LF in the middle",
       [](Controls& k) { k.combo.UserTypeText("6\r\n40"); },
       {"cbo.Change 6"}},
      {"lone CR from code", [](Controls& k) { k.combo.SetText("800\rx"); }, {"cbo.Change 800"}},
      {"a break first leaves the field empty",
       [](Controls& k) {
         k.combo.SetText("1");
         k.combo.UserTypeText("\n2");
       },
       {"cbo.Change 1", "cbo.Change "}},
      {"one-line text box",
       [](Controls& k) {
         k.text.multiLine = false;
         k.text.UserTypeText("two\nlines");
       },
       {"txt.Change two"}},
      {"multi-line text box keeps its lines",
       [](Controls& k) { k.text.UserTypeText("two\r\nlines"); },
       {"txt.Change two\r\nlines"}},
  });

  // A break cut off a text equal to the held one runs no Change, but the view, which still
  // shows the break, hears of the text.
  ComboBox combo("cbo");
  combo.SetText("640");
  int events = 0, changes = 0;
  combo.SetObserver([&](const ViewEvent& e) { events += e.what == ViewEvent::kText; });
  combo.Change = [&] { ++changes; };
  combo.UserTypeText("640\r\n");
  EXPECT_EQ(combo.Text(), "640");
  EXPECT_EQ(events, 1);
  EXPECT_EQ(changes, 0);

  // The second argument lists the characters that end the line, so "]" cuts here just as a line
  // break does.
  EXPECT_EQ(OneLine("a]b\nc", "\r\n]"), "a");
  EXPECT_EQ(OneLine("]x", "\r\n]"), "");
  // The views cut their own UTF-16 text by the same rule.
  EXPECT_EQ(OneLineLength(std::u16string_view(u"6\r\n40")), 1u);
  EXPECT_EQ(OneLineLength(std::u16string_view(u"x\ny")), 1u);
  EXPECT_EQ(OneLineLength(std::u16string_view(u"640")), 3u);
}

// A lone LF, a lone CR and a CR LF pair each become one CR LF. In "\n\r\r\n" the first CR is lone
// because a CR follows it, which gives three breaks.
TEST(ControlsTest, EveryLineBreakOfAMultiLineTextIsCrLf) {
  EXPECT_EQ(CrLfLineBreaks("a\r\nb"), "a\r\nb");
  EXPECT_EQ(CrLfLineBreaks("a\nb\rc"), "a\r\nb\r\nc");
  EXPECT_EQ(CrLfLineBreaks("\n\r\r\n"), "\r\n\r\n\r\n");
  EXPECT_EQ(CrLfLineBreaks("\r"), "\r\n");
  EXPECT_EQ(CrLfLineBreaks(""), "");
}

// Observer order: kSelection reaches the view before Click runs, so the handler reads the new
// index 1. Inserting at 0 shifts the selection from 1 to 2 and removing row 0 shifts it back, and
// each shift adds a kSelection without a Click.
TEST(ControlsTest, AHandlerSeesTheNewValueAndTheViewHearsOfIt) {
  ListBox list("lst");
  list.AddItem("a");
  list.AddItem("b");
  std::vector<ViewEvent::What> events;
  list.SetObserver([&](const ViewEvent& e) { events.push_back(e.what); });
  int seen = -2;
  list.Click = [&] {
    seen = list.ListIndex();
    events.push_back(ViewEvent::kValue);  // marks where the handler ran
  };
  list.SetListIndex(1);
  EXPECT_EQ(seen, 1);
  list.AddItem("c", 0);
  list.SetList(0, "C");
  list.RemoveItem(0);
  EXPECT_EQ(events, (std::vector<ViewEvent::What>{ViewEvent::kSelection, ViewEvent::kValue,
                                                  ViewEvent::kItemInserted, ViewEvent::kSelection,
                                                  ViewEvent::kItemChanged, ViewEvent::kItemRemoved,
                                                  ViewEvent::kSelection}));
}

// The key is the letter after a single "&", upper-cased ('v' gives 'V'). "&&" stands for a literal
// ampersand, and a trailing "&" marks nothing; 0 means the caption has no key.
TEST(ControlsTest, AccessKeyIsTheLetterAfterTheSingleAmpersand) {
  const std::vector<std::pair<std::string, char>> cases = {
      {"&New Mode", 'N'},  {"Dri&vers:", 'V'}, {"E&xit", 'X'}, {"OK", 0},
      {"Tom && Jerry", 0}, {"&&a &b", 'B'},    {"end&", 0},
  };
  for (const auto& [caption, expected] : cases) {
    Label label("lbl");
    label.SetCaption(caption);
    EXPECT_EQ(label.AccessKey(), expected) << caption;
  }
}

// What both views draw and a screen reader says of a caption: the markers gone, the key's place.
TEST(ControlsTest, CaptionIsShownWithoutItsMarkers) {
  struct CaptionCase {
    std::string caption, shown;
    std::size_t keyAt;
    std::string spoken;
  };
  // keyAt indexes the shown text with its markers removed: "&&a &b" shows "&a b", with b at 3. The
  // spoken form also drops a trailing colon.
  const std::vector<CaptionCase> cases = {
      {"&Creator's comments:", "Creator's comments:", 0, "Creator's comments"},
      {"Dri&vers:", "Drivers:", 3, "Drivers"},
      {"Tom && Jerry", "Tom & Jerry", Caption::kNoKey, "Tom & Jerry"},
      {"&&a &b", "&a b", 3, "&a b"},
      {"end&", "end&", Caption::kNoKey, "end&"},
      {"", "", Caption::kNoKey, ""},
  };
  for (const CaptionCase& c : cases) {
    const Caption read = ReadCaption(c.caption);
    EXPECT_EQ(read.shown, c.shown) << c.caption;
    EXPECT_EQ(read.keyAt, c.keyAt) << c.caption;
    EXPECT_EQ(read.Spoken(), c.spoken) << c.caption;
  }
}

// Without Shift a letter types lower case and with Shift upper case. Ctrl+A types control code 1,
// and Ctrl+Enter gives 10 instead of 13. A result of 0 means no character is typed: Alt,
// Shift+digit, the arrows and Tab.
TEST(ControlsTest, TypedCharacterFollowsShiftAndCtrl) {
  struct KeyCase {
    int keyCode, shift, expected;
  };
  const std::vector<KeyCase> cases = {
      {'A', 0, 'a'},          {'A', shift::kShift, 'A'},
      {'A', shift::kCtrl, 1}, {'A', shift::kAlt, 0},
      {'7', 0, '7'},          {'7', shift::kShift, 0},
      {key::kEnter, 0, 13},   {key::kEnter, shift::kCtrl, 10},
      {key::kEscape, 0, 27},  {key::kUp, 0, 0},
      {key::kTab, 0, 0},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(key::TypedCharacter(c.keyCode, c.shift), c.expected)
        << c.keyCode << " shift " << c.shift;
  }
}

}  // namespace
}  // namespace blitedit
