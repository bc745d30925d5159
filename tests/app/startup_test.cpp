// Start-up: finding the blitter file with the directory chooser, reading it, filling the window.

#include <gtest/gtest.h>

#include "startup_test_support.h"

namespace blitedit::testing {
namespace {

// Vuno.blt is found in the root, so no box or chooser appears and HostDir stays empty.
TEST(StartUp, FileInTheRootIsReadWithoutAskingAnything) {
  StartedEditor e(TwoModeFile());
  EXPECT_TRUE(e.dialogs.Shown().empty());
  ExpectReady(*e.w);
  EXPECT_EQ(e.w->HostDir, "");
  EXPECT_EQ(e.w->OpenedPath(), e.root / "Vuno.blt");
  // 7 blitter keys. at(8) throws if there are fewer than 9 driver keys.
  EXPECT_EQ(e.w->BlitterKeys.size(), 7u);
  EXPECT_EQ(e.w->DriverKeys.at(8), "vbeaf");
}

TEST(StartUp, FileElsewhereAsksForTheDirectoryAndShowsTheWindowAtOnceOnOk) {
  Places p;
  // The not-found box comes first, then the chooser. The editor window stays hidden until the
  // chooser's OK.
  p.dialogs.ExpectMsgBox(kNotFound).ExpectModal(
      [&](Form&) {
        EXPECT_FALSE(p.w.form.Visible()) << "no window before the chooser's OK";
        EXPECT_EQ(p.chooser().Dir1.Path(), p.work.path()) << "opens at the working directory";
        EXPECT_EQ(p.w.form.Focused(), nullptr);
        EXPECT_EQ(p.chooser().form.Focused(), &p.chooser().Dir1);
        p.Choose(p.emu);
        EXPECT_TRUE(p.w.form.Visible()) << "OK shows the editor window, still empty";
        EXPECT_EQ(p.w.lstModes.ListCount(), 0);
      },
      "frmChooseDir");
  ASSERT_TRUE(p.Load());
  // Style 0, where the error boxes in these tests use 16.
  EXPECT_EQ(p.dialogs.MsgBoxes()[0].style, 0);
  EXPECT_EQ(p.dialogs.MsgBoxes()[0].title, "") << "no title of its own: the application's";
  EXPECT_EQ(p.w.HostDir, p.emu);
  ExpectReady(p.w);
}

// On the second miss the same hidden chooser is shown again, keeping its path and ChosenDir.
TEST(StartUp, WrongDirectoryAsksAgainWithTheChooserWhereItWas) {
  Places p;
  const frmChooseDir* first = nullptr;
  p.NotFoundTwice(
      [&](Form&) {
        first = p.w.chooser.get();
        p.Choose(p.other);
      },
      [&](Form&) {
        EXPECT_EQ(p.w.chooser.get(), first) << "a hidden chooser is shown again, not remade";
        EXPECT_EQ(p.chooser().Dir1.Path(), p.other);
        EXPECT_EQ(p.chooser().ChosenDir, p.other);
        p.Choose(p.emu);
      });
  ASSERT_TRUE(p.Load());
  ExpectReady(p.w);
}

// A click only highlights a row. OK takes the directory that is open, here the working one. Enter
// opens the highlighted row and leaves the chooser up.
TEST(StartUp, OnlyTheOpenDirectoryCountsAndEnterOpensTheHighlightedOne) {
  Places p;
  p.NotFoundTwice(
      [&](Form&) {
        p.chooser().Dir1.UserClickRow(p.RowOf(p.emu));  // highlighted only
        p.chooser().cmdOK.UserClick();
        EXPECT_EQ(p.chooser().ChosenDir, p.work.path());
      },
      [&](Form&) {
        p.chooser().Dir1.UserClickRow(p.RowOf(p.emu));
        p.chooser().form.UserKeyDown(key::kEnter, 0);  // no default button: reaches Dir1
        EXPECT_TRUE(p.chooser().form.Visible());
        EXPECT_EQ(p.chooser().Dir1.Path(), p.emu);
        p.chooser().cmdOK.UserClick();
      });
  ASSERT_TRUE(p.Load());
  ExpectReady(p.w);
}

// The close box drops the choice, so HostDir becomes empty. The file written during the second
// chooser is then found in the root.
TEST(StartUp, CloseBoxLosesTheChosenDirectoryAndTheNextAttemptLooksInTheRoot) {
  Places p;
  p.NotFoundTwice([&](Form&) { p.Choose(p.other); },
                  [&](Form& chooser) {
                    WriteFile(p.root / "Vuno.blt", TwoModeFile());
                    chooser.UserClose();
                  });
  ASSERT_TRUE(p.Load());
  EXPECT_EQ(p.w.HostDir, "");
  EXPECT_EQ(p.w.OpenedPath(), p.root / "Vuno.blt");
  ExpectReady(p.w);
}

// After the close box the chooser opens afresh at the working directory with no choice. Esc ends
// the program with status 0, and the window never shows.
TEST(StartUp, AfterTheCloseBoxAFreshChooserOpensAtTheWorkingDirectoryAndEscEnds) {
  Places p;
  p.NotFoundTwice(
      [&](Form& chooser) {
        p.chooser().Dir1.SetPath(p.other);
        chooser.UserClose();
      },
      [&](Form& chooser) {
        EXPECT_EQ(p.chooser().Dir1.Path(), p.work.path());
        EXPECT_EQ(p.chooser().ChosenDir, "");
        chooser.UserKeyDown(key::kEscape, 0);
      });
  EXPECT_EQ(EndStatusOfLoad(p.w), 0) << "Esc must end the program";
  EXPECT_FALSE(p.w.form.Visible());
}

TEST(StartUp, ExitAndAltXEndTheProgramAtOnceWithStatusZero) {
  // Both ways out are tried, each on new Places: the Exit button and Alt+X. ADD_FAILURE is reached
  // only if the program did not end.
  for (bool accessKey : {false, true}) {
    Places p;
    p.dialogs.ExpectMsgBox(kNotFound).ExpectModal([&](Form& chooser) {
      if (accessKey)
        chooser.UserKeyDown('X', shift::kAlt);
      else
        p.chooser().cmdCancel.UserClick();
      ADD_FAILURE() << "the program should have ended";
    });
    EXPECT_EQ(EndStatusOfLoad(p.w), 0);
    EXPECT_TRUE(p.dialogs.Done()) << p.dialogs.Pending();
  }
}

// The bad title box comes before the unknown blitter's box, in file order. The lists keep the
// first-seen order: 640 appears twice, so X holds 640, 320, 10000, and 480 appears twice, so Y
// holds 480, 400, -1.
TEST(StartUp, ReaderMessagesComeInFileOrderAndTheListsHoldEachResolutionOnce) {
  const std::string file =
      Lines({"", "no brackets", "res = 640x480", "", "[B]", "res = 640x400", "blitter = sepia", "",
             "[C]", "res = 320x480", "", "[D]", "res = 10000x-1", ""});
  StartedEditor e(file, false);
  e.dialogs.ExpectMsgBox(
      "Bad title format! Title is supposed to be enclosed in brackets. Using current line as "
      "title anyway.");
  e.dialogs.ExpectMsgBox();  // the unknown blitter
  e.Start();
  auto rows = [](const ComboBox& box) {
    std::vector<std::string> out;
    for (int i = 0; i < box.ListCount(); ++i) out.push_back(box.List(i));
    return out;
  };
  EXPECT_EQ(rows(e.w->cboXRes), (std::vector<std::string>{"640", "320", "10000"}));
  EXPECT_EQ(rows(e.w->cboYRes), (std::vector<std::string>{"480", "400", "-1"}));
  // A title line without brackets is used as the name, just as written.
  EXPECT_EQ(e.w->lstModes.List(0), "no brackets");
}

// With no modes, LastMode is -1 and nothing is selected, yet the blitter list still holds its 7
// entries.
TEST(StartUp, AFileWithoutModesOpensWithNothingSelectedAndTheControlsEmpty) {
  StartedEditor e(Lines({"; only a header", ""}));
  frmBlitters& w = *e.w;
  EXPECT_EQ(w.LastMode, -1);
  EXPECT_EQ(w.lstModes.ListCount(), 0);
  EXPECT_EQ(w.lstModes.ListIndex(), -1);
  EXPECT_EQ(w.lstBlitters.ListCount(), 7);
  EXPECT_EQ(w.lstBlitters.ListIndex(), -1);
  EXPECT_EQ(w.lstDrivers.ListIndex(), -1);
  EXPECT_EQ(w.cboXRes.Text(), "");
  EXPECT_EQ(w.cboYRes.Text(), "");
  EXPECT_EQ(w.txtComments.Text(), "") << "the design-time text is gone";
  EXPECT_EQ(w.chkShowInGUI.Value(), CheckBox::kUnchecked);
  EXPECT_EQ(w.lblHelp.Caption(), kNewMode);
  EXPECT_INVARIANTS(w);
}

}  // namespace
}  // namespace blitedit::testing
