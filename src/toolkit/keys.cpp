/*
 * Pure functions of a key code and the Shift mask: the character a key types, whether the form
 * takes the key first, and which Alt keys belong to the window system.
 */
#include "toolkit/keys.h"

#include "model/text.h"

namespace blitedit {

namespace {
bool IsLetter(int keyCode) {
  return keyCode >= 'A' && keyCode <= 'Z';
}
bool IsDigit(int keyCode) {
  return keyCode >= '0' && keyCode <= '9';
}
}  // namespace

int key::TypedCharacter(int keyCode, int shift) {
  if (shift & shift::kAlt) return 0;
  if (shift & shift::kCtrl) {
    // Ctrl+letter gives its control code: 'A' (65) gives 1 and 'Z' (90) gives 26; Ctrl with any
    // other key but Enter types nothing.
    if (IsLetter(keyCode)) return keyCode - 'A' + 1;
    return keyCode == kEnter ? ascii::kLineFeed : 0;
  }
  if (IsLetter(keyCode))
    return (shift & shift::kShift) ? keyCode : LowerAscii(static_cast<char>(keyCode));
  // A shifted digit types punctuation that depends on the keyboard layout, so nothing is returned;
  // unshifted, the key code is already the digit's ASCII code.
  if (IsDigit(keyCode)) return (shift & shift::kShift) ? 0 : keyCode;
  switch (keyCode) {
    case kEnter:
      return ascii::kEnter;
    case kBack:
      return ascii::kBack;
    case kEscape:
      return ascii::kEscape;
    case kSpace:
      return ascii::kSpace;
    default:
      return 0;
  }
}

bool key::BelongsToForm(int keyCode, int shift) {
  if (keyCode == kEscape) return true;
  if (keyCode == kTab) return !(shift & (shift::kCtrl | shift::kAlt));
  // Alt with a letter or digit is an access key; Alt with any other key, such as F4, does not
  // belong to the form.
  return (shift & shift::kAlt) && (IsLetter(keyCode) || IsDigit(keyCode));
}

key::WindowKey key::WindowSystemKey(int keyCode, int shift) {
  // With Ctrl these are other keys (Ctrl+Alt+F4 is not a close on Windows either).
  if ((shift & (shift::kAlt | shift::kCtrl)) != shift::kAlt) return WindowKey::kNone;
  // Shift may still be held here, so Alt+Shift+F4 closes as Alt+F4 does.
  if (keyCode == kF4) return WindowKey::kClose;
  if (keyCode == kSpace) return WindowKey::kSystemMenu;
  return WindowKey::kNone;
}

}  // namespace blitedit
