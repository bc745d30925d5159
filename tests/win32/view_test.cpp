// The Win32 view on the platform's own controls, under Wine on an X server: what the user does
// with keys and the mouse (sent as real input, SendInput) reaches the toolkit's entry points by
// the toolkit's rules, the controls show what the toolkit then holds, and the dialogs are the
// platform's own.

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frm_blitters.h"
#include "app/frm_choose_dir.h"
#include "app_test_support.h"
#include "support/view_cases.h"
#include "win32/dialogs.h"
#include "win32/form_window.h"
#include "win32/text.h"

namespace blitedit::win32 {
namespace {

using blitedit::testing::Lines;
using blitedit::testing::TempDir;
using blitedit::testing::WriteFile;

std::string ThreeModes() {
  return Lines({"; header", "", "[320x200 Normal]", "res = 320x200", "blitter = normal",
                "driver = vga", "", "[320x240 Mode X]", "res = 320x240", "blitter = normal",
                "driver = modex", "", "[640x480 TV Mode]", "res = 640x480", "blitter = tvmode",
                "driver = auto", "flip", ""});
}

// Runs every message that is waiting, and those that they bring, until none comes for a while
// (or for at most two seconds).
void Pump(int quietMs = 60) {
  const DWORD start = GetTickCount();
  DWORD lastMessage = start;
  while (GetTickCount() - lastMessage < static_cast<DWORD>(quietMs) &&
         GetTickCount() - start < 2000) {
    MSG msg;
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
      lastMessage = GetTickCount();
    } else {
      Sleep(5);
    }
  }
}

INPUT KeyInput(WORD vk, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return in;
}

// A key with the modifiers of `shift` (1 Shift, 2 Ctrl, 4 Alt) held, as the user types it.
void SendKey(int vk, int shift = 0) {
  std::vector<INPUT> in;
  const WORD mods[] = {VK_SHIFT, VK_CONTROL, VK_MENU};
  for (int i = 0; i < 3; ++i)
    if (shift & (1 << i)) in.push_back(KeyInput(mods[i], false));
  in.push_back(KeyInput(static_cast<WORD>(vk), false));
  in.push_back(KeyInput(static_cast<WORD>(vk), true));
  for (int i = 2; i >= 0; --i)
    if (shift & (1 << i)) in.push_back(KeyInput(mods[i], true));
  SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
}

void SendText(const std::string& letters) {
  for (char c : letters) {
    const SHORT vk = VkKeyScanW(static_cast<wchar_t>(c));
    SendKey(vk & 0xFF, (vk >> 8) & 1);
  }
}

class Win32ViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(root / "Vuno.blt", ThreeModes());
    editor = std::make_unique<frmBlitters>(dialogs, StartUpPlaces{root.path(), root.path()});
    window = std::make_unique<FormWindow>(editor->form, nullptr);
    editor->Form_Load();
    SetForegroundWindow(window->hwnd());
    Pump();
    ASSERT_EQ(Focused(), "cmdNewMode");
  }
  void TearDown() override { EXPECT_TRUE(dialogs.Done()) << dialogs.Pending(); }

  void Key(int vk, int shift = 0) {
    SendKey(vk, shift);
    Pump();
  }
  std::string Focused() const {
    Control* c = editor->form.Focused();
    return c != nullptr ? c->Name() : "";
  }
  // The native window that has the focus belongs to the toolkit's focused control.
  bool NativeFocusFollows() const {
    ControlAdapter* a = window->AdapterFor(Focused());
    return a != nullptr && GetFocus() == a->focusHwnd();
  }
  // A point of the form's inside area (pixels at 96 dpi) on the screen.
  POINT Screen(int x, int y) const {
    POINT p{window->Scale(x), window->Scale(y)};
    ClientToScreen(window->hwnd(), &p);
    return p;
  }
  void MoveTo(int x, int y) {
    const POINT p = Screen(x, y);
    SetCursorPos(p.x, p.y);
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = 0;
    in.mi.dy = 0;
    in.mi.dwFlags = MOUSEEVENTF_MOVE;
    SendInput(1, &in, sizeof in);
    Pump();
  }
  void Click(int x, int y, int times = 1) {
    MoveTo(x, y);
    for (int i = 0; i < times; ++i) {
      INPUT in[2]{};
      in[0].type = in[1].type = INPUT_MOUSE;
      in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
      in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
      SendInput(2, in, sizeof(INPUT));
    }
    Pump();
  }
  std::wstring NativeText(const std::string& name) const {
    return WindowText(window->WindowFor(name));
  }
  std::wstring NativeRow(const std::string& name, int row) const {
    HWND list = window->WindowFor(name);
    std::wstring text(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, row, 0)), L'\0');
    SendMessageW(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()));
    return text;
  }
  int NativeSelection(const std::string& name) const {
    return static_cast<int>(SendMessageW(window->WindowFor(name), LB_GETCURSEL, 0, 0));
  }
  // The help text that `handler` shows, for comparison with what the input brought up.
  std::string HelpOf(const std::function<void()>& handler) {
    const std::string before = editor->lblHelp.Caption();
    handler();
    std::string text = editor->lblHelp.Caption();
    editor->lblHelp.SetCaption(before);
    return text;
  }
  // Counts the runs of a handler without changing what it does.
  static void Count(std::function<void()>& handler, int& runs) {
    auto original = handler;
    handler = [original, &runs] {
      ++runs;
      if (original) original();
    };
  }

  TempDir root;
  ScriptedDialogs dialogs;
  std::unique_ptr<frmBlitters> editor;
  std::unique_ptr<FormWindow> window;
};

