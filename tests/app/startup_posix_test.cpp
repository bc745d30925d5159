// Start-up on POSIX: the one root directory, errno texts, special files in the file's place and
// names that differ in case.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <iostream>

#include "startup_test_support.h"
#include "support/non_regular_files.h"

namespace blitedit::testing {
namespace {

TEST(StartUp, ADriveRootGivesTwoSeparatorsInARow) {
  struct stat st {};
  if (::stat("/Vuno.blt", &st) == 0) GTEST_SKIP() << "this machine has a /Vuno.blt";
  Places p;
  p.NotFoundTwice([&](Form&) { p.Choose("/"); },
                  [&](Form&) {
                    EXPECT_EQ(p.w.HostDir, "/");
                    EXPECT_EQ(p.w.BlitterFilePath(), "//Vuno.blt");
                    p.Choose(p.emu);
                  });
  ASSERT_TRUE(p.Load());
  ExpectReady(p.w);
}

TEST(StartUp, TheChooserIsASmallDialogThatStartsInItsDirectoryList) {
  Places p;
  frmChooseDir c(p.dialogs, p.w, p.other);
  EXPECT_EQ(c.form.caption, "Choose Vuno Directory");
  EXPECT_EQ(c.form.clientWidth, 217);
  EXPECT_EQ(c.form.clientHeight, 225);
  EXPECT_FALSE(c.form.minButton);
  EXPECT_FALSE(c.form.showInTaskbar);
  EXPECT_FALSE(c.form.Visible()) << "created hidden";
  EXPECT_EQ(c.form.Focused(), &c.Dir1);
  EXPECT_EQ(c.Dir1.Path(), p.other);
  EXPECT_EQ(c.Drive1.Drive(), "/");
  EXPECT_EQ(c.cmdCancel.Caption(), "E&xit");
  EXPECT_TRUE(c.cmdCancel.cancel);
  c.Drive1_Change();  // a POSIX drive opens at its root
  EXPECT_EQ(c.Dir1.Path(), "/");
  EXPECT_EQ(c.ChosenDir, "");
}

TEST(StartUp, AnEmptyRootNamesTheFileInTheRealRootDirectory) {
  ScriptedDialogs dialogs;
  frmBlitters w(dialogs, StartUpPlaces{"", ""});
  EXPECT_EQ(w.BlitterFilePath(), "/Vuno.blt");
}

TEST(StartUp, AnErrorOtherThanAMissingFileIsReportedAndEndsWithStatusOne) {
  ExpectADirectoryInTheFilesPlaceEndsWithStatusOne("Error 21: Is a directory");
}

// A FIFO would block the open until a writer came, a device could be read without end: start-up
// opens neither, it reports them as it reports any error but a missing file.
TEST(StartUp, AFifoADeviceOrASocketAsTheFileIsReportedAtOnceAndEndsWithStatusOne) {
  for (Special kind : {Special::kFifo, Special::kCharDevice, Special::kSocket}) {
    SCOPED_TRACE(Describe(kind));
    TempDir root;
    if (std::string why = MakeSpecial(kind, root / "Vuno.blt"); !why.empty()) {
      std::cout << "[   SKIP   ] cannot make it here: " << why << "\n";
      continue;
    }
    const Identity before = IdentityOf(root / "Vuno.blt");
    ScriptedDialogs dialogs;
    dialogs.ExpectMsgBox(std::string("Error 22: ") + Describe(kind));
    frmBlitters w(dialogs, StartUpPlaces{root.path(), root.path()});
    int status = -1;
    EXPECT_TRUE(FinishesWithoutWaitingOn(root / "Vuno.blt", [&] { status = EndStatusOfLoad(w); }));
    EXPECT_EQ(status, 1);
    ASSERT_TRUE(dialogs.Done()) << dialogs.Pending();
    EXPECT_EQ(dialogs.MsgBoxes()[0].style, 16);
    EXPECT_EQ(IdentityOf(root / "Vuno.blt"), before);
    EXPECT_FALSE(w.form.Visible());
  }
}

TEST(StartUp, AFileNamedInAnotherCaseIsReadAndSavedUnderItsOwnName) {
  TempDir root;
  WriteFile(root / "VUNO.BLT", TwoModeFile());
  ScriptedDialogs dialogs;
  frmBlitters w(dialogs, StartUpPlaces{root.path(), root.path()});
  w.Form_Load();
  ASSERT_TRUE(dialogs.Done()) << dialogs.Pending();
  EXPECT_EQ(w.OpenedPath(), root / "VUNO.BLT");
  ExpectReady(w);
  w.cmdSave.UserClick();
  EXPECT_FALSE(fs::exists(root / "Vuno.blt"));
  EXPECT_EQ(ReadFile(root / "VUNO.BLT"), TwoModeFile());
}

}  // namespace
}  // namespace blitedit::testing
