#pragma once
// Helpers of the Win32 view's tests that need no fixture: the message loop and the platform's
// dialog boxes as they come up.

#include <windows.h>

#include <functional>
#include <string>

#include "win32/adapters.h"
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

// Handles every message that comes for a fifth of a second.
inline void Pump() {
  MSG msg;
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < 200) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(5);
  }
}

// A key pressed and let go, as the user types it (to the window in the foreground).
inline void PressKey(WORD vk) {
  INPUT in[2]{};
  in[0].type = in[1].type = INPUT_KEYBOARD;
  in[0].ki.wVk = in[1].ki.wVk = vk;
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, in, sizeof(INPUT));
}

// Runs `act` on the dialog box (a message box, the name box) that `show` brings up, as soon as
// it is there, and returns what `show` returns.
template <typename Show>
auto OnTheBox(std::function<void(HWND)> act, Show show) {
  static std::function<void(HWND)> current;
  current = std::move(act);
  SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
    HWND box = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM found) -> BOOL {
          wchar_t kind[16] = {};
          if (!IsWindowVisible(w) || !GetClassNameW(w, kind, 16) || std::wstring(kind) != L"#32770")
            return TRUE;
          *reinterpret_cast<HWND*>(found) = w;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&box));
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

}  // namespace blitedit::win32::testing
