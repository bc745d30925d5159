// bench_win32_bare_window FILE MODES: the fair peer of the real Win32 window. A bare Win32 program
// showing plain Win32 controls of the same kinds, places, sizes, captions and font as the editor
// window's controls (the places and captions read from the editor's layout table, which is data;
// none of its toolkit, adapters or look), its mode list filled with the mode names of FILE, the
// first selected, the blitters and drivers listed and the resolutions of FILE once each; it ends
// as soon as the mode list has painted. The names and resolutions are taken with the plainest
// scan there is, exact for the generated files.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/layout.h"
#include "bare_input.h"
#include "model/blit_mode.h"
#include "win32_first_paint.h"

namespace {

std::wstring Wide(std::string_view text) {
  std::wstring wide(text.size(), L'\0');
  const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                    wide.data(), static_cast<int>(wide.size()));
  wide.resize(static_cast<std::size_t>(n > 0 ? n : 0));
  return wide;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

struct FileRows {
  std::vector<std::string_view> names, widths, heights;
};

FileRows Scan(const std::string& bytes) {
  FileRows rows;
  std::set<std::string_view> seenX, seenY;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    const std::string_view line(bytes.data() + start, end - start);
    start = end + 1;
    if (line.starts_with(";;") || line.starts_with(" ;")) continue;
    const std::size_t open = line.find('[');
    const std::size_t close = open == std::string_view::npos ? open : line.find(']', open);
    if (close != std::string_view::npos) {
      rows.names.push_back(line.substr(open + 1, close - open - 1));
      continue;
    }
    const std::size_t eq = line.find('=');
    const std::size_t x = eq == std::string_view::npos ? eq : line.find('x', eq);
    std::string_view key = Trim(line);
    if (key.starts_with(';')) key.remove_prefix(1);
    if (x == std::string_view::npos || !(key.starts_with("res") || key.starts_with("RES")))
      continue;
    const std::string_view w = Trim(line.substr(eq + 1, x - eq - 1));
    const std::string_view h = Trim(line.substr(x + 1));
    if (seenX.insert(w).second) rows.widths.push_back(w);
    if (seenY.insert(h).second) rows.heights.push_back(h);
  }
  return rows;
}

