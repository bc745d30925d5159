#include "model/resolution.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace blitedit {
namespace {

// The fast path against the rule on every value: where the fast path reads a value it gives
// the rule's resolution, and the rule has nothing to say about it; `fast` tells which values
// the fast path must take, so that a fast path that never fires does not pass unseen.
TEST(ReadPlainResolution, GivesWhatTheRuleGivesOrLeavesTheValueToIt) {
  struct Case {
    std::string value;  // what follows "res ="
    bool fast;
  };
  const Case cases[] = {
      {"640x480", true},
      {" 640 x 480 ", true},
      {"   1x1", true},
      {"0x0", true},
      {"9999x9999", true},
      {"0640x0480", true},
      {"320x200   ", true},
      {"", false},
      {" ", false},
      {"x", false},
      {"640x", false},
      {"x480", false},
      {"640X480", false},  // only a lower-case "x" divides
      {"640xx480", false},
      {"640x480x", false},
      {"10000x1", false},  // five digits: the rule reads them
      {"1x10000", false},
      {"32768x1", false},  // out of range
      {"00001x1", false},
      {"-5x7", false},
      {"+7x8", false},
      {"5.5x4.5", false},
      {"64 0x480", false},
      {"640\tx480", false},  // a tab is not trimmed
      {"640x480\t", false},
      {"abcx200", false},
      {std::string("640x48\0", 7), false},
      {"640 x 480 ; note", false},
  };
  for (const Case& c : cases) {
    std::vector<std::string> messages;
    const Resolution rule = ReadResolutionByRule(
        "res =" + c.value, [&](const std::string& text, int) { messages.push_back(text); });
    const std::optional<Resolution> fast = ReadPlainResolution(c.value);
    EXPECT_EQ(fast.has_value(), c.fast) << "value: " << c.value;
    if (!fast) continue;
    EXPECT_EQ(*fast, rule) << "value: " << c.value;
    EXPECT_TRUE(messages.empty()) << "value: " << c.value;
  }
}

}  // namespace
}  // namespace blitedit
