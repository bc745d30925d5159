#pragma once
// Message-box styles and answers: the standard Windows numbers, named once for every layer.
// The reader gives each of its messages a style; the dialogs show a box of that style and
// answer with the number of the button pressed.

namespace blitedit::mb {

// The buttons (the style's low four bits).
inline constexpr int kOkOnly = 0, kOkCancel = 1, kAbortRetryIgnore = 2, kYesNoCancel = 3;
inline constexpr int kYesNo = 4, kRetryCancel = 5;
inline constexpr int kButtonsMask = 0x0F;
// The icon.
inline constexpr int kCritical = 16, kQuestion = 32, kExclamation = 48, kInformation = 64;
inline constexpr int kIconMask = 0x70;
// Which button is the default: the first (0), second (256) or third (512).
inline constexpr int kDefaultButtonShift = 8, kDefaultButtonMask = 0x3;

// The answers.
inline constexpr int kOk = 1, kCancel = 2, kAbort = 3, kRetry = 4, kIgnore = 5, kYes = 6, kNo = 7;

}  // namespace blitedit::mb
