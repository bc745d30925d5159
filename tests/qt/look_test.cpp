// Every caption and list row fits its control at the layout's sizes. (The screenshots of both
// windows are made by qt_screenshots, a step of their own.)

#include "qt/look.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <optional>

#include "app/frm_choose_dir.h"
#include "qt/pictures.h"
#include "qt/text_codec.h"
#include "qt/title_bar.h"
#include "qt_test_support.h"
#include "support/view_cases.h"

namespace blitedit::qt::testing {
namespace {

QString Plain(const std::string& caption) {
  return ToQString(caption).remove(QChar('&'));
}

// The room a caption needs inside each kind of control, as the style draws it, and the room
// the widget has (the layout's size, which the widgets keep).
std::optional<blitedit::testing::CaptionFit> QtCaptionFit(const FormWindow& window,
                                                          const Control& c) {
  QWidget* w = window.WidgetFor(c.Name());
  const QSize room(c.geometry.width, c.geometry.height);
  if (auto* label = qobject_cast<QLabel*>(w)) {
    const QSize need = label->wordWrap() ? QSize(room.width(), label->heightForWidth(room.width()))
                                         : label->sizeHint();
    return blitedit::testing::CaptionFit{need.width(), room.width(), need.height(), room.height()};
  }
  if (auto* box = qobject_cast<QCheckBox*>(w)) {
    return blitedit::testing::CaptionFit{box->sizeHint().width(), room.width(), 0, 0};
  }
  if (auto* button = qobject_cast<QPushButton*>(w)) {
    const int text = button->fontMetrics().horizontalAdvance(Plain(c.Caption()));
    return blitedit::testing::CaptionFit{text + 8, room.width(), button->fontMetrics().height() + 6,
                                         room.height()};
  }
  return std::nullopt;
}

void ExpectCaptionsFit(const FormWindow& window) {
  blitedit::testing::ExpectEveryCaptionFits(
      window.form(), [&](const Control& c) { return QtCaptionFit(window, c); });
}

void ExpectRowsFit(QListView* list, const std::string& name) {
  for (int i = 0; i < list->model()->rowCount(); ++i) {
    const QRect row = list->visualRect(list->model()->index(i, 0));
    const int need =
        list->fontMetrics().horizontalAdvance(list->model()->index(i, 0).data().toString()) + 6;
    EXPECT_LE(need, list->viewport()->width()) << name << " row " << i;
    EXPECT_GE(row.height(), list->fontMetrics().height()) << name << " row " << i;
  }
}

TEST_F(EditorTest, EveryCaptionAndListRowFits) {
  ExpectCaptionsFit(*window);
  for (const char* name : {"lstModes", "lstBlitters", "lstDrivers"}) {
    ExpectRowsFit(qobject_cast<QListView*>(W(name)), name);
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

TEST_F(EditorTest, EveryCaptionOfTheChooserFits) {
  frmChooseDir chooser(dialogs, *editor, dir.path());
  FormWindow chooserWindow(chooser.form);
  chooser.form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooserWindow));
  ExpectCaptionsFit(chooserWindow);
  chooser.form.Hide();
  editor->form.Show();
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

// The program's own title bar (drawn on Wayland) tells the active window from the others, as the
// platforms' own do: another background, and a title and buttons that stand out from it in both.
TEST(QtTitleBar, AnActiveWindowsBarLooksOtherThanAnInactiveOnes) {
  QWidget window, other;
  window.setWindowTitle("Vuno Blit Mode Editor");
  window.setFixedSize(400, 100);
  TitleBar bar(window, true);
  other.setFixedSize(100, 100);
  window.show();
  other.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  struct Seen {
    QColor back, title, buttons;
  };
  auto see = [&] {
    const QImage picture = bar.grab().toImage();
    const QColor back = picture.pixelColor(bar.TitleRect().right() + 2, 2);
    // The darkest or lightest pixel of a part of the bar: the one furthest from the background.
    auto furthest = [&](int left, int right) {
      QColor seen;
      int best = -1;
      for (int x = left; x < right; ++x) {
        for (int y = 0; y < TitleBar::kHeight; ++y) {
          const QColor c = picture.pixelColor(x, y);
          const int d = std::abs(qGray(c.rgb()) - qGray(back.rgb()));
          if (d > best) best = d, seen = c;
        }
      }
      return seen;
    };
    const int buttons = 2 * TitleBar::kHeight;  // minimise and close, at the right
    return Seen{back, furthest(bar.TitleRect().left(), bar.TitleRect().right()),
                furthest(picture.width() - buttons, picture.width())};
  };
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  ASSERT_TRUE(bar.ShownActive());
  const Seen active = see();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  ASSERT_FALSE(bar.ShownActive());
  const Seen inactive = see();
  EXPECT_NE(active.back, inactive.back);
  for (const Seen& s : {active, inactive}) {
    EXPECT_GE(std::abs(qGray(s.title.rgb()) - qGray(s.back.rgb())), 64);
    EXPECT_GE(std::abs(qGray(s.buttons.rgb()) - qGray(s.back.rgb())), 64);
  }
}

TEST_F(EditorTest, TheCloseBoxHandsTheCloseToTheFormAndSaysSo) {
  int closed = 0;
  QObject::connect(window, &FormWindow::closedByUser, [&] { ++closed; });
  window->close();
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(editor->form.ClosedByUser());
  EXPECT_FALSE(editor->form.Visible());
  EXPECT_FALSE(window->isVisible());
}

// The arrows are in the button's text colour, as a caption is: black on the usual palette, white
// on a dark one (black there is 1.9:1 on #3D3D3D), the disabled text colour when disabled.
TEST_F(EditorTest, ArrowsAreDrawnInTheButtonTextColour) {
  QPalette dark = window->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    dark.setColor(group, QPalette::Button, QColor(0x3d, 0x3d, 0x3d));
    dark.setColor(group, QPalette::ButtonText, Qt::white);
  }
  dark.setColor(QPalette::Disabled, QPalette::Button, QColor(0x3d, 0x3d, 0x3d));
  dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
  const QPalette usual = window->palette();
  for (const QPalette& palette : {usual, dark}) {
    window->setPalette(palette);
    for (const char* name : {"cmdUp", "cmdDown"}) {
      QWidget* button = W(name);
      for (bool enabled : {true, false}) {
        button->setEnabled(enabled);
        const QColor ink =
            palette.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
        const QImage shown = button->grab().toImage();
        // The shaft: the two middle columns, most of the height.
        int inked = 0;
        for (int y = 0; y < shown.height(); ++y) {
          if (shown.pixelColor(shown.width() / 2, y) == ink) ++inked;
        }
        EXPECT_GE(inked, 40) << name << (enabled ? "" : " disabled") << " in "
                             << ink.name().toStdString();
        button->setEnabled(true);
      }
    }
  }
  window->setPalette(usual);
}

// Under a platform theme that sets the application's font (qt6ct, run so by the test
// qt.UnderPlatformTheme with a configuration of its own), every widget keeps the window's
// font; the caption tests run there too.
TEST_F(EditorTest, TheWindowsFontHoldsUnderAPlatformTheme) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORMTHEME")) {
    GTEST_SKIP() << "no platform theme asked for";
  }
  if (QApplication::font() == WindowFont()) {
    GTEST_SKIP() << "the platform theme set no font of its own (is its plugin installed?)";
  }
  EXPECT_EQ(window->font(), WindowFont());
  for (Control* c : editor->form.Controls()) {
    EXPECT_EQ(W(c->Name())->font(), WindowFont()) << c->Name();
  }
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

// The window icons are built from their pixels as text; they must be the installed PNG files'
// pixels exactly, transparency included.
TEST(Pictures, WindowIconsAreThePngFilesPixels) {
  const struct {
    const char* id;
    const char* file;
  } icons[] = {{"icon-blitters", "blitedit"}, {"icon-choose-dir", "choose-dir"}};
  for (const auto& icon : icons) {
    const QIcon built = WindowIcon(icon.id);
    for (int size : {16, 32}) {
      const QString path = QStringLiteral(BLITEDIT_QT_ICONS "/%1-%2.png").arg(icon.file).arg(size);
      const QImage file(path);
      ASSERT_FALSE(file.isNull()) << path.toStdString();
      const QImage made = built.pixmap(QSize(size, size)).toImage();
      EXPECT_EQ(made.convertToFormat(QImage::Format_ARGB32),
                file.convertToFormat(QImage::Format_ARGB32))
          << path.toStdString();
    }
  }
  EXPECT_TRUE(WindowIcon("no-such-icon").isNull());
}

}  // namespace
}  // namespace blitedit::qt::testing

