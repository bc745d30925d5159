#pragma once
// The layout of both windows as data: each control's kind, caption (or a text box's text),
// place, size and tab index, and each window's own properties. The constructors apply it; both
// views read the same values back from the controls.

#include <span>
#include <string_view>
#include <vector>

#include "toolkit/control.h"
#include "toolkit/form.h"

namespace blitedit {

struct ControlLayout {
  std::string_view name;
  ControlKind kind;
  std::string_view caption;       // "&" before the access key; for a text box its starting text
  Geometry place;                 // left, top, width, height
  int tabIndex;                   // -1: not in the tab order
  std::string_view picture = {};  // picture buttons: an identifier the view draws
  bool wordWrap = false;          // labels: the caption wraps inside the label's area
  bool multiLine = false;         // text boxes: several lines, both scroll bars
  bool cancel = false;            // buttons: also pressed by Esc
};

struct FormLayout {
  std::string_view caption;
  int clientWidth, clientHeight;
  int left, top;  // -1: the system chooses the place
  bool minButton, showInTaskbar;
  std::string_view icon;
};

// In z-order: a control lies on top of every control listed before it.
extern const FormLayout kBlittersForm;
extern const std::span<const ControlLayout> kBlittersLayout;
extern const FormLayout kChooseDirForm;
extern const std::span<const ControlLayout> kChooseDirLayout;

// Every text the handlers show in the editor's help label, for a view that fits its font to the
// label's area.
std::span<const char* const> HelpTexts();

// Sets the form's properties, gives every control of `controls` its entry of `table` (matched
// by name; a control or an entry without its partner is a programming error and throws
// std::logic_error) and adds the controls to the form in the table's order.
void ApplyLayout(Form& form, const FormLayout& formLayout, std::span<const ControlLayout> table,
                 const std::vector<Control*>& controls);

}  // namespace blitedit
