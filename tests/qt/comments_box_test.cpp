// The comments box on its own: it looks as Qt's plain text edit did in its place, edits and
// moves its caret as a text editor does, keeps its index of lines true through every edit, and
// is read by a screen reader line by line.

#include "qt/comments_box.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QImage>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <random>

#include "qt/look.h"

namespace blitedit::qt::testing {
namespace {

// The comments box's place in the window.
const QSize kSize(553, 65);

// A box as the window makes it, shown on the offscreen screen.
struct Shown {
  QWidget window;
  CommentsBox* box;
  explicit Shown(const QString& text) : box(new CommentsBox(&window)) {
    window.setFont(WindowFont());
    window.resize(kSize + QSize(20, 20));
    box->setGeometry(QRect(QPoint(10, 10), kSize));
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setPlainText(text);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    box->setFocus();
    QApplication::processEvents();
  }
  void Keys(const QString& text) { QTest::keyClicks(box, text); }
  void Key(Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(box, key, m); }
};

// Where two pictures differ: the box around the pixels that do (empty when none).
QRect Differences(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return QRect(QPoint(0, 0), a.size().expandedTo(b.size()));
  QRect box;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
  return box;
}

// Qt's own box as the window had it, unfocused beside ours, both with the same text: the same
// pixels, caret aside (neither has the focus).
TEST(CommentsBoxLook, PaintsAsQtsPlainTextEdit) {
  const struct {
    const char* name;
    QString text;
    int selectFrom, selectTo;  // -1: none
    int scrollDown;            // lines
    int caretTo = -1;          // the caret moved there, which brings it into view
  } cases[] = {
      {"empty", "", -1, -1, 0},
      {"usual", "; Made for the TV.\n; 50 Hz only", -1, -1, 0},
      {"more lines than fit", "; one\n; two\n; three\n; four\n; five\n; six", -1, -1, 0},
      {"scrolled", "; one\n; two\n; three\n; four\n; five\n; six", -1, -1, 2},
      {"a selection over a line break", "; one\n; two\n; three", 3, 9, 0},
      {"wider than the box", QString(";") + QString(300, u'w') + "\n; short", -1, -1, 0},
      {"the caret moved to the end", "; one\n; two\n; three\n; four\n; five\n; six", -1, -1, 0, 39},
      {"the caret moved to the end of a long line", QString(";") + QString(300, u'w'), -1, -1, 0,
       301},
      {"tabs and other scripts", "\tTab\n\u00e9t\u00e9 \u4e2d\u6587 \u05e2\u05d1", -1, -1, 0},
  };
  QWidget window;
  window.setFont(WindowFont());
  window.resize(2 * kSize.width() + 30, kSize.height() + 20);
  auto* qt = new QPlainTextEdit(&window);
  qt->setLineWrapMode(QPlainTextEdit::NoWrap);
  qt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  qt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  qt->setGeometry(QRect(QPoint(10, 10), kSize));
  auto* ours = new CommentsBox(&window);
  ours->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  ours->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  ours->setGeometry(QRect(QPoint(20 + kSize.width(), 10), kSize));
  qt->setFocusPolicy(Qt::NoFocus);
  ours->setFocusPolicy(Qt::NoFocus);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  for (const auto& c : cases) {
    qt->setPlainText(c.text);
    ours->setPlainText(c.text);
    if (c.selectFrom >= 0) {
      QTextCursor cursor = qt->textCursor();
      cursor.setPosition(c.selectFrom);
      cursor.setPosition(c.selectTo, QTextCursor::KeepAnchor);
      qt->setTextCursor(cursor);
      ours->setCursorPosition(c.selectFrom);
      ours->setCursorPosition(c.selectTo, true);
    }
    QApplication::processEvents();
    qt->verticalScrollBar()->setValue(c.scrollDown);
    ours->verticalScrollBar()->setValue(c.scrollDown);
    if (c.caretTo >= 0) {
      QTextCursor cursor = qt->textCursor();
      cursor.setPosition(c.caretTo);
      qt->setTextCursor(cursor);
      ours->setCursorPosition(c.caretTo);
    }
    QApplication::processEvents();
    const QImage want = qt->grab().toImage();
    const QImage got = ours->grab().toImage();
    EXPECT_EQ(Differences(got, want), QRect()) << c.name;
    if (got != want) {
      want.save(QStringLiteral("/tmp/comments-box-qt-%1.png").arg(c.name));
      got.save(QStringLiteral("/tmp/comments-box-ours-%1.png").arg(c.name));
    }
    EXPECT_EQ(ours->verticalScrollBar()->maximum(), qt->verticalScrollBar()->maximum()) << c.name;
    EXPECT_EQ(ours->horizontalScrollBar()->maximum(), qt->horizontalScrollBar()->maximum())
        << c.name;
    EXPECT_EQ(ours->verticalScrollBar()->value(), qt->verticalScrollBar()->value()) << c.name;
    EXPECT_EQ(ours->horizontalScrollBar()->value(), qt->horizontalScrollBar()->value()) << c.name;
  }
}

// With the focus, each in turn: the caret and the selection's colours are Qt's too.
TEST(CommentsBoxLook, PaintsTheCaretAndTheFocusedSelectionAsQtsPlainTextEdit) {
  QWidget window;
  window.setFont(WindowFont());
  window.resize(2 * kSize.width() + 30, kSize.height() + 20);
  auto* qt = new QPlainTextEdit(&window);
  qt->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* ours = new CommentsBox(&window);
  for (QAbstractScrollArea* box :
       {static_cast<QAbstractScrollArea*>(qt), static_cast<QAbstractScrollArea*>(ours)}) {
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  }
  qt->setGeometry(QRect(QPoint(10, 10), kSize));
  ours->setGeometry(QRect(QPoint(20 + kSize.width(), 10), kSize));
  const QString text = "; Made for the TV.\n; 50 Hz only";
  qt->setPlainText(text);
  ours->setPlainText(text);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.activateWindow();
  const struct {
    const char* name;
    int anchor, caret;
  } cases[] = {{"the caret", 7, 7}, {"a selection", 3, 22}};
  for (const auto& c : cases) {
    qt->setFocus();
    QTextCursor cursor = qt->textCursor();
    cursor.setPosition(c.anchor);
    cursor.setPosition(c.caret, QTextCursor::KeepAnchor);
    qt->setTextCursor(cursor);
    QApplication::processEvents();
    ASSERT_TRUE(qt->hasFocus());
    const QImage want = qt->grab().toImage();
    ours->setFocus();
    ours->setCursorPosition(c.anchor);
    ours->setCursorPosition(c.caret, true);
    QApplication::processEvents();
    ASSERT_TRUE(ours->hasFocus());
    const QImage got = ours->grab().toImage();
    EXPECT_EQ(Differences(got, want), QRect()) << c.name;
    if (got != want) {
      want.save(QStringLiteral("/tmp/comments-box-qt-%1.png").arg(c.name));
      got.save(QStringLiteral("/tmp/comments-box-ours-%1.png").arg(c.name));
    }
  }
}

// A key, or letters typed, in a case.
struct Press {
  Qt::Key key = Qt::Key_unknown;
  Qt::KeyboardModifiers mods = Qt::NoModifier;
  const char* letters = nullptr;
};
Press K(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  return {key, mods};
}
Press T(const char* letters) {
  return {Qt::Key_unknown, Qt::NoModifier, letters};
}

// From a text and a caret (and anchor), the keys give a text and a caret (and anchor).
TEST(CommentsBoxKeys, EditAndMoveAsATextEditorDoes) {
  const Qt::KeyboardModifiers shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
  const struct {
    const char* name;
    QString text;
    int caret, anchor;
    std::vector<Press> keys;
    QString after;
    int caretAfter, anchorAfter;
  } cases[] = {
      {"typing", "ab", 1, 1, {T("xy")}, "axyb", 3, 3},
      {"Enter and Shift+Enter each break the line",
       "ab",
       1,
       1,
       {K(Qt::Key_Return), K(Qt::Key_Return, shift)},
       "a\n\nb",
       3,
       3},
      {"Backspace at a line's start joins it to the one before",
       "ab\ncd",
       3,
       3,
       {K(Qt::Key_Backspace)},
       "abcd",
       2,
       2},
      {"Delete at a line's end joins the next", "ab\ncd", 2, 2, {K(Qt::Key_Delete)}, "abcd", 2, 2},
      {"Backspace takes a surrogate pair whole",
       "a\U0001F3AEb",
       3,
       3,
       {K(Qt::Key_Backspace)},
       "ab",
       1,
       1},
      {"Ctrl+Backspace and Ctrl+Delete take a word",
       "one two three",
       7,
       7,
       {K(Qt::Key_Backspace, ctrl), K(Qt::Key_Delete, ctrl)},
       "one three",
       4,
       4},
      {"typing replaces the selection", "hello world", 0, 5, {T("J")}, "J world", 1, 1},
      {"Right crosses a line break, Left back",
       "ab\ncd",
       2,
       2,
       {K(Qt::Key_Right), K(Qt::Key_Right), K(Qt::Key_Left)},
       "ab\ncd",
       3,
       3},
      {"Up and Down keep the column across a short line",
       "abcdef\nab\nabcdef",
       5,
       5,
       {K(Qt::Key_Down), K(Qt::Key_Down)},
       "abcdef\nab\nabcdef",
       15,
       15},
      {"Up on the first line and Down on the last stay",
       "ab\ncd",
       1,
       1,
       {K(Qt::Key_Up), K(Qt::Key_End, ctrl), K(Qt::Key_Down)},
       "ab\ncd",
       5,
       5},
      {"Home and End", "ab\ncdef", 4, 4, {K(Qt::Key_End)}, "ab\ncdef", 7, 7},
      {"Ctrl+Home and Ctrl+End", "ab\ncd", 4, 4, {K(Qt::Key_Home, ctrl)}, "ab\ncd", 0, 0},
      {"Shift extends the selection from its anchor",
       "ab\ncd",
       1,
       1,
       {K(Qt::Key_Down, shift), K(Qt::Key_End, shift)},
       "ab\ncd",
       5,
       1},
      {"Ctrl+Shift+Right selects a word",
       "one two",
       0,
       0,
       {K(Qt::Key_Right, ctrl | shift)},
       "one two",
       4,
       0},
      {"an arrow without Shift ends a selection at its edge",
       "abcd",
       1,
       3,
       {K(Qt::Key_Left)},
       "abcd",
       1,
       1},
      {"Ctrl+A selects everything", "ab\ncd", 2, 2, {K(Qt::Key_A, ctrl)}, "ab\ncd", 5, 0},
      {"Ctrl+Z takes back the letters typed in a row at once",
       "ab",
       2,
       2,
       {T("xyz"), K(Qt::Key_Z, ctrl)},
       "ab",
       2,
       2},
      {"an Enter between is an undo step of its own",
       "",
       0,
       0,
       {T("ab"), K(Qt::Key_Return), T("cd"), K(Qt::Key_Z, ctrl)},
       "ab\n",
       3,
       3},
      {"Ctrl+Y and Ctrl+Shift+Z redo",
       "",
       0,
       0,
       {T("ab"), K(Qt::Key_Return), K(Qt::Key_Z, ctrl), K(Qt::Key_Z, ctrl), K(Qt::Key_Y, ctrl),
        K(Qt::Key_Z, ctrl | shift)},
       "ab\n",
       3,
       3},
      {"Ctrl+X and Ctrl+V move text",
       "one two",
       0,
       4,
       {K(Qt::Key_X, ctrl), K(Qt::Key_End), K(Qt::Key_V, ctrl)},
       "twoone ",
       7,
       7},
      {"a control key types nothing", "ab", 1, 1, {K(Qt::Key_F5), K(Qt::Key_Escape)}, "ab", 1, 1},
  };
  for (const auto& c : cases) {
    Shown shown(c.text);
    CommentsBox& box = *shown.box;
    box.setCursorPosition(c.anchor);
    box.setCursorPosition(c.caret, true);
    for (const Press& p : c.keys) {
      if (p.letters != nullptr)
        shown.Keys(QString::fromUtf8(p.letters));
      else
        shown.Key(p.key, p.mods);
    }
    EXPECT_EQ(box.toPlainText(), c.after) << c.name;
    EXPECT_EQ(box.cursorPosition(), c.caretAfter) << c.name;
    EXPECT_EQ(box.anchorPosition(), c.anchorAfter) << c.name;
  }
}

// Each edit by the user tells once, with the text already changed; setting the text does not.
TEST(CommentsBoxKeys, EachEditTellsOnceAndSettingTellsNothing) {
  Shown shown("ab");
  QSignalSpy changes(shown.box, &CommentsBox::textChanged);
  shown.box->setPlainText("cd");
  EXPECT_EQ(changes.count(), 0);
  shown.Keys("xy");
  shown.Key(Qt::Key_Left);
  shown.Key(Qt::Key_Backspace);
  EXPECT_EQ(changes.count(), 3);
  EXPECT_EQ(shown.box->toPlainText(), "ycd");
}

// Every line break set, pasted or dropped in is one '\n'; a paste takes only the clipboard's text.
TEST(CommentsBoxKeys, EveryLineBreakComesInAsOne) {
  Shown shown(QString("a\r\nb\rc") + QChar::ParagraphSeparator + "d" + QChar::LineSeparator + "e");
  EXPECT_EQ(shown.box->toPlainText(), "a\nb\nc\nd\ne");
  EXPECT_EQ(shown.box->lineCount(), 5);
  auto* data = new QMimeData;
  data->setHtml("<b>bold</b>");
  data->setText("x\r\ny\rz");
  QGuiApplication::clipboard()->setMimeData(data);
  shown.box->selectAll();
  shown.Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(shown.box->toPlainText(), "x\ny\nz");
  EXPECT_EQ(shown.box->lineCount(), 3);
}

// A drop of text goes in where it falls, its line breaks one '\n' each; a read-only box, or a
// drop without text, takes nothing and says so by ignoring it.
TEST(CommentsBoxKeys, ADropOfTextGoesInWhereItFalls) {
  Shown shown("ab\ncd");
  QMimeData text, picture;
  text.setText("x\r\ny");
  picture.setImageData(QImage(2, 2, QImage::Format_RGB32));
  // As a drag brings it: the drop goes to the box only once the box has taken the drag's entry.
  auto drop = [&](const QMimeData& data) {
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(shown.box->viewport(), &enter);
    QDropEvent e(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(shown.box->viewport(), &e);
    return enter.isAccepted() && e.isAccepted();
  };
  EXPECT_FALSE(drop(picture));
  EXPECT_EQ(shown.box->toPlainText(), "ab\ncd");
  EXPECT_TRUE(drop(text));
  EXPECT_EQ(shown.box->toPlainText(), "x\nyab\ncd");
  shown.box->setReadOnly(true);
  EXPECT_FALSE(drop(text));
  EXPECT_EQ(shown.box->toPlainText(), "x\nyab\ncd");
}

// An input method's text being composed is shown but not yet the box's; its commit is typed
// (over the selection), and read-only the box takes none.
TEST(CommentsBoxKeys, TheInputMethodComposesThenCommits) {
  Shown shown("ab\ncd");
  CommentsBox& box = *shown.box;
  box.setCursorPosition(4);
  box.setCursorPosition(5, true);
  QSignalSpy changes(&box, &CommentsBox::textChanged);
  EXPECT_TRUE(box.inputMethodQuery(Qt::ImEnabled).toBool());
  EXPECT_EQ(box.inputMethodQuery(Qt::ImSurroundingText).toString(), "cd");
  QInputMethodEvent compose("ni", {});
  QApplication::sendEvent(&box, &compose);
  EXPECT_EQ(box.toPlainText(), "ab\nc") << "the selection gives way to the composed text";
  QInputMethodEvent commit;
  commit.setCommitString("\u4f60");
  QApplication::sendEvent(&box, &commit);
  EXPECT_EQ(box.toPlainText(), "ab\nc\u4f60");
  EXPECT_EQ(box.cursorPosition(), 5);
  EXPECT_EQ(changes.count(), 2);
  box.setReadOnly(true);
  EXPECT_FALSE(box.inputMethodQuery(Qt::ImEnabled).toBool());
  QApplication::sendEvent(&box, &commit);
  EXPECT_EQ(box.toPlainText(), "ab\nc\u4f60");
}

// Read-only, the text cannot change, but it can be selected and copied, and the keys scroll.
TEST(CommentsBoxKeys, ReadOnlyKeysScrollAndCopy) {
  QString lines;
  for (int i = 0; i < 40; ++i) lines += QStringLiteral("; line %1\n").arg(i);
  Shown shown(lines);
  shown.box->setReadOnly(true);
  QSignalSpy changes(shown.box, &CommentsBox::textChanged);
  shown.Keys("x");
  shown.Key(Qt::Key_Delete);
  shown.Key(Qt::Key_Return);
  shown.Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(shown.box->toPlainText(), lines);
  EXPECT_EQ(changes.count(), 0);
  shown.Key(Qt::Key_Down);
  EXPECT_EQ(shown.box->firstVisibleLine(), 1);
  shown.Key(Qt::Key_End);
  EXPECT_EQ(shown.box->verticalScrollBar()->value(), shown.box->verticalScrollBar()->maximum());
  shown.Key(Qt::Key_A, Qt::ControlModifier);
  shown.Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), lines);
}

// The caret moved out of sight brings its line into view, and PgDn moves it by the lines shown.
TEST(CommentsBoxKeys, TheCaretStaysInView) {
  QString lines;
  for (int i = 0; i < 100; ++i) lines += QStringLiteral("; line %1\n").arg(i);
  Shown shown(lines);
  CommentsBox& box = *shown.box;
  shown.Key(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(box.lineOf(box.cursorPosition()), 100);
  EXPECT_TRUE(box.viewport()->rect().contains(box.cursorRect())) << box.firstVisibleLine();
  shown.Key(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(box.firstVisibleLine(), 0);
  const int page = box.verticalScrollBar()->pageStep();
  ASSERT_GT(page, 0);
  shown.Key(Qt::Key_PageDown);
  EXPECT_EQ(box.lineOf(box.cursorPosition()), page);
  EXPECT_TRUE(box.viewport()->rect().contains(box.cursorRect()));
  shown.Key(Qt::Key_PageUp, Qt::ShiftModifier);
  EXPECT_EQ(box.cursorPosition(), 0);
  EXPECT_EQ(box.anchorPosition(), box.lineStart(page));
  // A long line: the caret at its end scrolls the box sideways.
  box.setPlainText(QString(400, u'w'));
  shown.Key(Qt::Key_End);
  EXPECT_GT(box.horizontalScrollBar()->value(), 0);
  EXPECT_TRUE(box.viewport()->rect().contains(box.cursorRect()));
}

// A click puts the caret where it points, a drag selects, a double click takes the word and a
// third click the line.
TEST(CommentsBoxMouse, ClicksPlaceTheCaretAndSelect) {
  Shown shown("one two\nthree four\nfive");
  CommentsBox& box = *shown.box;
  QWidget* area = box.viewport();
  const QFontMetrics metrics(box.font());
  // The middle of a character of a line: the text begins after the margin.
  auto at = [&](int line, int column) {
    const QString text = box.lineText(line);
    const int x = 4 + metrics.horizontalAdvance(text.left(column)) - 1;
    return QPoint(x, 4 + line * metrics.lineSpacing() + metrics.lineSpacing() / 2);
  };
  QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier, at(1, 6));
  EXPECT_EQ(box.cursorPosition(), box.lineStart(1) + 6);
  EXPECT_EQ(box.anchorPosition(), box.cursorPosition());
  QTest::mouseClick(area, Qt::LeftButton, Qt::ShiftModifier, at(0, 4));
  EXPECT_EQ(box.selectedText(), "two\nthree ");
  QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, at(0, 1));
  QTest::mouseMove(area, at(2, 2));
  QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, at(2, 2));
  EXPECT_EQ(box.selectedText(), "ne two\nthree four\nfi");
  QTest::mouseDClick(area, Qt::LeftButton, Qt::NoModifier, at(1, 8));
  EXPECT_EQ(box.selectedText(), "four");
  QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, at(1, 8));
  QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, at(1, 8));
  EXPECT_EQ(box.selectedText(), "three four\n");
}

