// The comments box on its own: it looks as Qt's plain text edit did in its place, edits and
// moves its caret as a text editor does, keeps its index of lines true through every edit, and
// is read by a screen reader line by line.

#include "qt/comments_box.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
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
  } cases[] = {
      {"empty", "", -1, -1, 0},
      {"usual", "; Made for the TV.\n; 50 Hz only", -1, -1, 0},
      {"more lines than fit", "; one\n; two\n; three\n; four\n; five\n; six", -1, -1, 0},
      {"scrolled", "; one\n; two\n; three\n; four\n; five\n; six", -1, -1, 2},
      {"a selection over a line break", "; one\n; two\n; three", 3, 9, 0},
      {"wider than the box", QString(";") + QString(300, u'w') + "\n; short", -1, -1, 0},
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
  }
}

}  // namespace
}  // namespace blitedit::qt::testing
