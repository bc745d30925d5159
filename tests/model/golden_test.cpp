// Every cases/NAME.blt is read as start-up reads it; the messages must equal NAME.messages (one
// line each: style, tab, text with \\, \r and \n escaped, as blt-roundtrip prints them) and the
// written file NAME.expected. Adding a case is adding the three files.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "message_line.h"
#include "model/blitter_file.h"
#include "toolkit/text_file.h"

namespace blitedit {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
  std::string bytes;
  FileError err = ReadWholeFile(path.string(), bytes);
  EXPECT_FALSE(err) << path << ": " << err.description;
  return bytes;
}

TEST(GoldenFiles, ReadAndWrittenAsTheCasesSay) {
  std::vector<fs::path> inputs;
  for (const auto& entry : fs::directory_iterator(BLITEDIT_CASES))
    if (entry.path().extension() == ".blt") inputs.push_back(entry.path());
  std::sort(inputs.begin(), inputs.end());
  ASSERT_FALSE(inputs.empty());

  for (const fs::path& input : inputs) {
    SCOPED_TRACE(input.filename().string());
    fs::path base = input;
    std::string expectedMessages = Contents(base.replace_extension(".messages"));
    std::string expectedFile = Contents(base.replace_extension(".expected"));

    LineSource in(Contents(input));
    std::string messages;
    BlitterFile file = ReadAsStartUp(in, [&](const std::string& text, int style) {
      messages += MessageLine(text, style) + "\n";
    });
    EXPECT_EQ(messages, expectedMessages);
    EXPECT_EQ(WriteBlitterFile(file.HeaderText, file.Modes, file.LastMode), expectedFile);
  }
}

}  // namespace
}  // namespace blitedit
