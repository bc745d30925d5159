// The input mapping on the platform's own controls, under Wine on an X server: what the user
// does with keys and the mouse (sent as real input, SendInput) reaches the toolkit's entry points
// by the toolkit's rules, and the controls show what the toolkit then holds.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/frm_blitters.h"
#include "support/app_test_support.h"
#include "support/view_cases.h"
#include "win32/form_window.h"
#include "win32/text_codec.h"
#include "win32_test_support.h"

namespace blitedit::win32 {
namespace {

using testing::Pump;
using testing::PutOnTheClipboard;
using testing::SendKey;
using testing::SendText;
using testing::ShownRow;
using testing::ShownRows;
using testing::ThreadWindow;
using testing::Win32ViewTest;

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
        POINT p{window_.look().Scale(in.x), window_.look().Scale(in.y)};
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

  std::u16string ShownRow(const std::string& list, int row) const override {
    const std::wstring shown = testing::ShownRow(ListOf(list), row);
    return {shown.begin(), shown.end()};
  }
  // The edit field's CR LF as "\n".
  std::u16string ShownText(const std::string& field) const override {
    std::u16string shown;
    for (wchar_t c : WindowText(window_.WindowFor(field))) {
      if (c != L'\r') shown += static_cast<char16_t>(c);
    }
    return shown;
  }
  bool ReadOnly(const std::string& field) const override {
    return (GetWindowLongW(window_.WindowFor(field), GWL_STYLE) & ES_READONLY) != 0;
  }
  void Settle() override { Pump(); }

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
  static std::wstring Row(HWND list, int row) { return testing::ShownRow(list, row); }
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
      HWND menu = ThreadWindow(L"#32768");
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
                         blitedit::testing::InputCaseName);

TEST_F(Win32ViewTest, MouseMovesShowTheHelpOfExactlyTheRightControls) {
  Win32Driver view(*editor, *window);
  blitedit::testing::RunMouseMoves(*editor, view);
  EXPECT_EQ(NativeText("lblHelp"), L"-");
}

// The shared case of a line too long to show, on a window started on a file that holds one.
class Win32LongLines : public Win32ViewTest {
 protected:
  std::string FileText() const override { return blitedit::testing::LongLineFile(); }
};

TEST_F(Win32LongLines, AVeryLongLineIsShownCutAndItsTextStaysWhole) {
  Win32Driver view(*editor, *window);
  blitedit::testing::RunLongLineCase(*editor, view);
}

// Types `text` as characters (any, not only those of a keyboard layout), as an input method does.
void TypeCharacters(const std::wstring& text) {
  std::vector<INPUT> in;
  for (wchar_t c : text) {
    for (DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
      INPUT i{};
      i.type = INPUT_KEYBOARD;
      i.ki.wScan = c;
      i.ki.dwFlags = KEYEVENTF_UNICODE | up;
      in.push_back(i);
    }
  }
  SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
}

// Characters the file's code page lacks, typed into the comments box or pasted into a one-line
// field, show as "?" at once, as the file will hold them: the field, the toolkit's text and the
// saved bytes agree.
TEST_F(Win32ViewTest, WhatTheCodePageCannotHoldShowsAsAQuestionMarkAtOnce) {
  const std::wstring typed = L"\u540D\u524D \u20AC \u0142";  // 名前 € ł
  const std::wstring shown = WritableText(typed);
  if (shown == typed) GTEST_SKIP() << "this code page holds them all";
  EXPECT_EQ(std::count(shown.begin(), shown.end(), L'?'), 3) << "one \"?\" a character";

  editor->form.SetFocus(editor->txtComments);
  HWND comments = window->WindowFor("txtComments");
  SendMessageW(comments, EM_SETSEL, 0, -1);
  TypeCharacters(typed);
  Pump();
  EXPECT_EQ(NativeText("txtComments"), shown);
  EXPECT_EQ(editor->txtComments.Text(), Bytes(shown));
  TypeCharacters(L"!");
  Pump();
  EXPECT_EQ(NativeText("txtComments"), shown + L"!") << "the caret stays at the end";

  PutOnTheClipboard(typed + L"\U0001F3AE");  // a pair of units, one character
  editor->form.SetFocus(editor->cboXRes);
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(window->WindowFor("cboXRes"), &info));
  HWND xEdit = info.hwndItem;
  SendMessageW(xEdit, EM_SETSEL, 0, -1);
  SendKey('V', 2);
  Pump();
  EXPECT_EQ(WindowText(xEdit), shown + L"?");
  EXPECT_EQ(editor->cboXRes.Text(), Bytes(shown + L"?"));

