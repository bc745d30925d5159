#include "win32/win32_dialogs.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "app/frm_blitters.h"
#include "model/message_box.h"
#include "toolkit/form.h"
#include "win32/form_window.h"
#include "win32/resource.h"
#include "win32/text_codec.h"

namespace blitedit::win32 {

namespace {

std::wstring Caption(const std::string& title) {
  return Wide(title.empty() ? std::string(kAppName) : title);
}

// The window a box belongs to: the active one of this program, if any.
HWND BoxOwner() {
  HWND active = GetActiveWindow();
  return active != nullptr && IsWindowVisible(active) ? active : nullptr;
}

struct NameBox {
  std::wstring prompt, title, text;
};

INT_PTR CALLBACK NameBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* box = reinterpret_cast<NameBox*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      box = reinterpret_cast<NameBox*>(lParam);
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      SetWindowTextW(dialog, box->title.c_str());
      SetDlgItemTextW(dialog, IDC_NAME_PROMPT, box->prompt.c_str());
      HWND edit = GetDlgItem(dialog, IDC_NAME_TEXT);
      SetWindowTextW(edit, box->text.c_str());
      SendMessageW(edit, EM_SETSEL, 0, -1);  // the offered name stands selected
      SetFocus(edit);
      return FALSE;  // the focus is set
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_NAME_TEXT:
          if (HIWORD(wParam) == EN_CHANGE) {
            // What the code page cannot hold shows as "?" at once (the change that makes comes
            // back here and finds nothing to do), and a pasted line break ends the text there.
            HWND edit = GetDlgItem(dialog, IDC_NAME_TEXT);
            if (KeepWritable(edit)) return TRUE;
            const std::wstring text = WindowText(edit);
            const std::wstring kept = OneLineText(text);
            if (kept != text) {
              SetWindowTextW(edit, kept.c_str());
              SendMessageW(edit, EM_SETSEL, kept.size(), kept.size());
            }
          }
          return TRUE;
        case IDOK:
          box->text = OneLineText(WindowText(GetDlgItem(dialog, IDC_NAME_TEXT)));
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          box->text.clear();
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

}  // namespace

std::wstring OneLineText(std::wstring text) {
  text.erase(OneLineLength(std::wstring_view(text)));
  return text;
}

int Win32Dialogs::MsgBox(const std::string& text, int style, const std::string& title) {
  HWND owner = BoxOwner();
  // With no window up yet (start-up) the box still keeps every window of the program waiting.
  const UINT flags = static_cast<UINT>(style) | (owner == nullptr ? MB_TASKMODAL : 0);
  const int answer = MessageBoxW(owner, ShownText(text).c_str(), Caption(title).c_str(), flags);
  // Esc closes a box whose only button is OK, and the answer is OK, as the platform documents
  // it (Wine answers Cancel, a button the box does not have).
  if (answer == IDCANCEL && (style & mb::kButtonsMask) == mb::kOkOnly) return IDOK;
  return answer;
}

std::string Win32Dialogs::InputBox(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) {
  // A very long default is offered cut; taken as offered, it stands for the whole default.
  const std::wstring offered = ShownText(defaultText);
  NameBox box{Wide(prompt), Caption(title), offered};
  const INT_PTR result = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_NAME_BOX),
                                         BoxOwner(), &NameBoxProc, reinterpret_cast<LPARAM>(&box));
  if (result != IDOK) return {};
  if (box.text == offered) return defaultText;
  return Bytes(box.text);
}

void Win32Dialogs::ShowModal(Form& form) {
  // The other windows of the program take no input while the form is up.
  std::vector<HWND> disabled;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND w, LPARAM list) -> BOOL {
        if (IsWindowEnabled(w)) reinterpret_cast<std::vector<HWND>*>(list)->push_back(w);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&disabled));
  for (HWND w : disabled) EnableWindow(w, FALSE);

  auto window = std::make_unique<FormWindow>(form, owner_);
  form.Show();  // the window follows
  MSG msg;
  bool quit = false;
  while (form.Visible()) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      quit = true;
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // The owner first, so that it is the window activated when the form goes.
  for (HWND w : disabled) {
    if (IsWindow(w)) EnableWindow(w, TRUE);
  }
  window.reset();
  if (quit) PostQuitMessage(static_cast<int>(msg.wParam));
}

void Win32Dialogs::EndProgram(int status) {
  // At once: no message loop unwinds, no window is asked anything.
  std::fflush(nullptr);
  ExitProcess(static_cast<UINT>(status));
}

}  // namespace blitedit::win32
