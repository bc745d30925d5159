// The Qt dialogs: message boxes by style, Ctrl+C in them, the name box, and a form shown
// modally until it is hidden or closed.

#include <QClipboard>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <map>

#include "app/frm_choose_dir.h"
#include "qt/qt_dialogs.h"
#include "qt/text_codec.h"
#include "qt_test_support.h"
#include "support/texts.h"
#include "support/view_cases.h"

namespace blitedit::qt::testing {
namespace {

// Runs `act` on the modal widget once the nested loop of the box or window is running.
void WhenModal(std::function<void(QWidget*)> act) {
  // singleShot with a zero delay only queues the lambda, so it must be set up before the blocking
  // MsgBox, InputBox or ShowModal call. It then runs inside that call's nested event loop, while
  // the box or form is the active modal widget.
  QTimer::singleShot(0, [act = std::move(act)] {
    QWidget* modal = QApplication::activeModalWidget();
    // A failed ASSERT here returns from this lambda only, so `act` is skipped and the test carries
    // on with the failure recorded.
    ASSERT_NE(modal, nullptr);
    act(modal);
  });
}

// The Qt button that gives each answer of the shared table.
QMessageBox::StandardButton StandardButton(int answer) {
  // Maps the shared table's answer codes to Qt buttons. Any other code adds a non-fatal failure
  // and gives NoButton, so the caller goes on checking.
  const std::map<int, QMessageBox::StandardButton> buttons = {
      {mb::kOk, QMessageBox::Ok}, {mb::kYes, QMessageBox::Yes}, {mb::kNo, QMessageBox::No}};
  const auto found = buttons.find(answer);
  if (found != buttons.end()) return found->second;
  ADD_FAILURE() << "no button for " << answer;
  return QMessageBox::NoButton;
}

// For each style, the box is first built unshown and its parts are checked. It is then shown
// through MsgBox once answered by Enter, once per button click, and once by Escape where the case
// has an Escape answer.
TEST(QtMessageBox, EachStyleHasItsIconButtonsAndAnswers) {
  using blitedit::testing::MessageBoxCase;
  QtDialogs dialogs;
  const std::string text = blitedit::testing::kMessageBoxText;
  for (const MessageBoxCase& c : blitedit::testing::MessageBoxCases()) {
    SCOPED_TRACE("style " + std::to_string(c.style));
    std::unique_ptr<QMessageBox> box(QtDialogs::BuildMessageBox(text, c.style, ""));
    // A style whose case names neither the error nor the question icon must show no icon at all.
    EXPECT_EQ(box->icon(), c.icon == MessageBoxCase::kErrorIcon      ? QMessageBox::Critical
                           : c.icon == MessageBoxCase::kQuestionIcon ? QMessageBox::Question
                                                                     : QMessageBox::NoIcon);
    QMessageBox::StandardButtons buttons;
    // The flags are ORed from the case's answers; for example, answers kYes and kNo must give
    // exactly Yes|No.
    for (int b : c.buttons) buttons |= StandardButton(b);
    EXPECT_EQ(box->standardButtons(), buttons);
    // Enter presses the default button, so the default must be the button whose answer is byEnter.
    EXPECT_EQ(box->defaultButton(), box->button(StandardButton(c.byEnter)));
    EXPECT_EQ(box->windowTitle().toStdString(), kAppName);
    EXPECT_EQ(box->text(), QString("Line one\nline two"));

    // The focused widget is the box's default button, so Return here answers with byEnter.
    WhenModal([](QWidget* w) { QTest::keyClick(w->focusWidget(), Qt::Key_Return); });
    EXPECT_EQ(dialogs.MsgBox(text, c.style, ""), c.byEnter);
    for (int b : c.buttons) {
      WhenModal(
          [b](QWidget* w) { qobject_cast<QMessageBox*>(w)->button(StandardButton(b))->click(); });
      EXPECT_EQ(dialogs.MsgBox(text, c.style, ""), b);
    }
    // A zero byEscape means Escape gives no answer for this style, so that step is skipped.
    if (c.byEscape != 0) {
      WhenModal([](QWidget* w) { QTest::keyClick(w->focusWidget(), Qt::Key_Escape); });
      EXPECT_EQ(dialogs.MsgBox(text, c.style, ""), c.byEscape);
    }
  }
  // With an empty title argument the boxes above take kAppName; a non-empty one is used as given.
  std::unique_ptr<QMessageBox> titled(QtDialogs::BuildMessageBox("x", 36, "Delete Blit Mode"));
  EXPECT_EQ(titled->windowTitle(), QString("Delete Blit Mode"));
}

// Not in the shared table: the platform's own message box copies itself; Qt's is taught to.
TEST(QtMessageBox, CtrlCCopiesTheBoxAsText) {
  QtDialogs dialogs;
  // Clearing first means any text found afterwards can only have come from Ctrl+C in the box.
  QGuiApplication::clipboard()->clear();
  WhenModal([](QWidget* w) {
    QTest::keyClick(w->focusWidget(), Qt::Key_C, Qt::ControlModifier);
    // The same callback also clicks OK, since MsgBox keeps waiting until the box is answered.
    qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
  });
  dialogs.MsgBox(blitedit::testing::SaveFailure("No space left on device"), 16, "");
  // The copied text must hold the title, the message and the button caption together.
  const QString copied = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(copied.contains(QString::fromUtf8(kAppName))) << copied.toStdString();
  EXPECT_TRUE(
      copied.contains("Could not save Vuno.blt: No space left on device\n\nThe file on disk"))
      << copied.toStdString();
  EXPECT_TRUE(copied.contains("OK")) << copied.toStdString();
}

TEST(QtInputBox, GivesTheTextOnOkAndNothingOnCancel) {
  using namespace blitedit::testing;
  QtDialogs dialogs;
  for (const NameBoxCase& c : NameBoxCases()) {
    SCOPED_TRACE(std::string(c.typed) + (c.key == key::kEnter ? " Enter" : " Esc"));
    // `c` is captured by reference, which holds because InputBox blocks until this lambda has run
    // within the same loop pass.
    WhenModal([&c](QWidget* w) {
      auto* box = qobject_cast<QInputDialog*>(w);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->labelText(), QString(kNamePrompt));
      EXPECT_EQ(box->windowTitle(), QString(kNameTitle));
      EXPECT_EQ(box->textValue(), QString(c.offered));
      // The window has to be active before typing, or the keystrokes would not reach the focused
      // line edit.
      ASSERT_TRUE(QTest::qWaitForWindowActive(w));
      QTest::keyClicks(w->focusWidget(), QString(c.typed));
      QTest::keyClick(w->focusWidget(), c.key == key::kEnter ? Qt::Key_Return : Qt::Key_Escape);
    });
    EXPECT_EQ(dialogs.InputBox(kNamePrompt, kNameTitle, c.offered), c.gives);
  }
  // Not in the shared table: what the Qt view offers for names it cannot show as they are.
  // A name that is not UTF-8 comes back byte for byte when OK is pressed without edits.
  WhenModal([](QWidget* w) { qobject_cast<QInputDialog*>(w)->accept(); });
  // The offered name is not valid UTF-8, yet accepting it unedited returns the very same bytes.
  EXPECT_EQ(dialogs.InputBox("Enter new name for mode", "New Name", "Mode \xe9t\xe9"),
            "Mode \xe9t\xe9");
  // A very long name is offered cut; OK without edits keeps it whole, an edit gives what is shown.
  const std::string huge(1 << 20, 'n');
  // The box shows the first kLongestShownLine characters followed by a single ellipsis, U+2026.
  const QString offered = QString(kLongestShownLine, 'n') + QChar(0x2026);
  WhenModal([&](QWidget* w) {
    EXPECT_EQ(qobject_cast<QInputDialog*>(w)->textValue(), offered);
    qobject_cast<QInputDialog*>(w)->accept();
  });
  // With no edit, accepting gives back all 1 << 20 = 1,048,576 characters, not the cut text shown.
  EXPECT_EQ(dialogs.InputBox("Enter new name for mode", "New Name", huge), huge);
  WhenModal([](QWidget* w) {
    auto* box = qobject_cast<QInputDialog*>(w);
    box->setTextValue(box->textValue() + "!");
    box->accept();
  });
  // Once edited, the result is the shown text as UTF-8, the ellipsis becoming E2 80 A6, with the
  // added "!" after it.
  EXPECT_EQ(dialogs.InputBox("Enter new name for mode", "New Name", huge),
            std::string(static_cast<std::size_t>(kLongestShownLine), 'n') + "\xe2\x80\xa6!");
}

TEST(QtInputBox, APastedLineBreakEndsTheName) {
  QtDialogs dialogs;
  // Both LF and CR LF line breaks must cut the pasted text at the first break.
  for (const QString& pasted : {QString("two\nlines"), QString("two\r\nlines")}) {
    QGuiApplication::clipboard()->setText(pasted);
    WhenModal([](QWidget* w) {
      auto* edit = w->findChild<QLineEdit*>();
      ASSERT_NE(edit, nullptr);
      ASSERT_TRUE(QTest::qWaitForWindowActive(w));
      // Ctrl+A selects the offered "Old", so the paste replaces it rather than adding to it.
      QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
      EXPECT_EQ(edit->text(), QString("two"));
      QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(dialogs.InputBox("Enter new name for mode", "New Name", "Old"), "two");
  }
}

// Members are destroyed in reverse order, so the chooser goes first, then the editor it refers to,
// then dialogs and the temporary directory.
class ChooserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The subdirectory is made before the chooser is built, so the chooser's list can show it.
    std::filesystem::create_directory(dir / "vuno");
    editor = std::make_unique<frmBlitters>(dialogs, StartUpPlaces{dir.path(), dir.path()});
    chooser = std::make_unique<frmChooseDir>(dialogs, *editor, dir.path());
  }
  // Gives null when the modal widget is not a FormWindow; callers assert on that.
  FormWindow* ChooserWindow(QWidget* modal) { return qobject_cast<FormWindow*>(modal); }

  TempDir dir;
  QtDialogs dialogs;
  std::unique_ptr<frmBlitters> editor;
  std::unique_ptr<frmChooseDir> chooser;
};

TEST_F(ChooserTest, OpensADirectoryAndOkEndsTheModalWait) {
  WhenModal([this](QWidget* modal) {
    FormWindow* w = ChooserWindow(modal);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QString("Choose Vuno Directory"));
    EXPECT_EQ(w->size(), QSize(217, 225));
    EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w->isModal());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(QApplication::focusWidget(), w->AdapterFor("Dir1")->focusWidget());
    auto* list = qobject_cast<QListView*>(w->AdapterFor("Dir1")->focusWidget());
    // The "vuno" subdirectory is the last row; a click only highlights it, Enter opens it.
    const int row = list->model()->rowCount() - 1;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(list->model()->index(row, 0)).center());
    // A single click leaves the chosen path unchanged.
    EXPECT_EQ(chooser->Dir1.Path(), dir.path());
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(chooser->Dir1.Path(), (dir / "vuno"));
    EXPECT_TRUE(chooser->form.Visible());
    QTest::mouseClick(w->WidgetFor("cmdOK"), Qt::LeftButton);
  });
  // Blocks until the OK click in the callback hides the form.
  dialogs.ShowModal(chooser->form);
  EXPECT_EQ(chooser->ChosenDir, (dir / "vuno"));
  EXPECT_FALSE(chooser->form.Visible());
  EXPECT_TRUE(editor->form.Visible());  // OK shows the editor
}

