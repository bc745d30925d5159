/*
 * Converts names between the editor's bytes and Windows' UTF-16 in both directions, keeping any
 * unit sequence, lone surrogates included, and any stray byte, as U+DC00 plus the byte. SystemPath
 * builds on WideName and, for a path near the MAX_PATH limit, asks the system for its full form
 * and adds the "\\?\" prefix. AnsiText goes the other way for display only, through the ANSI code
 * page.
 */
#include "platform/wide_windows.h"

#include <windows.h>

#include "model/text.h"

namespace blitedit {

std::wstring WideName(std::string_view bytes) {
  std::wstring out;
  out.reserve(bytes.size());
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  // A continuation byte is 10xxxxxx; the i < n check keeps a sequence cut short at the end from
  // reading past the bytes.
  auto continuation = [&](std::size_t i) { return i < n && (b[i] & 0xC0) == 0x80; };
  std::size_t i = 0;
  while (i < n) {
    char32_t cp = 0;
    std::size_t len = 0;
    if (b[i] < 0x80) {
      cp = b[i];
      len = 1;
    } else if (b[i] >= 0xC2 && b[i] <= 0xDF && continuation(i + 1)) {
      cp = (b[i] & 0x1Fu) << 6 | (b[i + 1] & 0x3Fu);
      len = 2;
    } else if (b[i] >= 0xE0 && b[i] <= 0xEF && continuation(i + 1) && continuation(i + 2)) {
      cp = (b[i] & 0x0Fu) << 12 | (b[i + 1] & 0x3Fu) << 6 | (b[i + 2] & 0x3Fu);
      // An overlong three-byte form (below U+0800) gets len 0 and falls to the per-byte rule
      // below.
      len = cp >= 0x800 ? 3 : 0;  // surrogates are allowed: they are how lone ones travel
    } else if (b[i] >= 0xF0 && b[i] <= 0xF4 && continuation(i + 1) && continuation(i + 2) &&
               continuation(i + 3)) {
      cp = (b[i] & 0x07u) << 18 | (b[i + 1] & 0x3Fu) << 12 | (b[i + 2] & 0x3Fu) << 6 |
           (b[i + 3] & 0x3Fu);
      len = cp >= 0x10000 && cp <= 0x10FFFF ? 4 : 0;
    }
    if (len == 0) {
      // Only a byte of 0x80 or more can get here, so the result is U+DC80 to U+DCFF.
      out.push_back(static_cast<wchar_t>(0xDC00 + b[i]));
      ++i;
      continue;
    }
    // A code point above the BMP becomes a surrogate pair: for U+1F600, 0xF600 gives 0xD800 + 0x3D
    // = 0xD83D, then 0xDC00 + 0x200 = 0xDE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<wchar_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<wchar_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<wchar_t>(cp));
    }
    i += len;
  }
  return out;
}

std::string NameBytes(std::wstring_view wide) {
  std::string out;
  out.reserve(wide.size());
  for (std::size_t i = 0; i < wide.size(); ++i) {
    char32_t cp = static_cast<char16_t>(wide[i]);
    // A high surrogate is joined with a low one that follows it; any other unit, a lone surrogate
    // included, is written as its own code point.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < wide.size()) {
      const char32_t low = static_cast<char16_t>(wide[i + 1]);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        ++i;
      }
    }
    AppendUtf8(cp, out);
  }
  return out;
}

std::wstring SystemPath(std::string_view bytes) {
  return SystemPath(WideName(bytes));
}

std::wstring SystemPath(std::wstring path) {
  // A directory's path must leave room for a name of 8.3 characters.
  constexpr std::size_t kLongest = MAX_PATH - 12;
  // MAX_PATH - 12 is 248. A path already in the "\\?\" or "\\.\" form is passed as it is.
  if (path.size() < kLongest || path.starts_with(L"\\\\?\\") || path.starts_with(L"\\\\.\\"))
    return path;
  // Asked again with the size it reports, as long as that grows (the current directory may
  // change between the two calls).
  std::wstring full;
  // With no buffer the call returns the size needed, its terminator included; once the buffer is
  // big enough it returns the length without it, which is smaller, and the loop ends. A return of
  // 0 is a failure.
  DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  while (size > full.size()) {
    full.assign(size, L'\0');
    size = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  }
  if (size == 0) return path;
  full.resize(size);
  // A UNC path keeps its server and share: "\\server\share" becomes "\\?\UNC\server\share".
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);  // \\server\share
  return L"\\\\?\\" + full;
}

std::string AnsiText(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  // First call measures, second converts; a failed measure (n of 0 or less) gives an empty text.
  const int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(CP_ACP, 0, wide.data(), size, out.data(), n, nullptr, nullptr);
  return out;
}

}  // namespace blitedit
