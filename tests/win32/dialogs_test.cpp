// The platform's own dialogs, under Wine on an X server: the message boxes of every style the
// program shows, the name box, and the chooser as a modal frame of its owner.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/frm_blitters.h"
#include "app/frm_choose_dir.h"
#include "support/app_test_support.h"
#include "support/view_cases.h"
#include "win32/form_window.h"
#include "win32/resource.h"
#include "win32/text_codec.h"
#include "win32/win32_dialogs.h"
#include "win32_test_support.h"

namespace blitedit::win32 {
namespace {

using testing::BoxText;
using testing::ChooserOverEditor;
using testing::OnTheBox;
using testing::PutOnTheClipboard;
using testing::SendKey;
using testing::SendText;
using testing::ShownBox;
using testing::ThreadWindow;

constexpr std::size_t k = kLongestShownLine;

// `count` characters of `c`, then "…".
std::wstring CutTo(std::size_t count, wchar_t c) {
  return std::wstring(count, c) + L'\u2026';
}

// Acts on the box that comes up while `show` runs: waits for the dialog window, notes its
// title, text, buttons and icon, then types `typed` and sends `keys` to it, or clicks the button
// `click`.
struct BoxDriver {
  explicit BoxDriver(std::vector<std::pair<int, int>> k, std::string t = {})
      : keys(std::move(k)), typed(std::move(t)) {}
  std::vector<std::pair<int, int>> keys;  // key code, shift
  std::string typed;
  int click = 0;  // the number of the button to click instead
  std::wstring title, text;
  std::vector<int> buttons;  // the numbers of its buttons, in their order
  HICON icon = nullptr;
  static BoxDriver* current;
  static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
    HWND box = ShownBox();
    if (box == nullptr) return;
    KillTimer(nullptr, id);
    SetForegroundWindow(box);
    wchar_t kind[16] = {};
    current->title = WindowText(box);
    HWND clicked = nullptr;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      if (!IsWindowVisible(child)) continue;
      GetClassNameW(child, kind, 16);
      const std::wstring kindName = kind;
      if (kindName == L"Button") {
        current->buttons.push_back(GetDlgCtrlID(child));
        if (GetDlgCtrlID(child) == current->click) clicked = child;
      } else if (kindName == L"Static" &&
                 (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        current->icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
      } else if (kindName == L"Static" && !WindowText(child).empty() && current->text.empty()) {
        current->text = WindowText(child);
      }
    }
    if (clicked != nullptr) {
      RECT r;
      GetWindowRect(clicked, &r);
      SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
      INPUT in[2]{};
      in[0].type = in[1].type = INPUT_MOUSE;
      in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
      in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
      SendInput(2, in, sizeof(INPUT));
      return;
    }
    SendText(current->typed);
    for (auto [code, shift] : current->keys) SendKey(code, shift);
  }
  template <typename F>
  auto Run(F show) {
    current = this;
    SetTimer(nullptr, 0, 50, &Tick);
    return show();
  }
};
BoxDriver* BoxDriver::current = nullptr;

TEST(Win32Dialogs, MessageBoxesAreThePlatformsOwnWithTheirStyles) {
  using blitedit::testing::MessageBoxCase;
  Win32Dialogs dialogs;
  for (const MessageBoxCase& c : blitedit::testing::MessageBoxCases()) {
    SCOPED_TRACE("style " + std::to_string(c.style));
    const std::string text = blitedit::testing::kMessageBoxText;
    BoxDriver enter{{{VK_RETURN, 0}}};
    EXPECT_EQ(enter.Run([&] { return dialogs.MsgBox(text, c.style, ""); }), c.byEnter);
    EXPECT_EQ(enter.title, L"Vuno Blit Mode Editor");
    EXPECT_EQ(enter.text, Wide(text));
    EXPECT_EQ(enter.buttons, c.buttons);
    const HICON icon = c.icon == MessageBoxCase::kErrorIcon      ? LoadIconW(nullptr, IDI_HAND)
                       : c.icon == MessageBoxCase::kQuestionIcon ? LoadIconW(nullptr, IDI_QUESTION)
                                                                 : nullptr;
    EXPECT_EQ(enter.icon, icon);
    for (int button : c.buttons) {
      BoxDriver clicked{{}};
      clicked.click = button;
      EXPECT_EQ(clicked.Run([&] { return dialogs.MsgBox(text, c.style, ""); }), button);
    }
    if (c.byEscape != 0) {
      BoxDriver escape{{{VK_ESCAPE, 0}}};
      EXPECT_EQ(escape.Run([&] { return dialogs.MsgBox(text, c.style, ""); }), c.byEscape);
    }
  }
  BoxDriver titled{{{VK_RETURN, 0}}};
  titled.Run([&] { return dialogs.MsgBox("?", 36, "Delete Blit Mode"); });
  EXPECT_EQ(titled.title, L"Delete Blit Mode");
}

TEST(Win32Dialogs, TheNameBoxGivesItsTextOnOkAndNothingOnCancel) {
  using namespace blitedit::testing;
  Win32Dialogs dialogs;
  for (const NameBoxCase& c : NameBoxCases()) {
    SCOPED_TRACE(std::string(c.typed) + (c.key == key::kEnter ? " Enter" : " Esc"));
    BoxDriver driver{{{c.key, 0}}, c.typed};
    EXPECT_EQ(driver.Run([&] { return dialogs.InputBox(kNamePrompt, kNameTitle, c.offered); }),
              c.gives);
    EXPECT_EQ(driver.title, Wide(kNameTitle));
    EXPECT_EQ(driver.text, Wide(kNamePrompt));
  }
  EXPECT_EQ(OneLineText(L"two\r\nlines"), L"two");
  EXPECT_EQ(OneLineText(L"x\ny"), L"x");
}

// A name pasted with characters the code page lacks shows them as "?" at once, and the name
// given is what the field shows.
TEST(Win32Dialogs, TheNameBoxShowsWhatTheCodePageCannotHoldAsAQuestionMark) {
  const std::wstring pasted = L"\u540D\u524D \u20AC \u0142";  // 名前 € ł
  if (WritableText(pasted) == pasted) GTEST_SKIP() << "this code page holds them all";
  ASSERT_NO_FATAL_FAILURE(PutOnTheClipboard(pasted));
  static std::wstring field;
  field.clear();
  // Ctrl+V on the box, then a look at its field, then Enter.
  BoxDriver paste{{{'V', 2}}};
  SetTimer(nullptr, 0, 400, [](HWND, UINT, UINT_PTR id, DWORD) {
    HWND box = ShownBox();
    if (box == nullptr) return;
    KillTimer(nullptr, id);
    field = WindowText(GetDlgItem(box, IDC_NAME_TEXT));
    SendKey(VK_RETURN);
  });
  Win32Dialogs dialogs;
  const std::string name = paste.Run([&] { return dialogs.InputBox("Name", "New Name", "old"); });
  EXPECT_EQ(field, WritableText(pasted));
  EXPECT_EQ(name, Bytes(WritableText(pasted)));
}

TEST(Win32Dialogs, TheChooserIsADialogFrameOutOfTheTaskbar) {
  ChooserOverEditor forms;
  frmChooseDir& chooser = forms.chooser;
  FormWindow& owner = forms.owner;
  FormWindow window(chooser.form, owner.hwnd());
  EXPECT_EQ(WindowText(window.hwnd()), L"Choose Vuno Directory");
  const LONG style = GetWindowLongW(window.hwnd(), GWL_STYLE);
  EXPECT_FALSE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_TRUE(GetWindowLongW(window.hwnd(), GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
  EXPECT_EQ(GetWindow(window.hwnd(), GW_OWNER), owner.hwnd());
  RECT inside;
  GetClientRect(window.hwnd(), &inside);
  EXPECT_EQ(inside.right, window.look().Scale(217));
  EXPECT_EQ(inside.bottom, window.look().Scale(225));
  // The directory list: the path from the drive's root down to the open directory.
  HWND dirs = window.WindowFor("Dir1");
  EXPECT_EQ(SendMessageW(dirs, LB_GETCOUNT, 0, 0), chooser.Dir1.ListCount());
}

// ShowModal runs its own loop with the program's other windows disabled, and returns when the
// form is closed by its close box (or hidden), the owner enabled again.
TEST(Win32Dialogs, ShowModalWaitsInItsOwnLoopWithTheOwnerDisabled) {
  ChooserOverEditor forms;
  frmChooseDir& chooser = forms.chooser;
  FormWindow& owner = forms.owner;
  Win32Dialogs dialogs;
  dialogs.SetOwner(owner.hwnd());
  static bool ownerWasDisabled;
  static HWND ownerWindow;
  ownerWasDisabled = false;
  ownerWindow = owner.hwnd();
  SetTimer(nullptr, 0, 200, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    ownerWasDisabled = !IsWindowEnabled(ownerWindow);
    HWND chooserWindow = ThreadWindow(nullptr, L"Choose Vuno Directory", false);
    if (chooserWindow != nullptr) PostMessageW(chooserWindow, WM_CLOSE, 0, 0);
  });
  dialogs.ShowModal(chooser.form);
  EXPECT_TRUE(ownerWasDisabled);
  EXPECT_TRUE(chooser.form.ClosedByUser());
  EXPECT_FALSE(chooser.form.Visible());
  EXPECT_TRUE(IsWindowEnabled(owner.hwnd()));
  EXPECT_EQ(ThreadWindow(nullptr, L"Choose Vuno Directory", false), nullptr);  // its window is gone
}

// A very long line in a box is shown cut to its first kLongestShownLine characters and "…",
// as in the editor window; the name box keeps an offered name whole unless it is edited.
TEST(Win32Dialogs, BoxesShowAVeryLongTextCutAndTheNameBoxKeepsItWhole) {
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