TEST_F(Win32ViewTest, TheWindowIsLaidOutWithItsFrameAndTitle) {
  HWND h = window->hwnd();
  EXPECT_EQ(WindowText(h), L"Vuno Blit Mode Editor");
  RECT inside;
  GetClientRect(h, &inside);
  POINT corner{0, 0};
  ClientToScreen(h, &corner);
  EXPECT_EQ(corner.x, window->Scale(36));
  EXPECT_EQ(corner.y, window->Scale(57));
  EXPECT_EQ(inside.right, window->Scale(563));
  EXPECT_EQ(inside.bottom, window->Scale(393));
  const LONG style = GetWindowLongW(h, GWL_STYLE);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_TRUE(GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_APPWINDOW);
  EXPECT_NE(SendMessageW(h, WM_GETICON, ICON_BIG, 0), 0);
  // Each control at its place, in its platform class.
  RECT r;
  HWND list = window->WindowFor("lstModes");
  GetWindowRect(list, &r);
  MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, window->Scale(8));
  EXPECT_EQ(r.top, window->Scale(48));
  EXPECT_EQ(r.right - r.left, window->Scale(153));
  EXPECT_EQ(r.bottom - r.top, window->Scale(134));
  wchar_t kind[32];
  GetClassNameW(window->WindowFor("cboXRes"), kind, 32);
  EXPECT_STREQ(kind, L"ComboBox");
  EXPECT_EQ(GetWindowLongW(window->WindowFor("cboXRes"), GWL_STYLE) & 3, CBS_SIMPLE);
  EXPECT_EQ(GetWindowLongW(window->WindowFor("chkFlip"), GWL_STYLE) & 0xF, BS_3STATE);
  EXPECT_TRUE(GetWindowLongW(window->WindowFor("lstModes"), GWL_STYLE) & LBS_NOINTEGRALHEIGHT);
}

TEST_F(Win32ViewTest, TheControlsShowTheFirstModeAndFollowTheToolkit) {
  EXPECT_EQ(SendMessageW(window->WindowFor("lstModes"), LB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(NativeRow("lstModes", 2), L"640x480 TV Mode");
  EXPECT_EQ(NativeSelection("lstModes"), 0);
  EXPECT_EQ(NativeSelection("lstDrivers"), editor->lstDrivers.ListIndex());
  EXPECT_EQ(NativeText("lblHelp"), Wide(editor->lblHelp.Caption()));
  editor->lstModes.SetListIndex(2);
  Pump();
  EXPECT_EQ(NativeSelection("lstModes"), 2);
  EXPECT_EQ(SendMessageW(window->WindowFor("chkFlip"), BM_GETCHECK, 0, 0), BST_CHECKED);
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  GetComboBoxInfo(window->WindowFor("cboXRes"), &info);
  EXPECT_EQ(WindowText(info.hwndItem), L"640");
}

TEST_F(Win32ViewTest, TypingInAComboRunsOneChangePerEdit) {
  int changes = 0;
  Count(editor->cboXRes.Change, changes);
  Key('X', shift::kAlt);
  EXPECT_EQ(Focused(), "cboXRes");
  EXPECT_TRUE(NativeFocusFollows());
  SendText("64");
  Pump();
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(editor->Modes[0].XRes, 64);  // the text stood selected: typing replaced it
  // Down chooses the next entry of the list: its text without Change, then Click.
  int clicks = 0;
  Count(editor->cboXRes.Click, clicks);
  Key(VK_DOWN);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(editor->cboXRes.Text(), editor->cboXRes.List(editor->cboXRes.ListIndex()));
}

TEST_F(Win32ViewTest, KeyDownRunsBeforeTheListMovesAndCtrlUpMovesTheMode) {
  Key('M', shift::kAlt);
  ASSERT_EQ(Focused(), "lstModes");
  std::vector<std::pair<int, int>> seen;  // key code, selection at KeyDown
  auto original = editor->lstModes.KeyDown;
  editor->lstModes.KeyDown = [&, original](int code, int shift) {
    seen.emplace_back(code, editor->lstModes.ListIndex());
    original(code, shift);
  };
  int clicks = 0;
  Count(editor->lstModes.Click, clicks);
  Key(VK_DOWN);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), std::make_pair(40, 0));
  EXPECT_EQ(editor->lstModes.ListIndex(), 1);
  EXPECT_EQ(NativeSelection("lstModes"), 1);
  EXPECT_EQ(clicks, 1);
  Key(VK_UP, shift::kCtrl);  // the mode moves up, the list's own Up moves the selection too
  EXPECT_EQ(editor->Modes[0].Name, "320x240 Mode X");
  EXPECT_EQ(NativeRow("lstModes", 0), L"320x240 Mode X");
  EXPECT_EQ(editor->lstModes.ListIndex(), 0);
  EXPECT_EQ(NativeSelection("lstModes"), 0);
  // Enter renames.
  dialogs.ExpectInputBox("Renamed", std::string("Enter new name for mode"));
  Key(VK_RETURN);
  EXPECT_EQ(NativeRow("lstModes", 0), L"Renamed");
}

