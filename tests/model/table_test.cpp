// The mode table's growth rules and the keyword vocabularies.

#include <gtest/gtest.h>

#include <string>

#include "model/blit_mode.h"
#include "model/blitter_file.h"
#include "model/line_source.h"

namespace blitedit {
namespace {

// A file of `count` modes named 0, 1, 2, ...
std::string FileOfModes(int count) {
  std::string bytes = "; header\r\n\r\n";
  // Each mode is a title and a res line, ended by an empty line.
  for (int i = 0; i < count; ++i) bytes += "[" + std::to_string(i) + "]\r\nres = 1x2\r\n\r\n";
  return bytes;
}

BlitterFile Read(std::string bytes) {
  LineSource in(std::move(bytes));
  return ReadAsStartUp(in, [](const std::string& text, int) { ADD_FAILURE() << text; });
}

TEST(ModeTable, StartsWith101EmptySlots) {
  ModeTable modes = CreateModeTable();
  EXPECT_EQ(modes.size(), 101u);
  for (const BlitMode& m : modes) EXPECT_EQ(m, BlitMode{});
}

TEST(ModeTable, ReadingGrowsWhenAHundredthModeIsComplete) {
  struct Case {
    int modes;
    std::size_t slots;
  } const cases[] = {{0, 101}, {1, 101}, {99, 101}, {100, 201}, {150, 201}, {199, 201}, {200, 301}};
  for (const Case& c : cases) {
    BlitterFile file = Read(FileOfModes(c.modes));
    EXPECT_EQ(file.LastMode, c.modes - 1);
    EXPECT_EQ(file.Modes.size(), c.slots) << c.modes << " modes";
    if (c.modes > 0) {
      EXPECT_EQ(file.Modes[static_cast<std::size_t>(c.modes - 1)].Name,
                std::to_string(c.modes - 1));
    }
  }
}

TEST(ModeTable, AddingAfter99And100Modes) {
  BlitterFile file = Read(FileOfModes(99));
  ASSERT_EQ(file.Modes.size(), 101u);
  // Index 99 fits in the 101 slots already there. Index 100 grows the table to 201 and keeps the
  // modes in place.
  MakeRoomForMode(file.Modes, 99);  // the hundredth mode fits the first slots
  EXPECT_EQ(file.Modes.size(), 101u);
  file.Modes[99].Name = "99";
  MakeRoomForMode(file.Modes, 100);  // the hundred-and-first grows the table first
  EXPECT_EQ(file.Modes.size(), 201u);
  EXPECT_EQ(file.Modes[98].Name, "98");
  EXPECT_EQ(file.Modes[99].Name, "99");

  // 100 modes read: the table already reaches 200, and adding keeps it so.
  BlitterFile hundred = Read(FileOfModes(100));
  // A table already at 201 slots has room for index 100, so nothing changes.
  MakeRoomForMode(hundred.Modes, 100);
  EXPECT_EQ(hundred.Modes.size(), 201u);
  EXPECT_EQ(hundred.Modes[99].Name, "99");
}

TEST(ModeTable, DeletingLeavesNoRoomAndTheNextAddGrows) {
  BlitterFile file = Read(FileOfModes(5));
  ModeTable& rest = file.Modes;
  // Removing index 1 out of five modes also drops the spare slots, leaving exactly the 4 remaining
  // modes.
  RemoveFromTable(rest, file.LastMode, 1);
  ASSERT_EQ(rest.size(), 4u);
  EXPECT_EQ(rest[0].Name, "0");
  EXPECT_EQ(rest[1].Name, "2");
  EXPECT_EQ(rest[3].Name, "4");

  // Index 4 equals the size, so the table grows by 101 slots to 105. The new slot is a default
  // mode.
  MakeRoomForMode(rest, 4);  // past the end
  EXPECT_EQ(rest.size(), 105u);
  EXPECT_EQ(rest[3].Name, "4");
  EXPECT_EQ(rest[4], BlitMode{});

  // Deleting the only mode leaves an empty table; adding makes 101 slots again.
  ModeTable none = rest;
  // Removing the last remaining mode empties the table, and adding at index 0 rebuilds the first
  // 101 slots.
  RemoveFromTable(none, 0, 0);
  EXPECT_TRUE(none.empty());
  MakeRoomForMode(none, 0);
  EXPECT_EQ(none.size(), 101u);
}

// The mode count is not 16-bit: past 32,767 modes the table still grows in steps of 100.
TEST(ModeTable, ReadsMoreModesThanA16BitCounterHolds) {
  BlitterFile file = Read(FileOfModes(33000));
  EXPECT_EQ(file.LastMode, 32999);
  // 33000 complete modes give 101 + 330 × 100 = 33101 slots.
  EXPECT_EQ(file.Modes.size(), 33101u);
  EXPECT_EQ(file.Modes[32999].Name, "32999");
  EXPECT_EQ(file.Modes[32999].YRes, 2);
  std::string written = WriteBlitterFile(file.HeaderText, file.Modes, file.LastMode);
  BlitterFile again = Read(written);
  EXPECT_EQ(again.LastMode, 32999);
  // Writing the re-read table gives the same bytes as the first write.
  EXPECT_EQ(WriteBlitterFile(again.HeaderText, again.Modes, again.LastMode), written);
}

TEST(Vocabularies, KeywordsAndTextsBothWays) {
  const char* blitters[] = {"normal", "double",   "scanlines",    "tvmode",
                            "eagle",  "parallel", "tvmode_double"};
  for (int i = 0; i < 7; ++i) {
    // A blitter's index is its place in the vocabulary, from normal at 0 to tvmode_double at 6.
    EXPECT_EQ(KeywordIndex(kBlitters, blitters[i]), i);
    EXPECT_EQ(kBlitters[static_cast<std::size_t>(i)].key, blitters[i]);
  }
  const char* drivers[] = {"auto",   "safe",   "vga",   "modex", "vesa1",
                           "vesa2b", "vesa2l", "vesa3", "vbeaf"};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(KeywordIndex(kDrivers, drivers[i]), i);
  EXPECT_EQ(kBlitters[6].display, "Double TV Mode");
  EXPECT_EQ(kBlitters[3].display, "TV Mode");
  EXPECT_EQ(kDrivers[3].display, "Mode X");
  EXPECT_EQ(kDrivers[5].display, "VESA 2B");
  // Matching is exact, so upper case and the empty string both give -1.
  EXPECT_EQ(KeywordIndex(kBlitters, "TVMODE"), -1);  // callers lower-case first
  EXPECT_EQ(KeywordIndex(kDrivers, ""), -1);
}

}  // namespace
}  // namespace blitedit
