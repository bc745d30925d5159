// The one crossing between bytes and QString keeps every byte string as it was.

#include "qt/text_codec.h"

#include <gtest/gtest.h>

#include <random>

#include "qt/key_map.h"

namespace blitedit::qt {
namespace {

// Valid UTF-8 decodes to its characters. Each byte outside a valid sequence becomes the one unit
// 0xDC00 plus that byte, so ToBytes can restore it. For example, "\xff" becomes 0xDCFF, and every
// byte of a cut-short, overlong, surrogate or out-of-range sequence is mapped separately in the
// same way.
TEST(TextCodec, DecodesUtf8AndKeepsEveryOtherByte) {
  const struct {
    std::string bytes;
    std::u16string text;
  } cases[] = {
      {"Vuno 320x200", u"Vuno 320x200"},
      {"caf\xc3\xa9", u"caf\u00e9"},
      {"\xe2\x82\xac", u"\u20ac"},
      {"\xf0\x9f\x8e\xae", u"\U0001F3AE"},
      {"\xff", u"\xdcff"},                                // never UTF-8
      {"caf\xe9", u"caf\xdce9"},                          // Latin-1 from an old file
      {"\xe2\x82", u"\xdce2\xdc82"},                      // cut short
      {"\xc0\xaf", u"\xdcc0\xdcaf"},                      // overlong
      {"\xed\xb2\x80", u"\xdced\xdcb2\xdc80"},            // an encoded surrogate
      {"\xf4\x90\x80\x80", u"\xdcf4\xdc90\xdc80\xdc80"},  // above U+10FFFF
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
  };
  for (const auto& c : cases) {
    const QString text = ToQString(c.bytes);
    // The bytes are printed on failure to name the case.
    EXPECT_EQ(text.toStdU16String(), c.text) << c.bytes;
    EXPECT_EQ(ToBytes(text), c.bytes);
  }
}

// All 256 single bytes are tried first. Then come 2000 random strings of 0 to 40 bytes, drawn from
// the fixed seed 5 so that a failing string comes back on every run.
TEST(TextCodec, EveryByteStringComesBackUnchanged) {
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(ToBytes(ToQString(one)), one) << b;
  }
  std::mt19937 random(5);
  std::uniform_int_distribution<int> byte(0, 255), length(0, 40);
  for (int i = 0; i < 2000; ++i) {
    std::string s(static_cast<std::size_t>(length(random)), '\0');
    for (char& ch : s) ch = static_cast<char>(byte(random));
    // ASSERT stops at the first string that fails, rather than reporting up to 2000 of them.
    ASSERT_EQ(ToBytes(ToQString(s)), s);
  }
}

// ToDisplayLines turns CR LF into LF. FromDisplayLines turns LF, and Qt's paragraph and line
// separators, into CR LF. The round trips include "a\rb" and "\r\r\n", so a CR not followed by LF
// must pass through both ways unchanged.
TEST(TextCodec, LineBreaksAreCrLfInTheToolkitAndOneCharacterOnScreen) {
  EXPECT_EQ(ToDisplayLines(";a\r\n;b"), QString(";a\n;b"));
  EXPECT_EQ(FromDisplayLines(";a\n;b"), ";a\r\n;b");
  EXPECT_EQ(FromDisplayLines(QString(";a") + QChar::ParagraphSeparator + ";b" +
                             QChar::LineSeparator + ";c"),
            ";a\r\n;b\r\n;c");
  for (const std::string s : {"", "\r\n", ";x\r\n\r\n;y", "a\rb", "\r\r\n"}) {
    EXPECT_EQ(FromDisplayLines(ToDisplayLines(s)), s);
  }
}

// A line of exactly kLongestShownLine characters is shown whole. One more character cuts it to the
// limit followed by an ellipsis, and the cut flag reports the cut.
TEST(TextCodec, OnlyALineLongerThanTheLimitIsShownCut) {
  const std::size_t k = static_cast<std::size_t>(kLongestShownLine);
  const std::string limit(k, 'a'), over(k + 1, 'a'), euro = "\xe2\x82\xac";
  auto many = [](const std::string& s, std::size_t n) {
    std::string out;
    while (n-- > 0) out += s;
    return out;
  };
  const QString cutA = QString(kLongestShownLine, 'a') + QChar(0x2026);
  const struct {
    std::string bytes;
    QString shown;
    bool cut;
  } cases[] = {
      {"; a comment\r\n;another", "; a comment\n;another", false},
      {limit, QString(kLongestShownLine, 'a'), false},
      {limit + "\r\n" + limit + "\nb", QString(limit.c_str()) + "\n" + limit.c_str() + "\nb",
       false},
      {over, cutA, true},
      {std::string(10 << 20, 'a'), cutA, true},
      // Only the long line is cut; the line breaks around it stay.
      {"first\r\n" + over + "\r\nlast\r\n", "first\n" + cutA + "\nlast\n", true},
      // Characters, not bytes, are counted: three bytes each.
      {many(euro, k), QString(kLongestShownLine, QChar(0x20ac)), false},
      {many(euro, k + 1), QString(kLongestShownLine, QChar(0x20ac)) + QChar(0x2026), true},
      // A character of two UTF-16 units that would be halved is left out whole.
      {std::string(k - 1, 'a') + "\xf0\x9f\x8e\xae" + "b",
       QString(kLongestShownLine - 1, 'a') + QChar(0x2026), true},
      // A byte that does not decode counts as one character, as on screen.
      {many("\xe9", k + 1), QString(kLongestShownLine, QChar(0xdce9)) + QChar(0x2026), true},
  };
  for (const auto& c : cases) {
    // The flag starts at the opposite of the expected value, so the test can see that ToShownLines
    // writes it.
    bool cut = !c.cut;
    EXPECT_EQ(ToShownLines(c.bytes, &cut), c.shown) << c.bytes.substr(0, 40);
    EXPECT_EQ(cut, c.cut) << c.bytes.substr(0, 40);
    if (!c.cut) {
      // When nothing is cut, ToShownLines without the flag pointer gives the same text as
      // ToDisplayLines.
      EXPECT_EQ(ToShownLines(c.bytes), ToDisplayLines(c.bytes));
    }
  }
}

// Return and Enter give the same code, as do Tab and Backtab. Letters and digits give their ASCII
// characters, and an unknown key gives 0.
TEST(KeyMap, QtKeysGiveWindowsKeyCodesAndTheShiftMask) {
  const struct {
    int qt, windows;
  } keys[] = {
      {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},    {Qt::Key_Up, 38},     {Qt::Key_Down, 40},
      {Qt::Key_Left, 37},   {Qt::Key_Right, 39},    {Qt::Key_Home, 36},   {Qt::Key_End, 35},
      {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34}, {Qt::Key_Delete, 46}, {Qt::Key_Backspace, 8},
      {Qt::Key_Tab, 9},     {Qt::Key_Backtab, 9},   {Qt::Key_Escape, 27}, {Qt::Key_Space, 32},
      {Qt::Key_A, 'A'},     {Qt::Key_Z, 'Z'},       {Qt::Key_0, '0'},     {Qt::Key_9, '9'},
      {Qt::Key_F1, 112},    {Qt::Key_Control, 17},  {Qt::Key_unknown, 0},
  };
  for (const auto& k : keys) EXPECT_EQ(WindowsKeyCode(k.qt), k.windows) << k.qt;
  // Shift, Control and Alt are the bits 1, 2 and 4. The keypad modifier adds nothing, so all of
  // them together give 7.
  EXPECT_EQ(ShiftMask(Qt::NoModifier), 0);
  EXPECT_EQ(ShiftMask(Qt::ShiftModifier), 1);
  EXPECT_EQ(ShiftMask(Qt::ControlModifier), 2);
  EXPECT_EQ(ShiftMask(Qt::AltModifier), 4);
  EXPECT_EQ(
      ShiftMask(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier), 7);
}

}  // namespace
}  // namespace blitedit::qt
