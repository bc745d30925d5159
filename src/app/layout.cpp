/*
 * Holds the layout of both windows as constant tables, plus ApplyLayout, which each window's
 * constructor calls with its own controls. ApplyLayout first copies the window's properties onto
 * the form. It then finds, for each table entry, the control of the same name and kind, and gives
 * it that entry's place, tab index, picture and caption or text. It adds the controls to the form
 * in table order, so the table's order sets their z-order. The constructor must pass the same
 * number of controls as the table has entries, or a std::logic_error is thrown.
 */
#include "app/layout.h"

#include <array>
#include <stdexcept>
#include <string>

#include "app/app_name.h"

namespace blitedit {

namespace {

using K = ControlKind;

// Image1 comes before the resolution captions and boxes, so they lie on top of it and it only
// gets the moves over the uncovered part of its area.
// clang-format off
constexpr std::array<ControlLayout, 22> kBlitters{{
    {.name = "cmdNewMode", .kind = K::kButton, .caption = "&New Mode",
     .place = {8, 8, 73, 25}, .tabIndex = 0},
    {.name = "cmdDelete", .kind = K::kButton, .caption = "&Delete Mode",
     .place = {88, 8, 73, 25}, .tabIndex = 1},
    {.name = "cmdSave", .kind = K::kButton, .caption = "&Save Vuno.BLT",
     .place = {176, 8, 153, 25}, .tabIndex = 2},
    {.name = "lblModes", .kind = K::kLabel, .caption = "&Modes:",
     .place = {8, 32, 153, 17}, .tabIndex = 3},
    {.name = "lstModes", .kind = K::kListBox, .caption = "",
     .place = {8, 48, 153, 134}, .tabIndex = 4},
    {.name = "cmdUp", .kind = K::kButton, .caption = "",
     .place = {160, 48, 17, 57}, .tabIndex = 5, .picture = "arrow-up"},
    {.name = "cmdDown", .kind = K::kButton, .caption = "",
     .place = {160, 125, 17, 57}, .tabIndex = 6, .picture = "arrow-down"},
    {.name = "lblBlitters", .kind = K::kLabel, .caption = "&Blitters:",
     .place = {176, 32, 153, 17}, .tabIndex = 7},
    {.name = "lstBlitters", .kind = K::kListBox, .caption = "",
     .place = {176, 48, 153, 134}, .tabIndex = 8},
    {.name = "Image1", .kind = K::kMouseArea, .caption = "",
     .place = {0, 184, 169, 121}, .tabIndex = -1},
    {.name = "lblXRes", .kind = K::kLabel, .caption = "&X Resolution:",
     .place = {8, 184, 63, 13}, .tabIndex = 9},
    {.name = "cboXRes", .kind = K::kComboBox, .caption = "",
     .place = {8, 200, 65, 101}, .tabIndex = 10},
    {.name = "lblYRes", .kind = K::kLabel, .caption = "&Y Resolution:",
     .place = {88, 184, 63, 13}, .tabIndex = 11},
    {.name = "cboYRes", .kind = K::kComboBox, .caption = "",
     .place = {88, 200, 65, 101}, .tabIndex = 12},
    {.name = "lblDrivers", .kind = K::kLabel, .caption = "Dri&vers:",
     .place = {176, 184, 153, 17}, .tabIndex = 13},
    {.name = "lstDrivers", .kind = K::kListBox, .caption = "",
     .place = {176, 200, 153, 100}, .tabIndex = 14},
    {.name = "chkShowInGUI", .kind = K::kCheckBox, .caption = "Show In &GUI",
     .place = {120, 304, 83, 17}, .tabIndex = 15},
    {.name = "chkFlip", .kind = K::kCheckBox, .caption = "&Flip",
     .place = {208, 304, 59, 17}, .tabIndex = 16},
    {.name = "chkVSync", .kind = K::kCheckBox, .caption = "&VSync",
     .place = {272, 304, 57, 17}, .tabIndex = 17},
    {.name = "lblComments", .kind = K::kLabel, .caption = "&Creator's comments:",
     .place = {8, 307, 95, 13}, .tabIndex = 18},
    {.name = "txtComments", .kind = K::kTextBox, .caption = "Creator's comments.",
     .place = {8, 328, 553, 65}, .tabIndex = 19, .multiLine = true},
    {.name = "lblHelp", .kind = K::kLabel, .caption = "To change a mode name, double click it.",
     .place = {336, 8, 225, 313}, .tabIndex = 20, .wordWrap = true},
}};

// Dir1 has tab index 0 and so comes first in the tab order, followed by OK, Exit, Label1 and
// Drive1. Exit's cancel flag lets Esc press it, and its handler ends the program with 0.
constexpr std::array<ControlLayout, 5> kChooseDir{{
    {.name = "Label1", .kind = K::kLabel, .caption = "Choose the directory which contains Vuno",
     .place = {8, 0, 201, 13}, .tabIndex = 3},
    {.name = "Drive1", .kind = K::kDriveList, .caption = "",
     .place = {8, 16, 201, 21}, .tabIndex = 4},
    {.name = "Dir1", .kind = K::kDirList, .caption = "",
     .place = {8, 48, 201, 141}, .tabIndex = 0},
    {.name = "cmdOK", .kind = K::kButton, .caption = "OK",
     .place = {8, 192, 97, 25}, .tabIndex = 1},
    {.name = "cmdCancel", .kind = K::kButton, .caption = "E&xit",
     .place = {112, 192, 97, 25}, .tabIndex = 2, .cancel = true},
}};
// clang-format on

}  // namespace

// The client area is sized to the outermost controls. lblHelp and txtComments both end at x 561
// (336+225 and 8+553), and txtComments ends at y 393 (328+65).
const FormLayout kBlittersForm{.caption = kAppName,
                               .clientWidth = 563,
                               .clientHeight = 393,
                               .left = 36,
                               .top = 57,
                               .minButton = true,
                               .showInTaskbar = true,
                               .icon = "icon-blitters"};
// The array sizes, 22 here and 5 for the chooser, must match the control lists the constructors
// pass, or ApplyLayout throws.
const std::span<const ControlLayout> kBlittersLayout{kBlitters};
// With left and top at -1 the system places the chooser; it has no minimize button and no taskbar
// entry.
const FormLayout kChooseDirForm{.caption = "Choose Vuno Directory",
                                .clientWidth = 217,
                                .clientHeight = 225,
                                .left = -1,
                                .top = -1,
                                .minButton = false,
                                .showInTaskbar = false,
                                .icon = "icon-choose-dir"};
const std::span<const ControlLayout> kChooseDirLayout{kChooseDir};

void ApplyLayout(Form& form, const FormLayout& formLayout, std::span<const ControlLayout> table,
                 const std::vector<Control*>& controls) {
  form.caption = std::string(formLayout.caption);
  form.clientWidth = formLayout.clientWidth;
  form.clientHeight = formLayout.clientHeight;
  form.left = formLayout.left;
  form.top = formLayout.top;
  form.minButton = formLayout.minButton;
  form.showInTaskbar = formLayout.showInTaskbar;
  form.icon = std::string(formLayout.icon);
  // This count check is needed because the search below runs once per entry, so it alone would not
  // notice a control that has no entry.
  if (table.size() != controls.size())
    throw std::logic_error("layout of " + form.Name() + ": table and controls differ in number");
  for (const ControlLayout& entry : table) {
    Control* control = nullptr;
    // There is no break, so if several candidates share a name, the last one wins.
    for (Control* candidate : controls)
      if (candidate->Name() == entry.name) control = candidate;
    // The kind is checked here because the static_casts in the switch below depend on it.
    if (control == nullptr || control->Kind() != entry.kind)
      throw std::logic_error("layout of " + form.Name() + ": no control " +
                             std::string(entry.name) + " of its kind");
    control->geometry = entry.place;
    control->tabIndex = entry.tabIndex;
    control->picture = std::string(entry.picture);
    switch (control->Kind()) {
      // A text box takes the entry's caption as its starting text, as with txtComments' "Creator's
      // comments.", and not as a caption.
      case ControlKind::kTextBox: {
        auto& text = static_cast<TextBox&>(*control);
        text.multiLine = entry.multiLine;
        text.SetText(std::string(entry.caption));
        break;
      }
      // Only a button takes the cancel flag, and only a label takes wordWrap; every other kind
      // takes just the caption.
      case ControlKind::kButton:
        static_cast<Button&>(*control).cancel = entry.cancel;
        control->SetCaption(std::string(entry.caption));
        break;
      case ControlKind::kLabel:
        static_cast<Label&>(*control).wordWrap = entry.wordWrap;
        control->SetCaption(std::string(entry.caption));
        break;
      default:
        control->SetCaption(std::string(entry.caption));
        break;
    }
    // Controls are added in table order, which is their z-order. Image1 is added before the
    // resolution labels and boxes, so those lie on top of it.
    form.Add(*control);
  }
}

}  // namespace blitedit
