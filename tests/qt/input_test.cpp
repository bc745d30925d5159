// The input mapping on the real widgets: what the user does with keys and mouse reaches the
// toolkit's entry points, and the widgets show what the toolkit then holds.

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <functional>
#include <vector>

#include "qt/text_codec.h"
#include "qt_test_support.h"
#include "support/view_cases.h"

namespace blitedit::qt::testing {
namespace {

class InputTest : public EditorTest {
 protected:
  // Counts the runs of a handler without changing what it does.
  static void Count(std::function<void()>& handler, int& runs) {
    auto original = handler;
    handler = [original, &runs] {
      ++runs;
      if (original) original();
    };
  }
  QListWidget* List(const std::string& name) const {
    return qobject_cast<QListWidget*>(FocusOf(name));
  }
  void ClickRow(const std::string& name, int row, bool twice = false) {
    QListWidget* list = List(name);
    const QPoint at = list->visualItemRect(list->item(row)).center();
    if (twice) {
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    } else {
      QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
  }
  const BlitMode& Mode(int i) const { return editor->Modes[static_cast<std::size_t>(i)]; }
  // The help text that `handler` shows, for comparison with what the mouse brought up.
  std::string HelpOf(const std::function<void()>& handler) {
    const std::string before = editor->lblHelp.Caption();
    handler();
    std::string text = editor->lblHelp.Caption();
    editor->lblHelp.SetCaption(before);
    return text;
  }
};

TEST_F(InputTest, TypingInAComboRunsOneChangePerEdit) {
  int changes = 0;
  Count(editor->cboXRes.Change, changes);
  auto* edit = qobject_cast<QLineEdit*>(FocusOf("cboXRes"));
  QTest::mouseClick(edit, Qt::LeftButton);
  EXPECT_EQ(Focused(), "cboXRes");
  EXPECT_EQ(editor->lblHelp.Caption(), HelpOf([&] { editor->cboXRes_GotFocus(); }));
  edit->selectAll();
  QTest::keyClicks(edit, "800");
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(editor->cboXRes.Text(), "800");
  EXPECT_EQ(Mode(0).XRes, 800);
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(Mode(0).XRes, 80);
}

TEST_F(InputTest, ChoosingAComboEntryByClickOrArrowRunsClick) {
  int clicks = 0, changes = 0;
  Count(editor->cboYRes.Click, clicks);
  Count(editor->cboYRes.Change, changes);
  auto* list = qobject_cast<QWidget*>(W("cboYRes"))->findChild<QListWidget*>();
  ASSERT_NE(list, nullptr);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                    list->visualItemRect(list->item(2)).center());
  EXPECT_EQ(Focused(), "cboYRes");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(changes, 0);  // an entry goes into the field without Change
  EXPECT_EQ(Mode(0).YRes, 400);
  auto* edit = qobject_cast<QLineEdit*>(FocusOf("cboYRes"));
  EXPECT_EQ(edit->text(), "400");
  Key(Qt::Key_Down);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(edit->text(), "480");
  EXPECT_EQ(Mode(0).YRes, 480);
  EXPECT_EQ(list->currentRow(), 3);
}

TEST_F(InputTest, APastedLineBreakEndsTheResolutionText) {
  auto* edit = qobject_cast<QLineEdit*>(FocusOf("cboXRes"));
  QTest::mouseClick(edit, Qt::LeftButton);
  struct Case {
    QString clipboard;
    QString shown;
    int stored;
  } cases[] = {
      {"640\n", "640", 640},
      {"800\r\n600", "800", 800},
      {"800\n", "800", 800},  // the text the box held already
      {"\n512", "", 800},     // nothing before the break: an empty text, ignored
  };
  for (const Case& c : cases) {
    QGuiApplication::clipboard()->setText(c.clipboard);
    edit->selectAll();
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), c.shown) << c.clipboard.toStdString();
    EXPECT_EQ(ToQString(editor->cboXRes.Text()), c.shown) << c.clipboard.toStdString();
    EXPECT_EQ(Mode(0).XRes, c.stored) << c.clipboard.toStdString();
  }
}

TEST_F(InputTest, CommentsTakeCrLfForEnterAndRunOneChangePerEdit) {
  int changes = 0;
  Count(editor->txtComments.Change, changes);
  auto* edit = qobject_cast<QPlainTextEdit*>(FocusOf("txtComments"));
  QTest::mouseClick(edit->viewport(), Qt::LeftButton);
  EXPECT_EQ(Focused(), "txtComments");
  QTest::keyClicks(edit, ";a");
  Key(Qt::Key_Return);
  QTest::keyClicks(edit, ";b");
  Key(Qt::Key_Return, Qt::ShiftModifier);  // a line separator in Qt, a line break here
  QTest::keyClicks(edit, ";c");
  EXPECT_EQ(editor->txtComments.Text(), ";a\r\n;b\r\n;c");
  EXPECT_EQ(Mode(0).Comments, ";a\r\n;b\r\n;c");
  EXPECT_EQ(changes, 8);
  // Tab leaves the box instead of typing a tab.
  Key(Qt::Key_Tab);
  EXPECT_EQ(Focused(), "cmdNewMode");
  EXPECT_EQ(Mode(0).Comments, ";a\r\n;b\r\n;c");
}

