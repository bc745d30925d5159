// The input mapping on the real widgets: what the user does with keys and mouse reaches the
// toolkit's entry points, and the widgets show what the toolkit then holds.

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <functional>
#include <vector>

#include "qt/comments_box.h"
#include "qt/key_map.h"
#include "qt/text_codec.h"
#include "qt_test_support.h"
#include "support/view_cases.h"

namespace blitedit::qt::testing {
namespace {

// The Qt way of doing what the user does in a case of the shared table: QTest's key clicks,
// typing and mouse clicks on the widget that Qt's focus or the case names.
class QtDriver : public blitedit::testing::ViewDriver {
 public:
  QtDriver(frmBlitters& editor, FormWindow& window) : editor_(editor), window_(window) {
    QObject::connect(&window, &FormWindow::closedByUser, [this] { closed_ = true; });
  }

  void Do(const blitedit::testing::Input& in) override {
    using blitedit::testing::Input;
    menuShown_ = false;
    switch (in.kind) {
      case Input::kKey:
        QTest::keyClick(QApplication::focusWidget(), QtKey(in.code), Modifiers(in.shift));
        QApplication::processEvents();
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
          menuShown_ = true;
          menu->close();
        }
        break;
      case Input::kType:
        QTest::keyClicks(QApplication::focusWidget(), QString::fromStdString(in.text));
        break;
      case Input::kClick: {
        QWidget* target = window_.AdapterFor(in.text)->focusWidget();
        if (auto* area = qobject_cast<QAbstractScrollArea*>(target)) target = area->viewport();
        QTest::mouseClick(target, Qt::LeftButton);
        break;
      }
      case Input::kClickRow:
      case Input::kDoubleClickRow: {
        QListView* list = ListOf(in.text);
        const QPoint at = list->visualRect(list->model()->index(in.row, 0)).center();
        if (in.kind == Input::kDoubleClickRow) {
          QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        } else {
          QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        }
        break;
      }
      case Input::kMove:
        QTest::mouseMove(&window_, QPoint(in.x, in.y));
        break;
    }
    QApplication::processEvents();
  }

  std::string NativeFocus() const override {
    for (const Control* c : editor_.form.Controls()) {
      const ControlAdapter* a = window_.AdapterFor(c->Name());
      if (a != nullptr && a->focusWidget() != nullptr &&
          a->focusWidget() == QApplication::focusWidget()) {
        return c->Name();
      }
    }
    return "";
  }

  bool ClosedByUser() const override { return closed_; }
  bool SystemMenuShown() const override { return menuShown_; }

  std::u16string ShownRow(const std::string& list, int row) const override {
    return ListOf(list)->model()->index(row, 0).data().toString().toStdU16String();
  }
  std::u16string ShownText(const std::string& field) const override {
    return qobject_cast<CommentsBox*>(window_.WidgetFor(field))->toPlainText().toStdU16String();
  }
  bool ReadOnly(const std::string& field) const override {
    return qobject_cast<CommentsBox*>(window_.WidgetFor(field))->isReadOnly();
  }
  void Settle() override { QApplication::processEvents(); }

  bool FieldTextSelected() const override {
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return edit != nullptr && edit->selectedText() == edit->text();
  }

  void ExpectShowsToolkit(const std::string& context) const override {
    for (Control* c : editor_.form.Controls()) {
      const std::string at = context + ", " + c->Name();
      switch (c->Kind()) {
        case ControlKind::kListBox: {
          auto& list = static_cast<ListBox&>(*c);
          QListView* shown = ListOf(c->Name());
          EXPECT_EQ(shown->model()->rowCount(), list.ListCount()) << at;
          for (int i = 0; i < std::min(shown->model()->rowCount(), list.ListCount()); ++i) {
            EXPECT_EQ(shown->model()->index(i, 0).data().toString(), ToShownLines(list.List(i)))
                << at << " row " << i;
          }
          EXPECT_EQ(shown->currentIndex().row(), list.ListIndex()) << at;
          EXPECT_EQ(shown->selectionModel()->selectedIndexes().size(),
                    list.ListIndex() >= 0 ? 1 : 0)
              << at;
          break;
        }
        case ControlKind::kComboBox: {
          auto& combo = static_cast<ComboBox&>(*c);
          auto* edit = qobject_cast<QLineEdit*>(window_.AdapterFor(c->Name())->focusWidget());
          EXPECT_EQ(edit->text(), ToQString(combo.Text())) << at;
          EXPECT_EQ(ListOf(c->Name())->currentIndex().row(), combo.ListIndex()) << at;
          break;
        }
        case ControlKind::kCheckBox: {
          auto* box = qobject_cast<QCheckBox*>(window_.WidgetFor(c->Name()));
          EXPECT_EQ(box->isChecked(), static_cast<CheckBox&>(*c).Value() == CheckBox::kChecked)
              << at;
          break;
        }
        case ControlKind::kTextBox: {
          auto* edit = qobject_cast<CommentsBox*>(window_.WidgetFor(c->Name()));
          EXPECT_EQ(edit->toPlainText(), ToDisplayLines(static_cast<TextBox&>(*c).Text())) << at;
          break;
        }
        default:
          break;
      }
    }
  }

