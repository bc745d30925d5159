// The Win32 window at other DPIs and colour schemes: the arrow buttons' pictures scale in
// proportion and stay whole and centred at 96, 120, 144 and 192 dpi, in the scheme's button-text
// colour (greyed when disabled, white on a black high-contrast scheme); and a window that is told
// of a new DPI (WM_DPICHANGED) is laid out exactly as one started at that DPI (a run of this
// program of its own, with Wine's DPI set for it).
//
// With BLITEDIT_SCREENSHOTS=DIR the windows started at each DPI and the high-contrast window are
// saved there as BMP files, for a person to look at.

#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which they need.
#include <uxtheme.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/frm_blitters.h"
#include "support/app_test_support.h"
#include "support/programs_windows.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "win32/form_window.h"
#include "win32/pictures.h"
#include "win32/text_codec.h"
#include "win32_test_support.h"

namespace blitedit::win32 {
namespace {

using blitedit::testing::TempDir;
using blitedit::testing::WriteFile;

constexpr int kDpis[] = {96, 120, 144, 192};

// A picture button's face as DrawPictureButton paints it, `width` x `height` pixels.
struct Face {
  std::vector<COLORREF> pixels;
  int width, height;
  COLORREF at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// The pixels of `bitmap` (selected into no DC), row by row from the top, as COLORREFs: one
// GetDIBits, where a GetPixel a pixel would ask the X server for each.
std::vector<COLORREF> PixelsOf(HDC dc, HBITMAP bitmap, int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::vector<DWORD> bgr(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  EXPECT_EQ(GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), bgr.data(), &info, DIB_RGB_COLORS),
            height);
  std::vector<COLORREF> pixels;
  pixels.reserve(bgr.size());
  for (DWORD p : bgr) pixels.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
  return pixels;
}

Face PaintFace(HWND button, const std::string& picture, int dpi, int width, int height,
               UINT state) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.itemAction = ODA_DRAWENTIRE;
  item.itemState = state;
  item.hwndItem = button;
  item.hDC = dc;
  item.rcItem = RECT{0, 0, width, height};
  DrawPictureButton(item, picture, dpi);
  SelectObject(dc, old);
  Face face{PixelsOf(dc, bitmap, width, height), width, height};
  DeleteObject(bitmap);
  DeleteDC(dc);
  return face;
}

// The box around the pixels of `ink` inside the face's frame (two pixels at each edge), and the
// number of them.
struct Inked {
  RECT box{INT_MAX, INT_MAX, -1, -1};
  int count = 0;
};
Inked FindInk(const Face& face, COLORREF ink) {
  Inked found;
  for (int y = 2; y < face.height - 2; ++y) {
    for (int x = 2; x < face.width - 2; ++x) {
      if (face.at(x, y) != ink) continue;
      ++found.count;
      found.box.left = std::min<LONG>(found.box.left, x);
      found.box.top = std::min<LONG>(found.box.top, y);
      found.box.right = std::max<LONG>(found.box.right, x + 1);
      found.box.bottom = std::max<LONG>(found.box.bottom, y + 1);
    }
  }
  return found;
}

// The width of the ink in row `y` of the face.
int InkInRow(const Face& face, COLORREF ink, int y) {
  int n = 0;
  for (int x = 2; x < face.width - 2; ++x) n += face.at(x, y) == ink ? 1 : 0;
  return n;
}

void ExpectWholeCentredArrows(HWND button, COLORREF text, COLORREF grey, const char* scheme) {
  for (int dpi : kDpis) {
    // cmdUp and cmdDown: 17 x 57 at 96 dpi.
    const int width = MulDiv(17, dpi, 96), height = MulDiv(57, dpi, 96);
    for (const char* picture : {"arrow-up", "arrow-down"}) {
      for (bool disabled : {false, true}) {
        SCOPED_TRACE(std::string(scheme) + " " + picture + " at " + std::to_string(dpi) + " dpi" +
                     (disabled ? ", disabled" : ""));
        const Face face =
            PaintFace(button, picture, dpi, width, height, disabled ? ODS_DISABLED : 0);
        const Inked ink = FindInk(face, disabled ? grey : text);
        // Whole: 10 x 49 at 96 dpi, in proportion at the others.
        EXPECT_EQ(ink.box.right - ink.box.left, MulDiv(10, dpi, 96));
        EXPECT_EQ(ink.box.bottom - ink.box.top, MulDiv(49, dpi, 96));
        // Centred, to a pixel.
        EXPECT_LE(std::abs((ink.box.left) - (width - ink.box.right)), 1);
        EXPECT_LE(std::abs((ink.box.top) - (height - ink.box.bottom)), 1);
        // Thin, with its head (the widest rows) at the end it points to.
        EXPECT_LT(ink.count, (ink.box.right - ink.box.left) * (ink.box.bottom - ink.box.top) / 3);
        const bool up = std::string(picture) == "arrow-up";
        // Row 4 of the 49 from the tip (row 44 of a down arrow) starts at row * height / 49.
        const int tall = ink.box.bottom - ink.box.top;
        const int headRow = ink.box.top + (up ? 4 : 44) * tall / 49;
        EXPECT_EQ(InkInRow(face, disabled ? grey : text, headRow), ink.box.right - ink.box.left);
        const int middle = (ink.box.top + ink.box.bottom) / 2;
        EXPECT_LT(InkInRow(face, disabled ? grey : text, middle), ink.box.right - ink.box.left);
      }
    }
  }
}

HWND HiddenButton() {
  return CreateWindowExW(0, L"BUTTON", L"", WS_POPUP | BS_OWNERDRAW, 0, 0, 17, 57, nullptr, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

TEST(Win32Pictures, ArrowsAreWholeAndCentredInTheButtonTextColourAtEveryDpi) {
  HWND button = HiddenButton();
  // The usual scheme: black arrows (COLOR_BTNTEXT), grey when disabled.
  ASSERT_EQ(GetSysColor(COLOR_BTNTEXT), RGB(0, 0, 0));
  ExpectWholeCentredArrows(button, GetSysColor(COLOR_BTNTEXT), GetSysColor(COLOR_GRAYTEXT),
                           "usual");
  DestroyWindow(button);
}

// A black high-contrast scheme, for as long as it lives: its colours, and the classic look
// (Wine keeps its visual style, which does not follow them; Windows draws high contrast in the
// scheme's colours).
class HighContrastBlack {
 public:
  HighContrastBlack() {
    SetThemeAppProperties(0);
    for (int i = 0; i < kCount; ++i) saved_[i] = GetSysColor(kElements[i]);
    const COLORREF scheme[kCount] = {RGB(0, 0, 0),       RGB(255, 255, 255), RGB(0, 255, 0),
                                     RGB(0, 0, 0),       RGB(255, 255, 255), RGB(0, 0, 0),
                                     RGB(255, 255, 255), RGB(0, 0, 0)};
    SetSysColors(kCount, kElements, scheme);
  }
  ~HighContrastBlack() {
    SetSysColors(kCount, kElements, saved_);
    SetThemeAppProperties(STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS);
  }
  HighContrastBlack(const HighContrastBlack&) = delete;
  HighContrastBlack& operator=(const HighContrastBlack&) = delete;

 private:
  static constexpr int kCount = 8;
  static constexpr INT kElements[kCount] = {COLOR_BTNFACE,      COLOR_BTNTEXT,    COLOR_GRAYTEXT,
                                            COLOR_WINDOW,       COLOR_WINDOWTEXT, COLOR_3DDKSHADOW,
                                            COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW};
  COLORREF saved_[kCount];
};

TEST(Win32Pictures, ArrowsShowOnABlackHighContrastScheme) {
  HWND button = HiddenButton();
  {
    HighContrastBlack scheme;
    ASSERT_EQ(GetSysColor(COLOR_BTNTEXT), RGB(255, 255, 255));
    ExpectWholeCentredArrows(button, RGB(255, 255, 255), RGB(0, 255, 0), "high contrast");
    // And nothing of the old black arrow: the face around it is the scheme's black.
    const Face face = PaintFace(button, "arrow-up", 96, 17, 57, 0);
    EXPECT_EQ(face.at(12, 28), RGB(0, 0, 0));  // beside the shaft
  }
  DestroyWindow(button);
}

// A black-and-white scheme (black faces, white text) with the visual style left on, for as long
// as it lives: the style keeps its own light faces, which the scheme's white text does not stand
// out from.
class DarkSchemeStyled {
 public:
  DarkSchemeStyled() {
    SetThemeAppProperties(STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS);
    for (int i = 0; i < kCount; ++i) saved_[i] = GetSysColor(kElements[i]);
    const COLORREF scheme[kCount] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(128, 128, 128),
                                     RGB(0, 0, 0), RGB(255, 255, 255)};
    SetSysColors(kCount, kElements, scheme);
  }
  ~DarkSchemeStyled() { SetSysColors(kCount, kElements, saved_); }
  DarkSchemeStyled(const DarkSchemeStyled&) = delete;
  DarkSchemeStyled& operator=(const DarkSchemeStyled&) = delete;

 private:
  static constexpr int kCount = 5;
  static constexpr INT kElements[kCount] = {COLOR_BTNFACE, COLOR_BTNTEXT, COLOR_GRAYTEXT,
                                            COLOR_WINDOW, COLOR_WINDOWTEXT};
  COLORREF saved_[kCount];
};

int Brightness(COLORREF c) {
  return (GetRValue(c) * 299 + GetGValue(c) * 587 + GetBValue(c) * 114) / 1000;
}

TEST(Win32Pictures, ArrowsStandOutFromTheFaceTheVisualStylePaints) {
  HWND button = HiddenButton();
  {
    DarkSchemeStyled scheme;
    HTHEME theme = OpenThemeData(button, L"BUTTON");
    ASSERT_NE(theme, nullptr) << "the visual style is off: this test needs it on";
    CloseThemeData(theme);
    ASSERT_EQ(GetSysColor(COLOR_BTNTEXT), RGB(255, 255, 255));
    // The ink is what the shaft's middle pixel shows; the face, what is beside it.
    COLORREF ink[2], face[2];
    for (bool disabled : {false, true}) {
      const Face f = PaintFace(button, "arrow-up", 96, 17, 57, disabled ? ODS_DISABLED : 0);
      ink[disabled] = f.at(8, 28);
      face[disabled] = f.at(4, 28);
      EXPECT_GE(std::abs(Brightness(ink[disabled]) - Brightness(face[disabled])), 64)
          << (disabled ? "disabled" : "enabled") << ": ink " << std::hex << ink[disabled]
          << " on face " << face[disabled];
    }
    EXPECT_GE(std::abs(Brightness(ink[0]) - Brightness(face[0])), 96);
    ExpectWholeCentredArrows(button, ink[0], ink[1], "dark scheme, visual style on");
  }
  DestroyWindow(button);
}

// ---- the layout at each DPI ------------------------------------------------------------------

// The program on a small file, started, its window shown.
struct EditorOnScreen {
  TempDir root;
  ScriptedDialogs dialogs;
  std::unique_ptr<Program> program;
  frmBlitters* editor = nullptr;  // the program's
  FormWindow* window = nullptr;
  EditorOnScreen() {
    program = ::blitedit::testing::StartProgram<Program>(root, testing::ThreeModes(), dialogs);
    editor = &program->editor;
    window = &program->window;
    testing::Pump();
  }
  // The whole window and every control painted again at once.
  void Repaint() {
    RedrawWindow(window->hwnd(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    testing::Pump();
  }
};

// What a person would compare: the window's DPI, its inside size, its font's height, and every
// control's window at its place, one line each.
std::string Layout(const FormWindow& window, const Form& form) {
  std::ostringstream out;
  RECT inside;
  GetClientRect(window.hwnd(), &inside);
  out << "dpi " << window.look().dpi() << "\ninside " << inside.right << " x " << inside.bottom
      << "\nfont " << window.look().FontHeight() << "\n";
  for (const Control* c : form.Controls()) {
    HWND h = window.WindowFor(c->Name());
    if (h == nullptr) continue;
    RECT r;
    GetWindowRect(h, &r);
    MapWindowPoints(nullptr, window.hwnd(), reinterpret_cast<POINT*>(&r), 2);
    out << c->Name() << " " << r.left << "," << r.top << " " << r.right - r.left << " x "
        << r.bottom - r.top << (IsWindowVisible(h) ? "" : " hidden") << "\n";
  }
  return out.str();
}

// The inside of a window as a 24-bit BMP file.
void SaveWindowPicture(HWND window, const std::string& path) {
  RECT r;
  GetClientRect(window, &r);
  HDC source = GetDC(window);
  HDC dc = CreateCompatibleDC(source);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = r.right;
  info.bmiHeader.biHeight = r.bottom;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  BitBlt(dc, 0, 0, r.right, r.bottom, source, 0, 0, SRCCOPY);
  GdiFlush();
  const DWORD stride = ((r.right * 3 + 3) / 4) * 4;
  const DWORD size = stride * static_cast<DWORD>(r.bottom);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info.bmiHeader;
  file.bfSize = file.bfOffBits + size;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
  out.write(static_cast<const char*>(bits), size);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(window, source);
}

// The push buttons whose bottom border is not on the screen as the button draws it (a caption
// painted over it), one line each: the button's own picture (PrintWindow) against the window's
// pixels in its bottom two rows.
std::string BrokenBorders(const FormWindow& window) {
  std::ostringstream out;
  HDC screen = GetDC(window.hwnd());
  for (const Control* c : window.form().Controls()) {
    HWND h = window.WindowFor(c->Name());
    if (c->Kind() != ControlKind::kButton || h == nullptr || !IsWindowVisible(h)) continue;
    RECT r;
    GetWindowRect(h, &r);
    MapWindowPoints(nullptr, window.hwnd(), reinterpret_cast<POINT*>(&r), 2);
    const int width = r.right - r.left, height = r.bottom - r.top;
    HDC own = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HBITMAP shown = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(own, bitmap);
    PrintWindow(h, own, 0);
    SelectObject(own, shown);
    BitBlt(own, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    SelectObject(own, old);
    const std::vector<COLORREF> drawn = PixelsOf(own, bitmap, width, height);
    const std::vector<COLORREF> onScreen = PixelsOf(own, shown, width, height);
    int differing = 0;
    for (std::size_t i = static_cast<std::size_t>((height - 2) * width); i < drawn.size(); ++i) {
      differing += drawn[i] != onScreen[i] ? 1 : 0;
    }
    if (differing > 0) out << c->Name() << ": " << differing << " pixels of its border\n";
    DeleteObject(shown);
    DeleteObject(bitmap);
    DeleteDC(own);
  }
  ReleaseDC(window.hwnd(), screen);
  return out.str();
}

std::string ScreenshotDir() {
  const char* dir = std::getenv("BLITEDIT_SCREENSHOTS");
  return dir != nullptr ? dir : "";
}

// Run by the test below as a program of its own, started at another DPI: writes the layout of a
// window started there to BLITEDIT_LAYOUT_OUT. Skipped in any other run.
TEST(Win32Dpi, WriteTheLayoutOfAStart) {
  const char* out = std::getenv("BLITEDIT_LAYOUT_OUT");
  if (out == nullptr) GTEST_SKIP() << "run by AWindowToldOfANewDpiIsLaidOutAsOneStartedThere";
  EditorOnScreen screen;
  screen.Repaint();
  std::ofstream(out, std::ios::binary) << Layout(*screen.window, screen.editor->form) << "borders\n"
                                       << BrokenBorders(*screen.window);
  if (!ScreenshotDir().empty()) {
    SaveWindowPicture(
        screen.window->hwnd(),
        ScreenshotDir() + "/editor-" + std::to_string(screen.window->look().dpi()) + "dpi.bmp");
  }
}

// Wine's DPI for the processes started while it lives (its registry value, as winecfg sets it).
class WineDpi {
 public:
  explicit WineDpi(int dpi) {
    RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0,
                    KEY_READ | KEY_WRITE, nullptr, &key_, nullptr);
    DWORD size = sizeof old_;
    had_ = RegQueryValueExW(key_, L"LogPixels", nullptr, nullptr, reinterpret_cast<BYTE*>(&old_),
                            &size) == ERROR_SUCCESS;
    const DWORD value = static_cast<DWORD>(dpi);
    RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                   sizeof value);
  }
  ~WineDpi() {
    if (had_) {
      RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&old_),
                     sizeof old_);
    } else {
      RegDeleteValueW(key_, L"LogPixels");
    }
    RegCloseKey(key_);
  }
  WineDpi(const WineDpi&) = delete;
  WineDpi& operator=(const WineDpi&) = delete;

 private:
  HKEY key_ = nullptr;
  DWORD old_ = 96;
  bool had_ = false;
};

// The layout a run of this program started at `dpi` writes, or "" when it could not run.
std::string LayoutOfAStartAt(int dpi, const std::string& file) {
  WineDpi wine(dpi);
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring command =
      L"\"" + std::wstring(self) + L"\" --gtest_filter=Win32Dpi.WriteTheLayoutOfAStart";
  SetEnvironmentVariableW(L"BLITEDIT_LAYOUT_OUT", Wide(file).c_str());
  const int started = blitedit::testing::RunProgram(command, 60000);
  SetEnvironmentVariableW(L"BLITEDIT_LAYOUT_OUT", nullptr);
  if (started == -1) return "";
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Win32Dpi, AWindowToldOfANewDpiIsLaidOutAsOneStartedThere) {
  TempDir out;
  for (int dpi : {120, 144, 192}) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    const std::string started = LayoutOfAStartAt(dpi, out / ("layout-" + std::to_string(dpi)));
    ASSERT_NE(started, "") << "the run at " << dpi << " dpi wrote nothing";
    ASSERT_EQ(started.rfind("dpi " + std::to_string(dpi) + "\n", 0), 0u)
        << "Wine did not start it at " << dpi << " dpi:\n"
        << started;

    // A window started at 96 dpi, then moved to a monitor of `dpi`: Windows suggests its new
    // rectangle, the inside area grown in proportion.
    EditorOnScreen screen;
    FormWindow& window = *screen.window;
    ASSERT_EQ(window.look().dpi(), 96);
    RECT suggested{0, 0, MulDiv(563, dpi, 96), MulDiv(393, dpi, 96)};
    AdjustWindowRectEx(&suggested, static_cast<DWORD>(GetWindowLongW(window.hwnd(), GWL_STYLE)),
                       FALSE, static_cast<DWORD>(GetWindowLongW(window.hwnd(), GWL_EXSTYLE)));
    OffsetRect(&suggested, 100 - suggested.left, 80 - suggested.top);
    screen.editor->lstModes.SetListIndex(2);
    SendMessageW(window.hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    testing::Pump();
    RECT now;
    GetWindowRect(window.hwnd(), &now);
    EXPECT_EQ(now.left, suggested.left);
    EXPECT_EQ(now.top, suggested.top);
    EXPECT_EQ(now.right - now.left, suggested.right - suggested.left);
    // Every push button whole: no caption over its bottom border.
    const std::size_t borders = started.find("borders\n");
    ASSERT_NE(borders, std::string::npos);
    EXPECT_EQ(started.substr(borders + 8), "");
    EXPECT_EQ(Layout(window, screen.editor->form), started.substr(0, borders));
    // The controls still show the toolkit's values, and the focus is where the toolkit has it.
    EXPECT_EQ(SendMessageW(window.WindowFor("lstModes"), LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(SendMessageW(window.WindowFor("lstModes"), LB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(WindowText(window.AdapterFor("cboXRes")->focusHwnd()), L"640");
    EXPECT_EQ(GetFocus(), window.AdapterFor("cmdNewMode")->focusHwnd());
  }
}

TEST(Win32Dpi, NoCaptionPaintsOverAButtonsBorder) {
  EditorOnScreen screen;
  screen.Repaint();
  ASSERT_EQ(screen.window->look().dpi(), 96);
  EXPECT_EQ(BrokenBorders(*screen.window), "");
  // At 120, 144 and 192 dpi: AWindowToldOfANewDpiIsLaidOutAsOneStartedThere.
}

// The editor window painted in the colours of `Scheme`, saved as `name` in the pictures'
// directory: only a picture for a person to look at.
template <typename Scheme>
void SavePictureIn(const std::string& name) {
  if (ScreenshotDir().empty()) GTEST_SKIP() << "only a picture for a person to look at";
  Scheme scheme;
  EditorOnScreen screen;
  screen.Repaint();
  SaveWindowPicture(screen.window->hwnd(), ScreenshotDir() + "/" + name);
}

TEST(Win32Dpi, ADarkSchemedStyledWindowShowsItsArrows) {
  SavePictureIn<DarkSchemeStyled>("editor-dark-styled.bmp");
}

TEST(Win32Dpi, AHighContrastWindowShowsItsArrows) {
  SavePictureIn<HighContrastBlack>("editor-high-contrast.bmp");
}

}  // namespace
}  // namespace blitedit::win32