// A line of 1 MB is shown cut, so that painting it stays cheap; the box is read-only while it
// shows one, and the text itself stays whole.
TEST_F(InputTest, AVeryLongLineIsShownCutAndItsTextStaysWhole) {
  const std::string huge = ";" + std::string(1 << 20, 'x') + "\r\n; short";
  const QString shown = ";" + QString(kLongestShownLine - 1, 'x') + QChar(0x2026) + "\n; short";
  auto* edit = qobject_cast<QPlainTextEdit*>(FocusOf("txtComments"));
  editor->txtComments.SetText(huge);
  EXPECT_EQ(edit->toPlainText(), shown);
  EXPECT_TRUE(edit->isReadOnly());
  QTest::mouseClick(edit->viewport(), Qt::LeftButton);
  EXPECT_EQ(Focused(), "txtComments");
  QTest::keyClicks(edit, "y");
  Key(Qt::Key_Delete);
  EXPECT_EQ(Mode(0).Comments, huge);

  const std::string second = Mode(1).Comments;
  editor->lstModes.SetListIndex(1);
  EXPECT_FALSE(edit->isReadOnly());
  EXPECT_EQ(edit->toPlainText(), ToDisplayLines(second));
  editor->lstModes.SetListIndex(0);
  EXPECT_TRUE(edit->isReadOnly());
  EXPECT_EQ(edit->toPlainText(), shown);
  EXPECT_EQ(Mode(0).Comments, huge);

  auto* list = qobject_cast<QListWidget*>(W("lstModes"));
  editor->lstModes.SetList(0, std::string(1 << 20, 'T'));
  EXPECT_EQ(list->item(0)->text(), QString(kLongestShownLine, 'T') + QChar(0x2026));
}

TEST_F(InputTest, ClickingOrArrowingInAListRunsClick) {
  int clicks = 0;
  Count(editor->lstModes.Click, clicks);
  ClickRow("lstModes", 2);
  EXPECT_EQ(Focused(), "lstModes");
  EXPECT_EQ(editor->lstModes.ListIndex(), 2);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(editor->cboXRes.Text(), "640");  // the mode is shown
  // The view repaints the rows whose selection changes when its selection model says so.
  QSignalSpy repaintCue(List("lstModes")->selectionModel(), &QItemSelectionModel::selectionChanged);
  Key(Qt::Key_Down);
  EXPECT_GT(repaintCue.count(), 0);
  EXPECT_EQ(List("lstModes")->selectedItems().size(), 1);
  EXPECT_EQ(editor->lstModes.ListIndex(), 3);
  EXPECT_EQ(List("lstModes")->currentRow(), 3);
  EXPECT_EQ(clicks, 2);
  Key(Qt::Key_Home);
  EXPECT_EQ(List("lstModes")->currentRow(), 0);

  int blitterClicks = 0;
  Count(editor->lstBlitters.Click, blitterClicks);
  ClickRow("lstBlitters", 4);
  EXPECT_EQ(blitterClicks, 1);
  EXPECT_EQ(Mode(0).Blitter, 4);
}

TEST_F(InputTest, KeyDownReachesTheModeListBeforeItMoves) {
  struct Seen {
    int code, shift, selectedThen;
  };
  std::vector<Seen> seen;
  auto original = editor->lstModes.KeyDown;
  editor->lstModes.KeyDown = [&, original](int code, int shift) {
    seen.push_back({code, shift, editor->lstModes.ListIndex()});
    original(code, shift);
  };
  ClickRow("lstModes", 3);
  const std::string third = Mode(3).Name, second = Mode(2).Name;
  Key(Qt::Key_Down);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back().code, 40);
  EXPECT_EQ(seen.back().shift, 0);
  EXPECT_EQ(seen.back().selectedThen, 3);
  EXPECT_EQ(editor->lstModes.ListIndex(), 4);

  Key(Qt::Key_Up);
  seen.clear();
  Key(Qt::Key_Up, Qt::ControlModifier);  // moves the mode up
  const auto up =
      std::find_if(seen.begin(), seen.end(), [](const Seen& s) { return s.code == 38; });
  ASSERT_NE(up, seen.end());
  EXPECT_EQ(up->shift, 2);
  EXPECT_EQ(up->selectedThen, 3);
  EXPECT_EQ(Mode(2).Name, third);
  EXPECT_EQ(Mode(3).Name, second);
  EXPECT_EQ(List("lstModes")->item(2)->text().toStdString(), third);
  EXPECT_EQ(List("lstModes")->currentRow(), editor->lstModes.ListIndex());

  seen.clear();
  Key(Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  const auto all =
      std::find_if(seen.begin(), seen.end(), [](const Seen& s) { return s.code == 38; });
  ASSERT_NE(all, seen.end());
  EXPECT_EQ(all->shift, 7);
}