 private:
  // The list of a list box, or the always open list of a combo box.
  QListView* ListOf(const std::string& name) const {
    QWidget* w = window_.WidgetFor(name);
    if (auto* list = qobject_cast<QListView*>(w)) return list;
    return w->findChild<QListView*>();
  }
  // The key map read the other way: the first Qt key that gives the code.
  static Qt::Key QtKey(int code) {
    if (code >= 'A' && code <= 'Z') return static_cast<Qt::Key>(Qt::Key_A + (code - 'A'));
    if (code >= '0' && code <= '9') return static_cast<Qt::Key>(Qt::Key_0 + (code - '0'));
    if (code >= key::kF1 && code < key::kF1 + 24)
      return static_cast<Qt::Key>(Qt::Key_F1 + (code - key::kF1));
    for (const KeyPair& k : KeyPairs())
      if (k.windowsCode == code) return static_cast<Qt::Key>(k.qtKey);
    ADD_FAILURE() << "no Qt key for " << code;
    return Qt::Key_unknown;
  }
  static Qt::KeyboardModifiers Modifiers(int shift) {
    Qt::KeyboardModifiers m = Qt::NoModifier;
    if (shift & shift::kShift) m |= Qt::ShiftModifier;
    if (shift & shift::kCtrl) m |= Qt::ControlModifier;
    if (shift & shift::kAlt) m |= Qt::AltModifier;
    return m;
  }

  frmBlitters& editor_;
  FormWindow& window_;
  bool closed_ = false;
  bool menuShown_ = false;
};

class InputTest : public EditorTest {
 protected:
  QListView* List(const std::string& name) const { return qobject_cast<QListView*>(FocusOf(name)); }
  const BlitMode& Mode(int i) const { return editor->Modes[static_cast<std::size_t>(i)]; }
};

// The shared table of input cases, each on a window of its own.
class InputCaseTest : public EditorTest,
                      public ::testing::WithParamInterface<blitedit::testing::InputCase> {};

TEST_P(InputCaseTest, RunsAsTheToolkitSays) {
  QtDriver view(*editor, *window);
  blitedit::testing::RunInputCase(GetParam(), *editor, dialogs, view);
}

INSTANTIATE_TEST_SUITE_P(Shared, InputCaseTest,
                         ::testing::ValuesIn(blitedit::testing::InputCases()),
                         blitedit::testing::InputCaseName);

TEST_F(InputTest, MouseMovesReachExactlyTheControlsWithHelp) {
  QtDriver view(*editor, *window);
  blitedit::testing::RunMouseMoves(*editor, view);
  // Not in the shared table: Qt's label takes "&" as its own mark, so the view undoes "&&".
  editor->lblHelp.SetCaption("shown && said");
  EXPECT_EQ(qobject_cast<QLabel*>(W("lblHelp"))->text().toStdString(), "shown & said");
}

// Not in the shared table: pasting goes through Qt's clipboard and its line edit's own paste.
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

// Not in the shared table: the comments box takes a paste through the clipboard as plain text,
// its line breaks as CR LF.
TEST_F(InputTest, APasteIntoTheCommentsIsPlainText) {
  auto* edit = qobject_cast<CommentsBox*>(FocusOf("txtComments"));
  QTest::mouseClick(edit->viewport(), Qt::LeftButton);
  edit->selectAll();
  auto* data = new QMimeData;
  data->setHtml("<b>bold</b>");
  data->setText("; one\n; two");
  QGuiApplication::clipboard()->setMimeData(data);
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Mode(0).Comments, "; one\r\n; two");
  EXPECT_EQ(edit->toPlainText(), "; one\n; two");
}