// The index of line starts agrees with the text after any run of edits: random replacements,
// with and without line breaks, checked against the text split afresh.
TEST(CommentsBoxLines, TheLineIndexFollowsEveryEdit) {
  Shown shown("first\nsecond\n\nfourth");
  CommentsBox& box = *shown.box;
  std::mt19937 random(28);
  const QString pieces[] = {"", "x", "\n", "ab\ncd", "\n\n", "tail"};
  for (int round = 0; round < 300; ++round) {
    const qsizetype size = box.text().size();
    const qsizetype from = std::uniform_int_distribution<qsizetype>(0, size)(random);
    const qsizetype to =
        std::uniform_int_distribution<qsizetype>(from, std::min(size, from + 6))(random);
    box.replaceRange(from, to, pieces[random() % std::size(pieces)]);
    const QStringList lines = box.text().split(u'\n');
    ASSERT_EQ(box.lineCount(), lines.size()) << round;
    qsizetype start = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
      ASSERT_EQ(box.lineStart(i), start) << round << " line " << i;
      ASSERT_EQ(box.lineText(i), lines[i]) << round << " line " << i;
      ASSERT_EQ(box.lineOf(start), i) << round;
      start += lines[i].size() + 1;
    }
  }
}

// A screen reader finds an editable text with its name, and reads it a line at a time.
TEST(CommentsBoxAccessibility, ReadsAsAnEditableTextByLines) {
  Shown shown("; one\n; two\n; three");
  shown.box->setAccessibleName("Creator's comments");
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(shown.box);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->role(), QAccessible::EditableText);
  EXPECT_EQ(a->text(QAccessible::Name), "Creator's comments");
  EXPECT_TRUE(a->state().multiLine);
  EXPECT_TRUE(a->state().editable);
  QAccessibleTextInterface* text = a->textInterface();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->characterCount(), 19);
  int start = 0, end = 0;
  EXPECT_EQ(text->textAtOffset(8, QAccessible::LineBoundary, &start, &end), "; two\n");
  EXPECT_EQ(start, 6);
  EXPECT_EQ(end, 12);
  EXPECT_EQ(text->textAfterOffset(8, QAccessible::LineBoundary, &start, &end), "; three");
  EXPECT_EQ(text->textBeforeOffset(8, QAccessible::LineBoundary, &start, &end), "; one\n");
  EXPECT_EQ(text->textAtOffset(14, QAccessible::WordBoundary, &start, &end), "three");
  EXPECT_EQ(start, 14);
  shown.box->setCursorPosition(9);
  EXPECT_EQ(text->cursorPosition(), 9);
  ASSERT_NE(a->editableTextInterface(), nullptr);
  a->editableTextInterface()->replaceText(6, 11, "; 2");
  EXPECT_EQ(shown.box->toPlainText(), "; one\n; 2\n; three");
  shown.box->setReadOnly(true);
  EXPECT_TRUE(a->state().readOnly);
  EXPECT_EQ(a->editableTextInterface(), nullptr);
}

// Ten million lines: set, shown and edited at the end without laying out more than is shown.
TEST(CommentsBoxLines, TenMillionLinesAreShownAndEdited) {
  QString text;
  text.reserve(30'000'000);
  for (int i = 0; i < 10'000'000; ++i) text += QStringLiteral(";c\n");
  text.chop(1);
  Shown shown(text);
  CommentsBox& box = *shown.box;
  EXPECT_EQ(box.lineCount(), 10'000'000);
  EXPECT_EQ(box.verticalScrollBar()->maximum(), 10'000'000 - box.verticalScrollBar()->pageStep());
  shown.Key(Qt::Key_End, Qt::ControlModifier);
  shown.Keys("z");
  EXPECT_EQ(box.lineText(9'999'999), ";cz");
  EXPECT_TRUE(box.viewport()->rect().contains(box.cursorRect()));
}

}  // namespace
}  // namespace blitedit::qt::testing
