// A very long line in the Win32 view: each box shows it cut to its first kLongestShownLine
// characters and "…" (the platform's controls lay a line out whole: a comment line of 10 MB
// took 7 s to show), while the text itself stays whole and is saved unchanged.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "support/app_test_support.h"
#include "win32/win32_dialogs.h"
#include "win32/form_window.h"
#include "win32/resource.h"
#include "win32/text_codec.h"
#include "win32_test_support.h"

namespace blitedit::win32 {
namespace {

using blitedit::testing::Lines;
using blitedit::testing::StartedEditor;
using blitedit::win32::testing::BoxText;
using blitedit::win32::testing::OnTheBox;
using blitedit::win32::testing::PressKey;
using blitedit::win32::testing::Pump;
using blitedit::win32::testing::ShownRow;

constexpr std::size_t k = kLongestShownLine;

// `count` characters of `c`, then "…".
std::wstring CutTo(std::size_t count, wchar_t c) {
  return std::wstring(count, c) + L'\u2026';
}

std::wstring Row(HWND list, int row) {
  return ShownRow(list, row);
}

bool ReadOnly(HWND edit) {
  return (GetWindowLongW(edit, GWL_STYLE) & ES_READONLY) != 0;
}

TEST(Win32LongLines, AVeryLongLineIsShownCutAndItsTextStaysWhole) {
  const std::string title(k + 1, 'T'), comment(2 * k, 'c');
  const std::string file =
      Lines({"; header", "", "", "[" + title + "]", "res = 640x480", "blitter = normal",
             "driver = auto", ";" + comment, "; next", "", "[Short]", "res = 320x200",
             "blitter = normal", "driver = auto", "; short", ""});
  StartedEditor e(file, false);
  FormWindow window(e.w->form, nullptr);
  e.Start();
  SetForegroundWindow(window.hwnd());
  Pump();
  HWND modes = window.WindowFor("lstModes"), comments = window.WindowFor("txtComments");
  EXPECT_EQ(Row(modes, 0), CutTo(k, L'T'));
  EXPECT_EQ(Row(modes, 1), L"Short");
  // Only the long line is cut; the box is read-only while it shows the cut text.
  EXPECT_EQ(WindowText(comments), L";" + CutTo(k - 1, L'c') + L"\r\n; next");
  EXPECT_TRUE(ReadOnly(comments));
  e.w->form.UserAccessKey('C');
  Pump();
  PressKey('Z');  // typed into the read-only box: nothing changes
  Pump();
  EXPECT_EQ(e.Mode(0).Comments, ";" + comment + "\r\n; next");
  // Another mode is shown whole and can be typed into; back again, the cut text is read-only.
  e.w->lstModes.SetListIndex(1);
  Pump();
  EXPECT_EQ(WindowText(comments), L"; short");
  EXPECT_FALSE(ReadOnly(comments));
  e.w->lstModes.SetListIndex(0);
  Pump();
  EXPECT_TRUE(ReadOnly(comments));
  // A renamed row is cut as it is shown.
  e.w->Modes[1].Name = std::string(3 * k, 'R');
  e.w->lstModes.SetList(1, e.w->Modes[1].Name);
  EXPECT_EQ(Row(modes, 1), CutTo(k, L'R'));
  e.w->Modes[1].Name = "Short";
  // The texts themselves were never cut: saved, the file is what it was.
  e.w->cmdSave_Click();
  EXPECT_TRUE(e.Saved() == file);
}

TEST(Win32LongLines, BoxesShowAVeryLongTextCutAndTheNameBoxKeepsItWhole) {
  Win32Dialogs dialogs;
  const std::string line(k + 5, 'm');
  std::wstring shown;
  OnTheBox(
      [&](HWND box) {
        shown = BoxText(box);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
      },
      [&] { return dialogs.MsgBox("Unknown blitter '" + line + "'\r\nnext line", 0, ""); });
  EXPECT_EQ(shown, L"Unknown blitter '" + CutTo(k - 17, L'm') + L"\r\nnext line");

  // The offered name is cut; taken as offered, it stands for the whole name.
  const std::string name(2 * k, 'n');
  std::wstring offered;
  const std::string kept = OnTheBox(
      [&](HWND box) {
        offered = WindowText(GetDlgItem(box, IDC_NAME_TEXT));
        PostMessageW(box, WM_COMMAND, IDOK, 0);
      },
      [&] { return dialogs.InputBox("Enter new name for mode", "New Name", name); });
  EXPECT_EQ(offered, CutTo(k, L'n'));
  EXPECT_EQ(kept, name);
  const std::string typed = OnTheBox(
      [&](HWND box) {
        SetDlgItemTextW(box, IDC_NAME_TEXT, L"shorter");
        PostMessageW(box, WM_COMMAND, IDOK, 0);
      },
      [&] { return dialogs.InputBox("Enter new name for mode", "New Name", name); });
  EXPECT_EQ(typed, "shorter");
}

}  // namespace
}  // namespace blitedit::win32
