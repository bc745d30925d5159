#include "win32/text_codec.h"

#include <algorithm>
#include <array>

#include "platform/wide_windows.h"

namespace blitedit::win32 {

namespace {

// A page of one byte per character (1252 and its kin): a table of the 256 bytes, each decoded
// alone; a byte the page leaves undefined does not decode.
class SingleBytePage : public CodePage {
 public:
  explicit SingleBytePage(UINT page) : page_(page) {
    for (int b = 0; b < 256; ++b) {
      const char byte = static_cast<char>(b);
      wchar_t wide = 0;
      table_[static_cast<std::size_t>(b)] =
          MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, &byte, 1, &wide, 1) == 1 ? wide : 0;
    }
  }
  int Decode(std::string_view s, std::size_t i, char32_t& cp) const override {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b != 0 && table_[b] == 0) return 0;
    cp = b == 0 ? 0 : table_[b];
    return 1;
  }
  bool Encode(char32_t cp, std::string& out) const override { return EncodeWith(page_, cp, out); }

  // Through the system, refusing the nearest look-alike ("best fit") a page would otherwise
  // substitute, so that what cannot be written shows as "?" and nothing else changes.
  static bool EncodeWith(UINT page, char32_t cp, std::string& out) {
    wchar_t wide[2];
    int n = 1;
    if (cp >= 0x10000) {
      wide[0] = static_cast<wchar_t>(0xD800 + ((cp - 0x10000) >> 10));
      wide[1] = static_cast<wchar_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
      n = 2;
    } else {
      wide[0] = static_cast<wchar_t>(cp);
    }
    char bytes[8];
    BOOL usedDefault = FALSE;
    const int len = WideCharToMultiByte(page, WC_NO_BEST_FIT_CHARS, wide, n, bytes, sizeof bytes,
                                        nullptr, page == CP_UTF8 ? nullptr : &usedDefault);
    if (len <= 0 || usedDefault) return false;
    out.append(bytes, static_cast<std::size_t>(len));
    return true;
  }

 private:
  UINT page_;
  std::array<wchar_t, 256> table_{};
};

// A page of one or two bytes per character (932, 936, 949, 950): a lead byte and the byte
// after it decode together.
class DoubleBytePage : public CodePage {
 public:
  explicit DoubleBytePage(UINT page) : page_(page) {}
  int Decode(std::string_view s, std::size_t i, char32_t& cp) const override {
    const int len = IsDBCSLeadByteEx(page_, static_cast<BYTE>(s[i])) ? 2 : 1;
    if (i + static_cast<std::size_t>(len) > s.size()) return 0;
    if (len == 1 && s[i] == '\0') {
      cp = 0;
      return 1;
    }
    wchar_t wide[2] = {};
    const int n = MultiByteToWideChar(page_, MB_ERR_INVALID_CHARS, s.data() + i, len, wide, 2);
    if (n != 1) return 0;
    cp = wide[0];
    return len;
  }
  bool Encode(char32_t cp, std::string& out) const override {
    return SingleBytePage::EncodeWith(page_, cp, out);
  }

 private:
  UINT page_;
};

const CodePage& MakeAnsiCodePage() {
  const UINT page = GetACP();
  CPINFO info{};
  if (page == CP_UTF8 || !GetCPInfo(page, &info)) return Utf8CodePage();
  if (info.MaxCharSize == 1) return *new SingleBytePage(page);
  return *new DoubleBytePage(page);
}

}  // namespace

const CodePage& AnsiCodePage() {
  static const CodePage& page = MakeAnsiCodePage();
  return page;
}

void WideInto(std::string_view bytes, std::wstring& out) {
  // Bytes below 0x80 are the same characters in every ANSI code page: most texts need no
  // decoding at all.
  if (std::all_of(bytes.begin(), bytes.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    out.assign(bytes.begin(), bytes.end());
    return;
  }
  const std::u16string text = DecodeText(bytes, AnsiCodePage());
  out.assign(text.begin(), text.end());
}

std::wstring Wide(std::string_view bytes) {
  std::wstring out;
  WideInto(bytes, out);
  return out;
}

std::string Bytes(std::wstring_view wide) {
  const std::u16string text(wide.begin(), wide.end());
  return EncodeText(text, AnsiCodePage());
}

void ShownTextInto(std::string_view bytes, std::wstring& out, bool* cut) {
  // A text of bytes below 0x80 is one unit per byte: no longer than the limit, it has no line
  // to cut.
  if (bytes.size() <= kLongestShownLine && std::all_of(bytes.begin(), bytes.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x80;
      })) {
    out.assign(bytes.begin(), bytes.end());
    if (cut != nullptr) *cut = false;
    return;
  }
  const std::u16string text = DecodeShownText(bytes, AnsiCodePage(), cut);
  out.assign(text.begin(), text.end());
}

std::wstring ShownText(std::string_view bytes, bool* cut) {
  std::wstring out;
  ShownTextInto(bytes, out, cut);
  return out;
}

std::wstring WideFileName(std::string_view name) {
  return WideName(name);
}

std::wstring WindowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int got = GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
  return text;
}

std::wstring WritableText(std::wstring_view text) {
  if (std::all_of(text.begin(), text.end(), [](wchar_t c) { return c < 0x80; }))
    return std::wstring(text);
  return Wide(Bytes(text));
}

bool KeepWritable(HWND edit) {
  const std::wstring text = WindowText(edit);
  const std::wstring kept = WritableText(text);
  if (kept == text) return false;
  DWORD start = 0, end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  // A character the page lacks may take two units (a surrogate pair) and becomes one "?".
  auto at = [&text](DWORD unit) {
    return static_cast<LPARAM>(WritableText(std::wstring_view(text).substr(0, unit)).size());
  };
  SetWindowTextW(edit, kept.c_str());
  SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(at(start)), at(end));
  return true;
}

}  // namespace blitedit::win32
