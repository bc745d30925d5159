#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "model/blitter_file.h"
#include "model/scan.h"
#include "model/text.h"

namespace blitedit {

namespace {

// The member's bytes as a view, through data() and size() only.
template <class Text>
std::string_view View(const Text& text) {
  return std::string_view(text.data(), text.size());
}

// Where the first byte that is `a` or `b` stands in `text`, or npos: the texts are short, and
// the C library's search costs a call each. Eight bytes at a time: a byte equals `a` where its
// XOR with `a` is zero, and subtracting 1 from each byte of a word sets the high bit of its
// first zero byte (bits above it may be set wrongly, never bits below), so on a little-endian
// machine the lowest high bit set is the first match.
std::size_t Find(std::string_view text, char a, char b) {
  constexpr std::uint64_t kOnes = 0x0101010101010101, kHighs = 0x8080808080808080;
  const char* bytes = text.data();
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    const std::uint64_t xa = word ^ (kOnes * static_cast<unsigned char>(a));
    const std::uint64_t xb = word ^ (kOnes * static_cast<unsigned char>(b));
    const std::uint64_t found = (((xa - kOnes) & ~xa) | ((xb - kOnes) & ~xb)) & kHighs;
    if (found == 0) continue;
    if constexpr (std::endian::native == std::endian::little)
      return i + static_cast<std::size_t>(std::countr_zero(found)) / 8;
    break;
  }
  for (; i < text.size(); ++i)
    if (bytes[i] == a || bytes[i] == b) return i;
  return std::string_view::npos;
}

// Copies `text` to `to` and returns the end of the copy. Nearly every part of a mode is a few
// bytes long: those go by loads and stores of fixed sizes (overlapping where the length is not
// one of them), which the compiler makes in place, with no call into the C library for each.
inline char* Put(char* to, std::string_view text) {
  const char* from = text.data();
  const std::size_t n = text.size();
  if (n > 32) {
    std::memcpy(to, from, n);
  } else if (n >= 16) {
    std::memcpy(to, from, 16);
    std::memcpy(to + n - 16, from + n - 16, 16);
  } else if (n >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + n - 4, from + n - 4, 4);
  } else if (n > 0) {
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
  }
  return to + n;
}

// The most bytes that AppendMode can write for `mode`: the title line (the name, the brackets,
// a "_" and the mark), the settings (each with its mark and longest value, "-32768" for a
// number), the empty line, and the comments, where each piece adds at most a mark, a ";" and
// CR LF (4 bytes) to its own bytes, and there are no more pieces than bytes, plus one.
std::size_t MostBytes(const BlitMode& mode) {
  constexpr std::size_t kSettings = 128;
  return kSettings + mode.Name.size() + 4 * mode.Comments.size() + 4;
}

// The two places a mode's text goes, with the same three ways to add to it: a text, a text
// whose length the compiler knows (a literal), and a ";" that is there or not.

// Straight into memory known to have room for everything it is given (MostBytes of a mode).
struct DirectOut {
  char* at;
  void append(std::string_view piece) { at = Put(at, piece); }
  template <std::size_t N>
  void append(const char (&literal)[N]) {
    std::memcpy(at, literal, N - 1);
    at += N - 1;
  }
  void mark(bool on) {
    *at = ';';
    at += on ? 1 : 0;
  }
};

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
      Put(buffer_ + used_, piece);
      used_ += piece.size();
      return;
    }
    if (!Flush()) return;
    if (piece.size() >= kSize) {
      ok_ = put_(piece);
      return;
    }
    Put(buffer_, piece);
    used_ = piece.size();
  }
  template <std::size_t N>
  void append(const char (&literal)[N]) {
    append(std::string_view(literal, N - 1));
  }
  void mark(bool on) {
    if (on) append(";");
  }

  // Room for `most` bytes at the buffer's end, written there directly and then counted by
  // Commit; what the buffer holds is handed on first where the room is not left. Null where
  // the buffer is too small for that many, or the sink has refused a piece.
  char* Reserve(std::size_t most) {
    if (most > kSize) return nullptr;
    if (most > kSize - used_ && !Flush()) return nullptr;
    return buffer_ + used_;
  }
  void Commit(const char* end) { used_ = static_cast<std::size_t>(end - buffer_); }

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
template <class Out, class... Parts>
void AppendModeLine(Out& out, const BlitMode& mode, const Parts&... parts) {
  out.mark(!mode.ShowInGUI);
  (out.append(parts), ...);
  out.append("\r\n");
}

// The comments box holds what the user typed; each of its lines is written so that it reads
// back as a comment of this mode. A line that does not begin, once trimmed, with ";" would be
// read as a setting or dropped, and an empty line would end the mode: both get ";" in front.
// Lines end where the reader ends them (CR LF, or a lone CR or LF), and each is written with
// CR LF. The empty piece after a final line break is written empty: it ends the mode, as the
// line after it does anyway. Comments read from a file are written back unchanged.
template <class Out>
void AppendComments(Out& out, const BlitMode& mode) {
  std::string_view rest = View(mode.Comments);
  for (;;) {
    const std::size_t e = Find(rest, '\r', '\n');
    const std::string_view line = rest.substr(0, e);
    const bool last = e == std::string_view::npos;
    const bool reads_back = StartsAsComment(line) || (last && line.empty());
    out.mark(!mode.ShowInGUI);
    out.mark(!reads_back);
    out.append(line);
    out.append("\r\n");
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
  std::string_view name = View(mode.Name);
  const bool leading = name.starts_with(']');
  if (leading) name.remove_prefix(1);
  name = name.substr(0, Find(name, ']', ']'));
  AppendModeLine(out, mode, "[", std::string_view("_", leading ? 1 : 0), name, "]");
}

// A 16-bit number in decimal, "-" in front of a negative one, into `to` (room for 6 bytes).
std::string_view Decimal(int16_t value, char* to) {
  return std::string_view(to, static_cast<std::size_t>(std::to_chars(to, to + 6, value).ptr - to));
}

template <class Out>
void AppendMode(Out& out, const BlitMode& mode) {
  char x[6], y[6];
  AppendTitle(out, mode);
  AppendModeLine(out, mode, "res = ", Decimal(mode.XRes, x), "x", Decimal(mode.YRes, y));
  AppendModeLine(out, mode, "blitter = ", kBlitters.at(mode.Blitter).key);
  AppendModeLine(out, mode, "driver = ", kDrivers.at(mode.Driver).key);
  if (mode.VSync) AppendModeLine(out, mode, "vsync");
  if (mode.Flip) AppendModeLine(out, mode, "flip");
  if (mode.Comments.size() != 0) AppendComments(out, mode);
  out.append("\r\n");  // the empty line that ends the mode is never prefixed
}

// Each mode goes straight into the buffer, with no check of the room for each part, where the
// most it can take fits; a mode too large for that (a huge comment) goes part by part.
void AppendBlitterFile(BufferedOut& out, const std::string& HeaderText, const ModeTable& Modes,
                       int LastMode) {
  out.append(HeaderText);
  out.append("\r\n");
  auto mode_at = Modes.begin();
  for (int i = 0; i <= LastMode && out.ok(); ++i, ++mode_at) {
    const BlitMode& mode = *mode_at;
    if (char* at = out.Reserve(MostBytes(mode))) {
      DirectOut direct{at};
      AppendMode(direct, mode);
      out.Commit(direct.at);
    } else {
      AppendMode(out, mode);
    }
  }
}

}  // namespace

std::string PrefixIfHidden(std::string_view text, const BlitMode& mode) {
  std::string out(mode.ShowInGUI ? "" : ";");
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
