// What a screen reader finds: every control that takes the focus has a name, and the help
// text is announced when it changes.

#include <QAccessible>
#include <QTimer>
#include <map>

#include "app/frm_choose_dir.h"
#include "qt/qt_dialogs.h"
#include "qt/text_codec.h"
#include "qt_test_support.h"
#include "support/view_cases.h"

namespace blitedit::qt::testing {
namespace {

// The name a screen reader reads: that of the label the widget is labelled by, if any (how
// Qt names a drop-down list on Linux), else its own.
std::string AccessibleName(QWidget* widget) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
  if (a == nullptr) return "(no interface)";
  const auto labels = a->relations(QAccessible::Label);
  if (!labels.isEmpty()) return labels.first().first->text(QAccessible::Name).toStdString();
  return a->text(QAccessible::Name).toStdString();
}

// Each control that can take the focus, by the widget that takes it, and its spoken name.
std::map<std::string, std::string> FocusableNames(const Form& form, const FormWindow& window) {
  std::map<std::string, std::string> names;
  for (const Control* c : form.Controls())
    if (c->TakesFocus())
      names[c->Name()] = AccessibleName(window.AdapterFor(c->Name())->focusWidget());
  return names;
}

class AccessibilityTest : public EditorTest {};

TEST_F(AccessibilityTest, EveryFocusableControlOfTheEditorHasItsName) {
  EXPECT_EQ(FocusableNames(editor->form, *window), blitedit::testing::EditorAccessibleNames());
}

TEST_F(AccessibilityTest, TheHelpLabelIsNamedByTheHelpTextItShows) {
  // (Its change events reach only a platform with accessibility active, not this one.)
  editor->cboXRes_GotFocus();
  QWidget* help = W("lblHelp");
  EXPECT_EQ(QString::fromStdString(AccessibleName(help)),
            ToDisplayLines(editor->lblHelp.Caption()));
}

TEST(AccessibilityChooser, EveryFocusableControlOfTheChooserHasItsName) {
  TempDir dir;
  QtDialogs dialogs;
  frmBlitters editor(dialogs, StartUpPlaces{dir.path(), dir.path()});
  frmChooseDir chooser(dialogs, editor, dir.path());
  std::map<std::string, std::string> names;
  QTimer::singleShot(0, [&] {
    auto* w = qobject_cast<FormWindow*>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr);
    names = FocusableNames(chooser.form, *w);
    chooser.form.Hide();
  });
  dialogs.ShowModal(chooser.form);
  EXPECT_EQ(names, blitedit::testing::ChooserAccessibleNames());
}

}  // namespace
}  // namespace blitedit::qt::testing
