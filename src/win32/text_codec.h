#pragma once
// The crossings between the toolkit's byte strings and the wide texts of the Win32 controls:
// the lossless text rule of toolkit/text_codec.h with the ANSI code page, the system's code
// page for 8-bit text on Windows. File names are another matter: the platform layer keeps them
// as the system's wide names written as bytes, so the directory list shows them by that rule.

#include <windows.h>

#include <string>
#include <string_view>

#include "toolkit/text_codec.h"

namespace blitedit::win32 {

// The ANSI code page of this process, as the platform's 8-bit programs read and write text.
const CodePage& AnsiCodePage();

std::wstring Wide(std::string_view bytes);
void WideInto(std::string_view bytes, std::wstring& out);  // Wide, into a buffer kept for reuse
std::string Bytes(std::wstring_view wide);

// Wide(bytes) with each line longer than kLongestShownLine cut (DecodeShownText), for the boxes
// that show a text which may hold one: list rows, the comments box, message boxes and the name
// box's offer. `cut`, if given, tells whether any line was.
std::wstring ShownText(std::string_view bytes, bool* cut = nullptr);
void ShownTextInto(std::string_view bytes, std::wstring& out, bool* cut = nullptr);

// A file or directory name of the platform layer, for display.
std::wstring WideFileName(std::string_view name);

// A window's whole text.
std::wstring WindowText(HWND window);

// What the ANSI code page holds of `text`, as a field of that page's own shows it: each
// character the page lacks becomes "?" (Wide(Bytes(text))).
std::wstring WritableText(std::wstring_view text);
// Puts WritableText into the edit field `edit` where its text holds more, the caret and the
// selection kept where they were among the characters: what is typed or pasted shows at once
// as it will be saved. True when the text changed.
bool KeepWritable(HWND edit);

}  // namespace blitedit::win32
