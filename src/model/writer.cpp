#include <charconv>
#include <initializer_list>

#include "model/blitter_file.h"
#include "model/scan.h"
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

// The comments box holds what the user typed; each of its lines is written so that it reads
// back as a comment of this mode. A line that does not begin, once trimmed, with ";" would be
// read as a setting or dropped, and an empty line would end the mode: both get ";" in front.
// Lines end where the reader ends them (CR LF, or a lone CR or LF), and each is written with
// CR LF. The empty piece after a final line break is written empty: it ends the mode, as the
// line after it does anyway. Comments read from a file are written back unchanged.
void AppendComments(std::string& out, const BlitMode& mode) {
  std::string_view rest = mode.Comments;
  for (;;) {
    const std::size_t e = rest.find_first_of("\r\n");
    const std::string_view line = rest.substr(0, e);
    const bool last = e == std::string_view::npos;
    const bool reads_back = StartsAsComment(line) || (last && line.empty());
    AppendModeLine(out, mode, {reads_back ? "" : ";", line});
    if (last) break;
    rest.remove_prefix(rest.substr(e, 2) == kCrLf ? e + 2 : e + 1);
  }
}

// The title line, written so that it reads back as the mode's name with no message. A title
// ends at its first "]", so a name that holds one (only a bad title line, read whole as the
// name, gives such a name) is cut there, as a typed name is. Cut before a leading "]" it would
// be empty, and an empty title reads as no title at all (the next line would become the title):
// so a leading "]" is written as "_", and the name is cut at its next "]".
void AppendTitle(std::string& out, const BlitMode& mode) {
  std::string_view name = mode.Name;
  const bool leading = name.starts_with(']');
  if (leading) name.remove_prefix(1);
  name = name.substr(0, name.find(']'));
  AppendModeLine(out, mode, {"[", leading ? "_" : "", name, "]"});
}

void AppendMode(std::string& out, const BlitMode& mode) {
  char x[8], y[8];
  std::string_view xres(
      x, static_cast<std::size_t>(std::to_chars(x, x + sizeof x, mode.XRes).ptr - x));
  std::string_view yres(
      y, static_cast<std::size_t>(std::to_chars(y, y + sizeof y, mode.YRes).ptr - y));
  AppendTitle(out, mode);
  AppendModeLine(out, mode, {"res = ", xres, "x", yres});
  AppendModeLine(out, mode, {"blitter = ", kBlitters.at(mode.Blitter).key});
  AppendModeLine(out, mode, {"driver = ", kDrivers.at(mode.Driver).key});
  if (mode.VSync) AppendModeLine(out, mode, {"vsync"});
  if (mode.Flip) AppendModeLine(out, mode, {"flip"});
  if (!mode.Comments.empty()) AppendComments(out, mode);
  out.append(kCrLf);  // the empty line that ends the mode is never prefixed
}

void AppendBlitterFile(std::string& out, const std::string& HeaderText, const ModeTable& Modes,
                       int LastMode) {
  out.append(HeaderText);
  out.append(kCrLf);
  for (int i = 0; i <= LastMode; ++i) AppendMode(out, Modes[static_cast<std::size_t>(i)]);
}

}  // namespace

std::string PrefixIfHidden(std::string_view text, const BlitMode& mode) {
  std::string out(HiddenMark(mode));
  out.append(text);
  return out;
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
