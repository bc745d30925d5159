// Every caption and list row fits its control at the layout's sizes, and screenshots of both
// windows and of each message-box style for a person to look at.

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "app/frm_choose_dir.h"
#include "qt/pictures.h"
#include "qt/qt_dialogs.h"
#include "qt/text_codec.h"
#include "qt_test_support.h"

namespace blitedit::qt::testing {
namespace {

QString Plain(const std::string& caption) {
  return ToQString(caption).remove(QChar('&'));
}

void SaveShot(QWidget& w, const QString& name) {
  QDir().mkpath(QStringLiteral(BLITEDIT_SCREENSHOTS));
  QApplication::processEvents();
  const QString path = QStringLiteral(BLITEDIT_SCREENSHOTS "/") + name + QStringLiteral(".png");
  EXPECT_TRUE(w.grab().save(path)) << path.toStdString();
}

// The widths that a caption needs inside each kind of control, as the style draws them.
void ExpectCaptionsFit(const FormWindow& window) {
  for (Control* c : window.form().Controls()) {
    QWidget* w = window.WidgetFor(c->Name());
    const QSize room(c->geometry.width, c->geometry.height);
    if (auto* label = qobject_cast<QLabel*>(w); label != nullptr && !c->Caption().empty()) {
      const QSize need = label->wordWrap()
                             ? QSize(room.width(), label->heightForWidth(room.width()))
                             : label->sizeHint();
      EXPECT_LE(need.width(), room.width()) << c->Name();
      EXPECT_LE(need.height(), room.height()) << c->Name();
    } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
      EXPECT_LE(box->sizeHint().width(), room.width()) << c->Name();
    } else if (auto* button = qobject_cast<QPushButton*>(w);
               button != nullptr && !button->text().isEmpty()) {
      const int text = button->fontMetrics().horizontalAdvance(Plain(c->Caption()));
      EXPECT_LE(text + 8, room.width()) << c->Name();
      EXPECT_LE(button->fontMetrics().height() + 6, room.height()) << c->Name();
    }
  }
}

void ExpectRowsFit(QListWidget* list, const std::string& name) {
  for (int i = 0; i < list->count(); ++i) {
    const QRect row = list->visualItemRect(list->item(i));
    const int need = list->fontMetrics().horizontalAdvance(list->item(i)->text()) + 6;
    EXPECT_LE(need, list->viewport()->width()) << name << " row " << i;
    EXPECT_GE(row.height(), list->fontMetrics().height()) << name << " row " << i;
  }
}

TEST_F(EditorTest, EveryCaptionAndListRowFits) {
  ExpectCaptionsFit(*window);
  for (const char* name : {"lstModes", "lstBlitters", "lstDrivers"}) {
    ExpectRowsFit(qobject_cast<QListWidget*>(W(name)), name);
  }
}

// Each help text, as the handlers set it, fits the help label's area.
TEST_F(EditorTest, EveryHelpTextFitsTheHelpLabel) {
  auto* help = qobject_cast<QLabel*>(W("lblHelp"));
  ASSERT_NE(help, nullptr);
  const Geometry room = editor->lblHelp.geometry;
  int shown = 0;
  auto check = [&](const std::string& what) {
    QApplication::processEvents();
    EXPECT_LE(help->heightForWidth(room.width), room.height)
        << what << ": " << editor->lblHelp.Caption();
    ++shown;
  };
  for (Control* c : editor->form.Controls()) {
    if (c->MouseMove) {
      c->MouseMove(0, 0, 1, 1);
      check(c->Name() + " MouseMove");
    }
    if (c->GotFocus) {
      c->GotFocus();
      check(c->Name() + " GotFocus");
    }
  }
  editor->form.MouseMove(0, 0, 1, 1);
  check("Form_MouseMove");
  EXPECT_GT(shown, 15);
}

TEST_F(EditorTest, Screenshots) {
  SaveShot(*window, QStringLiteral("editor"));
  editor->lstModes.SetListIndex(4);  // the mode with comments
  editor->lstBlitters_MouseMove(0, 0, 1, 1);
  SaveShot(*window, QStringLiteral("editor-blitter-help"));

  frmChooseDir chooser(dialogs, *editor, dir.path());
  FormWindow chooserWindow(chooser.form);
  chooser.form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooserWindow));
  ExpectCaptionsFit(chooserWindow);
  SaveShot(chooserWindow, QStringLiteral("chooser"));
  chooser.form.Hide();
  editor->form.Show();

  const struct {
    int style;
    const char* text;
    const char* name;
  } boxes[] = {
      {0,
       "Vuno.blt not found in that directory! Please choose again. You must choose the "
       "directory that contains Vuno.",
       "msgbox-0"},
      {16,
       "Error on blitter line: 'fancy' is not a valid blitter name.\r\n\r\nUsing 'normal' "
       "blitter.",
       "msgbox-16"},
      {36, "Are you sure you want to delete this mode?", "msgbox-36"},
  };
  for (const auto& b : boxes) {
    std::unique_ptr<QMessageBox> box(QtDialogs::BuildMessageBox(b.text, b.style, ""));
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    SaveShot(*box, QString::fromLatin1(b.name));
  }
}

}  // namespace
}  // namespace blitedit::qt::testing

