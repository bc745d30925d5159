#pragma once
// The editor window of the Qt window benchmarks, built as blitedit builds it.

#include <QApplication>
#include <QListWidget>
#include <cstdio>
#include <string>

#include "app/frm_blitters.h"
#include "qt/form_window.h"
#include "qt/look.h"
#include "qt/qt_dialogs.h"

namespace blitedit::bench {

// The editor window, built as blitedit builds it, on DIR/Vuno.blt: start-up looks there first,
// so the file is found at once, or (the second constructor) with `places` and the dialogs
// `through`, which may hand on to `dialogs`. Its Form_Load is the caller's to run.
struct EditorWindow {
  EditorWindow(int& argc, char** argv, const std::string& dir)
      : app(argc, argv), editor(dialogs, StartUpPlaces{dir, dir}), window(editor.form) {}
  EditorWindow(int& argc, char** argv, const StartUpPlaces& places, Dialogs& through)
      : app(argc, argv), editor(through, places), window(editor.form) {}

  // The mode list, or null (with a message) if the view has none.
  QListWidget* ModeList(const char* program) {
    auto* list = qobject_cast<QListWidget*>(window.WidgetFor("lstModes"));
    if (list == nullptr) std::fprintf(stderr, "%s: lstModes is not a list widget\n", program);
    return list;
  }

  QApplication app;
  bool setUp = (qt::SetUpApplication(app), true);  // before any window is made
  qt::QtDialogs dialogs;
  frmBlitters editor;
  qt::FormWindow window;
};

}  // namespace blitedit::bench
