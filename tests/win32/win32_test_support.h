#pragma once
// Helpers of the Win32 view's tests: the message loop, input as the user gives it (SendInput),
// the windows of this thread as they come up (dialog boxes, menus, the chooser), and the program
// on a small file in a temporary directory of its own, started as blitedit.exe starts, its
// window shown, and scripted dialogs that answer the boxes the test expects.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frm_blitters.h"
#include "app/frm_choose_dir.h"
#include "support/app_test_support.h"
#include "support/started_program.h"
#include "win32/adapters.h"
#include "win32/form_window.h"
#include "win32/program.h"
#include "win32/text_codec.h"

namespace blitedit::win32::testing {

// The text a row of a list shows: a list box draws the toolkit's row and says which
// (kShownRowMessage), a combo box's list and the directory list hold their texts.
inline std::wstring ShownRow(HWND list, int row) {
  std::wstring text;
  if (SendMessageW(list, kShownRowMessage, static_cast<WPARAM>(row),
                   reinterpret_cast<LPARAM>(&text)) == 1) {
    return text;
  }
  text.assign(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, row, 0)), L'\0');
  SendMessageW(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()));
  return text;
}

// Every row of a list, as ShownRow gives each.
inline std::vector<std::wstring> ShownRows(HWND list) {
  std::vector<std::wstring> rows;
  const int n = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) rows.push_back(ShownRow(list, i));
  return rows;
}

// Runs every message that is waiting, and those that they bring, until none comes for a while
// (or for at most two seconds). The caret's blinking timer (a system timer, every few
// milliseconds under Wine) is run but brings nothing, so it does not keep the wait going.
inline void Pump(int quietMs = 60) {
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

inline INPUT KeyInput(WORD vk, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return in;
}

// A key pressed and let go with the modifiers of `shift` (1 Shift, 2 Ctrl, 4 Alt) held, as the
// user types it (to the window in the foreground).
inline void SendKey(int vk, int shift = 0) {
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

inline void SendText(const std::string& letters) {
  for (char c : letters) {
    const SHORT vk = VkKeyScanW(static_cast<wchar_t>(c));
    SendKey(vk & 0xFF, (vk >> 8) & 1);
  }
}

// The clipboard holds `text` as Unicode text, as after a copy in another program.
inline void PutOnTheClipboard(const std::wstring& text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

// The first top-level window of this thread of the class `kind` ("#32770" a dialog box,
// "#32768" a popup menu; any class when null) and, when given, of the title `title`; a hidden
// one too unless `shownOnly`. Null when there is none.
inline HWND ThreadWindow(const wchar_t* kind, const wchar_t* title = nullptr,
                         bool shownOnly = true) {
  struct Wanted {
    const wchar_t* kind;
    const wchar_t* title;
    bool shownOnly;
    HWND found;
  } wanted{kind, title, shownOnly, nullptr};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND w, LPARAM param) -> BOOL {
        auto& want = *reinterpret_cast<Wanted*>(param);
        wchar_t kindOf[64] = {};
        if (want.shownOnly && !IsWindowVisible(w)) return TRUE;
        if (want.kind != nullptr &&
            (!GetClassNameW(w, kindOf, 64) || std::wstring(kindOf) != want.kind)) {
          return TRUE;
        }
        if (want.title != nullptr && WindowText(w) != want.title) return TRUE;
        want.found = w;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&wanted));
  return wanted.found;
}

// The dialog box (a message box, the name box) shown by this thread, or null.
inline HWND ShownBox() {
  return ThreadWindow(L"#32770");
}

// Runs `act` on the dialog box that `show` brings up, as soon as it is there, and returns what
// `show` returns.
template <typename Show>
auto OnTheBox(std::function<void(HWND)> act, Show show) {
  static std::function<void(HWND)> current;
  current = std::move(act);
  SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
    HWND box = ShownBox();
    if (box == nullptr) return;
    KillTimer(nullptr, id);
    current(box);
  });
  return show();
}

// The text of a message box: that of its first static control with any.
inline std::wstring BoxText(HWND box) {
  wchar_t kind[16] = {};
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    GetClassNameW(child, kind, 16);
    if (std::wstring(kind) == L"Static" && !WindowText(child).empty()) return WindowText(child);
  }
  return {};
}

// Three modes, the last with Flip.
inline std::string ThreeModes() {
  using ::blitedit::testing::Lines;
  return Lines({"; header", "", "[320x200 Normal]", "res = 320x200", "blitter = normal",
                "driver = vga", "", "[320x240 Mode X]", "res = 320x240", "blitter = normal",
                "driver = modex", "", "[640x480 TV Mode]", "res = 640x480", "blitter = tvmode",
                "driver = auto", "flip", ""});
}

// The program started on FileText() (three modes unless a test says otherwise), its window in
// the foreground with the focus on its first control.
class Win32ViewTest : public ::testing::Test {
 protected:
  virtual std::string FileText() const { return ThreeModes(); }
  void SetUp() override {
    program = ::blitedit::testing::StartProgram<Program>(root, FileText(), dialogs);
    editor = &program->editor;
    window = &program->window;
    SetForegroundWindow(window->hwnd());
    Pump();
    ASSERT_EQ(Focused(), "cmdNewMode");
  }
  void TearDown() override {
    EXPECT_TRUE(dialogs.Done()) << dialogs.Pending();
    program.reset();
  }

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

  ::blitedit::testing::TempDir root;
  ScriptedDialogs dialogs;
  std::unique_ptr<Program> program;
  frmBlitters* editor = nullptr;  // the program's
  FormWindow* window = nullptr;
};

// The chooser over the editor's window (the program not started, its window not shown), in a
// directory of the test's own, with scripted dialogs.
struct ChooserOverEditor {
  ScriptedDialogs scripted;
  ::blitedit::testing::TempDir dir;
  Program program{StartUpPlaces{dir.path(), dir.path()}, scripted};
  frmBlitters& editor = program.editor;
  FormWindow& owner = program.window;
  frmChooseDir chooser{scripted, editor, dir.path()};
};

}  // namespace blitedit::win32::testing