TEST_F(ChooserTest, EscPressesExitAndTheCloseBoxEndsTheWaitSafely) {
  int exits = 0;
  // The replacement handler hides the form, which is what makes ShowModal return.
  chooser->cmdCancel.Click = [&] {  // instead of ending the test program
    ++exits;
    chooser->form.Hide();
  };
  // Escape presses the exit button, so it runs the handler above exactly once.
  WhenModal([](QWidget* modal) { QTest::keyClick(modal->focusWidget(), Qt::Key_Escape); });
  dialogs.ShowModal(chooser->form);
  EXPECT_EQ(exits, 1);

  // Closing by the close box runs no handler; the form must record that the user closed it and
  // that it was unloaded.
  WhenModal([](QWidget* modal) { modal->close(); });
  dialogs.ShowModal(chooser->form);
  EXPECT_TRUE(chooser->form.ClosedByUser());
  EXPECT_TRUE(chooser->Unloaded());
  chooser.reset();  // the owner destroys it now; no window is left pointing at it
  // Pending events are run first, so the check below sees the windows left after the chooser was
  // destroyed.
  QApplication::processEvents();
  // Passes only if no top-level FormWindow remains once the chooser is gone.
  EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() ||
              std::none_of(QApplication::topLevelWidgets().begin(),
                           QApplication::topLevelWidgets().end(),
                           [](QWidget* w) { return qobject_cast<FormWindow*>(w) != nullptr; }));
}

}  // namespace
}  // namespace blitedit::qt::testing
