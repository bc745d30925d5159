// bench_win32_bare_list FILE MODES: the peer of the real Win32 window. A bare Win32 program
// showing one list box, as large as the editor's mode list, in a window as large as the
// editor's, filled with the mode names of FILE, the first selected; it ends as soon as that list
// has painted. The names are taken with the plainest scan there is (the text between "[" and "]"
// of each line that has both and is not a comment), which is exact for the generated files.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bare_input.h"
#include "win32_first_paint.h"

int main(int argc, char** argv) {
  const blitedit::bench::BareInput input =
      blitedit::bench::ReadBareInput(argc, argv, "bench_win32_bare_list");
  const int modes = input.modes;
  const std::string& bytes = input.bytes;
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);

  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = L"BareList";
  RegisterClassW(&wc);
  HWND top = CreateWindowExW(0, L"BareList", L"Bare list", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
                             36, 57, 563, 393, nullptr, nullptr, wc.hInstance, nullptr);
  HWND list = CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"",
                              WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 8, 48, 153,
                              134, top, nullptr, wc.hInstance, nullptr);
  SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);

  // What any list of this many rows does: its storage made once, no redrawing while it fills.
  SendMessageW(list, LB_INITSTORAGE, static_cast<WPARAM>(modes), static_cast<LPARAM>(modes) * 32);
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  std::size_t start = 0;
  std::wstring wide;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    const std::string_view line(bytes.data() + start, end - start);
    start = end + 1;
    const std::size_t open = line.find('[');
    const std::size_t close = open == std::string_view::npos ? open : line.find(']', open);
    const bool comment = line.starts_with(";;") || line.starts_with(" ;");
    if (close == std::string_view::npos || comment) continue;
    const std::string_view name = line.substr(open + 1, close - open - 1);
    wide.resize(name.size());
    const int n = MultiByteToWideChar(CP_ACP, 0, name.data(), static_cast<int>(name.size()),
                                      wide.data(), static_cast<int>(wide.size()));
    wide.resize(static_cast<std::size_t>(n > 0 ? n : 0));
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  SendMessageW(list, LB_SETCURSEL, 0, 0);
  blitedit::bench::QuitOnFirstPaintWin32 quit(list, modes);
  ShowWindow(top, SW_SHOW);
  blitedit::bench::RunUntilQuit();
  return quit.Report("bench_win32_bare_list");
}