namespace blitedit::qt::testing {
namespace {

TEST_F(EditorTest, TheEditorWindowIsFixedInSizeAndPlace) {
  EXPECT_EQ(window->size(), QSize(563, 393));
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  EXPECT_EQ(window->geometry().topLeft(), QPoint(36, 57));
  EXPECT_EQ(window->windowTitle(), QString("Vuno Blit Mode Editor"));
  const Qt::WindowFlags flags = window->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window);  // shown in the taskbar
  EXPECT_FALSE(window->windowIcon().isNull());
  EXPECT_EQ(window->windowIcon().availableSizes(), (QList<QSize>{{16, 16}, {32, 32}}));
  for (Control* c : editor->form.Controls()) {
    const Geometry& g = c->geometry;
    EXPECT_EQ(W(c->Name())->geometry(), QRect(g.left, g.top, g.width, g.height)) << c->Name();
  }
}

TEST_F(EditorTest, TheCloseBoxHandsTheCloseToTheFormAndSaysSo) {
  int closed = 0;
  QObject::connect(window.get(), &FormWindow::closedByUser, [&] { ++closed; });
  window->close();
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(editor->form.ClosedByUser());
  EXPECT_FALSE(editor->form.Visible());
  EXPECT_FALSE(window->isVisible());
}

TEST(Pictures, ArrowsAreThinBlackAndTransparentElsewhere) {
  for (const char* id : {"arrow-up", "arrow-down"}) {
    const QImage arrow = Picture(id).toImage();
    ASSERT_EQ(arrow.size(), QSize(10, 49)) << id;
    int black = 0;
    for (int y = 0; y < arrow.height(); ++y) {
      for (int x = 0; x < arrow.width(); ++x) {
        const QColor c = arrow.pixelColor(x, y);
        if (c.alpha() == 0) continue;
        EXPECT_EQ(c, QColor(Qt::black)) << id << " " << x << "," << y;
        ++black;
      }
    }
    EXPECT_EQ(arrow.pixelColor(0, 48).alpha(), 0) << id;
    EXPECT_EQ(arrow.pixelColor(9, 24).alpha(), 0) << id;
    EXPECT_LT(black, 10 * 49 / 4) << id;  // thin
  }
  const QImage up = Picture("arrow-up").toImage();
  EXPECT_EQ(up.pixelColor(0, 4).alpha(), 255);  // the head's widest row is at the top
  EXPECT_EQ(up.pixelColor(0, 44).alpha(), 0);
  EXPECT_TRUE(Picture("no-such-picture").isNull());
}

}  // namespace
}  // namespace blitedit::qt::testing
