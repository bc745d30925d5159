// The windows and boxes on Wayland compositors: a headless Weston (run_under_weston.sh), which
// like GNOME leaves the title bars to its clients, and a headless sway (run_under_sway.sh), a
// tiling wlroots compositor. Each window has exactly its own buttons (the editor minimise and
// close, the chooser and the boxes close only; never maximise) and its whole title; each tells
// the compositor its one size (min = max) for as long as it is shown, as the program's requests
// show, so that sway floats it with no title bar of its own; and a maximise, full-screen or resize
// request, the program's or the compositor's, changes nothing (Weston ends a client whose
// maximised window keeps another size).

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

#include "app/frm_choose_dir.h"
#include "qt/look.h"
#include "qt/qt_dialogs.h"
#include "qt/title_bar.h"
#include "qt_test_support.h"

namespace blitedit::qt::testing {
namespace {

// The names of the title bar's buttons, left to right, and whether its title is whole.
struct TitleBarSeen {
  QStringList buttons;
  bool wholeTitle = false;
};
TitleBarSeen SeeTitleBar(const QWidget& window) {
  TitleBarSeen seen;
  auto* bar = window.findChild<QWidget*>(QStringLiteral("titleBar"), Qt::FindDirectChildrenOnly);
  if (bar == nullptr) return seen;
  QList<QToolButton*> buttons = bar->findChildren<QToolButton*>();
  std::sort(buttons.begin(), buttons.end(),
            [](QToolButton* a, QToolButton* b) { return a->x() < b->x(); });
  for (QToolButton* b : buttons) {
    if (b->isVisible()) seen.buttons << b->accessibleName();
  }
  seen.wholeTitle = static_cast<TitleBar*>(bar)->WidthForWholeTitle() <= bar->width();
  return seen;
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

// ---- what the compositor is told ------------------------------------------------------------

// The limits a window last sent the compositor (xdg_toplevel set_min_size and set_max_size), read
// from the client library's log of the program's requests (run_under_*.sh keep it in
// BLITEDIT_WAYLAND_LOG): those of the live toplevel titled `title`. Both empty if none is found.
struct LimitsSent {
  QSize min, max;
};
LimitsSent LastLimitsSent(const QString& title) {
  QFile log(qEnvironmentVariable("BLITEDIT_WAYLAND_LOG"));
  if (!log.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "no log of the requests: run the test by run_under_weston.sh or "
                     "run_under_sway.sh";
    return {};
  }
  // "[1234567.890]  -> xdg_toplevel@14.set_min_size(563, 417)"
  static const QRegularExpression request(QStringLiteral(
      R"(-> xdg_toplevel@(\d+)\.(destroy|set_title|set_min_size|set_max_size)\((.*)\)$)"));
  static const QRegularExpression size(QStringLiteral(R"(^(\d+), (\d+)$)"));
  struct Toplevel {
    QString title;
    LimitsSent limits;
  };
  std::map<int, Toplevel> live;  // by object id, which the library gives anew once destroyed
  while (!log.atEnd()) {
    const QRegularExpressionMatch m = request.match(QString::fromUtf8(log.readLine()).trimmed());
    if (!m.hasMatch()) continue;
    const int id = m.captured(1).toInt();
    const QString name = m.captured(2);
    const QString args = m.captured(3);
    if (name == QLatin1String("destroy")) {
      live.erase(id);
    } else if (name == QLatin1String("set_title")) {
      live[id].title = args.mid(1, args.size() - 2);  // in its quotes
    } else if (const QRegularExpressionMatch wh = size.match(args); wh.hasMatch()) {
      const QSize sent(wh.captured(1).toInt(), wh.captured(2).toInt());
      (name == QLatin1String("set_min_size") ? live[id].limits.min : live[id].limits.max) = sent;
    }
  }
  for (const auto& [id, toplevel] : live) {
    if (toplevel.title == title) return toplevel.limits;
  }
  ADD_FAILURE() << "no live toplevel titled " << title.toStdString() << " in the log";
  return {};
}

// The compositor was last told that the window has its one size, min = max = its size (what
// a window menu reads to offer no Maximize and no Resize, and a tiling compositor to float it).
void ExpectToldItsOneSize(const QWidget& window, const std::string& when) {
  const auto text = [](QSize s) {
    return std::to_string(s.width()) + "x" + std::to_string(s.height());
  };
  const LimitsSent sent = LastLimitsSent(window.windowTitle());
  EXPECT_EQ(text(sent.min), text(window.size())) << "minimum " << when;
  EXPECT_EQ(text(sent.max), text(window.size())) << "maximum " << when;
}

// ---- sway, through its IPC (swaymsg) ---------------------------------------------------------

bool OnSway() {
  return !qgetenv("SWAYSOCK").isEmpty();
}

QByteArray SwayMsg(const QStringList& args) {
  QProcess swaymsg;
  swaymsg.start(QStringLiteral("swaymsg"), args);
  if (!swaymsg.waitForFinished(10000)) {
    ADD_FAILURE() << "swaymsg " << args.join(' ').toStdString() << " did not answer";
    return {};
  }
  return swaymsg.readAllStandardOutput();
}

// The node of sway's tree that shows the window titled `title`, with whether it floats.
QJsonObject SwayNode(const QString& title, bool* floating = nullptr) {
  std::function<QJsonObject(const QJsonObject&, bool)> find = [&](const QJsonObject& node,
                                                                  bool floats) -> QJsonObject {
    if (node.value("name").toString() == title && node.contains("pid")) {
      if (floating != nullptr) *floating = floats;
      return node;
    }
    for (const char* list : {"nodes", "floating_nodes"}) {
      for (const QJsonValue& child : node.value(list).toArray()) {
        QJsonObject found = find(child.toObject(), std::string(list) == "floating_nodes");
        if (!found.isEmpty()) return found;
      }
    }
    return {};
  };
  return find(QJsonDocument::fromJson(SwayMsg({"-t", "get_tree"})).object(), false);
}

void SwayCommand(const QJsonObject& node, const QString& command) {
  const QString id = QString::number(node.value("id").toInteger());
  SwayMsg({QStringLiteral("[con_id=%1] %2").arg(id, command)});
}

// Counts the resizes of a window while it lives.
struct ResizeCounter : QObject {
  explicit ResizeCounter(QWidget& window) : window_(window) { window.installEventFilter(this); }
  ~ResizeCounter() override { window_.removeEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    count += event->type() == QEvent::Resize ? 1 : 0;
    return false;
  }
  QWidget& window_;
  int count = 0;
};

// A shown window or box keeps its one size: the compositor is told min = max all along (sway
// floats it), and neither the program's requests to maximise or fill the screen nor,
// on sway, the compositor's own resize and full screen change it. On sway a window floats, with
// no title bar of sway's.
void ExpectHoldsItsSize(QWidget& window) {
  QWindow* handle = window.windowHandle();
  ASSERT_NE(handle, nullptr);
  const QSize size = window.size();
  QJsonObject node;
  if (OnSway()) {
    // Floating, with the window's own title bar only.
    // Once sway has mapped it (Qt sees it exposed one round trip earlier).
    bool floating = false;
    for (int i = 0; i < 100 && (node.isEmpty() || !node.value("visible").toBool()); ++i) {
      QTest::qWait(50);
      node = SwayNode(window.windowTitle(), &floating);
    }
    ASSERT_FALSE(node.isEmpty()) << "sway shows no " << window.windowTitle().toStdString();
    EXPECT_TRUE(floating);
    EXPECT_TRUE(QStringList({"csd", "none"}).contains(node.value("border").toString()))
        << node.value("border").toString().toStdString();
  }
  const auto expectNormal = [&](const std::string& after) {
    EXPECT_EQ(window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen), 0) << after;
    EXPECT_EQ(window.size(), size) << after;
  };
  Settle(window);  // on the screen a while, as a user sees it before maximising it
  ExpectToldItsOneSize(window, "once shown");
  for (Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
    handle->setWindowStates(state);
    Settle(window);
    expectNormal("the program's request for state " + std::to_string(state));
  }
  EXPECT_TRUE(window.isVisible());
  // Weston's own maximise and full screen (Super+Shift+M, Super+Shift+F), where its keys can be
  // typed (run_under_weston.sh --keys).
  if (const QByteArray keys = qgetenv("BLITEDIT_WESTON_KEYS_DISPLAY"); !keys.isEmpty()) {
    for (const char* key : {"super+shift+m", "super+shift+f"}) {
      QProcess xdotool;
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert("DISPLAY", QString::fromUtf8(keys));
      xdotool.setProcessEnvironment(env);
      ResizeCounter resizes(window);
      xdotool.start("xdotool", {"key", "--clearmodifiers", key});
      ASSERT_TRUE(xdotool.waitForFinished(10000));
      Settle(window);
      // The key took effect (the window was made big for a moment), and it was undone.
      EXPECT_GT(resizes.count, 0) << "Weston did not act on " << key;
      expectNormal(std::string("Weston's ") + key);
    }
  }
  ExpectToldItsOneSize(window, "after the maximise and full-screen requests");
  if (node.isEmpty()) return;
  for (const char* command : {"resize set 900 700", "resize grow width 50 px",
                              "resize shrink height 50 px", "fullscreen enable"}) {
    SwayCommand(node, QString::fromLatin1(command));
    Settle(window, 800);
    expectNormal(std::string("sway's ") + command);
  }
  node = SwayNode(window.windowTitle());
  EXPECT_EQ(node.value("fullscreen_mode").toInt(), 0);
  EXPECT_EQ(node.value("rect").toObject().value("width").toInt(), size.width());
  EXPECT_EQ(node.value("rect").toObject().value("height").toInt(), size.height());
  ExpectToldItsOneSize(window, "after sway's requests");
}

// Runs `act` on the modal box once its nested loop runs and it is on the screen.
void WhenBoxShown(std::function<void(QWidget&)> act) {
  QTimer::singleShot(0, [act = std::move(act)] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(modal));
    act(*modal);
  });
}

