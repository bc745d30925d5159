#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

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
  if (StartsAsComment(line)) return false;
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

// The comment lines of one mode, gathered into its Comments. Where the input's lines all lie
// in one buffer (kOneBuffer), lines that stand one after the other there, each ended by CR LF,
// are the same bytes as the lines joined with CR LF: they are kept as one stretch of the
// buffer and copied in one piece, and any other line starts a new stretch.
template <bool kOneBuffer>
class CommentLines {
 public:
  explicit CommentLines(std::string& text) : text_(text) {}

  void Add(std::string_view line) {
    if constexpr (kOneBuffer) {
      if (end_ != nullptr && line.data() - end_ == 2 && end_[0] == '\r' && end_[1] == '\n') {
        end_ = line.data() + line.size();
        return;
      }
      if (end_ != nullptr) AppendLine(text_, Stretch());
      begin_ = line.data();
      end_ = begin_ + line.size();
    } else {
      AppendLine(text_, line);
    }
  }

  // The lines gathered, each with its CR LF, or without the last one (as start-up keeps them).
  void Finish(bool finalLineEnd) {
    if (end_ != nullptr) {
      if (finalLineEnd)
        AppendLine(text_, Stretch());
      else
        text_.append(Stretch());
      end_ = nullptr;
    } else if (!finalLineEnd && text_.ends_with(kCrLf)) {
      text_.erase(text_.size() - kCrLf.size());
    }
  }

 private:
  std::string_view Stretch() const { return {begin_, static_cast<std::size_t>(end_ - begin_)}; }

  std::string& text_;
  const char* begin_ = nullptr;
  const char* end_ = nullptr;  // null while no stretch is open
};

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

// The bytes at `p` of a value of `n` bytes (at most 8) as a word, the first byte lowest,
// zeros above them. `readable` is how far the bytes may be read: where 8 of them can be, one
// load does it without a branch on `n`.
std::uint64_t LoadValue(const char* p, std::size_t n, const char* readable) {
  if (std::endian::native == std::endian::little && readable - p >= 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    const std::uint64_t keep = n >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * n)) - 1;
    return w & keep;
  }
  return LoadUpTo8(p, n);
}

// The number written by the one to four decimal digits that begin the text at `p` (of `n`
// bytes, readable up to `readable`), and how many digits they are; 0 digits when the text
// does not begin with one to four of them. Eight bytes at a time, without a branch on the
// digits: for a byte b, (b & 0xF0) ^ 0x30 is zero when its high half is 3 and
// ((b & 0x0F) + 6) & 0x10 when its low half is below 10.
struct Digits {
  int value = 0;
  std::size_t count = 0;
};
Digits ReadDigits(const char* p, std::size_t n, const char* readable) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  const std::uint64_t w = LoadValue(p, n < 8 ? n : 8, readable);
  const std::uint64_t other = ((w & (kOnes * 0xF0)) ^ (kOnes * 0x30)) |
                              (((w & (kOnes * 0x0F)) + kOnes * 0x06) & (kOnes * 0x10));
  // The high bit of each byte that is not a digit (0x10 to 0xF0 become 0x80 and above).
  const std::uint64_t marks = (((other >> 1) & (kOnes * 0x78)) + kOnes * 0x78) & (kOnes * 0x80);
  const std::size_t count = static_cast<std::size_t>(std::countr_zero(marks)) / 8;
  if (count == 0 || count > 4 || count > n) return {};
  // The digits' values, the first in the top byte of four, then pairs, then the number.
  const std::uint32_t keep = static_cast<std::uint32_t>((std::uint64_t{1} << (8 * count)) - 1);
  std::uint32_t d = (static_cast<std::uint32_t>(w) - 0x30303030u) & keep;
  d <<= 8 * (4 - count);
  d = (d * 10 + (d >> 8)) & 0x00FF00FFu;
  return {static_cast<int>((d & 0xFF) * 100 + (d >> 16)), count};
}