  editor->cmdSave.UserClick();
  EXPECT_NE(blitedit::testing::ReadFile(root / "Vuno.blt").find(Bytes(shown) + "!\r\n"),
            std::string::npos);
}

// Counts the messages `message` a window gets (LB_SETCOUNT: a list box's count of all its rows
// and a repaint; WM_SETREDRAW: one batch of rows, redrawn once).
struct CountMessages {
  explicit CountMessages(HWND list, UINT message = LB_SETCOUNT) : list_(list) {
    counted = message;
    count = 0;
    original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
  }
  ~CountMessages() { SetWindowLongPtrW(list_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original)); }
  static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == counted) ++count;
    return CallWindowProcW(original, w, m, wp, lp);
  }
  HWND list_;
  static inline int count = 0;
  static inline UINT counted = 0;
  static inline WNDPROC original = nullptr;
};

// A form of 200 x 200 holding `control` alone, at its top left corner with the size given, first
// in the tab order.
void AloneOn(Form& form, Control& control, int width, int height) {
  form.clientWidth = 200;
  form.clientHeight = 200;
  control.geometry = {0, 0, width, height};
  control.tabIndex = 0;
  form.Add(control);
}

// A list filled while its window is hidden puts its rows off until the window is shown, and
// rows appended one after the other to a shown list (start-up after the chooser's OK) are
// counted once, when the program is back in its event loop; any other change meanwhile must
// still leave the platform's rows exactly the toolkit's.
TEST(Win32ListBox, RowsPutOffArriveInTheToolkitsOrderCountedOnce) {
  Form form("frmList");
  ListBox list("lstRows");
  AloneOn(form, list, 150, 150);
  FormWindow window(form, nullptr);
  HWND native = window.WindowFor("lstRows");
  auto rows = [&] { return ShownRows(native); };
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

// The resolution boxes' lists likewise: rows appended to a shown combo box (start-up after the
// chooser's OK, one per resolution) arrive in one batch, redrawn once, in the toolkit's order,
// with the edit field's text and the list's selection kept.
TEST(Win32ComboBox, RowsAppendedWhileShownArriveInOneBatch) {
  Form form("frmCombo");
  ComboBox combo("cboRows");
  AloneOn(form, combo, 100, 150);
  combo.AddItem("320");
  FormWindow window(form, nullptr);
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(window.WindowFor("cboRows"), &info));
  auto rows = [&] { return ShownRows(info.hwndList); };
  form.Show();
  combo.SetText("640");
  Pump();
  {
    CountMessages counted(window.WindowFor("cboRows"), WM_SETREDRAW);
    for (int i = 0; i < 3000; ++i) combo.AddItem(std::to_string(1000 + i));
    Pump();
    EXPECT_EQ(counted.count, 2) << "redrawing off and on again once for 3,000 rows";
  }
  const std::vector<std::wstring> shown = rows();
  ASSERT_EQ(shown.size(), 3001u);
  EXPECT_EQ(shown[0], L"320");
  EXPECT_EQ(shown[1], L"1000");
  EXPECT_EQ(shown[3000], L"3999");
  EXPECT_EQ(WindowText(info.hwndItem), L"640");
  combo.AddItem("5000");
  combo.UserChooseEntry(3001);  // a row still put off is there to be chosen
  EXPECT_EQ(rows().size(), 3002u);
  EXPECT_EQ(SendMessageW(info.hwndList, LB_GETCURSEL, 0, 0), 3001);
  EXPECT_EQ(WindowText(info.hwndItem), L"5000");
  form.Hide();
}

}  // namespace
}  // namespace blitedit::win32
