#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "model/blitter_file.h"
#include "model/line_source.h"
#include "model/number.h"
#include "model/scan.h"
#include "model/text.h"

namespace blitedit {

namespace {

constexpr const char* kBadTitle =
    "Bad title format! Title is supposed to be enclosed in brackets. Using current line as title "
    "anyway.";
constexpr const char* kBadResolution =
    "Bad resolution definition! Using default resolution of 320x200";

// A line that would open a mode: after an optional hidden mark, no comment, and a "[" with a
// "]" after it.
bool IsTitleLine(std::string_view line) {
  if (!line.empty() && line[0] == ';') line.remove_prefix(1);
  if (Trim(line).starts_with(";")) return false;
  std::size_t open = FindEither(line, 0, '[', '[');
  return open != std::string_view::npos &&
         FindEither(line, open, ']', ']') != std::string_view::npos;
}

// Where `c` first stands in `line` at or after the 1-based position `from`, as a 0-based index,
// or npos. Every search of the format is given in 1-based positions; this is the one place
// they become offsets.
std::size_t FindFrom(std::string_view line, std::size_t from, char c) {
  return FindEither(line, from - 1, c, c);
}

// The line and a CR LF, making room for both at once: a text that grows line by line still
// doubles its room, and a line costs one check rather than two.
void AppendLine(std::string& text, std::string_view line) {
  const std::size_t needed = text.size() + line.size() + kCrLf.size();
  if (needed > text.capacity()) text.reserve(std::max(needed, 2 * text.capacity()));
  text.append(line);
  text.append(kCrLf);
}

// A width or height text: its value, or the default with the message for what is wrong.
int16_t ReadDimension(std::string_view text, const char* what, int16_t fallback,
                      const MessageSink& message) {
  WholeNumber n = ParseWholeNumber(text);
  if (n.status == NumberStatus::kOk) return n.value;
  std::string dflt = std::to_string(fallback);
  const char* problem = n.status == NumberStatus::kOutOfRange ? " out of range!" : " not a number!";
  message(std::string("Resolution ") + what + problem + " Using default " + what + " of " + dflt,
          mb::kOkOnly);
  return fallback;
}

// The usual value after the "=", such as "640x480" or " 640 x 480": blanks, at most four
// digits, blanks, "x", blanks, at most four digits, blanks. Read in one pass, it gives what
// the general rule below gives (the first "x", each side trimmed and read as a number, which
// four digits always are); anything else is left to that rule.
bool ReadPlainResolution(std::string_view value, BlitMode& mode) {
  std::size_t i = 0;
  const auto blanks = [&] {
    while (i < value.size() && value[i] == ' ') ++i;
  };
  const auto digits = [&](int16_t& out) {
    const std::size_t start = i;
    int n = 0;
    while (i < value.size() && i - start < 5 && value[i] >= '0' && value[i] <= '9')
      n = n * 10 + (value[i++] - '0');
    out = static_cast<int16_t>(n);
    return i > start && i - start <= 4;
  };
  int16_t width = 0;
  int16_t height = 0;
  blanks();
  if (!digits(width)) return false;
  blanks();
  if (i == value.size() || value[i] != 'x') return false;
  ++i;
  blanks();
  if (!digits(height)) return false;
  blanks();
  if (i != value.size()) return false;
  mode.XRes = width;
  mode.YRes = height;
  return true;
}

void ReadResLine(std::string_view line, BlitMode& mode, const MessageSink& message) {
  std::size_t eq = FindFrom(line, 3, '=');
  if (eq != std::string_view::npos && ReadPlainResolution(line.substr(eq + 1), mode)) return;
  std::size_t x = eq == std::string_view::npos ? eq : FindFrom(line, eq + 1, 'x');
  if (x == std::string_view::npos) {
    message(kBadResolution, mb::kOkOnly);
    mode.XRes = 320;
    mode.YRes = 200;
    return;
  }
  mode.XRes = ReadDimension(Trim(line.substr(eq + 1, x - eq - 1)), "width", 320, message);
  mode.YRes = ReadDimension(Trim(line.substr(x + 1)), "height", 200, message);
}

// The value of a blitter or driver line as compared: after the "=" (looked for from the 7th
// character on), or the whole line without one; trimmed and lower-cased (in either order, as
// lower-casing touches no blank).
std::string_view KeywordValue(std::string_view line) {
  std::size_t eq = FindFrom(line, 7, '=');
  return Trim(eq == std::string_view::npos ? line : line.substr(eq + 1));
}

// A keyword, or a value to look up, as its length and its bytes in two words, zeros after
// them: a comparison is then three equalities, without a call or a loop.
struct PackedWord {
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  std::size_t size = 0;
};
constexpr std::size_t kLongestKeyword = 16;

constexpr PackedWord Pack(std::string_view key) {
  PackedWord p;
  p.size = key.size();
  for (std::size_t i = 0; i < key.size(); ++i) {
    const std::uint64_t byte = static_cast<unsigned char>(key[i]);
    (i < 8 ? p.low : p.high) |= byte << (8 * (i % 8));
  }
  return p;
}

template <std::size_t N>
constexpr std::array<PackedWord, N> PackAll(const std::array<Keyword, N>& table) {
  std::array<PackedWord, N> packed{};
  for (std::size_t i = 0; i < N; ++i) packed[i] = Pack(table[i].key);
  return packed;
}
constexpr auto kPackedBlitters = PackAll(kBlitters);
constexpr auto kPackedDrivers = PackAll(kDrivers);
static_assert(std::ranges::all_of(kBlitters, [](const Keyword& k) {
  return k.key.size() <= kLongestKeyword && !k.key.empty();
}));
static_assert(std::ranges::all_of(kDrivers, [](const Keyword& k) {
  return k.key.size() <= kLongestKeyword && !k.key.empty();
}));

// A-Z to a-z in every byte of a word at once; bytes of 0x80 and above stay as they are. For a
// byte x below 0x80, x + 0x3F reaches 0x80 from "A" on and x + 0x25 from the byte after "Z".
std::uint64_t LowerAsciiWord(std::uint64_t w) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighs = kOnes * 0x80;
  const std::uint64_t x = w & ~kHighs;
  const std::uint64_t upper =
      (x + kOnes * (0x80 - 'A')) & ~(x + kOnes * (0x80 - 'Z' - 1)) & ~w & kHighs;
  return w | (upper >> 2);
}

// `value` lower-cased and packed as the keywords are; nothing longer than a keyword.
PackedWord PackLowered(std::string_view value) {
  PackedWord p;
  p.size = value.size();
  const std::size_t lowSize = value.size() < 8 ? value.size() : 8;
  p.low = LowerAsciiWord(LoadUpTo8(value.data(), lowSize));
  p.high = LowerAsciiWord(LoadUpTo8(value.data() + lowSize, value.size() - lowSize));
  return p;
}

// The index of the keyword that `value` equals once lower-cased, or -1. The keywords differ
// from each other, so at most one matches; all are compared, without a branch.
template <std::size_t N>
int KeywordIndexLowered(const std::array<PackedWord, N>& keys, std::string_view value) {
  if (value.size() > kLongestKeyword) return -1;
  const PackedWord v = PackLowered(value);
  int index = -1;
  for (std::size_t i = 0; i < N; ++i) {
    const std::uint64_t differ =
        (keys[i].low ^ v.low) | (keys[i].high ^ v.high) | (keys[i].size ^ v.size);
    index += static_cast<int>(differ == 0) * static_cast<int>(i + 1);
  }
  return index;
}

template <std::size_t N>
int ReadKeywordLine(std::string_view line, const std::array<PackedWord, N>& keys, const char* what,
                    const char* fallback, const MessageSink& message) {
  std::string_view value = KeywordValue(line);
  int index = KeywordIndexLowered(keys, value);
  if (index >= 0) return index;
  message(std::string("Error on ") + what + " line: '" + LowerAscii(value) + "' is not a valid " +
              what + " name.\r\n\r\nUsing '" + fallback + "' " + what + ".",
          mb::kCritical);
  return 0;
}

// A body line is classified by how its trimmed text begins; the keywords hold no blank, so
// the blanks before the text are all that need skipping.
void ReadBodyLine(std::string_view line, BlitMode& mode, const MessageSink& message) {
  std::size_t first = 0;
  while (first < line.size() && line[first] == ' ') ++first;
  if (first == line.size()) return;
  const std::string_view t = line.substr(first);
  switch (t[0]) {
    case 'r':
      if (t.starts_with("res")) ReadResLine(line, mode, message);
      break;
    case 'b':
      if (t.starts_with("blitter"))
        mode.Blitter = ReadKeywordLine(line, kPackedBlitters, "blitter", "normal", message);
      break;
    case 'd':
      if (t.starts_with("driver"))
        mode.Driver = ReadKeywordLine(line, kPackedDrivers, "driver", "auto", message);
      break;
    case 'f':
      if (t.starts_with("flip")) mode.Flip = true;
      break;
    case 'v':
      if (t.starts_with("vsync")) mode.VSync = true;
      break;
    case ';':
      AppendLine(mode.Comments, line);
      break;
  }
}

// The title search: takes lines until one gives the mode a name, skipping empty ones; comment
// lines on the way are the mode's comments. Returns false when the file ends first; a last
// line of the file that is not a title line is then dropped without a message.
template <class Input>
bool FindTitle(Input& in, BlitMode& mode, const MessageSink& message) {
  while (!in.AtEnd()) {
    std::string_view rest = in.ReadLine();
    if (rest.empty()) continue;
    if (in.AtEnd() && !IsTitleLine(rest)) return false;
    mode.ShowInGUI = rest[0] != ';';
    if (!mode.ShowInGUI) rest.remove_prefix(1);
    if (Trim(rest).starts_with(";")) {
      AppendLine(mode.Comments, rest);
    } else {
      std::size_t open = FindFrom(rest, 1, '[');
      std::size_t close = open == std::string_view::npos ? open : FindFrom(rest, open + 1, ']');
      if (close != std::string_view::npos) {
        mode.Name.assign(rest.substr(open + 1, close - open - 1));
      } else {
        message(kBadTitle, mb::kOkOnly);
        mode.Name.assign(rest);
      }
    }
    if (!mode.Name.empty()) return true;
  }
  return false;
}

// The body: every line up to the empty one that ends the mode (a hidden mode's lines without
// their first character, so that ";" alone ends it too), or up to the end of the file.
template <class Input>
void ReadBody(Input& in, BlitMode& mode, const MessageSink& message) {
  while (!in.AtEnd()) {
    std::string_view line = in.ReadLine();
    if (!line.empty() && !mode.ShowInGUI) line.remove_prefix(1);
    if (line.empty()) return;
    ReadBodyLine(line, mode, message);
  }
}

template <class Input>
void ReadAll(Input& in, std::string& HeaderText, ModeTable& Modes, int& LastMode,
             const MessageSink& message) {
  // The header: every line up to and including the first empty one, or the whole file.
  while (!in.AtEnd()) {
    const std::string_view line = in.ReadLine();
    AppendLine(HeaderText, line);
    if (line.empty()) break;
  }

  // Then mode after mode, each a title search and a body; the end of the file may come in
  // either, and empty lines between modes add nothing.
  int n = 0;
  while (!in.AtEnd()) {
    BlitMode& mode = Modes[static_cast<std::size_t>(n)];
    if (!FindTitle(in, mode, message)) {
      mode = BlitMode{};  // comments gathered for a title that never came
      break;
    }
    ReadBody(in, mode, message);
    ++n;
    GrowAfterReading(Modes, n);
  }
  LastMode = n - 1;
}

}  // namespace

void ReadBlitterFile(LineInput& in, std::string& HeaderText, ModeTable& Modes, int& LastMode,
                     const MessageSink& message) {
  // The text in memory, as start-up and the tools give it, is read without a virtual call
  // per line; any other input line by line through its interface.
  if (auto* source = dynamic_cast<LineSource*>(&in))
    ReadAll(*source, HeaderText, Modes, LastMode, message);
  else
    ReadAll(in, HeaderText, Modes, LastMode, message);
}

void RemoveFinalLineEnds(ModeTable& Modes, int LastMode) {
  for (int i = 0; i <= LastMode; ++i) {
    std::string& c = Modes[static_cast<std::size_t>(i)].Comments;
    if (c.ends_with(kCrLf)) c.erase(c.size() - kCrLf.size());
  }
}

BlitterFile ReadAsStartUp(LineInput& in, const MessageSink& message) {
  BlitterFile file;
  ReadBlitterFile(in, file.HeaderText, file.Modes, file.LastMode, message);
  RemoveFinalLineEnds(file.Modes, file.LastMode);
  return file;
}

}  // namespace blitedit
