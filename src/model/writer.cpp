#include <charconv>
#include <cstring>
#include <initializer_list>

#include "model/blitter_file.h"
#include "model/scan.h"
#include "model/text.h"

namespace blitedit {

namespace {

std::string_view HiddenMark(const BlitMode& mode) {
  return std::string_view(";", mode.ShowInGUI ? 0 : 1);
}

// Where the first line end (CR or LF) stands in `text`, or npos. Comments are short: a plain
// loop, where find_first_of would look each byte up in the set of two.
std::size_t LineEnd(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\r' || text[i] == '\n') return i;
  return std::string_view::npos;
}

// The file's bytes on their way to a sink: gathered in a buffer of a fixed size, which is handed
// on whenever it is full (a piece larger than the buffer is handed on by itself). Once the sink
// has refused a piece, everything else is dropped.
class BufferedOut {
 public:
  explicit BufferedOut(const BytePut& put) : put_(put) {}
  BufferedOut(const BufferedOut&) = delete;
  BufferedOut& operator=(const BufferedOut&) = delete;

  void append(std::string_view piece) {
    if (piece.size() <= kSize - used_) {
      std::memcpy(buffer_ + used_, piece.data(), piece.size());
      used_ += piece.size();
      return;
    }
    if (!Flush()) return;
    if (piece.size() >= kSize) {
      ok_ = put_(piece);
      return;
    }
    std::memcpy(buffer_, piece.data(), piece.size());
    used_ = piece.size();
  }

  // Hands on what the buffer holds; false once the sink has refused a piece.
  bool Flush() {
    if (ok_ && used_ > 0) ok_ = put_(std::string_view(buffer_, used_));
    // Refused: nothing more is gathered (every later piece finds the buffer full).
    used_ = ok_ ? 0 : kSize;
    return ok_;
  }

  bool ok() const { return ok_; }

 private:
  static constexpr std::size_t kSize = 64 * 1024;
  const BytePut& put_;
  std::size_t used_ = 0;
  bool ok_ = true;
  char buffer_[kSize];
};

// One line of a mode: the hidden mark that PrefixIfHidden would put in front, the parts joined,
// then CR LF, appended straight to `out` so that no line is built on its own.
template <class Out>
void AppendModeLine(Out& out, const BlitMode& mode, std::initializer_list<std::string_view> parts) {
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
template <class Out>
void AppendComments(Out& out, const BlitMode& mode) {
  std::string_view rest = mode.Comments;
  for (;;) {
    const std::size_t e = LineEnd(rest);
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
template <class Out>
void AppendTitle(Out& out, const BlitMode& mode) {
  std::string_view name = mode.Name;
  const bool leading = name.starts_with(']');
  if (leading) name.remove_prefix(1);
  name = name.substr(0, name.find(']'));
  AppendModeLine(out, mode, {"[", leading ? "_" : "", name, "]"});
}

template <class Out>
void AppendMode(Out& out, const BlitMode& mode) {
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

void AppendBlitterFile(BufferedOut& out, const std::string& HeaderText, const ModeTable& Modes,
                       int LastMode) {
  out.append(HeaderText);
  out.append(kCrLf);
  for (int i = 0; i <= LastMode && out.ok(); ++i)
    AppendMode(out, Modes[static_cast<std::size_t>(i)]);
}

}  // namespace

std::string PrefixIfHidden(std::string_view text, const BlitMode& mode) {
  std::string out(HiddenMark(mode));
  out.append(text);
  return out;
}

bool WriteBlitterFile(const std::string& HeaderText, const ModeTable& Modes, int LastMode,
                      const BytePut& put) {
  BufferedOut out(put);
  AppendBlitterFile(out, HeaderText, Modes, LastMode);
  return out.Flush();
}

std::string WriteBlitterFile(const std::string& HeaderText, const ModeTable& Modes, int LastMode) {
  std::string out;
  std::size_t guess = HeaderText.size() + 2;
  for (int i = 0; i <= LastMode; ++i)
    guess += 64 + Modes[static_cast<std::size_t>(i)].Name.size() +
             Modes[static_cast<std::size_t>(i)].Comments.size();
  out.reserve(guess);
  WriteBlitterFile(HeaderText, Modes, LastMode, [&out](std::string_view piece) {
    out.append(piece);
    return true;
  });
  return out;
}

}  // namespace blitedit