TEST_F(EditorTest, OnWaylandTheEditorHasMinimiseAndCloseAndItsWholeTitle) {
  ASSERT_NE(window->titleBar(), nullptr);
  // Qt draws no title bar of its own (it would offer maximise).
  EXPECT_EQ(window->windowHandle()->frameMargins(), QMargins());
  const TitleBarSeen bar = SeeTitleBar(*window);
  EXPECT_EQ(bar.buttons, (QStringList{"Minimize", "Close"}));
  EXPECT_EQ(window->windowTitle(), QString("Vuno Blit Mode Editor"));
  EXPECT_TRUE(bar.wholeTitle);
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
  EXPECT_TRUE(bar.wholeTitle);
  SaveScreenshot(chooserWindow, "wayland-chooser");
  ExpectHoldsItsSize(chooserWindow);
  // Its close box is the form's close: the chooser ends in the "none" state.
  chooserWindow.titleBar()->findChildren<QToolButton*>().front()->click();
  EXPECT_TRUE(chooser.form.ClosedByUser());
  editor->form.Show();
}

// The request a title bar's maximise button makes (and a compositor's own): the program goes
// on with its edits, the window normal and of its size again.
TEST_F(EditorTest, OnWaylandTheEditorKeepsItsSizeAndItsEdits) {
  editor->cboXRes.SetText("800");
  ASSERT_EQ(editor->Modes[0].XRes, 800);
  ExpectHoldsItsSize(*window);
  EXPECT_EQ(editor->Modes[0].XRes, 800);
  EXPECT_EQ(editor->cboXRes.Text(), "800");
}

