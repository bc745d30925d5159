#pragma once
// The one way a view's tests start the program: as main starts it, on a file of the test's own.

#include <memory>
#include <string>

#include "app/frm_blitters.h"
#include "support/files.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace blitedit::testing {

// A view's Program on `text`, written as Vuno.blt in `dir` where start-up finds it at once, its
// boxes answered by `dialogs`: started, its window shown.
template <typename Program>
std::unique_ptr<Program> StartProgram(const TempDir& dir, const std::string& text,
                                      ScriptedDialogs& dialogs) {
  WriteFile(dir / "Vuno.blt", text);
  auto program = std::make_unique<Program>(StartUpPlaces{dir.path(), dir.path()}, dialogs);
  program->Start();
  return program;
}

}  // namespace blitedit::testing
