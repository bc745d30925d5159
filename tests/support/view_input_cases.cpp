// The input cases of the views: the access keys, the tab order and the table of what the user does
// and what the toolkit must then have seen, step by step.

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "support/view_cases.h"

namespace blitedit::testing {

const std::vector<AccessKeyCase>& AccessKeyCases() {
  static const std::vector<AccessKeyCase> cases = {
      {'N', "cmdNewMode"}, {'D', "cmdDelete"},    {'M', "lstModes"},   {'B', "lstBlitters"},
      {'X', "cboXRes"},    {'Y', "cboYRes"},      {'V', "lstDrivers"}, {'V', "chkVSync"},
      {'V', "lstDrivers"}, {'G', "chkShowInGUI"}, {'F', "chkFlip"},    {'C', "txtComments"},
      {'S', "cmdSave"},
  };
  return cases;
}

const std::vector<std::string>& TabOrder() {
  static const std::vector<std::string> order = {
      "cmdNewMode",   "cmdDelete",   "cmdSave",  "lstModes",   "cmdUp",
      "cmdDown",      "lstBlitters", "cboXRes",  "cboYRes",    "lstDrivers",
      "chkShowInGUI", "chkFlip",     "chkVSync", "txtComments"};
  return order;
}

namespace {

using Runs = std::vector<std::pair<std::string, int>>;

// After a step in a resolution box: the box shows `value`, the first mode holds it, and the
// box's handlers ran as `runs` counts them.
Then XResHolds(const std::string& value, Runs runs) {
  return {.runs = std::move(runs), .texts = {{"cboXRes", value}}, .modes = {{0, "XRes", value}}};
}
Then YResHolds(const std::string& value, Runs runs) {
  return {.runs = std::move(runs), .texts = {{"cboYRes", value}}, .modes = {{0, "YRes", value}}};
}

}  // namespace

std::vector<InputCase> InputCases() {
  using namespace key;
  std::vector<InputCase> cases = {
      {"typing in a resolution runs one Change per edit",
       {
           {{}, ClickOn("cboXRes"), {.focus = "cboXRes", .help = true}},
           {{}, Press(kTab), {.focus = "cboYRes"}},
           // Reached by its caption's key the text stands selected, so typing replaces it.
           {{}, Alt('X'), {.focus = "cboXRes", .fieldSelected = true}},
           {{}, Type("800"), XResHolds("800", {{"cboXRes.Change", 3}})},
           {{}, Press(kBack), XResHolds("80", {{"cboXRes.Change", 1}})},
           // Down chooses the first entry of the list: its text without Change, then Click.
           {{}, Press(kDown), XResHolds("320", {{"cboXRes.Change", 0}, {"cboXRes.Click", 1}})},
       }},
      {"choosing a resolution entry by click or arrow runs Click",
       {
           // An entry goes into the field without Change.
           {{},
            ClickRow("cboYRes", 2),
            {.focus = "cboYRes",
             .help = true,
             .runs = {{"cboYRes.Click", 1}, {"cboYRes.Change", 0}},
             .texts = {{"cboYRes", "400"}},
             .modes = {{0, "YRes", "400"}}}},
           {{}, Press(kDown), YResHolds("480", {{"cboYRes.Click", 1}, {"cboYRes.Change", 0}})},
       }},
      {"the comments take CR LF for Enter and run one Change per edit",
       {
           {{}, ClickOn("txtComments"), {.focus = "txtComments", .help = true}},
           {{}, Type(";a"), {.runs = {{"txtComments.Change", 2}}}},
           {{}, Press(kEnter), {.runs = {{"txtComments.Change", 1}}}},
           {{}, Type(";b"), {.runs = {{"txtComments.Change", 2}}}},
           // A line separator in Qt, a line break here.
           {{}, Press(kEnter, shift::kShift), {.runs = {{"txtComments.Change", 1}}}},
           {{},
            Type(";c"),
            {.runs = {{"txtComments.Change", 2}},
             .texts = {{"txtComments", ";a\r\n;b\r\n;c"}},
             .modes = {{0, "Comments", ";a\r\n;b\r\n;c"}}}},
           // Tab leaves the box instead of typing a tab.
           {{},
            Press(kTab),
            {.focus = "cmdNewMode",
             .runs = {{"txtComments.Change", 0}},
             .modes = {{0, "Comments", ";a\r\n;b\r\n;c"}}}},
       }},
      {"clicks and arrows in a list run Click",
       {
           {{},
            ClickRow("lstModes", 2),
            {.focus = "lstModes",
             .help = true,
             .runs = {{"lstModes.Click", 1}},
             .selectedMode = 2,
             .texts = {{"cboXRes", "640"}}}},  // the mode is shown
           {{}, Press(kDown), {.runs = {{"lstModes.Click", 1}}, .selectedMode = 3}},
           {{}, Press(kHome), {.runs = {{"lstModes.Click", 1}}, .selectedMode = 0}},
           {{},
            ClickRow("lstBlitters", 4),
            {.focus = "lstBlitters",
             .runs = {{"lstModes.Click", 0}, {"lstBlitters.Click", 1}},
             .modes = {{0, "Blitter", "4"}}}},
       }},
      {"KeyDown reaches the mode list before it moves, and Ctrl+Up moves the mode",
       {
           {{}, ClickRow("lstModes", 3), {.selectedMode = 3}},
           {{},
            Press(kDown),
            {.runs = {{"lstModes.Click", 1}}, .selectedMode = 4, .keyDown = {{kDown, 0, 3}}}},
           {{}, Press(kUp), {.selectedMode = 3, .keyDown = {{kUp, 0, 4}}}},
           // The mode moves up a row and stays selected.
           {{},
            Press(kUp, shift::kCtrl),
            {.selectedMode = 2,
             .modes = {{2, "Name", "640x480 Scanlines"}, {3, "Name", "640x400 Double"}},
             .keyDown = {{kUp, shift::kCtrl, 3}}}},
           {{},
            Press(kUp, shift::kCtrl | shift::kShift | shift::kAlt),
            {.keyDown = {{kUp, shift::kCtrl | shift::kShift | shift::kAlt, 2}}}},
       }},
      {"Enter and a double-click rename",
       {
           {{}, ClickRow("lstModes", 1), {.selectedMode = 1}},
           {{NameBoxGives("By Enter")},
            Press(kEnter),
            {.focus = "lstModes", .modes = {{1, "Name", "By Enter"}}}},
           {{NameBoxGives("By Double-Click")},
            DoubleClickRow("lstModes", 2),
            {.runs = {{"lstModes.DblClick", 1}},
             .selectedMode = 2,
             .modes = {{2, "Name", "By Double-Click"}}}},
       }},
      {"buttons and check boxes act once per click or Space",
       {
           {{NameBoxGives("")},  // Cancel: nothing changes
            ClickOn("cmdNewMode"),
            {.focus = "cmdNewMode", .runs = {{"cmdNewMode.Click", 1}}, .modeCount = 8}},
           {{NameBoxGives("")}, Press(kSpace), {.runs = {{"cmdNewMode.Click", 1}}, .modeCount = 8}},
           {{},
            ClickOn("chkFlip"),
            {.focus = "chkFlip", .runs = {{"chkFlip.Click", 1}}, .modes = {{0, "Flip", "1"}}}},
           {{}, Press(kSpace), {.runs = {{"chkFlip.Click", 1}}, .modes = {{0, "Flip", "0"}}}},
       }},
      {"comments typed without \";\" are saved so that they read back as comments",
       {
           {{}, ClickRow("lstModes", 2), {.selectedMode = 2}},  // "640x400 Double"
           {{}, Alt('C'), {.focus = "txtComments"}},
           {{}, Type("hello"), {}},
           {{}, Press(kEnter), {}},
           {{}, Press(kEnter), {}},
           {{},
            Type("vsync"),
            {.texts = {{"txtComments", "hello\r\n\r\nvsync"}},
             .modes = {{2, "Comments", "hello\r\n\r\nvsync"}}}},
           {{},
            Alt('S'),
            {.modes = {{2, "Comments", "hello\r\n\r\nvsync"}},  // the box's text is kept
             .saved = true,
             .savedModes = {{2, "Name", "640x400 Double"},
                            {2, "VSync", "0"},
                            {2, "Comments", ";hello\r\n;\r\n;vsync"},
                            {3, "Name", "640x480 Scanlines"}}}},
       }},
      // The window system's keys, whatever control has the focus: a list would otherwise take
      // them as its own (a typed space, a key the list ignores).
      {"Alt+F4 closes the window from the mode list",
       {
           {{}, ClickRow("lstModes", 2), {.focus = "lstModes", .selectedMode = 2}},
           {{},
            Press(kF4, shift::kAlt),
            {.runs = {{"lstModes.Click", 0}}, .selectedMode = 2, .closed = true}},
       }},
      {"Alt+Space opens the system menu and leaves the controls alone",
       {
           {{}, ClickRow("lstModes", 2), {.focus = "lstModes", .selectedMode = 2}},
           {{},
            Press(kSpace, shift::kAlt),
            {.focus = "lstModes",
             .runs = {{"lstModes.Click", 0}},
             .selectedMode = 2,
             .systemMenu = true}},
           {{}, ClickOn("chkFlip"), {.focus = "chkFlip", .runs = {{"chkFlip.Click", 1}}}},
           {{},
            Press(kSpace, shift::kAlt),
            {.focus = "chkFlip", .runs = {{"chkFlip.Click", 0}}, .systemMenu = true}},
           // The access keys are still the form's.
           {{}, Alt('B'), {.focus = "lstBlitters"}},
       }},
  };

  // Every access key acts on its control; the first mode then has ShowInGUI and Flip toggled,
  // VSync as it was (V only moves the focus), no mode made or deleted, and the file saved.
  InputCase access{"every access key acts on its control", {}};
  for (const AccessKeyCase& k : AccessKeyCases()) {
    Step step{{}, Alt(k.letter), {.focus = k.focus}};
    if (k.letter == 'N') step.answers = {NameBoxGives("")};
    if (k.letter == 'D') step.answers = {MsgBoxGives(mb::kNo)};
    if (k.letter == 'X' || k.letter == 'Y') step.then.fieldSelected = true;
    access.steps.push_back(step);
  }
  access.steps.back().then.modeCount = 8;
  access.steps.back().then.modes = {{0, "ShowInGUI", "0"}, {0, "Flip", "1"}, {0, "VSync", "0"}};
  access.steps.back().then.saved = true;
  cases.push_back(access);

  // Tab and Shift+Tab follow the tab order, each control showing its help as it gets the focus.
  InputCase tabs{"Tab and Shift+Tab follow the tab order", {}};
  const std::vector<std::string>& order = TabOrder();
  for (std::size_t i = 1; i <= order.size(); ++i) {
    tabs.steps.push_back({{}, Press(kTab), {.focus = order[i % order.size()], .help = true}});
  }
  tabs.steps.push_back({{}, Press(kTab, shift::kShift), {.focus = order.back(), .help = true}});
  cases.push_back(tabs);
  return cases;
}

std::string CaseName(const std::string& name) {
  std::string out;
  bool up = true;
  for (char c : name) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      out += up ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      up = false;
    } else {
      up = true;
    }
  }
  return out;
}

std::string InputCaseName(const ::testing::TestParamInfo<InputCase>& info) {
  return CaseName(info.param.name);
}

void PrintTo(const InputCase& c, std::ostream* out) {
  *out << c.name;
}

}  // namespace blitedit::testing