TEST_F(Win32ViewTest, EveryAccessKeyActsAsTheToolkitSays) {
  dialogs.ExpectInputBox("");     // Alt+N: New Mode, cancelled
  dialogs.ExpectMsgBox(mb::kNo);  // Alt+D: the delete question, No
  const bool show = editor->Modes[0].ShowInGUI, flip = editor->Modes[0].Flip;
  for (const blitedit::testing::AccessKeyCase& k : blitedit::testing::AccessKeyCases()) {
    Key(k.letter, shift::kAlt);
    EXPECT_EQ(Focused(), k.focus) << "Alt+" << k.letter;
    EXPECT_TRUE(NativeFocusFollows()) << "Alt+" << k.letter;
  }
  EXPECT_EQ(editor->LastMode, 2);  // nothing created, nothing deleted
  // G and F toggled their boxes, which the boxes show; S saved.
  EXPECT_EQ(editor->Modes[0].ShowInGUI, !show);
  EXPECT_EQ(SendMessageW(window->WindowFor("chkShowInGUI"), BM_GETCHECK, 0, 0),
            show ? BST_UNCHECKED : BST_CHECKED);
  EXPECT_EQ(editor->Modes[0].Flip, !flip);
  EXPECT_EQ(SendMessageW(window->WindowFor("chkFlip"), BM_GETCHECK, 0, 0),
            flip ? BST_UNCHECKED : BST_CHECKED);
  EXPECT_NE(blitedit::testing::ReadFile(root / "Vuno.blt"), ThreeModes());
}

TEST_F(Win32ViewTest, TabFollowsTheTabOrderAndTheNativeFocusFollowsIt) {
  const std::vector<std::string>& order = blitedit::testing::TabOrder();
  for (std::size_t i = 1; i <= order.size(); ++i) {
    Key(VK_TAB);
    const std::string& expected = order[i % order.size()];
    EXPECT_EQ(Focused(), expected);
    EXPECT_TRUE(NativeFocusFollows()) << expected;
  }
  Key(VK_TAB, shift::kShift);
  EXPECT_EQ(Focused(), "txtComments");
  // Tab in the comments box moves on, it types nothing; Enter types CR LF.
  Key(VK_RETURN);
  EXPECT_EQ(editor->txtComments.Text(), "\r\n");
}

TEST_F(Win32ViewTest, MouseMovesShowTheHelpOfExactlyTheRightControls) {
  for (const blitedit::testing::MouseMoveCase& m : blitedit::testing::MouseMoveCases()) {
    const std::string expected =
        m.shows == nullptr ? "before" : HelpOf([&] { ((*editor).*m.shows)(0, 0, 1.0f, 1.0f); });
    editor->lblHelp.SetCaption("before");
    MoveTo(m.x, m.y);
    EXPECT_EQ(editor->lblHelp.Caption(), expected) << m.what;
  }
  EXPECT_EQ(NativeText("lblHelp"), L"before");
}

