#pragma once
// The places of a start-up test and what a ready editor window looks like.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "app/frm_choose_dir.h"
#include "support/app_test_support.h"
#include "support/texts.h"

namespace blitedit::testing {

// The places of one start-up: an empty root, a working directory holding `emu` (the
// emulator's directory with the file) and `other` (a directory without it).
struct Places {
  TempDir root, work;
  std::string emu = work / "emu", other = work / "other";
  ScriptedDialogs dialogs;
  frmBlitters w{dialogs, StartUpPlaces{root.path(), work.path()}};
  Places() {
    fs::create_directory(emu);
    fs::create_directory(other);
    WriteFile(emu + "/Vuno.blt", TwoModeFile());
  }
  frmChooseDir& chooser() { return *w.chooser; }
  void Choose(const std::string& dir) {
    chooser().Dir1.SetPath(dir);
    chooser().cmdOK.UserClick();
  }
  // Start-up finds no file twice: after each not-found box the chooser is shown and does
  // `first`, then `second`.
  void NotFoundTwice(std::function<void(Form&)> first, std::function<void(Form&)> second) {
    dialogs.ExpectMsgBox(kNotFound)
        .ExpectModal(std::move(first))
        .ExpectMsgBox(kNotFound)
        .ExpectModal(std::move(second));
  }
  // Runs start-up; a failure naming the boxes scripted and not used.
  ::testing::AssertionResult Load() {
    w.Form_Load();
    if (dialogs.Done()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << dialogs.Pending();
  }
  int RowOf(const std::string& dir) {
    for (int i = 0; i < chooser().Dir1.ListCount(); ++i)
      if (chooser().Dir1.List(i) == dir) return i;
    return -1;
  }
};

// Runs start-up to its end and gives the status the program ended with; -1, and a failure, when
// start-up returned without ending it.
inline int EndStatusOfLoad(frmBlitters& w) {
  try {
    w.Form_Load();
  } catch (const ProgramEnded& end) {
    return end.status;
  }
  ADD_FAILURE() << "start-up returned without ending the program";
  return -1;
}

// Start-up on a root whose Vuno.blt is a directory: the error box (style 16) says `text`, the
// program ends with status one, its window never shown, and the directory stays.
inline void ExpectADirectoryInTheFilesPlaceEndsWithStatusOne(const std::string& text) {
  TempDir root;
  fs::create_directory(root / "Vuno.blt");
  ScriptedDialogs dialogs;
  dialogs.ExpectMsgBox(text);
  frmBlitters w(dialogs, StartUpPlaces{root.path(), root.path()});
  EXPECT_EQ(EndStatusOfLoad(w), 1);
  ASSERT_TRUE(dialogs.Done()) << dialogs.Pending();
  EXPECT_EQ(dialogs.MsgBoxes()[0].style, 16);
  EXPECT_TRUE(fs::is_directory(root / "Vuno.blt"));
  EXPECT_FALSE(w.form.Visible());
}

inline void ExpectReady(frmBlitters& w) {
  EXPECT_FALSE(w.chooser) << "the chooser is destroyed once the file is open";
  EXPECT_TRUE(w.form.Visible());
  EXPECT_EQ(w.form.Focused(), &w.cmdNewMode);
  EXPECT_EQ(w.lblHelp.Caption(), kNewMode);
  EXPECT_EQ(w.lstModes.ListCount(), 2);
  EXPECT_EQ(w.lstModes.ListIndex(), 0);
  EXPECT_EQ(w.lstBlitters.ListCount(), 7);
  EXPECT_EQ(w.lstDrivers.ListCount(), 9);
  EXPECT_INVARIANTS(w);
}

}  // namespace blitedit::testing
