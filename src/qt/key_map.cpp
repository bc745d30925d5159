#include "qt/key_map.h"

#include <array>

#include "toolkit/keys.h"

namespace blitedit::qt {

namespace {

// Every key with a code of its own but the letters, the digits and F1 to F24, which are ranges.
// Where two Qt keys give one code, the first is the one a keyboard sends unshifted.
constexpr auto kKeys = std::to_array<KeyPair>({
    {Qt::Key_Backspace, key::kBack},
    {Qt::Key_Tab, key::kTab},
    {Qt::Key_Backtab, key::kTab},  // Shift+Tab arrives as Backtab; the mask has the Shift
    {Qt::Key_Return, key::kEnter},
    {Qt::Key_Enter, key::kEnter},
    {Qt::Key_Shift, key::kShiftKey},
    {Qt::Key_Control, key::kControlKey},
    {Qt::Key_Alt, key::kAltKey},
    {Qt::Key_Pause, key::kPause},
    {Qt::Key_CapsLock, key::kCapsLock},
    {Qt::Key_Escape, key::kEscape},
    {Qt::Key_Space, key::kSpace},
    {Qt::Key_PageUp, key::kPageUp},
    {Qt::Key_PageDown, key::kPageDown},
    {Qt::Key_End, key::kEnd},
    {Qt::Key_Home, key::kHome},
    {Qt::Key_Left, key::kLeft},
    {Qt::Key_Up, key::kUp},
    {Qt::Key_Right, key::kRight},
    {Qt::Key_Down, key::kDown},
    {Qt::Key_Insert, key::kInsert},
    {Qt::Key_Delete, key::kDelete},
    // The punctuation keys of a US keyboard, shifted or not, are one key each.
    {Qt::Key_Semicolon, key::kSemicolon},
    {Qt::Key_Colon, key::kSemicolon},
    {Qt::Key_Equal, key::kEquals},
    {Qt::Key_Plus, key::kEquals},
    {Qt::Key_Comma, key::kComma},
    {Qt::Key_Less, key::kComma},
    {Qt::Key_Minus, key::kMinus},
    {Qt::Key_Underscore, key::kMinus},
    {Qt::Key_Period, key::kPeriod},
    {Qt::Key_Greater, key::kPeriod},
    {Qt::Key_Slash, key::kSlash},
    {Qt::Key_Question, key::kSlash},
    {Qt::Key_QuoteLeft, key::kBackquote},
    {Qt::Key_AsciiTilde, key::kBackquote},
    {Qt::Key_BracketLeft, key::kOpenBracket},
    {Qt::Key_BraceLeft, key::kOpenBracket},
    {Qt::Key_Backslash, key::kBackslash},
    {Qt::Key_Bar, key::kBackslash},
    {Qt::Key_BracketRight, key::kCloseBracket},
    {Qt::Key_BraceRight, key::kCloseBracket},
    {Qt::Key_Apostrophe, key::kQuote},
    {Qt::Key_QuoteDbl, key::kQuote},
    // Shifted digits arrive as their symbols.
    {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},
});

}  // namespace

std::span<const KeyPair> KeyPairs() {
  return kKeys;
}

int WindowsKeyCode(int qtKey) {
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;  // the same codes, 'A' to 'Z'
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return qtKey;  // '0' to '9'
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return key::kF1 + (qtKey - Qt::Key_F1);
  for (const KeyPair& k : kKeys)
    if (k.qtKey == qtKey) return k.windowsCode;
  return 0;
}

int ShiftMask(Qt::KeyboardModifiers modifiers) {
  int mask = 0;
  if (modifiers & Qt::ShiftModifier) mask |= shift::kShift;
  if (modifiers & Qt::ControlModifier) mask |= shift::kCtrl;
  if (modifiers & Qt::AltModifier) mask |= shift::kAlt;
  return mask;
}

}  // namespace blitedit::qt
