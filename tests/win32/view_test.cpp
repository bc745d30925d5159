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
#include "support/app_test_support.h"
#include "support/view_cases.h"
#include "win32/win32_dialogs.h"
#include "win32/form_window.h"
#include "win32/text_codec.h"
#include "win32_test_support.h"

namespace blitedit::win32 {
namespace {

using testing::ShownRow;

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
// (or for at most two seconds). The caret's blinking timer (a system timer, every few
// milliseconds under Wine) is run but brings nothing, so it does not keep the wait going.
void Pump(int quietMs = 60) {
  constexpr UINT kSystemTimer = 0x0118;
  const DWORD start = GetTickCount();
  DWORD lastMessage = start;
  while (GetTickCount() - lastMessage < static_cast<DWORD>(quietMs) &&
         GetTickCount() - start < 2000) {
    MSG msg;
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
      if (msg.message != kSystemTimer) lastMessage = GetTickCount();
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
  virtual std::string FileText() const { return ThreeModes(); }
  void SetUp() override {
    WriteFile(root / "Vuno.blt", FileText());
    editor = std::make_unique<frmBlitters>(dialogs, StartUpPlaces{root.path(), root.path()});
    window = std::make_unique<FormWindow>(editor->form, nullptr);
    editor->Form_Load();
    SetForegroundWindow(window->hwnd());
    Pump();
    ASSERT_EQ(Focused(), "cmdNewMode");
  }
  void TearDown() override { EXPECT_TRUE(dialogs.Done()) << dialogs.Pending(); }

  std::string Focused() const {
    Control* c = editor->form.Focused();
    return c != nullptr ? c->Name() : "";
  }
  std::wstring NativeText(const std::string& name) const {
    return WindowText(window->WindowFor(name));
  }
  std::wstring NativeRow(const std::string& name, int row) const {
    return ShownRow(window->WindowFor(name), row);
  }
  int NativeSelection(const std::string& name) const {
    return static_cast<int>(SendMessageW(window->WindowFor(name), LB_GETCURSEL, 0, 0));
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

// The Win32 way of doing what the user does in a case of the shared table: real input
// (SendInput) to the controls, the platform's own messages to read what they show.
class Win32Driver : public blitedit::testing::ViewDriver {
 public:
  Win32Driver(frmBlitters& editor, FormWindow& window) : editor_(editor), window_(window) {
    window.closedByUser = [this] { closed_ = true; };
  }

  void Do(const blitedit::testing::Input& in) override {
    using blitedit::testing::Input;
    // A key with Alt may open the system menu, whose loop runs inside the key's handling.
    const bool watch = in.kind == Input::kKey && (in.shift & shift::kAlt) != 0;
    menuShown_ = false;
    if (watch) WatchForSystemMenu(&menuShown_);
    switch (in.kind) {
      case Input::kKey:
        SendKey(in.code, in.shift);
        break;
      case Input::kType:
        SendText(in.text);
        break;
      case Input::kClick: {
        RECT r;
        GetWindowRect(window_.AdapterFor(in.text)->focusHwnd(), &r);
        ClickAt({(r.left + r.right) / 2, (r.top + r.bottom) / 2}, 1);
        break;
      }
      case Input::kClickRow:
      case Input::kDoubleClickRow: {
        HWND list = ListOf(in.text);
        RECT r;
        SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(in.row),
                     reinterpret_cast<LPARAM>(&r));
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(list, &p);
        ClickAt(p, in.kind == Input::kDoubleClickRow ? 2 : 1);
        break;
      }
      case Input::kMove: {
        POINT p{window_.Scale(in.x), window_.Scale(in.y)};
        ClientToScreen(window_.hwnd(), &p);
        MoveCursor(p);
        break;
      }
    }
    Pump();
    if (watch) WatchForSystemMenu(nullptr);
  }

  bool ClosedByUser() const override { return closed_; }
  bool SystemMenuShown() const override { return menuShown_; }

  std::string NativeFocus() const override {
    for (const Control* c : editor_.form.Controls()) {
      const ControlAdapter* a = window_.AdapterFor(c->Name());
      if (a != nullptr && a->focusHwnd() != nullptr && a->focusHwnd() == GetFocus()) {
        return c->Name();
      }
    }
    return "";
  }

  bool FieldTextSelected() const override {
    DWORD start = 0, end = 0;
    SendMessageW(GetFocus(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    return start == 0 && end == static_cast<DWORD>(GetWindowTextLengthW(GetFocus()));
  }

  void ExpectShowsToolkit(const std::string& context) const override {
    for (Control* c : editor_.form.Controls()) {
      const std::string at = context + ", " + c->Name();
      HWND h = window_.WindowFor(c->Name());
      switch (c->Kind()) {
        case ControlKind::kListBox: {
          auto& list = static_cast<ListBox&>(*c);
          const int rows = static_cast<int>(SendMessageW(h, LB_GETCOUNT, 0, 0));
          EXPECT_EQ(rows, list.ListCount()) << at;
          for (int i = 0; i < std::min(rows, list.ListCount()); ++i) {
            EXPECT_EQ(Row(h, i), Wide(list.List(i))) << at << " row " << i;
          }
          EXPECT_EQ(SendMessageW(h, LB_GETCURSEL, 0, 0), list.ListIndex()) << at;
          break;
        }
        case ControlKind::kComboBox: {
          auto& combo = static_cast<ComboBox&>(*c);
          EXPECT_EQ(WindowText(window_.AdapterFor(c->Name())->focusHwnd()), Wide(combo.Text()))
              << at;
          EXPECT_EQ(SendMessageW(ListOf(c->Name()), LB_GETCURSEL, 0, 0), combo.ListIndex()) << at;
          break;
        }
        case ControlKind::kCheckBox:
          EXPECT_EQ(SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED,
                    static_cast<CheckBox&>(*c).Value() == CheckBox::kChecked)
              << at;
          break;
        case ControlKind::kTextBox:
          EXPECT_EQ(WindowText(h), Wide(static_cast<TextBox&>(*c).Text())) << at;
          break;
        default:
          break;
      }
    }
  }

 private:
  // The list box itself, or the always open list of a combo box.
  HWND ListOf(const std::string& name) const {
    HWND h = window_.WindowFor(name);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (GetComboBoxInfo(h, &info)) return info.hwndList;
    return h;
  }
  static std::wstring Row(HWND list, int row) { return ShownRow(list, row); }
  // Until called again with null: a popup menu of this thread that comes up is noted in
  // `*seen` and ended.
  static void WatchForSystemMenu(bool* seen) {
    static bool* current = nullptr;
    static UINT_PTR timer = 0;
    current = seen;
    if (seen == nullptr) {
      if (timer != 0) KillTimer(nullptr, timer);
      timer = 0;
      return;
    }
    timer = SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR, DWORD) {
      HWND menu = nullptr;
      EnumThreadWindows(
          GetCurrentThreadId(),
          [](HWND w, LPARAM found) -> BOOL {
            wchar_t kind[16] = {};
            if (!IsWindowVisible(w) || !GetClassNameW(w, kind, 16) ||
                std::wstring(kind) != L"#32768")
              return TRUE;
            *reinterpret_cast<HWND*>(found) = w;
            return FALSE;
          },
          reinterpret_cast<LPARAM>(&menu));
      if (menu == nullptr || current == nullptr) return;
      *current = true;
      EndMenu();
    });
  }
  static void MoveCursor(POINT p) {
    SetCursorPos(p.x, p.y);
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_MOVE;
    SendInput(1, &in, sizeof in);
    Pump();
  }
  static void ClickAt(POINT p, int times) {
    MoveCursor(p);
    for (int i = 0; i < times; ++i) {
      INPUT in[2]{};
      in[0].type = in[1].type = INPUT_MOUSE;
      in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
      in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
      SendInput(2, in, sizeof(INPUT));
    }
  }

  frmBlitters& editor_;
  FormWindow& window_;
  bool closed_ = false;
  bool menuShown_ = false;
};

// The shared table of input cases, each on a window of its own, started on the example file.
class Win32CaseTest : public Win32ViewTest,
                      public ::testing::WithParamInterface<blitedit::testing::InputCase> {
 protected:
  std::string FileText() const override { return blitedit::testing::ReadFile(BLITEDIT_EXAMPLE); }
};

TEST_P(Win32CaseTest, RunsAsTheToolkitSays) {
  Win32Driver view(*editor, *window);
  blitedit::testing::RunInputCase(GetParam(), *editor, dialogs, view);
}

INSTANTIATE_TEST_SUITE_P(Shared, Win32CaseTest,
                         ::testing::ValuesIn(blitedit::testing::InputCases()),
                         [](const auto& info) {
                           return blitedit::testing::CaseName(info.param.name);
                         });

TEST_F(Win32ViewTest, MouseMovesShowTheHelpOfExactlyTheRightControls) {
  Win32Driver view(*editor, *window);
  blitedit::testing::RunMouseMoves(*editor, view);
  EXPECT_EQ(NativeText("lblHelp"), L"-");
}

TEST_F(Win32ViewTest, TheCloseBoxEndsTheEditorAskingNothing) {
  bool closed = false;
  window->closedByUser = [&] { closed = true; };
  SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(IsWindowVisible(window->hwnd()));
}

// Counts the LB_SETCOUNT messages a list box gets, each a count of all rows and a repaint.
struct CountMessages {
  explicit CountMessages(HWND list) : list_(list) {
    count = 0;
    original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
  }
  ~CountMessages() { SetWindowLongPtrW(list_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original)); }
  static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == LB_SETCOUNT) ++count;
    return CallWindowProcW(original, w, m, wp, lp);
  }
  HWND list_;
  static inline int count = 0;
  static inline WNDPROC original = nullptr;
};

// A list filled while its window is hidden puts its rows off until the window is shown, and
// rows appended one after the other to a shown list (start-up after the chooser's OK) are
// counted once, when the program is back in its event loop; any other change meanwhile must
// still leave the platform's rows exactly the toolkit's.
TEST(Win32ListBox, RowsPutOffArriveInTheToolkitsOrderCountedOnce) {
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
    for (int i = 0; i < n; ++i) out.push_back(ShownRow(native, i));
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

  {
    CountMessages counted(native);
    for (int i = 0; i < 2000; ++i) list.AddItem("row " + std::to_string(i));
    Pump();
    EXPECT_EQ(counted.count, 1) << "one count for 2,000 rows appended to a shown list";
  }
  ASSERT_EQ(rows().size(), 2006u);
  EXPECT_EQ(rows()[6], L"row 0");
  EXPECT_EQ(rows()[2005], L"row 1999");
  EXPECT_EQ(SendMessageW(native, LB_GETCURSEL, 0, 0), 1);

  list.AddItem("i");
  list.SetList(0, "A");  // counts the appended row at once
  EXPECT_EQ(rows().size(), 2007u);
  EXPECT_EQ(rows()[0], L"A");
  EXPECT_EQ(rows()[2006], L"i");
  EXPECT_EQ(SendMessageW(native, LB_GETCURSEL, 0, 0), 1);
  form.Hide();
}

// ---- the platform's dialogs ------------------------------------------------------------------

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
