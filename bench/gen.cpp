/*
 * Writes a generated blitter file from one seeded generator: GenerateBlitterFile writes a fixed
 * header, then calls AppendMode once for each mode index. AppendMode builds the mode's lines with
 * Line, Equals and Spelled, and each of them draws from the same Random. The output depends on the
 * seed and on the exact order and number of draws, so adding, removing or reordering any draw
 * changes the bytes of every later mode.
 */
#include "gen.h"

#include <array>
#include <string_view>

namespace blitedit::bench {

namespace {

// splitmix64: small, fast and the same on every platform, unlike the standard distributions.
class Random {
 public:
  // The seed is the whole starting state, so equal seeds give equal sequences.
  explicit Random(std::uint64_t seed) : state_(seed) {}
  // Each call adds a fixed step to the state and mixes the sum, so the sequence depends only on
  // the seed and the number of calls so far.
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // The result lies from 0 to n - 1 and takes one draw; n must be positive.
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  // True when a draw below 100 is less than p, so Percent(20) holds about one time in five; p of 0
  // never holds and p of 100 always does.
  bool Percent(int p) { return Below(100) < p; }
  template <typename T, std::size_t N>
  const T& Pick(const std::array<T, N>& from) {
    return from[static_cast<std::size_t>(Below(static_cast<int>(N)))];
  }

 private:
  std::uint64_t state_;
};

using Words = std::array<std::string_view, 12>;

constexpr std::array<std::string_view, 7> kBlitterValues{
    "normal", "double", "scanlines", "tvmode", "eagle", "parallel", "tvmode_double"};
constexpr std::array<std::string_view, 9> kDriverValues{
    "auto", "safe", "vga", "modex", "vesa1", "vesa2b", "vesa2l", "vesa3", "vbeaf"};
constexpr std::array<std::array<int, 2>, 12> kResolutions{{{320, 200},
                                                           {320, 240},
                                                           {360, 240},
                                                           {400, 300},
                                                           {512, 384},
                                                           {640, 400},
                                                           {640, 480},
                                                           {800, 600},
                                                           {1024, 768},
                                                           {1152, 864},
                                                           {1280, 1024},
                                                           {1600, 1200}}};
constexpr Words kAdjectives{"Sharp",  "Smooth", "Wide", "Classic", "Crisp",  "Soft",
                            "Arcade", "Retro",  "Fast", "Quiet",   "Bright", "Dark"};
constexpr Words kNouns{"TV",  "Monitor", "Window", "Panel", "Screen", "Mode",
                       "Cab", "Laptop",  "Beamer", "CRT",   "LCD",    "Setup"};
constexpr Words kNotes{
    "works on the old laptop",    "too slow without vsync", "best for platformers",
    "the card flickers here",     "try with flip off",      "matches the arcade aspect",
    "from the forum, untested",   "needs VESA 2 or later",  "kept for the projector",
    "default of the 1.2 release", "  indented note",        "note: see readme"};

// A keyword value as people type it: mostly as written, sometimes upper case.
std::string Spelled(std::string_view value, Random& r) {
  std::string s(value);
  // Only ASCII lower-case letters change, so "vesa2b" becomes "VESA2B" and "tvmode_double" keeps
  // its underscore.
  if (r.Percent(10))
    for (char& c : s)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::string_view Equals(Random& r) {
  static constexpr std::array<std::string_view, 4> kForms{" = ", "=", " =", "= "};
  // Below(3) is drawn only in the other 20 percent of cases, so this call takes one or two draws.
  return r.Percent(80) ? kForms[0] : kForms[static_cast<std::size_t>(1 + r.Below(3))];
}

// A hidden line gets a leading ';'; every line ends in CR LF.
void Line(std::string& out, bool hidden, std::string_view text) {
  if (hidden) out += ';';
  out.append(text);
  out += "\r\n";
}

void AppendMode(std::string& out, int index, Random& r, int widths, int heights) {
  // Drawn once for the mode, so all of its lines are hidden or none are; the "moved here" note is
  // never hidden.
  bool hidden = r.Percent(20);
  // A note in front of the title belongs to the mode; ";;" and " ;" both keep it a comment.
  if (r.Percent(5)) Line(out, false, std::string(r.Percent(50) ? ";; " : " ; ") + "moved here");

  // The pair is drawn even when widths or heights replace it, so the later draws do not shift with
  // those arguments. For example, with widths of 3, mode 4 gets width 320 + 4 % 3 = 321.
  auto [w, h] = r.Pick(kResolutions);
  if (widths > 0) w = 320 + index % widths;
  if (heights > 0) h = 200 + index % heights;
  std::string name(r.Pick(kAdjectives));
  name += ' ';
  name += r.Pick(kNouns);
  name += ' ';
  name += std::to_string(w) + "x" + std::to_string(h);
  if (r.Percent(30)) name += " #" + std::to_string(index);
  if (r.Percent(5)) name = " " + name + " ";
  Line(out, hidden, (r.Percent(5) ? "*[" : "[") + name + "]");

  std::string res = "res";
  res += Equals(r);
  res += std::to_string(w);
  res += r.Percent(10) ? " x " : "x";
  res += std::to_string(h);
  if (r.Percent(5)) res = "  " + res;  // blanks before a keyword are allowed
  Line(out, hidden, res);

  std::string blitter = "blitter";
  blitter += Equals(r);
  blitter += Spelled(r.Pick(kBlitterValues), r);
  if (!r.Percent(5)) Line(out, hidden, blitter);  // a mode may leave it at the default

  std::string driver = "driver";
  driver += Equals(r);
  driver += Spelled(r.Pick(kDriverValues), r);
  if (!r.Percent(5)) Line(out, hidden, driver);

  // Both flags are drawn before the order is, so every mode takes the same draws here whichever
  // order is chosen.
  bool vsync = r.Percent(40), flip = r.Percent(40);
  if (r.Percent(50)) {
    if (vsync) Line(out, hidden, "vsync");
    if (flip) Line(out, hidden, "flip");
  } else {
    if (flip) Line(out, hidden, "flip");
    if (vsync) Line(out, hidden, "vsync");
  }

  if (r.Percent(30)) {
    int notes = 1 + r.Below(3);
    for (int i = 0; i < notes; ++i)
      Line(out, hidden, std::string("; ") + std::string(r.Pick(kNotes)));
  }

  // The empty line ends the mode's block.
  out += "\r\n";
  if (r.Percent(10)) out += "\r\n";  // extra empty lines between modes are read as one
}

}  // namespace

std::string GenerateBlitterFile(int modes, std::uint64_t seed) {
  return GenerateBlitterFile(modes, seed, 0, 0);
}

std::string GenerateBlitterFile(int modes, std::uint64_t seed, int widths, int heights) {
  Random r(seed);
  std::string out;
  // A capacity guess of about 90 bytes per mode plus the header; the string still grows if the
  // text is longer.
  out.reserve(static_cast<std::size_t>(modes) * 90 + 256);
  out +=
      "; Vuno.blt - full-screen video modes of the Vuno emulator\r\n"
      "; Lines starting with ; are comments. A mode starting with ; is hidden.\r\n"
      "; Generated for benchmarks\r\n"
      "\r\n";
  // One generator serves every mode, so mode i depends on all the draws made for the modes before
  // it.
  for (int i = 0; i < modes; ++i) AppendMode(out, i, r, widths, heights);
  return out;
}

}  // namespace blitedit::bench