template <class Rows>
void Fill(HWND list, UINT add, const Rows& rows) {
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  for (const auto& row : rows) {
    const std::wstring text = Wide(row);
    SendMessageW(list, add, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
}

// The platform's window class and styles for a control of the layout, and whether its caption is
// its window text (a text box's starting text is not: the bare window leaves its boxes empty).
struct WindowClass {
  const wchar_t* name = nullptr;  // null for a kind the bare window does not make
  DWORD style = 0, exStyle = 0;
  bool captioned = false;
};

WindowClass ClassOf(const blitedit::ControlLayout& c) {
  using K = blitedit::ControlKind;
  switch (c.kind) {
    case K::kButton:
      return {L"BUTTON", BS_PUSHBUTTON, 0, true};
    case K::kLabel:
      return {L"STATIC", static_cast<DWORD>(c.wordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP), 0, true};
    case K::kCheckBox:
      return {L"BUTTON", BS_3STATE, 0, true};
    case K::kListBox:
      return {L"LISTBOX", WS_VSCROLL | LBS_NOINTEGRALHEIGHT, WS_EX_CLIENTEDGE, false};
    case K::kComboBox:
      return {L"COMBOBOX", CBS_SIMPLE | CBS_AUTOHSCROLL | CBS_NOINTEGRALHEIGHT | WS_VSCROLL, 0,
              false};
    case K::kTextBox: {
      const DWORD lines =
          ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_HSCROLL;
      return {L"EDIT", c.multiLine ? lines : ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, false};
    }
    default:
      return {};
  }
}

}  // namespace

int main(int argc, char** argv) {
  const blitedit::bench::BareInput input =
      blitedit::bench::ReadBareInput(argc, argv, "bench_win32_bare_window");
  const FileRows rows = Scan(input.bytes);

  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  const auto scale = [dpi](int pixels) { return MulDiv(pixels, dpi, 96); };
  // The platform's message font, made smaller a pixel at a time until every caption fits its
  // control, as the editor's window fits it: a button's face keeps a margin, a check box's
  // caption stands beside its box, a label may grow into the gap before its neighbour.
  const std::span<const blitedit::ControlLayout> layout = blitedit::kBlittersLayout;
  const blitedit::FormLayout& form = blitedit::kBlittersForm;
  const auto room = [&form](const blitedit::ControlLayout& c) {
    switch (c.kind) {
      case blitedit::ControlKind::kButton:
        return c.picture.empty() ? c.place.width - 6 : 0;
      case blitedit::ControlKind::kCheckBox:
        return c.place.width - 17;
      case blitedit::ControlKind::kLabel:
        return c.wordWrap ? 0 : std::min(c.place.width + 16, form.clientWidth - c.place.left);
      default:
        return 0;
    }
  };
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  LOGFONTW face = metrics.lfMessageFont;
  HDC measure = CreateCompatibleDC(nullptr);
  HFONT font = CreateFontIndirectW(&face);
  for (int height = face.lfHeight < 0 ? -face.lfHeight : face.lfHeight; height > scale(8);) {
    SelectObject(measure, font);
    bool fits = true;
    for (const blitedit::ControlLayout& c : layout) {
      std::wstring shown = Wide(c.caption);
      std::erase(shown, L'&');
      SIZE size{0, 0};
      GetTextExtentPoint32W(measure, shown.c_str(), static_cast<int>(shown.size()), &size);
      if (room(c) > 0 && size.cx > scale(room(c))) fits = false;
    }
    if (fits) break;
    face.lfHeight = -(--height);
    SelectObject(measure, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
    font = CreateFontIndirectW(&face);
  }
  DeleteDC(measure);

  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = L"BareWindow";
  RegisterClassW(&wc);
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | WS_MINIMIZEBOX;
  RECT r{0, 0, scale(form.clientWidth), scale(form.clientHeight)};
  OffsetRect(&r, scale(form.left), scale(form.top));
  AdjustWindowRectEx(&r, style, FALSE, WS_EX_APPWINDOW);
  HWND top = CreateWindowExW(WS_EX_APPWINDOW, L"BareWindow", Wide(form.caption).c_str(), style,
                             r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr, nullptr,
                             wc.hInstance, nullptr);

  HWND modeList = nullptr;
  // Made from the last control to the first, so that a later control lies on top.
  for (auto it = layout.rbegin(); it != layout.rend(); ++it) {
    const blitedit::ControlLayout& c = *it;
    const WindowClass window = ClassOf(c);
    if (window.name == nullptr) continue;
    const std::wstring text = window.captioned ? Wide(c.caption) : std::wstring();
    // A label of one line as wide as its caption's room.
    const int width =
        c.kind == blitedit::ControlKind::kLabel && !c.wordWrap ? room(c) : c.place.width;
    HWND h = CreateWindowExW(window.exStyle, window.name, text.c_str(),
                             WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | window.style,
                             scale(c.place.left), scale(c.place.top), scale(width),
                             scale(c.place.height), top, nullptr, wc.hInstance, nullptr);
    SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    if (c.name == "lstModes") {
      // What any list of this many rows does: its storage made once.
      SendMessageW(h, LB_INITSTORAGE, static_cast<WPARAM>(rows.names.size()),
                   static_cast<LPARAM>(rows.names.size()) * 32);
      Fill(h, LB_ADDSTRING, rows.names);
      SendMessageW(h, LB_SETCURSEL, 0, 0);
      modeList = h;
    } else if (c.name == "lstBlitters" || c.name == "lstDrivers") {
      std::vector<std::string_view> shown;
      if (c.name == "lstBlitters")
        for (const blitedit::Keyword& k : blitedit::kBlitters) shown.push_back(k.display);
      else
        for (const blitedit::Keyword& k : blitedit::kDrivers) shown.push_back(k.display);
      Fill(h, LB_ADDSTRING, shown);
    } else if (c.name == "cboXRes" || c.name == "cboYRes") {
      Fill(h, CB_ADDSTRING, c.name == "cboXRes" ? rows.widths : rows.heights);
    }
  }
  if (modeList == nullptr) {
    std::fprintf(stderr, "bench_win32_bare_window: the layout has no mode list\n");
    return 1;
  }
  blitedit::bench::QuitOnFirstPaintWin32 quit(modeList, input.modes);
  ShowWindow(top, SW_SHOW);
  blitedit::bench::RunUntilQuit();
  return quit.Report("bench_win32_bare_window");
}
