#pragma once
// The program on the sample file (or another, FileText) in a temporary directory of its own,
// started as blitedit starts, its window shown on the offscreen screen, and scripted dialogs
// that answer the boxes the test expects.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include "app/frm_blitters.h"
#include "qt/form_window.h"
#include "qt/program.h"
#include "support/files.h"
#include "support/scripted_dialogs.h"
#include "support/started_program.h"
#include "support/temp_dir.h"

namespace blitedit::qt::testing {

using ::blitedit::testing::TempDir;

class EditorTest : public ::testing::Test {
 protected:
  virtual std::string FileText() const { return ::blitedit::testing::ReadFile(BLITEDIT_EXAMPLE); }
  void SetUp() override {
    program = ::blitedit::testing::StartProgram<Program>(dir, FileText(), dialogs);
    editor = &program->editor;
    window = &program->window;
    ASSERT_TRUE(dialogs.Done()) << dialogs.Pending();
    ASSERT_TRUE(editor->form.Visible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->activateWindow();
    QApplication::processEvents();
  }
  void TearDown() override { program.reset(); }

  QWidget* W(const std::string& name) const { return window->WidgetFor(name); }
  QWidget* FocusOf(const std::string& name) const {
    return window->AdapterFor(name)->focusWidget();
  }
  // A key typed as the user types it: to the widget that has Qt's focus.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, key, modifiers);
  }
  std::string Focused() const {
    return editor->form.Focused() != nullptr ? editor->form.Focused()->Name() : "";
  }

  TempDir dir;
  ScriptedDialogs dialogs;
  std::unique_ptr<Program> program;
  frmBlitters* editor = nullptr;  // the program's
  FormWindow* window = nullptr;
};

}  // namespace blitedit::qt::testing
