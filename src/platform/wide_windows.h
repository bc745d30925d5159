#pragma once
// Names between the bytes the editor keeps and the wide form that Windows' system calls take.
// Only the Windows platform files convert.

#include <string>
#include <string_view>

namespace blitedit {

// The rule, one for every name: a wide name is UTF-16 as Windows hands it out, unpaired
// surrogates included; its bytes are its code points written as UTF-8, an unpaired surrogate
// written like any other code point (three bytes, "WTF-8"). So every name the system can give
// comes back unchanged, whatever the ANSI code page ("Émulateur" and "模拟器" alike). Bytes
// that are no such encoding (never a name the system gave) become U+DC00 + the byte, as
// in the lossless text rule.
std::wstring WideName(std::string_view bytes);
std::string NameBytes(std::wstring_view wide);

// A path as the system calls take it: WideName's, and where it is too long for the old limit of
// MAX_PATH (248 for a directory), made full and given the "\\?\" prefix, which lifts the limit
// for every call (the tidying that the prefix turns off, of "." and ".." and doubled separators,
// is done first). A short path is left as it is.
std::wstring SystemPath(std::string_view bytes);
std::wstring SystemPath(std::wstring path);

// A system text for display (an error description) in the ANSI code page, as the views decode
// every text on Windows.
std::string AnsiText(std::wstring_view wide);

}  // namespace blitedit
