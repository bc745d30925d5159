#pragma once
// Helpers of the editor window's tests: files, and an editor started on a blitter text in a
// temporary directory with scripted dialogs.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/frm_blitters.h"
#include "support/files.h"
#include "support/invariants.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace blitedit::testing {

namespace fs = std::filesystem;

inline std::string DataFile(const std::string& name) {
  return ReadFile(std::string(BLITEDIT_APP_TEST_DATA) + "/" + name);
}

// Lines joined with CR LF, each line ended by one.
inline std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string out;
  for (std::string_view line : lines) {
    out.append(line);
    out.append("\r\n");
  }
  return out;
}

// An editor window started on `fileText`, found in the (test's) root directory. Reader
// messages must be scripted before Start() by the caller.
struct StartedEditor {
  TempDir root;
  ScriptedDialogs dialogs;
  std::unique_ptr<frmBlitters> w;

  explicit StartedEditor(const std::string& fileText, bool start = true) {
    WriteFile(root / "Vuno.blt", fileText);
    w = std::make_unique<frmBlitters>(dialogs, StartUpPlaces{root.path(), root.path()});
    if (start) Start();
  }
  void Start() {
    w->Form_Load();
    ASSERT_TRUE(dialogs.Done()) << dialogs.Pending();
  }
  std::string Saved() const { return ReadFile(root / "Vuno.blt"); }
  const BlitMode& Mode(int i) const { return w->Modes.at(static_cast<std::size_t>(i)); }
};

// Two modes, the second hidden, with comments: a file as the program writes it.
inline std::string TwoModeFile() {
  return Lines({"; Vuno blitter file", "", "", "[Normal]", "res = 320x200", "blitter = normal",
                "driver = auto", "flip", "", ";[TV]", ";res = 512x384", ";blitter = tvmode",
                ";driver = vesa2l", ";vsync", ";;first comment", ";; second comment", ""});
}

#define EXPECT_INVARIANTS(window) EXPECT_EQ(CheckInvariants(window), "")

}  // namespace blitedit::testing