TEST_F(InputTest, EnterAndDoubleClickRename) {
  ClickRow("lstModes", 1);
  dialogs.ExpectInputBox("By Enter", std::string("Enter new name for mode"));
  Key(Qt::Key_Return);
  EXPECT_EQ(Mode(1).Name, "By Enter");
  EXPECT_EQ(List("lstModes")->item(1)->text(), "By Enter");

  dialogs.ExpectInputBox("By Double-Click");
  ClickRow("lstModes", 2, /*twice=*/true);
  EXPECT_EQ(Mode(2).Name, "By Double-Click");
  EXPECT_EQ(List("lstModes")->item(2)->text(), "By Double-Click");
  EXPECT_TRUE(dialogs.Done()) << dialogs.Pending();
}

TEST_F(InputTest, ButtonsAndCheckBoxesActOncePerClickOrSpace) {
  dialogs.ExpectInputBox("");  // Cancel: nothing changes
  QTest::mouseClick(W("cmdNewMode"), Qt::LeftButton);
  EXPECT_TRUE(dialogs.Done()) << dialogs.Pending();

  auto* flip = qobject_cast<QCheckBox*>(W("chkFlip"));
  const bool before = Mode(0).Flip;
  QTest::mouseClick(flip, Qt::LeftButton);
  EXPECT_EQ(Focused(), "chkFlip");
  EXPECT_EQ(Mode(0).Flip, !before);
  EXPECT_EQ(flip->isChecked(), !before);
  Key(Qt::Key_Space);
  EXPECT_EQ(Mode(0).Flip, before);
  EXPECT_EQ(flip->isChecked(), before);
}

TEST_F(InputTest, EveryAccessKeyActsOnItsControl) {
  dialogs.ExpectInputBox("");     // Alt+N: New Mode, cancelled
  dialogs.ExpectMsgBox(mb::kNo);  // Alt+D: the delete question, No
  const bool show = Mode(0).ShowInGUI, flip = Mode(0).Flip, vsync = Mode(0).VSync;
  for (const blitedit::testing::AccessKeyCase& c : blitedit::testing::AccessKeyCases()) {
    Key(static_cast<Qt::Key>(Qt::Key_A + (c.letter - 'A')), Qt::AltModifier);
    EXPECT_EQ(Focused(), c.focus) << "Alt+" << c.letter;
    EXPECT_EQ(QApplication::focusWidget(), FocusOf(c.focus)) << c.focus;
    // A resolution reached by its caption's key stands selected, so typing replaces it.
    if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
      EXPECT_EQ(edit->selectedText(), edit->text()) << c.focus;
    }
  }
  EXPECT_TRUE(dialogs.Done()) << dialogs.Pending();
  EXPECT_EQ(Mode(0).ShowInGUI, !show);  // toggled by its own letter
  EXPECT_EQ(Mode(0).Flip, !flip);
  EXPECT_EQ(Mode(0).VSync, vsync);  // V is shared: it only moves the focus
  EXPECT_EQ(editor->lstModes.ListCount(), 8);
}

TEST_F(InputTest, TabAndShiftTabFollowTheTabOrder) {
  const std::vector<std::string>& order = blitedit::testing::TabOrder();
  ASSERT_EQ(Focused(), "cmdNewMode");
  EXPECT_EQ(QApplication::focusWidget(), FocusOf("cmdNewMode"));
  for (std::size_t i = 1; i <= order.size(); ++i) {
    Key(Qt::Key_Tab);
    const std::string& expected = order[i % order.size()];
    EXPECT_EQ(Focused(), expected);
    EXPECT_EQ(QApplication::focusWidget(), FocusOf(expected)) << expected;
  }
  Key(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(Focused(), "txtComments");
  EXPECT_EQ(QApplication::focusWidget(), FocusOf("txtComments"));
}

TEST_F(InputTest, MouseMovesReachExactlyTheControlsWithHelp) {
  for (const blitedit::testing::MouseMoveCase& c : blitedit::testing::MouseMoveCases()) {
    const std::string expected =
        c.shows == nullptr ? "-" : HelpOf([&] { ((*editor).*c.shows)(0, 0, 1.0f, 1.0f); });
    editor->lblHelp.SetCaption("-");
    QTest::mouseMove(window.get(), QPoint(c.x, c.y));
    QApplication::processEvents();
    EXPECT_EQ(editor->lblHelp.Caption(), expected) << c.what;
  }
  // The label shows what the toolkit holds, "&&" as one "&".
  editor->lblHelp.SetCaption("shown && said");
  EXPECT_EQ(qobject_cast<QLabel*>(W("lblHelp"))->text().toStdString(), "shown & said");
}

}  // namespace
}  // namespace blitedit::qt::testing