namespace blitedit::qt::testing {
namespace {

// The font the window asks for fits at its 10 pixels; where it is missing (the test
// qt.WithoutTheWindowsFont hides it), the font given in its place is made smaller until every
// caption fits, and the caption tests run there too.
TEST(WindowFont, IsTheAskedForFontOrOneMadeToFit) {
  const QFont font = WindowFont();
  EXPECT_TRUE(EveryCaptionFitsIn(font));
  const QString family = QFontInfo(font).family();
  if (qEnvironmentVariableIsEmpty("BLITEDIT_WINDOW_FONT_HIDDEN")) {
    EXPECT_EQ(family, QStringLiteral("DejaVu Sans Condensed"));
    EXPECT_EQ(font.pixelSize(), 10);
    return;
  }
  // Hidden, the system's substitute is wider: at 10 pixels the chooser's caption is cut.
  EXPECT_NE(family, QStringLiteral("DejaVu Sans Condensed"));
  QFont asked = font;
  asked.setPixelSize(10);
  EXPECT_FALSE(EveryCaptionFitsIn(asked)) << family.toStdString();
  EXPECT_LT(font.pixelSize(), 10);
  EXPECT_GE(font.pixelSize(), 7);
}

}  // namespace
}  // namespace blitedit::qt::testing
