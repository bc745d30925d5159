#include <charconv>
#include <initializer_list>

#include "model/blitter_file.h"
#include "model/text.h"

namespace blitedit {

namespace {

const char* HiddenMark(const BlitMode& mode) {
  return mode.ShowInGUI ? "" : ";";
}

// One line of a mode: the hidden mark that PrefixIfHidden would put in front, the parts joined,
// then CR LF, appended straight to `out` so that no line is built on its own.
void AppendModeLine(std::string& out, const BlitMode& mode,
                    std::initializer_list<std::string_view> parts) {
  out.append(HiddenMark(mode));
  for (std::string_view part : parts) out.append(part);
  out.append(kCrLf);
}

void AppendMode(std::string& out, const BlitMode& mode) {
  char x[8], y[8];
  std::string_view xres(
      x, static_cast<std::size_t>(std::to_chars(x, x + sizeof x, mode.XRes).ptr - x));
  std::string_view yres(
      y, static_cast<std::size_t>(std::to_chars(y, y + sizeof y, mode.YRes).ptr - y));
  AppendModeLine(out, mode, {"[", mode.Name, "]"});
  AppendModeLine(out, mode, {"res = ", xres, "x", yres});
  AppendModeLine(out, mode, {"blitter = ", kBlitters.at(mode.Blitter).key});
  AppendModeLine(out, mode, {"driver = ", kDrivers.at(mode.Driver).key});
  if (mode.VSync) AppendModeLine(out, mode, {"vsync"});
  if (mode.Flip) AppendModeLine(out, mode, {"flip"});
  if (!mode.Comments.empty()) {
    std::string_view rest = mode.Comments;
    for (;;) {
      std::size_t e = rest.find(kCrLf);
      AppendModeLine(out, mode, {rest.substr(0, e)});
      if (e == std::string_view::npos) break;
      rest.remove_prefix(e + 2);
    }
  }
  out.append(kCrLf);  // the empty line that ends the mode is never prefixed
}

}  // namespace

std::string PrefixIfHidden(std::string_view text, const BlitMode& mode) {
  std::string out(HiddenMark(mode));
  out.append(text);
  return out;
}

void AppendBlitterFile(std::string& out, const std::string& HeaderText, const ModeTable& Modes,
                       int LastMode) {
  out.append(HeaderText);
  out.append(kCrLf);
  for (int i = 0; i <= LastMode; ++i) AppendMode(out, Modes[static_cast<std::size_t>(i)]);
}

std::string WriteBlitterFile(const std::string& HeaderText, const ModeTable& Modes, int LastMode) {
  std::string out;
  std::size_t guess = HeaderText.size() + 2;
  for (int i = 0; i <= LastMode; ++i)
    guess += 64 + Modes[static_cast<std::size_t>(i)].Name.size() +
             Modes[static_cast<std::size_t>(i)].Comments.size();
  out.reserve(guess);
  AppendBlitterFile(out, HeaderText, Modes, LastMode);
  return out;
}

}  // namespace blitedit
