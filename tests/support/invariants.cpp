/*
 * Each check is made only once the ones before it hold, and the first broken rule is returned: the
 * table and list counts are checked before any row is indexed, and the selection is checked before
 * the selected mode is read, so every later Modes[...] stays in range.
 */
#include "support/invariants.h"

#include <optional>
#include <string>

#include "app/frm_blitters.h"
#include "model/number.h"

namespace blitedit {

namespace {

// Prefix of the per-row messages, e.g. "row 2".
std::string Row(int i) {
  return "row " + std::to_string(i);
}

// A resolution box may show a text that failed the typing test; one that passes must match.
std::string CheckResolution(const char* box, const std::string& text, int16_t stored) {
  // A text that fails the typing test comes back empty and is let through, since the box may hold
  // text the user is still typing.
  const std::optional<int16_t> typed = TypedResolution(text);
  if (!typed || *typed == stored) return {};
  return std::string(box) + " shows " + text + " but the mode holds " + std::to_string(stored);
}

}  // namespace

std::string CheckInvariants(const frmBlitters& w) {
  // LastMode -1 stands for no mode at all; anything lower has no meaning.
  if (w.LastMode < -1) return "LastMode " + std::to_string(w.LastMode) + " is below -1";
  // Compared in long long so that LastMode + 1 cannot overflow int and the unsigned size is not
  // mixed with a negative value; LastMode -1 needs 0 slots, so any table passes.
  if (static_cast<long long>(w.Modes.size()) < w.LastMode + 1LL)
    return "the table has " + std::to_string(w.Modes.size()) + " slots for LastMode " +
           std::to_string(w.LastMode);
  if (w.lstModes.ListCount() != w.LastMode + 1)
    return "lstModes has " + std::to_string(w.lstModes.ListCount()) + " rows for LastMode " +
           std::to_string(w.LastMode);
  for (int i = 0; i <= w.LastMode; ++i) {
    const BlitMode& m = w.Modes[static_cast<std::size_t>(i)];
    if (w.lstModes.List(i) != m.Name)
      return Row(i) + " of lstModes shows \"" + w.lstModes.List(i) + "\", the mode is \"" + m.Name +
             "\"";
    // Both indexes must fall inside their vocabulary tables, kBlitters and kDrivers.
    if (m.Blitter < 0 || m.Blitter >= static_cast<int>(kBlitters.size()))
      return Row(i) + ": Blitter " + std::to_string(m.Blitter);
    if (m.Driver < 0 || m.Driver >= static_cast<int>(kDrivers.size()))
      return Row(i) + ": Driver " + std::to_string(m.Driver);
  }
  const int s = w.lstModes.ListIndex();
  // With no mode, the only good selection is -1, and nothing else needs checking.
  if (w.LastMode < 0) return s == -1 ? "" : "no mode, but row " + std::to_string(s) + " selected";
  if (s < 0 || s > w.LastMode) return "selection " + std::to_string(s) + " with modes in use";

  // In range because the line above rejected any s outside 0..LastMode.
  const BlitMode& m = w.Modes[static_cast<std::size_t>(s)];
  auto ticked = [](const CheckBox& box) { return box.Value() == CheckBox::kChecked; };
  if (w.lstBlitters.ListIndex() != m.Blitter)
    return "lstBlitters shows " + std::to_string(w.lstBlitters.ListIndex()) + ", Blitter is " +
           std::to_string(m.Blitter);
  if (w.lstDrivers.ListIndex() != m.Driver)
    return "lstDrivers shows " + std::to_string(w.lstDrivers.ListIndex()) + ", Driver is " +
           std::to_string(m.Driver);
  if (ticked(w.chkShowInGUI) != m.ShowInGUI) return "chkShowInGUI differs from ShowInGUI";
  if (ticked(w.chkFlip) != m.Flip) return "chkFlip differs from Flip";
  if (ticked(w.chkVSync) != m.VSync) return "chkVSync differs from VSync";
  if (w.txtComments.Text() != m.Comments) return "txtComments differs from Comments";
  if (std::string e = CheckResolution("cboXRes", w.cboXRes.Text(), m.XRes); !e.empty()) return e;
  return CheckResolution("cboYRes", w.cboYRes.Text(), m.YRes);
}

}  // namespace blitedit
