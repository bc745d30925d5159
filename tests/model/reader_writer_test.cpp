// What the golden files cannot show: the reader's state before start-up's last step, the
// message callback, and the writer on tables that no file reads into.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/blitter_file.h"
#include "model/line_source.h"

namespace blitedit {
namespace {

TEST(ReadBlitterFile, KeepsTheFinalLineEndOfCommentsUntilStartUpRemovesIt) {
  LineSource in(std::string("h\r\n\r\n[A]\r\n; one\r\n; two\r\n\r\n[B]\r\n\r\n;[C]\r\n;;c\r\n"));
  std::string header;
  ModeTable modes = CreateModeTable();
  int last = -7;
  ReadBlitterFile(in, header, modes, last, [](const std::string&, int) {});
  EXPECT_EQ(header, "h\r\n\r\n");
  ASSERT_EQ(last, 2);
  EXPECT_EQ(modes[0].Comments, "; one\r\n; two\r\n");
  EXPECT_EQ(modes[1].Comments, "");
  EXPECT_EQ(modes[2].Comments, ";c\r\n");
  EXPECT_FALSE(modes[2].ShowInGUI);

  RemoveFinalLineEnds(modes, last);
  EXPECT_EQ(modes[0].Comments, "; one\r\n; two");
  EXPECT_EQ(modes[1].Comments, "");
  EXPECT_EQ(modes[2].Comments, ";c");
  // Start-up's step takes off a final CR LF only; it never cuts into text.
  RemoveFinalLineEnds(modes, last);
  EXPECT_EQ(modes[0].Comments, "; one\r\n; two");
}

// Lines given one by one, each in a buffer of its own, as any input other than a text in
// memory may give them.
class SeparateLines final : public LineInput {
 public:
  explicit SeparateLines(std::string bytes) {
    LineSource in(std::move(bytes));
    while (!in.AtEnd()) lines_.emplace_back(in.ReadLine());
  }
  bool AtEnd() const override { return next_ == lines_.size(); }
  std::string_view ReadLine() override { return lines_[next_++]; }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

// `count` times the line, each with a CR LF.
std::string Lines(const std::string& line, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += line + "\r\n";
  return out;
}

// A mode's comment lines (before its title: ";;" or " ;", as ";" there hides the mode) are
// joined with CR LF whatever ended them in the file, and a hidden mode's lose their first
// character; the same from a text in memory and from any other input. Comments longer than
// the reader gathers before it puts them into the mode (64 KiB) come back whole too, however
// their lines fall on either side of that size.
TEST(ReadBlitterFile, JoinsCommentLinesWithCrLfFromAnyInput) {
  const std::string longLine = ";" + std::string(70000, 'c');
  const std::string fills = ";" + std::string(65533, 'f');  // with its CR LF, 64 KiB exactly
  const struct {
    std::string bytes;
    std::string comments;  // as ReadBlitterFile leaves them, with the final CR LF
  } cases[] = {
      {"[M]\r\n; a\r\n; b\r\n", "; a\r\n; b\r\n"},
      {"[M]\r\n; a\n; b\r; c\r\n", "; a\r\n; b\r\n; c\r\n"},
      {"[M]\r\n; a\r\n; b", "; a\r\n; b\r\n"},  // the file ends inside the last one
      {";[M]\r\n;; a\r\n;; b\r\n", "; a\r\n; b\r\n"},
      {" ; pre\r\n[M]\r\n; post\r\nflip\r\n; last", " ; pre\r\n; post\r\n; last\r\n"},
      {" ; a\r\n ; b\r\n[M]", " ; a\r\n ; b\r\n"},
      {";; a\r\n\r\n\r\n;; b\r\n[M]\r\n", "; a\r\n; b\r\n"},
      {" ; a\r\r ; b\n\n ; c\r\n[M]", " ; a\r\n ; b\r\n ; c\r\n"},
      {";; a\r\n;;b\r\n;[M]\r\n;;\tc\r\n", "; a\r\n;b\r\n;\tc\r\n"},
      {"[M]\r\nres=1x1\r\n", ""},
      {"[M]\r\n" + Lines("; twenty bytes long.", 4000), Lines("; twenty bytes long.", 4000)},
      {"[M]\r\n" + longLine + "\r\n; after", longLine + "\r\n; after\r\n"},
      {" " + longLine + "\r\n[M]\r\n; body\r\n" + longLine,
       " " + longLine + "\r\n; body\r\n" + longLine + "\r\n"},
      {";[M]\r\n" + Lines(";;" + std::string(99, 'h'), 1000),
       Lines(";" + std::string(99, 'h'), 1000)},
      {"[M]\r\n" + fills, fills + "\r\n"},
      {"[M]\r\n" + fills + "f", fills + "f\r\n"},
      {"[M]\r\n" + fills + "\r\n;", fills + "\r\n;\r\n"},
  };
  for (const auto& c : cases) {
    const std::string bytes = "h\r\n\r\n" + c.bytes;
    for (bool inMemory : {true, false}) {
      SCOPED_TRACE(testing::Message() << (inMemory ? "in memory: " : "line by line: ") << bytes);
      std::unique_ptr<LineInput> in;
      in = inMemory ? std::unique_ptr<LineInput>(new LineSource(bytes))
                    : std::unique_ptr<LineInput>(new SeparateLines(bytes));
      std::string header;
      ModeTable modes = CreateModeTable();
      int last = -1;
      ReadBlitterFile(*in, header, modes, last, [](const std::string&, int) {});
      ASSERT_EQ(last, 0);
      EXPECT_EQ(modes[0].Comments, c.comments);

      in = inMemory ? std::unique_ptr<LineInput>(new LineSource(bytes))
                    : std::unique_ptr<LineInput>(new SeparateLines(bytes));
      BlitterFile file = ReadAsStartUp(*in, [](const std::string&, int) {});
      std::string shown = c.comments;
      if (!shown.empty()) shown.resize(shown.size() - 2);
      EXPECT_EQ(file.Modes[0].Comments, shown);
    }
  }
}

// A value that ends the file, of every length up to beyond the longest keyword, reads as one
// that a line end follows.
TEST(ReadBlitterFile, ReadsAValueThatEndsTheFile) {
  for (const std::string value :
       {"vga", "auto", "modex", "tvmode", "parallel", "scanlines", "tvmode_double", "TVMODE_DOUBLE",
        "vesa2l ", "x", "", "tvmode_doubles", "0123456789abcdef0"}) {
    for (const std::string key : {"blitter = ", "driver=", "res = 640x", "res = "}) {
      std::vector<std::string> atEnd;
      std::vector<std::string> beforeLineEnd;
      LineSource a("h\r\n\r\n[M]\r\n" + key + value);
      LineSource b("h\r\n\r\n[M]\r\n" + key + value + "\r\n");
      BlitterFile fa = ReadAsStartUp(a, [&](const std::string& t, int) { atEnd.push_back(t); });
      BlitterFile fb =
          ReadAsStartUp(b, [&](const std::string& t, int) { beforeLineEnd.push_back(t); });
      EXPECT_EQ(atEnd, beforeLineEnd) << key << value;
      EXPECT_EQ(fa.Modes[0], fb.Modes[0]) << key << value;
    }
  }
}

TEST(ReadBlitterFile, ReportsEachMessageInFileOrderWithItsStyle) {
  LineSource in(std::string("h\r\n\r\n[A\r\nres = ax\r\nblitter = X\r\n\r\n[B]\r\ndriver = Y\r\n"));
  std::vector<std::pair<int, std::string>> seen;
  BlitterFile file = ReadAsStartUp(
      in, [&](const std::string& text, int style) { seen.emplace_back(style, text); });
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0].first, mb::kOkOnly);
  EXPECT_EQ(seen[0].second.substr(0, 18), "Bad title format! ");
  EXPECT_EQ(seen[1], std::make_pair(0, std::string("Resolution width not a number! Using default "
                                                   "width of 320")));
  EXPECT_EQ(seen[2].second, "Resolution height not a number! Using default height of 200");
  EXPECT_EQ(seen[3],
            std::make_pair(16, std::string("Error on blitter line: 'x' is not a valid "
                                           "blitter name.\r\n\r\nUsing 'normal' blitter.")));
  EXPECT_EQ(seen[4], std::make_pair(16, std::string("Error on driver line: 'y' is not a valid "
                                                    "driver name.\r\n\r\nUsing 'auto' driver.")));
  EXPECT_EQ(file.Modes[0].Name, "[A");
  EXPECT_EQ(file.Modes[0].XRes, 320);
  EXPECT_EQ(file.Modes[0].YRes, 200);
}

// A resolution, the usual ones and those at their edges: the first "x", each side trimmed of
// blanks (only) and read as a number.
TEST(ReadBlitterFile, ReadsAResolutionAsTheGeneralRuleDoes) {
  const std::string width = "Resolution width ";
  const std::string height = "Resolution height ";
  const struct {
    std::string value;
    int x, y;
    std::vector<std::string> messages;
  } cases[] = {
      {"640x480", 640, 480, {}},
      {"  640 x 480  ", 640, 480, {}},
      {"0640x0480", 640, 480, {}},
      {"9999x9999", 9999, 9999, {}},
      {"10000x1", 10000, 1, {}},
      {"32768x1", 320, 1, {width + "out of range! Using default width of 320"}},
      {"640x480x2", 640, 200, {height + "not a number! Using default height of 200"}},
      {"640\tx480", 320, 480, {width + "not a number! Using default width of 320"}},
      {"640x", 640, 200, {height + "not a number! Using default height of 200"}},
      {"640 480", 320, 200, {"Bad resolution definition! Using default resolution of 320x200"}},
  };
  for (const auto& c : cases) {
    LineSource in("h\r\n\r\n[M]\r\nres =" + c.value + "\r\n");
    std::vector<std::string> seen;
    BlitterFile file =
        ReadAsStartUp(in, [&](const std::string& text, int) { seen.push_back(text); });
    EXPECT_EQ(file.Modes[0].XRes, c.x) << c.value;
    EXPECT_EQ(file.Modes[0].YRes, c.y) << c.value;
    EXPECT_EQ(seen, c.messages) << c.value;
  }
}

BlitMode Mode(std::string name, bool shown, std::string comments = "") {
  BlitMode m;
  m.Name = std::move(name);
  m.ShowInGUI = shown;
  m.Comments = std::move(comments);
  return m;
}

TEST(WriteBlitterFile, CutsCommentsAtEveryLineEnd) {
  struct Case {
    std::string comments;
    bool shown;
    std::string lines;  // what follows "driver = auto\r\n"
  } const cases[] = {
      {"", true, "\r\n"},
      {";one", true, ";one\r\n\r\n"},
      {";one\r\n;two", true, ";one\r\n;two\r\n\r\n"},
      {";one\r\n", true, ";one\r\n\r\n\r\n"},  // a final CR LF gives one more, empty piece
      // An empty line inside would end the mode when read back, so it is written as ";".
      {";a\r\n\r\n;b", true, ";a\r\n;\r\n;b\r\n\r\n"},
      {";a\r\n\r\n;b", false, ";;a\r\n;;\r\n;;b\r\n\r\n"},
      {"\r\n", false, ";;\r\n;\r\n\r\n"},
      // A line without ";" gets one; a lone CR or LF ends a line when read, so it is cut there.
      {"x\ry\nz", true, ";x\r\n;y\r\n;z\r\n\r\n"},
      {"vsync\r\n", false, ";;vsync\r\n;\r\n\r\n"},
  };
  for (const Case& c : cases) {
    ModeTable modes{Mode("M", c.shown, c.comments)};
    std::string mark = c.shown ? "" : ";";
    EXPECT_EQ(WriteBlitterFile("h\r\n\r\n", modes, 0),
              "h\r\n\r\n\r\n" + mark + "[M]\r\n" + mark + "res = 0x0\r\n" + mark +
                  "blitter = normal\r\n" + mark + "driver = auto\r\n" + c.lines)
        << c.comments;
  }
}

TEST(WriteBlitterFile, SettingsInOrderAndAnyLengthOfComments) {
  BlitMode m = Mode("Wide", false);
  m.XRes = -32768;
  m.YRes = 32767;
  m.Blitter = 6;
  m.Driver = 8;
  m.Flip = true;
  m.VSync = true;
  std::string longLine = ";" + std::string(70000, 'c');
  m.Comments = longLine + "\r\n" + longLine;
  ModeTable modes{m, Mode("Flip only", true)};
  modes[1].Flip = true;
  EXPECT_EQ(WriteBlitterFile("", modes, 1),
            "\r\n;[Wide]\r\n;res = -32768x32767\r\n;blitter = tvmode_double\r\n;driver = "
            "vbeaf\r\n;vsync\r\n;flip\r\n;" +
                longLine + "\r\n;" + longLine +
                "\r\n\r\n[Flip only]\r\nres = 0x0\r\nblitter = normal\r\ndriver = "
                "auto\r\nflip\r\n\r\n");
  EXPECT_EQ(WriteBlitterFile("; only a header\r\n\r\n", modes, -1), "; only a header\r\n\r\n\r\n");
}

// The pieces handed to the sink are the file's bytes in order, each at most the buffer's size
// unless a single part of a line is longer; a sink that refuses a piece gets no other.
TEST(WriteBlitterFile, HandsTheBytesOnInBoundedPiecesAndStopsWhenRefused) {
  ModeTable modes;
  for (int i = 0; i < 3000; ++i) modes.push_back(Mode("Mode " + std::to_string(i), i % 3 != 0));
  modes[10].Comments = ";" + std::string(200000, 'c');  // one part longer than the buffer
  const int last = static_cast<int>(modes.size()) - 1;
  const std::string whole = WriteBlitterFile("; header\r\n\r\n", modes, last);
  std::string joined;
  std::size_t pieces = 0, longest = 0;
  EXPECT_TRUE(WriteBlitterFile("; header\r\n\r\n", modes, last, [&](std::string_view piece) {
    joined.append(piece);
    ++pieces;
    if (piece.size() != 200001) longest = std::max(longest, piece.size());
    return true;
  }));
  EXPECT_EQ(joined, whole);
  EXPECT_GT(pieces, 3u);
  EXPECT_LE(longest, 64u * 1024);

  for (std::size_t refused : {1u, 2u, 5u}) {
    std::size_t calls = 0;
    EXPECT_FALSE(
        WriteBlitterFile("", modes, last, [&](std::string_view) { return ++calls < refused; }));
    EXPECT_EQ(calls, refused);
  }
}

// Comments that grow the most when written (each byte a line end of its own, written as ";" and
// CR LF behind the hidden mark) in a mode that holds about as much as the writer's buffer, just
// under and just over: the same bytes either way, handed on in pieces of at most 64 KiB.
TEST(WriteBlitterFile, CommentsThatGrowTheMostAroundTheBuffersSize) {
  const std::string name(20, 'n');
  for (std::size_t ends : {16000u, 16345u, 16346u, 16380u, 40000u}) {
    for (char end : {'\n', '\r'}) {
      SCOPED_TRACE(std::to_string(ends) + (end == '\n' ? " LF" : " CR"));
      ModeTable modes{Mode("]" + name, false, std::string(ends, end)), Mode("Next", true)};
      std::string expected =
          "h\r\n\r\n\r\n;[_" + name + "]\r\n;res = 0x0\r\n;blitter = normal\r\n;driver = auto\r\n";
      for (std::size_t i = 0; i < ends; ++i) expected += ";;\r\n";
      expected += ";\r\n\r\n[Next]\r\nres = 0x0\r\nblitter = normal\r\ndriver = auto\r\n\r\n";
      std::string joined;
      std::size_t longest = 0;
      EXPECT_TRUE(WriteBlitterFile("h\r\n\r\n", modes, 1, [&](std::string_view piece) {
        joined.append(piece);
        longest = std::max(longest, piece.size());
        return true;
      }));
      EXPECT_EQ(joined, expected);
      EXPECT_LE(longest, 64u * 1024);
    }
  }
}

// A name that a bad title line gave (the whole line) is written so that it reads back as a
// title with no message, and the mode keeps the lines after it: the name itself where it can
// stand between brackets, else what the title rule leaves of it.
TEST(WriteBlitterFile, ANameFromABadTitleLineReadsBackWithoutAMessage) {
  struct Case {
    std::string name, readBack;
  } const cases[] = {
      {"[A", "[A"}, {"  x  ", "  x  "}, {"a[b", "a[b"}, {"a]b", "a"},
      {"]", "_"},   {"]x[", "_x["},     {"]]", "_"},    {"]a]b", "_a"},
  };
  for (const Case& c : cases) {
    for (bool shown : {true, false}) {
      SCOPED_TRACE(c.name + (shown ? "" : ", hidden"));
      ModeTable modes{Mode(c.name, shown), Mode("Next", true)};
      modes[0].XRes = 640;
      modes[0].YRes = 480;
      LineSource in(WriteBlitterFile("h\r\n\r\n", modes, 1));
      BlitterFile back = ReadAsStartUp(
          in, [](const std::string& text, int) { ADD_FAILURE() << "message: " << text; });
      ASSERT_EQ(back.LastMode, 1);
      EXPECT_EQ(back.Modes[0].Name, c.readBack);
      EXPECT_EQ(back.Modes[0].ShowInGUI, shown);
      EXPECT_EQ(back.Modes[0].XRes, 640);
      EXPECT_EQ(back.Modes[0].YRes, 480);
      EXPECT_EQ(back.Modes[1].Name, "Next");
    }
  }
}

TEST(PrefixIfHidden, MarksTheLinesOfAHiddenModeOnly) {
  EXPECT_EQ(PrefixIfHidden("res = 1x1", Mode("A", true)), "res = 1x1");
  EXPECT_EQ(PrefixIfHidden("res = 1x1", Mode("A", false)), ";res = 1x1");
  EXPECT_EQ(PrefixIfHidden("", Mode("A", false)), ";");
}

}  // namespace
}  // namespace blitedit
