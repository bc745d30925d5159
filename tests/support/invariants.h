#pragma once
// What must hold in the editor window between two user actions, for tests.

#include <string>

namespace blitedit {

class frmBlitters;

// A description of the first rule broken, or empty when all hold:
// - the rows of lstModes are Modes(0..LastMode).Name and the table has a slot for each;
// - a row is selected whenever there is a mode, and none when there is none;
// - every Blitter and Driver is a row of its vocabulary (0..6 and 0..8);
// - the controls show the selected mode: its blitter, driver, switches and comments, and a
//   resolution text that passes the typing test holds the stored value.
std::string CheckInvariants(const frmBlitters& window);

}  // namespace blitedit
