// Every cases/NAME.blt is read as start-up reads it; the messages must equal NAME.messages (one
// line each: style, tab, text with \\, \r and \n escaped, as blt-roundtrip prints them) and the
// written file NAME.expected. Adding a case is adding the three files; each case is a test of
// its own, GoldenFiles/Case.ReadAndWrittenAsItSays/NAME.
//
// cases/typed/NAME are comments typed into the box, which no file read can give: NAME.blt is
// read (without a message), then NAME.typed replaces the comments of modes (one line each: the
// mode's index, a tab, the text typed, escaped in the same way); the file written must equal
// NAME.expected and read back without a message, with the same settings and every typed line a
// comment of its mode. Each is TypedComments/TypedCase.WrittenSoThatTheyReadBack/NAME.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "message_line.h"
#include "model/blitter_file.h"
#include "model/line_source.h"
#include "support/files.h"

namespace blitedit {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
  EXPECT_TRUE(fs::is_regular_file(path)) << "cannot read " << path;
  return testing::ReadFile(path.string());
}

// The names of the cases in `dir`, sorted.
std::vector<std::string> CaseNames(const fs::path& dir = BLITEDIT_CASES) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.path().extension() == ".blt") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

class Case : public ::testing::TestWithParam<std::string> {};

TEST_P(Case, ReadAndWrittenAsItSays) {
  const fs::path base = fs::path(BLITEDIT_CASES) / GetParam();
  LineSource in(Contents(base.string() + ".blt"));
  std::string messages;
  BlitterFile file = ReadAsStartUp(
      in, [&](const std::string& text, int style) { messages += MessageLine(text, style) + "\n"; });
  EXPECT_EQ(messages, Contents(base.string() + ".messages"));
  EXPECT_EQ(WriteBlitterFile(file.HeaderText, file.Modes, file.LastMode),
            Contents(base.string() + ".expected"));
}

// A test name holds letters, digits and underscores only.
std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(GoldenFiles, Case, ::testing::ValuesIn(CaseNames()), TestName);

const fs::path kTypedCases = fs::path(BLITEDIT_CASES) / "typed";

TEST(GoldenFiles, TheCasesAreThere) {
  EXPECT_FALSE(CaseNames().empty()) << "no case in " << BLITEDIT_CASES;
  EXPECT_FALSE(CaseNames(kTypedCases).empty()) << "no case in " << kTypedCases;
}

// The text of a .typed line: \\, \r and \n back to the bytes.
std::string Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char c = text[++i];
    out += c == 'r' ? '\r' : c == 'n' ? '\n' : c;
  }
  return out;
}

// The lines of a comments text as the reader ends them: at CR LF, a lone CR or a lone LF.
std::vector<std::string> ReadLines(std::string_view text) {
  std::vector<std::string> lines;
  for (;;) {
    const std::size_t e = text.find_first_of("\r\n");
    lines.emplace_back(text.substr(0, e));
    if (e == std::string_view::npos) return lines;
    text.remove_prefix(text.substr(e, 2) == "\r\n" ? e + 2 : e + 1);
  }
}

BlitterFile ReadWithoutMessages(const std::string& bytes, const std::string& what) {
  LineSource in(bytes);
  return ReadAsStartUp(
      in, [&](const std::string& text, int) { ADD_FAILURE() << what << ": " << text; });
}

class TypedCase : public ::testing::TestWithParam<std::string> {};

TEST_P(TypedCase, WrittenSoThatTheyReadBack) {
  const fs::path base = kTypedCases / GetParam();
  BlitterFile file = ReadWithoutMessages(Contents(base.string() + ".blt"), "reading .blt");
  std::istringstream typed(Contents(base.string() + ".typed"));
  for (std::string line; std::getline(typed, line);) {
    const std::size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    const int index = std::stoi(line.substr(0, tab));
    ASSERT_LE(index, file.LastMode) << line;
    file.Modes.at(static_cast<std::size_t>(index)).Comments = Unescape(line.substr(tab + 1));
  }
  const std::string written = WriteBlitterFile(file.HeaderText, file.Modes, file.LastMode);
  EXPECT_EQ(written, Contents(base.string() + ".expected"));

  const BlitterFile back = ReadWithoutMessages(written, "reading it back");
  ASSERT_EQ(back.LastMode, file.LastMode);
  for (int i = 0; i <= file.LastMode; ++i) {
    SCOPED_TRACE("mode " + std::to_string(i));
    BlitMode saved = file.Modes.at(static_cast<std::size_t>(i));
    const BlitMode& read = back.Modes.at(static_cast<std::size_t>(i));
    // Each line typed comes back as it was or with ";" in front; an empty last one is gone.
    std::vector<std::string> lines = ReadLines(saved.Comments);
    if (lines.back().empty()) lines.pop_back();
    const std::vector<std::string> readLines =
        read.Comments.empty() ? std::vector<std::string>{} : ReadLines(read.Comments);
    ASSERT_EQ(readLines.size(), lines.size()) << read.Comments;
    for (std::size_t l = 0; l < lines.size(); ++l)
      EXPECT_TRUE(readLines[l] == lines[l] || readLines[l] == ";" + lines[l]) << readLines[l];
    saved.Comments = read.Comments;
    EXPECT_EQ(read, saved);
  }
}

INSTANTIATE_TEST_SUITE_P(TypedComments, TypedCase, ::testing::ValuesIn(CaseNames(kTypedCases)),
                         TestName);

}  // namespace
}  // namespace blitedit