// The usual value after the "=", such as "640x480" or " 640 x 480": blanks, at most four
// digits, blanks, "x", blanks, at most four digits, blanks. Read in one pass, it gives what
// the general rule below gives (the first "x", each side trimmed and read as a number, which
// four digits always are); anything else is left to that rule.
bool ReadPlainResolution(std::string_view value, const char* readable, BlitMode& mode) {
  std::size_t i = 0;
  const auto blanks = [&] {
    while (i < value.size() && value[i] == ' ') ++i;
  };
  const auto digits = [&](int16_t& out) {
    const Digits d = ReadDigits(value.data() + i, value.size() - i, readable);
    out = static_cast<int16_t>(d.value);
    i += d.count;
    return d.count != 0;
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

void ReadResLine(std::string_view line, const char* readable, BlitMode& mode,
                 const MessageSink& message) {
  std::size_t eq = FindFrom(line, 3, '=');
  if (eq != std::string_view::npos && ReadPlainResolution(line.substr(eq + 1), readable, mode))
    return;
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
PackedWord PackLowered(std::string_view value, const char* readable) {
  PackedWord p;
  p.size = value.size();
  const std::size_t lowSize = value.size() < 8 ? value.size() : 8;
  p.low = LowerAsciiWord(LoadValue(value.data(), lowSize, readable));
  p.high = 0;
  if (value.size() > 8)  // only two keywords are this long
    p.high = LowerAsciiWord(LoadUpTo8(value.data() + lowSize, value.size() - lowSize));
  return p;
}

// A keyword's slot in a table of 64: its first eight bytes multiplied by a constant chosen at
// compile time so that the keywords of one vocabulary all land in different slots. A value to
// look up is then compared with the one keyword of its slot, rather than with all of them.
constexpr std::size_t kSlots = 64;
constexpr std::size_t SlotOf(const PackedWord& p, std::uint64_t multiplier) {
  return static_cast<std::size_t>((p.low * multiplier) >> 58);
}

template <std::size_t N>
struct KeywordSlots {
  std::uint64_t multiplier = 0;
  std::array<PackedWord, kSlots> keys{};    // a free slot holds size 0, which no value has
  std::array<std::int8_t, kSlots> index{};  // the keyword's row, or -1
};

template <std::size_t N>
constexpr KeywordSlots<N> MakeSlots(const std::array<PackedWord, N>& keys) {
  for (std::uint64_t multiplier = 0xD6E8FEB86659FD93u;; multiplier += 0x2545F4914F6CDD1Eu) {
    KeywordSlots<N> slots;
    slots.multiplier = multiplier;
    slots.index.fill(-1);
    bool apart = true;
    for (std::size_t i = 0; i < N && apart; ++i) {
      const std::size_t slot = SlotOf(keys[i], multiplier);
      apart = slots.index[slot] < 0;
      slots.keys[slot] = keys[i];
      slots.index[slot] = static_cast<std::int8_t>(i);
    }
    if (apart) return slots;
  }
}
constexpr auto kBlitterSlots = MakeSlots(kPackedBlitters);
constexpr auto kDriverSlots = MakeSlots(kPackedDrivers);

// The index of the keyword that `value` equals once lower-cased, or -1.
template <std::size_t N>
int KeywordIndexLowered(const KeywordSlots<N>& slots, std::string_view value,
                        const char* readable) {
  if (value.size() > kLongestKeyword || value.empty()) return -1;
  const PackedWord v = PackLowered(value, readable);
  const std::size_t slot = SlotOf(v, slots.multiplier);
  const PackedWord& key = slots.keys[slot];
  const std::uint64_t differ = (key.low ^ v.low) | (key.high ^ v.high) | (key.size ^ v.size);
  return differ == 0 ? slots.index[slot] : -1;
}

// The value of a keyword line whose keyword of `length` bytes starts at `first`, as
// KeywordValue gives it. In the usual line ("blitter = normal") the "=" follows the keyword
// and its blanks, and the value is found in one pass; any other line takes the general rule.
std::string_view KeywordValueAfter(std::string_view line, std::size_t first, std::size_t length) {
  std::size_t i = first + length;  // at least 6: the "=" is looked for from the 7th character on
  while (i < line.size() && line[i] == ' ') ++i;
  if (i == line.size() || line[i] != '=') return KeywordValue(line);
  ++i;
  while (i < line.size() && line[i] == ' ') ++i;
  std::size_t end = line.size();
  while (end > i && line[end - 1] == ' ') --end;
  return line.substr(i, end - i);
}

template <std::size_t N>
int ReadKeywordLine(std::string_view line, const char* readable, std::size_t first,
                    std::size_t length, const KeywordSlots<N>& slots, const char* what,
                    const char* fallback, const MessageSink& message) {
  std::string_view value = KeywordValueAfter(line, first, length);
  int index = KeywordIndexLowered(slots, value, readable);
  if (index >= 0) return index;
  message(std::string("Error on ") + what + " line: '" + LowerAscii(value) + "' is not a valid " +
              what + " name.\r\n\r\nUsing '" + fallback + "' " + what + ".",
          mb::kCritical);
  return 0;
}

// A body line is classified by how its trimmed text begins; the keywords hold no blank, so
// the blanks before the text are all that need skipping.
template <class Comments>
void ReadBodyLine(std::string_view line, const char* readable, BlitMode& mode, Comments& comments,
                  const MessageSink& message) {
  std::size_t first = 0;
  while (first < line.size() && line[first] == ' ') ++first;
  if (first == line.size()) return;
  const std::string_view t = line.substr(first);
  // Tested in the order of a mode's lines, as branches rather than one jump through a table:
  // a processor predicts a run of branches from the lines before better than one jump.
  const char c = t[0];
  if (c == 'r') {
    if (t.starts_with("res")) ReadResLine(line, readable, mode, message);
  } else if (c == 'b') {
    if (t.starts_with("blitter"))
      mode.Blitter =
          ReadKeywordLine(line, readable, first, 7, kBlitterSlots, "blitter", "normal", message);
  } else if (c == 'd') {
    if (t.starts_with("driver"))
      mode.Driver =
          ReadKeywordLine(line, readable, first, 6, kDriverSlots, "driver", "auto", message);
  } else if (c == ';') {
    comments.Add(line);
  } else if (c == 'f') {
    if (t.starts_with("flip")) mode.Flip = true;
  } else if (c == 'v') {
    if (t.starts_with("vsync")) mode.VSync = true;
  }
}

// How far the bytes after a line's start may be read: to the end of the text where the
// input's lines all lie in one buffer, else to the line's own end.
template <class Input>
const char* ReadableEnd(const Input& in, std::string_view line) {
  if constexpr (std::is_same_v<Input, LineSource>)
    return in.TextEnd();
  else
    return line.data() + line.size();
}

// The title search: takes lines until one gives the mode a name, skipping empty ones; comment
// lines on the way are the mode's comments. Returns false when the file ends first; a last
// line of the file that is not a title line is then dropped without a message.
template <class Input, class Comments>
bool FindTitle(Input& in, BlitMode& mode, Comments& comments, const MessageSink& message) {
  while (!in.AtEnd()) {
    std::string_view rest = in.ReadLine();
    if (rest.empty()) continue;
    if (in.AtEnd() && !IsTitleLine(rest)) return false;
    mode.ShowInGUI = rest[0] != ';';
    if (!mode.ShowInGUI) rest.remove_prefix(1);
    if (StartsAsComment(rest)) {
      comments.Add(rest);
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
template <class Input, class Comments>
void ReadBody(Input& in, BlitMode& mode, Comments& comments, const MessageSink& message) {
  while (!in.AtEnd()) {
    std::string_view line = in.ReadLine();
    if (!line.empty() && !mode.ShowInGUI) line.remove_prefix(1);
    if (line.empty()) return;
    ReadBodyLine(line, ReadableEnd(in, line), mode, comments, message);
  }
}

// `finalLineEnds`: whether each non-empty Comments keeps the CR LF after its last line.
template <class Input>
void ReadAll(Input& in, std::string& HeaderText, ModeTable& Modes, int& LastMode,
             bool finalLineEnds, const MessageSink& message) {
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
    CommentLines<std::is_same_v<Input, LineSource>> comments(mode.Comments);
    if (!FindTitle(in, mode, comments, message)) {
      mode = BlitMode{};  // comments gathered for a title that never came
      break;
    }
    ReadBody(in, mode, comments, message);
    comments.Finish(finalLineEnds);
    ++n;
    GrowAfterReading(Modes, n);
  }
  LastMode = n - 1;
}

// The text in memory, as start-up and the tools give it, is read without a virtual call per
// line; any other input line by line through its interface.
void ReadAny(LineInput& in, std::string& HeaderText, ModeTable& Modes, int& LastMode,
             bool finalLineEnds, const MessageSink& message) {
  if (auto* source = dynamic_cast<LineSource*>(&in))
    ReadAll(*source, HeaderText, Modes, LastMode, finalLineEnds, message);
  else
    ReadAll(in, HeaderText, Modes, LastMode, finalLineEnds, message);
}

}  // namespace

void ReadBlitterFile(LineInput& in, std::string& HeaderText, ModeTable& Modes, int& LastMode,
                     const MessageSink& message) {
  ReadAny(in, HeaderText, Modes, LastMode, true, message);
}

void RemoveFinalLineEnds(ModeTable& Modes, int LastMode) {
  for (int i = 0; i <= LastMode; ++i) {
    std::string& c = Modes[static_cast<std::size_t>(i)].Comments;
    if (c.ends_with(kCrLf)) c.erase(c.size() - kCrLf.size());
  }
}

BlitterFile ReadAsStartUp(LineInput& in, const MessageSink& message) {
  // ReadBlitterFile and RemoveFinalLineEnds in one pass over the modes.
  BlitterFile file;
  ReadAny(in, file.HeaderText, file.Modes, file.LastMode, false, message);
  return file;
}

}  // namespace blitedit
