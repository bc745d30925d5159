// Both windows on a Wayland compositor that leaves the title bars to its clients (a headless
// Weston, run_under_weston.sh): each has exactly its own buttons (the editor minimise and close,
// the chooser close only; never maximise), its whole title, and a maximise or full-screen
// request changes nothing (Weston ends a client whose maximised window keeps another size).

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <cstdio>

#include "app/frm_choose_dir.h"
#include "qt/look.h"
#include "qt_test_support.h"

namespace blitedit::qt::testing {
namespace {

// The names of the title bar's buttons, left to right, and the room its title has before them.
struct TitleBarSeen {
  QStringList buttons;
  int titleRoom;
};
TitleBarSeen SeeTitleBar(const FormWindow& window) {
  TitleBarSeen seen{{}, 0};
  QWidget* bar = window.titleBar();
  if (bar == nullptr) return seen;
  QList<QToolButton*> buttons = bar->findChildren<QToolButton*>();
  std::sort(buttons.begin(), buttons.end(),
            [](QToolButton* a, QToolButton* b) { return a->x() < b->x(); });
  int left = bar->width();
  for (QToolButton* b : buttons) {
    if (!b->isVisible()) continue;
    seen.buttons << b->accessibleName();
    left = std::min(left, b->x());
  }
  seen.titleRoom = left - bar->height() - 4;  // after the icon, before the buttons
  return seen;
}

int TitleWidth(const FormWindow& window) {
  QFont bold = window.titleBar()->font();
  bold.setBold(true);
  return QFontMetrics(bold).horizontalAdvance(window.windowTitle());
}

// Runs the event loop for `ms` milliseconds, repainting so that every new state is committed to
// the compositor (which checks the size of each commit).
void Settle(QWidget& window, int ms = 600) {
  for (int i = 0; i < ms / 50; ++i) {
    window.update();
    QTest::qWait(50);
  }
}

void SaveScreenshot(QWidget& window, const char* name) {
  const QByteArray dir = qgetenv("BLITEDIT_SCREENSHOTS");
  if (!dir.isEmpty()) window.grab().save(QString::fromUtf8(dir) + '/' + name + ".png");
}

TEST_F(EditorTest, OnWaylandTheEditorHasMinimiseAndCloseAndItsWholeTitle) {
  ASSERT_NE(window->titleBar(), nullptr);
  // Qt draws no title bar of its own (it would offer maximise).
  EXPECT_EQ(window->windowHandle()->frameMargins(), QMargins());
  const TitleBarSeen bar = SeeTitleBar(*window);
  EXPECT_EQ(bar.buttons, (QStringList{"Minimize", "Close"}));
  EXPECT_EQ(window->windowTitle(), QString("Vuno Blit Mode Editor"));
  EXPECT_LE(TitleWidth(*window), bar.titleRoom);
  // The inside area keeps its size below the bar.
  EXPECT_EQ(window->size(), QSize(563, 393 + window->titleBar()->height()));
  EXPECT_EQ(W("lstModes")->mapTo(window, QPoint(0, 0)),
            QPoint(8, 48 + window->titleBar()->height()));
  SaveScreenshot(*window, "wayland-editor");
}

TEST_F(EditorTest, OnWaylandTheChooserHasOnlyACloseBoxAndItsWholeTitle) {
  frmChooseDir chooser(dialogs, *editor, dir.path());
  FormWindow chooserWindow(chooser.form);
  chooser.form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooserWindow));
  ASSERT_NE(chooserWindow.titleBar(), nullptr);
  EXPECT_EQ(chooserWindow.windowHandle()->frameMargins(), QMargins());
  const TitleBarSeen bar = SeeTitleBar(chooserWindow);
  EXPECT_EQ(bar.buttons, (QStringList{"Close"}));
  EXPECT_EQ(chooserWindow.windowTitle(), QString("Choose Vuno Directory"));
  EXPECT_LE(TitleWidth(chooserWindow), bar.titleRoom);
  SaveScreenshot(chooserWindow, "wayland-chooser");
  // Its close box is the form's close: the chooser ends in the "none" state.
  chooserWindow.titleBar()->findChildren<QToolButton*>().front()->click();
  EXPECT_TRUE(chooser.form.ClosedByUser());
  editor->form.Show();
}

// The request a title bar's maximise button makes (and a compositor's own): the program goes
// on with its edits, the window normal and of its size again.
TEST_F(EditorTest, OnWaylandAMaximiseRequestChangesNothing) {
  editor->cboXRes.SetText("800");
  ASSERT_EQ(editor->Modes[0].XRes, 800);
  const QSize size = window->size();
  for (Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
    window->windowHandle()->setWindowStates(state);
    Settle(*window);
    EXPECT_EQ(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen), 0) << state;
    EXPECT_EQ(window->size(), size) << state;
  }
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(editor->Modes[0].XRes, 800);
  EXPECT_EQ(editor->cboXRes.Text(), "800");
}

}  // namespace
}  // namespace blitedit::qt::testing

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    std::printf("SKIP: Qt has no Wayland platform plugin here (qt6-wayland)\n");
    return 77;
  }
  blitedit::qt::SetUpApplication(app);
  return RUN_ALL_TESTS();
}
