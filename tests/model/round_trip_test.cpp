// Written, read back and written again: random tables, and texts of every high byte.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "model/blitter_file.h"
#include "model/line_source.h"

namespace blitedit {
namespace {

// Reads the bytes as start-up does, and any message fails the test, so every file built or written
// here must read back without complaint.
BlitterFile Read(std::string bytes) {
  LineSource in(std::move(bytes));
  return ReadAsStartUp(in, [](const std::string& text, int) { ADD_FAILURE() << text; });
}

// Writes the modes up to LastMode under the header, in the same form a save gives.
std::string Write(const BlitterFile& f) {
  return WriteBlitterFile(f.HeaderText, f.Modes, f.LastMode);
}

// Builds one random table from a seed, together with the table that reading its written form
// should give back. Expected is only meaningful after Table has run.
class RandomTables {
 public:
  explicit RandomTables(unsigned seed) : rng_(seed) {}

  // Text of bytes that a line can hold: anything but CR and LF, NUL and 0x80-0xFF included.
  std::string Text(int maxLength, std::string_view avoid = "") {
    std::string s;
    // The length is drawn from 0 to maxLength. Rejected bytes are redrawn, so the loop runs until
    // that length is reached.
    int n = Below(maxLength + 1);
    while (static_cast<int>(s.size()) < n) {
      char c = static_cast<char>(Below(256));
      if (c != '\r' && c != '\n' && avoid.find(c) == std::string_view::npos) s += c;
    }
    return s;
  }

  // The returned table is the one to write. Its names may hold a "]" that reading cuts off.
  // `normalised` receives the expected table written directly, which a second write must match
  // byte for byte.
  BlitterFile Table(std::string& normalised) {
    BlitterFile f;
    int headerLines = Below(4);
    for (int i = 0; i < headerLines; ++i) f.HeaderText += "h" + Text(12) + "\r\n";
    f.HeaderText += "\r\n";
    // One table in eight has 90 to 219 modes, so the slot count passes 100 and GrowAfterReading
    // must grow it. The others have 0 to 5 modes.
    int count = Below(8) == 0 ? 90 + Below(130) : Below(6);  // now and then across a growth
    BlitterFile expected = f;
    for (int i = 0; i < count; ++i) {
      BlitMode m;
      // Starting each name with "n" keeps it from being empty or opening with "]", which the
      // writer would otherwise change (a leading "]" reads back as "_").
      m.Name = "n" + Text(10, "]");
      m.XRes = static_cast<int16_t>(Below(65536) - 32768);
      m.YRes = Below(4) == 0 ? 0 : static_cast<int16_t>(Below(65536) - 32768);
      m.Blitter = Below(7);
      m.Driver = Below(9);
      m.Flip = Below(2) == 1;
      m.VSync = Below(2) == 1;
      m.ShowInGUI = Below(3) != 0;
      int comments = Below(4);
      for (int c = 0; c < comments; ++c) {
        if (c > 0) m.Comments += "\r\n";
        // Each comment line is 0 to 2 spaces and then ";", so it reads back as a comment. Lines
        // are joined by CR LF with no final one, as start-up leaves them.
        m.Comments += std::string(static_cast<std::size_t>(Below(3)), ' ') + ";" + Text(15);
      }
      BlitMode back = m;
      // A name with "]" in it comes back cut at that "]".
      if (Below(6) == 0) {
        m.Name += "]" + Text(5);
      }
      f.Modes[static_cast<std::size_t>(i)] = m;
      expected.Modes[static_cast<std::size_t>(i)] = back;
      f.LastMode = expected.LastMode = i;
      // Both tables grow as the reader grows its own after i + 1 complete modes, so their slot
      // counts are equal when compared below.
      GrowAfterReading(f.Modes, i + 1);
      GrowAfterReading(expected.Modes, i + 1);
    }
    normalised = Write(expected);
    expectedTable_ = expected;
    return f;
  }

  const BlitterFile& Expected() const { return expectedTable_; }

 private:
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  std::mt19937 rng_;
  BlitterFile expectedTable_;
};

TEST(RoundTrip, RandomTablesComeBackAndWriteTheSameBytes) {
  for (unsigned seed = 1; seed <= 400; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomTables gen(seed);
    std::string normalised;
    BlitterFile table = gen.Table(normalised);
    std::string first = Write(table);
    BlitterFile back = Read(first);

    const BlitterFile& expected = gen.Expected();
    EXPECT_EQ(back.HeaderText, expected.HeaderText);
    ASSERT_EQ(back.LastMode, expected.LastMode);
    // Only the slots up to LastMode hold modes; the slot counts are compared separately below.
    for (int i = 0; i <= back.LastMode; ++i)
      ASSERT_EQ(back.Modes[static_cast<std::size_t>(i)],
                expected.Modes[static_cast<std::size_t>(i)])
          << "mode " << i;
    EXPECT_EQ(back.Modes.size(), expected.Modes.size());
    std::string second = Write(back);
    EXPECT_EQ(second, normalised);
    // A third pass through read and write changes nothing once the bytes are normalised.
    EXPECT_EQ(Write(Read(second)), second);
  }
}

std::string HighBytes() {
  std::string s;
  // The 128 bytes from 0x80 to 0xFF, in order.
  for (int b = 0x80; b <= 0xFF; ++b) s += static_cast<char>(b);
  return s;
}

TEST(RoundTrip, EveryHighByteOfHeaderNamesAndCommentsIsKept) {
  std::string high = HighBytes();
  // Already in the writer's form: a shown mode, then a hidden one whose lines carry ";" and whose
  // comment carries ";;". Because of that, writing it back must give the same bytes.
  std::string file = high + "\r\n\r\n\r\n[" + high +
                     "]\r\nres = 1x2\r\nblitter = eagle\r\ndriver "
                     "= vga\r\n;" +
                     high + "\r\n\r\n;[" + high +
                     "]\r\n;res = 3x4\r\n;blitter = "
                     "normal\r\n;driver = auto\r\n;;" +
                     high + "\r\n\r\n";
  BlitterFile back = Read(file);
  ASSERT_EQ(back.LastMode, 1);
  EXPECT_EQ(back.HeaderText, high + "\r\n\r\n");
  EXPECT_EQ(back.Modes[0].Name, high);
  EXPECT_EQ(back.Modes[0].Comments, ";" + high);
  EXPECT_EQ(back.Modes[1].Name, high);
  // The hidden mode's comment has lost one of its two ";".
  EXPECT_EQ(back.Modes[1].Comments, ";" + high);
  EXPECT_EQ(Write(back), file);
}

TEST(RoundTrip, LfOnlyLineEndsBecomeCrLfAndNothingElseChanges) {
  std::string high = HighBytes();
  std::string lf = "; header " + high + "\n\n\n[A " + high +
                   "]\nres = 640x480\nblitter = "
                   "scanlines\ndriver = vesa2b\nvsync\nflip\n; c " +
                   high +
                   "\n\n;[B]\n;res = "
                   "-1x0\n;blitter = normal\n;driver = auto\n;;d\n\n";
  std::string crlf;
  // The only expected change: each LF becomes CR LF.
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(Write(Read(lf)), crlf);
}

}  // namespace
}  // namespace blitedit
