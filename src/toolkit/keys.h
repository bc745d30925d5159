#pragma once
// The keyboard as the toolkit and its handlers see it, whatever the view: Windows virtual-key
// codes, the Shift mask, the character a key types, and which keys belong to the form rather
// than to the focused control. Every view maps its own keys onto these and asks the same rule.

namespace blitedit {

// Windows virtual-key codes, as KeyDown handlers receive them. Letters and digits are their
// upper-case ASCII codes ('A' = 65, '0' = 48).
namespace key {
inline constexpr int kBack = 8, kTab = 9, kEnter = 13, kShiftKey = 16, kControlKey = 17;
inline constexpr int kAltKey = 18, kPause = 19, kCapsLock = 20, kEscape = 27, kSpace = 32;
inline constexpr int kPageUp = 33, kPageDown = 34, kEnd = 35, kHome = 36;
inline constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kInsert = 45, kDelete = 46;
inline constexpr int kF1 = 112, kF4 = 115, kF24 = 135;  // F1 to F24 in a row
// The punctuation keys of a US keyboard, each one key shifted or not.
inline constexpr int kSemicolon = 186, kEquals = 187, kComma = 188, kMinus = 189;
inline constexpr int kPeriod = 190, kSlash = 191, kBackquote = 192;
inline constexpr int kOpenBracket = 219, kBackslash = 220, kCloseBracket = 221, kQuote = 222;
}  // namespace key

// The Shift mask of KeyDown handlers.
namespace shift {
inline constexpr int kShift = 1, kCtrl = 2, kAlt = 4;
}  // namespace shift

// The character codes that KeyPress handlers receive for the keys that are not letters.
namespace ascii {
inline constexpr int kBack = 8, kLineFeed = 10, kEnter = 13, kEscape = 27, kSpace = 32;
inline constexpr int kDelete = 127;  // the first code after the printable ones
}  // namespace ascii

namespace key {

// The character code that a key types with `shift` (what KeyPress receives), or 0: letters by
// the Shift state, digits without Shift, Ctrl+letter its control code, Enter 13 (Ctrl+Enter
// 10), Back 8, Esc 27, Space 32. Nothing with Alt (an access key).
int TypedCharacter(int keyCode, int shift);

// Whether the form takes the key before the focused control: Tab and Shift+Tab (not with Ctrl
// or Alt), Esc, and Alt with a letter or digit (an access key). A view never lets a widget
// act on such a key, even where the form then finds nothing to do with it and hands it on to
// the focused control (an Esc without a cancel button, an access key no control has).
bool BelongsToForm(int keyCode, int shift);

// What the window system does with a key, whatever control has the focus; the form and its
// controls never see such a key.
enum class WindowKey {
  kNone,
  kClose,       // Alt+F4: the active window closes, as by its close box
  kSystemMenu,  // Alt+Space: the window's system menu opens
};
WindowKey WindowSystemKey(int keyCode, int shift);

}  // namespace key

}  // namespace blitedit
