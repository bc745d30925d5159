#include "qt/key_map.h"

#include "toolkit/keys.h"

namespace blitedit::qt {

int WindowsKeyCode(int qtKey) {
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;  // the same codes, 'A' to 'Z'
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return qtKey;  // '0' to '9'
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return key::kF1 + (qtKey - Qt::Key_F1);
  switch (qtKey) {
    case Qt::Key_Backspace:
      return key::kBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return key::kTab;  // Shift+Tab arrives as Backtab; the mask has the Shift
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return key::kEnter;
    case Qt::Key_Shift:
      return key::kShiftKey;
    case Qt::Key_Control:
      return key::kControlKey;
    case Qt::Key_Alt:
      return key::kAltKey;
    case Qt::Key_Pause:
      return key::kPause;
    case Qt::Key_CapsLock:
      return key::kCapsLock;
    case Qt::Key_Escape:
      return key::kEscape;
    case Qt::Key_Space:
      return key::kSpace;
    case Qt::Key_PageUp:
      return key::kPageUp;
    case Qt::Key_PageDown:
      return key::kPageDown;
    case Qt::Key_End:
      return key::kEnd;
    case Qt::Key_Home:
      return key::kHome;
    case Qt::Key_Left:
      return key::kLeft;
    case Qt::Key_Up:
      return key::kUp;
    case Qt::Key_Right:
      return key::kRight;
    case Qt::Key_Down:
      return key::kDown;
    case Qt::Key_Insert:
      return key::kInsert;
    case Qt::Key_Delete:
      return key::kDelete;
    // The punctuation keys of a US keyboard, shifted or not, are one key each.
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
      return key::kSemicolon;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
      return key::kEquals;
    case Qt::Key_Comma:
    case Qt::Key_Less:
      return key::kComma;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
      return key::kMinus;
    case Qt::Key_Period:
    case Qt::Key_Greater:
      return key::kPeriod;
    case Qt::Key_Slash:
    case Qt::Key_Question:
      return key::kSlash;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
      return key::kBackquote;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
      return key::kOpenBracket;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
      return key::kBackslash;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
      return key::kCloseBracket;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
      return key::kQuote;
    // Shifted digits arrive as their symbols.
    case Qt::Key_Exclam:
      return '1';
    case Qt::Key_At:
      return '2';
    case Qt::Key_NumberSign:
      return '3';
    case Qt::Key_Dollar:
      return '4';
    case Qt::Key_Percent:
      return '5';
    case Qt::Key_AsciiCircum:
      return '6';
    case Qt::Key_Ampersand:
      return '7';
    case Qt::Key_Asterisk:
      return '8';
    case Qt::Key_ParenLeft:
      return '9';
    case Qt::Key_ParenRight:
      return '0';
    default:
      return 0;
  }
}

int ShiftMask(Qt::KeyboardModifiers modifiers) {
  int mask = 0;
  if (modifiers & Qt::ShiftModifier) mask |= shift::kShift;
  if (modifiers & Qt::ControlModifier) mask |= shift::kCtrl;
  if (modifiers & Qt::AltModifier) mask |= shift::kAlt;
  return mask;
}

}  // namespace blitedit::qt
