// Every cases/NAME.blt is read as start-up reads it; the messages must equal NAME.messages (one
// line each: style, tab, text with \\, \r and \n escaped, as blt-roundtrip prints them) and the
// written file NAME.expected. Adding a case is adding the three files; each case is a test of
// its own, GoldenFiles/Case.ReadAndWrittenAsItSays/NAME.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "message_line.h"
#include "model/blitter_file.h"
#include "model/line_source.h"

namespace blitedit {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "cannot read " << path;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The names of the cases, sorted.
std::vector<std::string> CaseNames() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(BLITEDIT_CASES, ec))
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

TEST(GoldenFiles, TheCasesAreThere) {
  EXPECT_FALSE(CaseNames().empty()) << "no case in " << BLITEDIT_CASES;
}

}  // namespace
}  // namespace blitedit
