// Saves that fail on Windows, with the system's texts: the read-only attribute and a file that
// another program holds open without sharing.

#include <gtest/gtest.h>
#include <windows.h>

#include "app_test_support.h"
#include "platform/file_error.h"
#include "platform/wide_windows.h"

namespace blitedit::testing {
namespace {

std::string SaveFailure(const std::string& reason) {
  return "Could not save Vuno.blt: " + reason + "\r\n\r\nThe file on disk was not changed.";
}

TEST(SaveOnWindows, AReadOnlyOrHeldFileIsReportedAndALaterSaveSucceeds) {
  StartedEditor e(TwoModeFile());
  const std::wstring file = WideName(e.root / "Vuno.blt");
  e.w->lstModes.SetListIndex(1);
  e.w->chkFlip.SetValue(1);  // an edit that a failed save must not lose
  const BlitMode edited = e.Mode(1);

  ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
  e.dialogs.ExpectMsgBox(SaveFailure(SystemError(ERROR_ACCESS_DENIED).description));
  e.w->cmdSave.UserClick();
  ASSERT_TRUE(e.dialogs.Done()) << e.dialogs.Pending();
  EXPECT_EQ(e.dialogs.MsgBoxes().back().style, 16);
  EXPECT_EQ(e.Saved(), TwoModeFile());
  ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL));

  HANDLE held = CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  e.dialogs.ExpectMsgBox();
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  e.w->cmdSave.UserClick();
  CloseHandle(held);
  ASSERT_EQ(e.dialogs.MsgBoxes().size(), 2u) << "the held file is reported too";
  EXPECT_TRUE(e.dialogs.MsgBoxes().back().text.starts_with("Could not save Vuno.blt: "));
  EXPECT_EQ(e.Saved(), TwoModeFile());

  EXPECT_EQ(e.Mode(1), edited);
  e.w->cmdSave.UserClick();
  EXPECT_NE(e.Saved(), TwoModeFile());
  EXPECT_NE(e.Saved().find(";flip\r\n"), std::string::npos);
}

}  // namespace
}  // namespace blitedit::testing