// Not in the shared table: only Qt hands a key that a widget leaves on to the widget's parents.
// The toolkit has each keystroke once, whichever control has it and whatever its widget does
// with it (an edit field ignores F5, a one-line field Enter; a list takes every key).
TEST_F(InputTest, EachKeystrokeReachesKeyDownOnce) {
  struct Case {
    const char* control;
    Qt::Key key;
  };
  const Case cases[] = {
      {"txtComments", Qt::Key_F5}, {"txtComments", Qt::Key_Return}, {"cboXRes", Qt::Key_F5},
      {"cboXRes", Qt::Key_Return}, {"cboXRes", Qt::Key_Up},         {"cmdNewMode", Qt::Key_F5},
      {"lstModes", Qt::Key_F5},    {"chkFlip", Qt::Key_Space},
  };
  for (const Case& c : cases) {
    Control* control = editor->form.Find(c.control);
    ASSERT_NE(control, nullptr) << c.control;
    int keyDowns = 0;
    const KeyDownHandler had = control->KeyDown;
    control->KeyDown = [&](int, int) { ++keyDowns; };
    editor->form.SetFocus(*control);
    ASSERT_EQ(Focused(), c.control);
    Key(c.key);
    EXPECT_EQ(keyDowns, 1) << c.control << " key " << c.key;
    control->KeyDown = had;
  }
}

// The shared case of a line too long to show, on a window started on a file that holds one.
class LongLineTest : public EditorTest {
 protected:
  std::string FileText() const override { return blitedit::testing::LongLineFile(); }
};

TEST_F(LongLineTest, AVeryLongLineIsShownCutAndItsTextStaysWhole) {
  QtDriver view(*editor, *window);
  blitedit::testing::RunLongLineCase(*editor, view);
}

// Not in the shared table: the cue is Qt's own, the selection model's signal.
TEST_F(InputTest, AListRepaintsTheRowsWhoseSelectionMoves) {
  QListView* list = List("lstModes");
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                    list->visualRect(list->model()->index(2, 0)).center());
  QSignalSpy repaintCue(list->selectionModel(), &QItemSelectionModel::selectionChanged);
  Key(Qt::Key_Down);
  EXPECT_GT(repaintCue.count(), 0);
  EXPECT_EQ(List("lstModes")->selectionModel()->selectedIndexes().size(), 1);
}

// As blitedit starts: the window exists, hidden, before start-up fills its lists, so the mode
// list's rows wait and go in at once; then it must show every mode, the first selected, and
// take rows added afterwards where the toolkit puts them, those appended while it is shown too.
TEST(StartUpTest, TheModeListFilledBeforeTheWindowIsShownShowsEveryMode) {
  TempDir dir;
  std::filesystem::copy_file(BLITEDIT_EXAMPLE, dir / "Vuno.blt");
  ScriptedDialogs dialogs;
  Program program(StartUpPlaces{dir.path(), dir.path()}, dialogs);
  frmBlitters& editor = program.editor;
  FormWindow& window = program.window;
  program.Start();
  ASSERT_TRUE(dialogs.Done()) << dialogs.Pending();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto* shown = qobject_cast<QListView*>(window.WidgetFor("lstModes"));
  const auto expectSame = [&](const char* when) {
    ASSERT_EQ(shown->model()->rowCount(), editor.lstModes.ListCount()) << when;
    for (int i = 0; i < shown->model()->rowCount(); ++i)
      EXPECT_EQ(shown->model()->index(i, 0).data().toString(),
                ToShownLines(editor.lstModes.List(i)))
          << when << i;
    EXPECT_EQ(shown->currentIndex().row(), editor.lstModes.ListIndex()) << when;
    EXPECT_EQ(shown->selectionModel()->selectedIndexes().size(), 1) << when;
  };
  ASSERT_GT(editor.lstModes.ListCount(), 1);
  EXPECT_EQ(editor.lstModes.ListIndex(), 0);
  expectSame("after start-up");
  editor.lstModes.AddItem("appended while shown");
  editor.lstModes.AddItem("put first", 0);
  expectSame("after adding rows");

  // Rows appended to the shown list with nothing after them (start-up after the chooser's OK
  // fills it so) go in together once the program is back in its event loop: one announcement
  // to the view, not one a row.
  QSignalSpy announced(shown->model(), &QAbstractItemModel::rowsInserted);
  for (int i = 0; i < 1000; ++i) editor.lstModes.AddItem("appended " + std::to_string(i));
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return shown->model()->rowCount() == editor.lstModes.ListCount(); }, 5000));
  EXPECT_EQ(announced.count(), 1);
  expectSame("after appending rows alone");
}

}  // namespace
}  // namespace blitedit::qt::testing