TEST_F(Win32ViewTest, ClicksSelectRowsAndToggleBoxesThroughTheToolkit) {
  int clicks = 0;
  Count(editor->lstModes.Click, clicks);
  Click(40, 48 + 2 + 13 * 2 + 6);  // the third row
  EXPECT_EQ(Focused(), "lstModes");
  EXPECT_EQ(editor->lstModes.ListIndex(), 2);
  EXPECT_EQ(NativeSelection("lstModes"), 2);
  EXPECT_EQ(clicks, 1);
  dialogs.ExpectInputBox("Double-clicked");
  Click(40, 48 + 2 + 6, 2);  // the first row, twice
  EXPECT_EQ(editor->Modes[0].Name, "Double-clicked");
  Click(215, 312);  // chkFlip
  EXPECT_EQ(Focused(), "chkFlip");
  EXPECT_EQ(editor->chkFlip.Value(), CheckBox::kChecked);
  EXPECT_EQ(SendMessageW(window->WindowFor("chkFlip"), BM_GETCHECK, 0, 0), BST_CHECKED);
  // A click in a resolution box's list chooses the entry.
  Click(30, 200 + 21 + 13 + 6);  // the second entry of cboXRes
  EXPECT_EQ(Focused(), "cboXRes");
  EXPECT_EQ(editor->cboXRes.Text(), editor->cboXRes.List(1));
  EXPECT_EQ(editor->Modes[0].XRes, std::stoi(editor->cboXRes.List(1)));
}

TEST_F(Win32ViewTest, TheCloseBoxEndsTheEditorAskingNothing) {
  bool closed = false;
  window->closedByUser = [&] { closed = true; };
  SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(IsWindowVisible(window->hwnd()));
}