// The boxes: the program's title bar with a close box only (a modal box cannot be minimised
// away from its owner) and the whole title, and their one size, as the windows.
TEST_F(EditorTest, OnWaylandTheBoxesHaveACloseBoxTheirWholeTitleAndOneSize) {
  QtDialogs boxes;
  WhenBoxShown([](QWidget& box) {
    const TitleBarSeen bar = SeeTitleBar(box);
    EXPECT_EQ(bar.buttons, (QStringList{"Close"}));
    EXPECT_TRUE(bar.wholeTitle);
    EXPECT_EQ(box.windowHandle()->frameMargins(), QMargins());
    ExpectHoldsItsSize(box);
    SaveScreenshot(box, "wayland-message-box");
    qobject_cast<QMessageBox*>(&box)->button(QMessageBox::Yes)->click();
  });
  EXPECT_EQ(boxes.MsgBox("Delete this mode?", mb::kYesNo | mb::kQuestion, "Delete Blit Mode"),
            mb::kYes);

  WhenBoxShown([](QWidget& box) {
    const TitleBarSeen bar = SeeTitleBar(box);
    EXPECT_EQ(bar.buttons, (QStringList{"Close"}));
    EXPECT_TRUE(bar.wholeTitle);
    ExpectHoldsItsSize(box);
    SaveScreenshot(box, "wayland-name-box");
    qobject_cast<QInputDialog*>(&box)->accept();
  });
  EXPECT_EQ(boxes.InputBox("Enter new name for mode", "New Name", "Mode"), "Mode");
  EXPECT_TRUE(window->isVisible());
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
