// The dialogs' cases of the views, and the names a screen reader hears for the controls.

#include <map>
#include <string>
#include <vector>

#include "support/view_cases.h"

namespace blitedit::testing {

// The name a screen reader hears for each focusable control of the editor window and of the
// chooser.
const std::map<std::string, std::string>& EditorAccessibleNames() {
  static const std::map<std::string, std::string> names = {
      {"cmdNewMode", "New Mode"},      {"cmdDelete", "Delete Mode"},
      {"cmdSave", "Save Vuno.BLT"},    {"lstModes", "Modes"},
      {"cmdUp", "Move mode up"},       {"cmdDown", "Move mode down"},
      {"lstBlitters", "Blitters"},     {"cboXRes", "X Resolution"},
      {"cboYRes", "Y Resolution"},     {"lstDrivers", "Drivers"},
      {"chkShowInGUI", "Show In GUI"}, {"chkFlip", "Flip"},
      {"chkVSync", "VSync"},           {"txtComments", "Creator's comments"},
  };
  return names;
}
const std::map<std::string, std::string>& ChooserAccessibleNames() {
  static const std::map<std::string, std::string> names = {
      {"Drive1", "Drive"}, {"Dir1", "Directory"}, {"cmdOK", "OK"}, {"cmdCancel", "Exit"}};
  return names;
}

const std::vector<MessageBoxCase>& MessageBoxCases() {
  static const std::vector<MessageBoxCase> cases = {
      {0, MessageBoxCase::kNoIcon, {mb::kOk}, mb::kOk, mb::kOk},
      {mb::kCritical, MessageBoxCase::kErrorIcon, {mb::kOk}, mb::kOk, mb::kOk},
      {mb::kQuestion | mb::kYesNo, MessageBoxCase::kQuestionIcon, {mb::kYes, mb::kNo}, mb::kYes, 0},
  };
  return cases;
}

const std::vector<NameBoxCase>& NameBoxCases() {
  static const std::vector<NameBoxCase> cases = {
      {"640x480 TV Mode", "Fast", key::kEnter, "Fast"},
      {"640x480 TV Mode", "", key::kEnter, "640x480 TV Mode"},
      {"640x480 TV Mode", "Fast", key::kEscape, ""},
      {"640x480 TV Mode", "", key::kEscape, ""},
  };
  return cases;
}

}  // namespace blitedit::testing