// A list filled while its window is hidden puts its rows off until the window is shown; any
// other change meanwhile must still leave the platform's rows exactly the toolkit's.
TEST(Win32ListBox, RowsPutOffWhileHiddenArriveInTheToolkitsOrder) {
  Form form("frmList");
  form.clientWidth = 200;
  form.clientHeight = 200;
  ListBox list("lstRows");
  list.geometry = {0, 0, 150, 150};
  list.tabIndex = 0;
  form.Add(list);
  FormWindow window(form, nullptr);
  HWND native = window.WindowFor("lstRows");
  auto rows = [&] {
    std::vector<std::wstring> out;
    const int n = static_cast<int>(SendMessageW(native, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      std::wstring text(static_cast<std::size_t>(SendMessageW(native, LB_GETTEXTLEN, i, 0)), L'\0');
      SendMessageW(native, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
      out.push_back(text);
    }
    return out;
  };
  using Rows = std::vector<std::wstring>;
  list.AddItem("b");
  list.AddItem("d");
  list.AddItem("a", 0);  // into the middle of rows put off
  list.AddItem("e");
  list.RemoveItem(2);  // "d"
  list.AddItem("f");
  list.SetListIndex(1);
  EXPECT_EQ(rows(), (Rows{L"a", L"b", L"e", L"f"}));
  EXPECT_EQ(SendMessageW(native, LB_GETCURSEL, 0, 0), 1);
  list.AddItem("g");
  list.AddItem("h");
  form.Show();
  Pump();
  EXPECT_EQ(rows(), (Rows{L"a", L"b", L"e", L"f", L"g", L"h"}));
  list.AddItem("i");  // shown: at once
  list.SetList(0, "A");
  EXPECT_EQ(rows(), (Rows{L"A", L"b", L"e", L"f", L"g", L"h", L"i"}));
  EXPECT_EQ(SendMessageW(native, LB_GETCURSEL, 0, 0), 1);
  form.Hide();
}

// ---- the platform's dialogs ------------------------------------------------------------------

// Acts on the box that comes up while `show` runs: waits for the dialog window, notes its title
// and text, and sends `keys` to it.
struct BoxDriver {
  explicit BoxDriver(std::vector<std::pair<int, int>> k, std::string t = {})
      : keys(std::move(k)), typed(std::move(t)) {}
  std::vector<std::pair<int, int>> keys;  // key code, shift
  std::string typed;
  std::wstring title, text;
  static BoxDriver* current;
  static BOOL CALLBACK FindBox(HWND w, LPARAM found) {
    wchar_t kind[16] = {};
    if (IsWindowVisible(w) && GetClassNameW(w, kind, 16) && std::wstring(kind) == L"#32770") {
      *reinterpret_cast<HWND*>(found) = w;
      return FALSE;
    }
    return TRUE;
  }
  static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &FindBox, reinterpret_cast<LPARAM>(&box));
    if (box == nullptr) return;
    KillTimer(nullptr, id);
    SetForegroundWindow(box);
    wchar_t kind[16] = {};
    current->title = WindowText(box);
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      GetClassNameW(child, kind, 16);
      if (std::wstring(kind) == L"Static" && !WindowText(child).empty() && current->text.empty())
        current->text = WindowText(child);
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
  Win32Dialogs dialogs;
  const struct {
    int style;
    std::vector<std::pair<int, int>> keys;
    int result;
  } cases[] = {
      {0, {{VK_RETURN, 0}}, IDOK},
      {16, {{VK_RETURN, 0}}, IDOK},
      {36, {{VK_RETURN, 0}}, IDYES},  // Yes is the default
      {36, {{'N', 0}}, IDNO},
  };
  for (const auto& c : cases) {
    BoxDriver driver{c.keys};
    const int result =
        driver.Run([&] { return dialogs.MsgBox("Line one\r\nline two", c.style, ""); });
    EXPECT_EQ(result, c.result) << "style " << c.style;
    EXPECT_EQ(driver.title, L"Vuno Blit Mode Editor") << "style " << c.style;
    EXPECT_EQ(driver.text, L"Line one\r\nline two");
  }
  BoxDriver titled{{{VK_RETURN, 0}}};
  titled.Run([&] { return dialogs.MsgBox("?", 36, "Delete Blit Mode"); });
  EXPECT_EQ(titled.title, L"Delete Blit Mode");
}

TEST(Win32Dialogs, TheNameBoxGivesItsTextOnOkAndNothingOnCancel) {
  Win32Dialogs dialogs;
  BoxDriver typed{{{VK_RETURN, 0}}, "abc"};
  EXPECT_EQ(
      typed.Run([&] { return dialogs.InputBox("Enter new name for mode", "New Name", "old"); }),
      "abc");  // the offered name stood selected: typing replaced it
  EXPECT_EQ(typed.title, L"New Name");
  EXPECT_EQ(typed.text, L"Enter new name for mode");
  BoxDriver cancelled{{{VK_ESCAPE, 0}}, "xyz"};
  EXPECT_EQ(cancelled.Run([&] { return dialogs.InputBox("p", "New Name", "old"); }), "");
  BoxDriver kept{{{VK_RETURN, 0}}};
  EXPECT_EQ(kept.Run([&] { return dialogs.InputBox("p", "New Name", "old"); }), "old");
  EXPECT_EQ(OneLineText(L"two\r\nlines"), L"two");
  EXPECT_EQ(OneLineText(L"x\ny"), L"x");
}

TEST(Win32Dialogs, TheChooserIsADialogFrameOutOfTheTaskbar) {
  ScriptedDialogs scripted;
  TempDir dir;
  frmBlitters editor(scripted, StartUpPlaces{dir.path(), dir.path()});
  FormWindow owner(editor.form, nullptr);
  frmChooseDir chooser(scripted, editor, dir.path());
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
  EXPECT_EQ(inside.right, window.Scale(217));
  EXPECT_EQ(inside.bottom, window.Scale(225));
  // The directory list: the path from the drive's root down to the open directory.
  HWND dirs = window.WindowFor("Dir1");
  EXPECT_EQ(SendMessageW(dirs, LB_GETCOUNT, 0, 0), chooser.Dir1.ListCount());
}

// ShowModal runs its own loop with the program's other windows disabled, and returns when the
// form is closed by its close box (or hidden), the owner enabled again.
TEST(Win32Dialogs, ShowModalWaitsInItsOwnLoopWithTheOwnerDisabled) {
  ScriptedDialogs scripted;
  TempDir dir;
  frmBlitters editor(scripted, StartUpPlaces{dir.path(), dir.path()});
  FormWindow owner(editor.form, nullptr);
  frmChooseDir chooser(scripted, editor, dir.path());
  Win32Dialogs dialogs;
  dialogs.SetOwner(owner.hwnd());
  static bool ownerWasDisabled;
  static HWND ownerWindow;
  ownerWasDisabled = false;
  ownerWindow = owner.hwnd();
  SetTimer(nullptr, 0, 200, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    ownerWasDisabled = !IsWindowEnabled(ownerWindow);
    HWND chooserWindow = FindWindowW(nullptr, L"Choose Vuno Directory");
    if (chooserWindow != nullptr) PostMessageW(chooserWindow, WM_CLOSE, 0, 0);
  });
  dialogs.ShowModal(chooser.form);
  EXPECT_TRUE(ownerWasDisabled);
  EXPECT_TRUE(chooser.form.ClosedByUser());
  EXPECT_FALSE(chooser.form.Visible());
  EXPECT_TRUE(IsWindowEnabled(owner.hwnd()));
  EXPECT_EQ(FindWindowW(nullptr, L"Choose Vuno Directory"), nullptr);  // its window is gone
}

}  // namespace
}  // namespace blitedit::win32
