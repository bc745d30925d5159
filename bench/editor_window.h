#pragma once
// The editor window of the Qt window benchmarks: the application and blitedit's program on
// DIR/Vuno.blt (start-up looks there first, so the file is found at once). Its start-up is the
// caller's to run.

#include <QApplication>
#include <QListView>
#include <cstdio>
#include <string>

#include "qt/look.h"
#include "qt/program.h"

namespace blitedit::bench {

// The editor window, built as blitedit builds it, on DIR/Vuno.blt: start-up looks there first,
// so the file is found at once, or (the second constructor) with `places` and the dialogs
// `through`, which may hand on to `dialogs`. Its start-up is the caller's to run.
struct EditorWindow {
  EditorWindow(int& argc, char** argv, const std::string& dir)
      : app(argc, argv), program(StartUpPlaces{dir, dir}) {}
  EditorWindow(int& argc, char** argv, const StartUpPlaces& places, Dialogs& through)
      : app(argc, argv), program(places, through) {}

  // The mode list, or null (with a message) if the view has none.
  QListView* ModeList(const char* name) {
    auto* list = qobject_cast<QListView*>(window.WidgetFor("lstModes"));
    if (list == nullptr) std::fprintf(stderr, "%s: lstModes is not a list view\n", name);
    return list;
  }

  QApplication app;
  bool setUp = (qt::SetUpApplication(app), true);  // before any window is made
  qt::Program program;
  qt::QtDialogs& dialogs = program.dialogs;
  frmBlitters& editor = program.editor;
  qt::FormWindow& window = program.window;
};

}  // namespace blitedit::bench
