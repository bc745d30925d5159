/*
 * Decides whether a view's widget also acts on a key, and remembers each press's route in a
 * 256-bit table so that its release follows it. Key codes outside 0 to 255 only set the latest
 * press's route.
 */
#include "toolkit/key_route.h"

namespace blitedit::key {

namespace {
bool IsKeyCode(int keyCode) {
  return keyCode >= 0 && keyCode < 256;
}
}  // namespace

bool WidgetAlsoHandles(const Control& control, int keyCode, int shift) {
  if (BelongsToForm(keyCode, shift)) return false;
  switch (control.Kind()) {
    case ControlKind::kTextBox:
    case ControlKind::kDriveList:
      return true;
    case ControlKind::kComboBox:
      return keyCode != kUp && keyCode != kDown;
    default:
      return false;
  }
}

void KeyRoutes::Pressed(int keyCode, bool widgetToo) {
  latestToWidget_ = widgetToo;
  if (IsKeyCode(keyCode)) toWidget_[static_cast<std::size_t>(keyCode)] = widgetToo;
}

bool KeyRoutes::Released(int keyCode) {
  if (!IsKeyCode(keyCode)) return false;
  const std::size_t at = static_cast<std::size_t>(keyCode);
  const bool toWidget = toWidget_[at];
  // Clearing on release sends a second release of the same key to the toolkit alone, as with a
  // release whose press was never recorded.
  toWidget_[at] = false;
  return toWidget;
}

}  // namespace blitedit::key
