#include "app/layout.h"

#include <array>
#include <stdexcept>
#include <string>

namespace blitedit {

namespace {

using K = ControlKind;

// Image1 comes before the resolution captions and boxes, so they lie on top of it and it only
// gets the moves over the uncovered part of its area.
constexpr std::array<ControlLayout, 22> kBlitters{{
    {"cmdNewMode", K::kButton, "&New Mode", 8, 8, 73, 25, 0},
    {"cmdDelete", K::kButton, "&Delete Mode", 88, 8, 73, 25, 1},
    {"cmdSave", K::kButton, "&Save Vuno.BLT", 176, 8, 153, 25, 2},
    {"lblModes", K::kLabel, "&Modes:", 8, 32, 153, 17, 3},
    {"lstModes", K::kListBox, "", 8, 48, 153, 134, 4},
    {"cmdUp", K::kButton, "", 160, 48, 17, 57, 5, "arrow-up"},
    {"cmdDown", K::kButton, "", 160, 125, 17, 57, 6, "arrow-down"},
    {"lblBlitters", K::kLabel, "&Blitters:", 176, 32, 153, 17, 7},
    {"lstBlitters", K::kListBox, "", 176, 48, 153, 134, 8},
    {"Image1", K::kMouseArea, "", 0, 184, 169, 121, -1},
    {"lblXRes", K::kLabel, "&X Resolution:", 8, 184, 63, 13, 9, {}, false, true},
    {"cboXRes", K::kComboBox, "", 8, 200, 65, 101, 10},
    {"lblYRes", K::kLabel, "&Y Resolution:", 88, 184, 63, 13, 11, {}, false, true},
    {"cboYRes", K::kComboBox, "", 88, 200, 65, 101, 12},
    {"lblDrivers", K::kLabel, "Dri&vers:", 176, 184, 153, 17, 13},
    {"lstDrivers", K::kListBox, "", 176, 200, 153, 100, 14},
    {"chkShowInGUI", K::kCheckBox, "Show In &GUI", 120, 304, 83, 17, 15},
    {"chkFlip", K::kCheckBox, "&Flip", 208, 304, 59, 17, 16},
    {"chkVSync", K::kCheckBox, "&VSync", 272, 304, 57, 17, 17},
    {"lblComments", K::kLabel, "&Creator's comments:", 8, 307, 95, 13, 18, {}, false, true},
    {"txtComments",
     K::kTextBox,
     "Creator's comments.",
     8,
     328,
     553,
     65,
     19,
     {},
     false,
     false,
     true},
    {"lblHelp",
     K::kLabel,
     "To change a mode name, double click it.",
     336,
     8,
     225,
     313,
     20,
     {},
     true},
}};

constexpr std::array<ControlLayout, 5> kChooseDir{{
    {"Label1",
     K::kLabel,
     "Choose the directory which contains Vuno",
     8,
     0,
     201,
     13,
     3,
     {},
     false,
     true},
    {"Drive1", K::kDriveList, "", 8, 16, 201, 21, 4},
    {"Dir1", K::kDirList, "", 8, 48, 201, 141, 0},
    {"cmdOK", K::kButton, "OK", 8, 192, 97, 25, 1},
    {"cmdCancel", K::kButton, "E&xit", 112, 192, 97, 25, 2, {}, false, false, false, true},
}};

}  // namespace

const FormLayout kBlittersForm{"Vuno Blit Mode Editor", 563, 393, 36, 57, true, true,
                               "icon-blitters"};
const std::span<const ControlLayout> kBlittersLayout{kBlitters};
const FormLayout kChooseDirForm{"Choose Vuno Directory", 217, 225, -1, -1, false, false,
                                "icon-choose-dir"};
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
  if (table.size() != controls.size())
    throw std::logic_error("layout of " + form.Name() + ": table and controls differ in number");
  for (const ControlLayout& entry : table) {
    Control* control = nullptr;
    for (Control* candidate : controls)
      if (candidate->Name() == entry.name) control = candidate;
    if (control == nullptr || control->Kind() != entry.kind)
      throw std::logic_error("layout of " + form.Name() + ": no control " +
                             std::string(entry.name) + " of its kind");
    control->geometry = {entry.left, entry.top, entry.width, entry.height};
    control->tabIndex = entry.tabIndex;
    control->picture = std::string(entry.picture);
    if (auto* text = dynamic_cast<TextBox*>(control)) {
      text->multiLine = entry.multiLine;
      text->SetText(std::string(entry.caption));
    } else {
      control->SetCaption(std::string(entry.caption));
    }
    if (auto* button = dynamic_cast<Button*>(control)) button->cancel = entry.cancel;
    if (auto* label = dynamic_cast<Label*>(control)) {
      label->wordWrap = entry.wordWrap;
      label->autoSize = entry.autoSize;
    }
    form.Add(*control);
  }
}

}  // namespace blitedit
