// A long run of seeded random user input with the window's invariants checked after each step.
// BLITEDIT_SOAK_STEPS and BLITEDIT_SOAK_SEED override the defaults. A failure prints the seed
// and a shortened list of the actions that still make it fail.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>

#include "model/blitter_file.h"
#include "model/line_source.h"
#include "support/app_test_support.h"

namespace blitedit::testing {
namespace {

// Each value picks one branch of Session::Run. kKindCount is only the count: Generator draws kinds
// below it, and Describe's table holds one name for each of the 15 kinds before it.
enum Kind {
  kClickMode,
  kModeKey,
  kDoubleClickMode,
  kButton,
  kTypeResolution,
  kChooseResolution,
  kResolutionKey,
  kClickList,
  kListKey,
  kCheck,
  kTypeComments,
  kTab,
  kAccessKey,
  kMouse,
  kFormKey,
  kKindCount
};

// One user input. `text` is also the answer of a name box it opens; `yes` of a question.
struct Action {
  Kind kind;
  // Raw draws from 0 to 999. Run reduces them modulo whatever they choose (a row count, a key
  // table, a button list), so an action still means something however the window has changed.
  int a = 0, b = 0;
  std::string text;
  bool yes = false;
};

// Formats one action as a line of the failure report. CR and LF in the text are written as "\r"
// and "\n", so a multi-line comment stays on one line. For example, kCheck with 1, 2, text "a" CR
// LF "b" and yes gives Check(1, 2, "a\r\nb", yes).
std::string Describe(const Action& x) {
  static const char* names[] = {
      "ClickMode",        "ModeKey",       "DoubleClickMode", "Button",  "TypeResolution",
      "ChooseResolution", "ResolutionKey", "ClickList",       "ListKey", "Check",
      "TypeComments",     "Tab",           "AccessKey",       "Mouse",   "FormKey"};
  std::ostringstream s;
  s << names[x.kind] << "(" << x.a << ", " << x.b << ", \"";
  for (char c : x.text) s << (c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c));
  s << "\", " << (x.yes ? "yes" : "no") << ")";
  return s.str();
}

// Answers every box from the action being run; the chooser never appears after start-up.
class ActionDialogs : public Dialogs {
 public:
  // Set by Session::Run for just one action and cleared after it, so it points at an action only
  // while that action runs.
  const Action* current = nullptr;
  // Only a yes/no question is expected. Any other style, such as an error box, throws, and Replay
  // and the soak loop record that as a broken step.
  int MsgBox(const std::string&, int style, const std::string&) override {
    if (style != mb::kYesNo + mb::kQuestion) throw std::runtime_error("unexpected message box");
    return current->yes ? mb::kYes : mb::kNo;
  }
  // The action's text is typed as the answer, and it may be empty.
  std::string InputBox(const std::string&, const std::string&, const std::string&) override {
    return current->text;
  }
  // The chooser and the program's end belong to start-up. After Form_Load either one throws, which
  // counts as a failure. Throwing also keeps EndProgram from returning.
  void ShowModal(Form&) override { throw std::runtime_error("unexpected modal window"); }
  [[noreturn]] void EndProgram(int) override { throw std::runtime_error("unexpected end"); }
};

// The starting table: a header and comment lines, modes with different blitters, drivers and
// flags, and a block of lines that all begin with ";".
std::string SoakFile() {
  return Lines({"; soak",
                "",
                "",
                "[One]",
                "res = 320x200",
                "blitter = normal",
                "driver = auto",
                "flip",
                "",
                "[Two]",
                "res = 640x480",
                "blitter = tvmode",
                "driver = vesa2l",
                "vsync",
                "; two",
                "  ; lines",
                "",
                ";[Three]",
                ";res = 10000x-1",
                ";blitter = eagle",
                ";driver = vbeaf",
                ";;hidden",
                "",
                "[Four]",
                "res = 512x384",
                "blitter = double",
                "driver = vga",
                ""});
}

// Members are built in declaration order. So root exists before w is made from its path, and
// dialogs exists before w refers to it. The constructor writes the file before Form_Load, so
// start-up finds it in the root and no chooser appears.
struct Session {
  TempDir root;
  ActionDialogs dialogs;
  frmBlitters w{dialogs, StartUpPlaces{root.path(), root.path()}};
  Session() {
    WriteFile(root / "Vuno.blt", SoakFile());
    w.Form_Load();
  }
  std::string Saved() const { return ReadFile(root / "Vuno.blt"); }

  void Run(const Action& x) {
    dialogs.current = &x;
    // Maps a draw onto an existing row: value 537 with 4 rows gives row 1. An empty list gives row
    // 0.
    auto row = [](int value, int count) { return count > 0 ? value % count : 0; };
    static const int listKeys[] = {key::kUp,       key::kDown,  key::kHome, key::kEnd, key::kPageUp,
                                   key::kPageDown, key::kEnter, 'T',        'F',       'N'};
    // 19 entries. Kind kFormKey indexes all of them; kAccessKey uses 8 + a % 11, which is indices
    // 8 to 18, the letters and the digit, pressed with Alt.
    static const int formKeys[] = {key::kTab,  key::kEnter, key::kSpace,  key::kUp, key::kDown,
                                   key::kHome, key::kEnd,   key::kEscape, 'N',      'D',
                                   'X',        'V',         'G',          'F',      'M',
                                   'C',        'B',         'Y',          '5'};
    switch (x.kind) {
      case kClickMode:
        w.lstModes.UserClickRow(row(x.a, w.lstModes.ListCount()));
        break;
      case kModeKey:
        w.lstModes.UserFocus();
        // The low two bits of b are the shift state, so every shift value from 0 to 3 occurs.
        w.lstModes.UserKeyDown(listKeys[x.a % 10], x.b & 3);
        break;
      case kDoubleClickMode:
        w.lstModes.UserDoubleClick();
        break;
      case kButton: {
        // Index 4 is Save. Generator turns most picks of it into index 2.
        Button* buttons[] = {&w.cmdNewMode, &w.cmdDelete, &w.cmdUp, &w.cmdDown, &w.cmdSave};
        buttons[x.a % 5]->UserClick();
        break;
      }
      case kTypeResolution:
        (x.a % 2 ? w.cboYRes : w.cboXRes).UserTypeText(x.text);
        break;
      case kChooseResolution: {
        // An odd a picks the Y resolution box and an even a the X box. The same rule holds in the
        // other resolution cases.
        ComboBox& box = x.a % 2 ? w.cboYRes : w.cboXRes;
        box.UserChooseEntry(row(x.b, box.ListCount()));
        break;
      }
      case kResolutionKey:
        (x.a % 2 ? w.cboYRes : w.cboXRes).UserKeyDown(x.b % 2 ? key::kUp : key::kDown, 0);
        break;
      case kClickList: {
        ListBox& list = x.a % 2 ? w.lstDrivers : w.lstBlitters;
        list.UserClickRow(row(x.b, list.ListCount()));
        break;
      }
      case kListKey:
        (x.a % 2 ? w.lstDrivers : w.lstBlitters).UserKeyDown(listKeys[x.b % 10], 0);
        break;
      case kCheck: {
        CheckBox* boxes[] = {&w.chkShowInGUI, &w.chkFlip, &w.chkVSync};
        CheckBox& box = *boxes[x.a % 3];
        if (x.b % 2)
          box.UserClick();
        else
          box.UserKeyDown(key::kSpace, 0);
        break;
      }
      case kTypeComments:
        w.txtComments.UserTypeText(x.text);
        break;
      case kTab:
        w.form.UserTab(x.b % 2 == 1);
        break;
      case kAccessKey:
        w.form.UserKeyDown(formKeys[8 + x.a % 11], shift::kAlt);
        break;
      case kMouse:
        w.form.UserMouseMove(x.a % 563, x.b % 393);
        break;
      case kFormKey:
        w.form.UserKeyDown(formKeys[x.a % 19], x.b & 3);
        break;
      // Generator never produces this value; the case only makes the switch cover every
      // enumerator.
      case kKindCount:
        break;
    }
    dialogs.current = nullptr;
  }
};

// Texts a user might give: names and comments are kept to what the file format carries back
// (no "]" in a name, every comment line a ";" line), so that the final save reads back equal.
class Generator {
 public:
  // The actions depend on the seed and on the window's LastMode. Since the window reacts the same
  // way to the same actions, a seed reproduces the whole run.
  explicit Generator(uint32_t seed) : rng_(seed) {}

  Action Next(const frmBlitters& w) {
    Action x{static_cast<Kind>(Pick(kKindCount)), Pick(1000), Pick(1000), {}, false};
    const int modes = w.LastMode + 1;
    // A handful of modes, now and then none at all, never a crowd.
    x.yes = Pick(100) < (modes > 4 ? 65 : 40);
    // A name is drawn 70% of the time with fewer than 10 modes and 15% otherwise. Otherwise the
    // text is empty.
    x.text = Pick(100) < (modes < 10 ? 70 : 15) ? Name() : std::string();
    // A pick of Save survives with chance 1 in 20; the other 19 become Up. So about 1 in 100
    // button actions is a save.
    if (x.kind == kButton && x.a % 5 == 4 && Pick(20) != 0) x.a = 2;  // saves are rare
    if (x.kind == kTypeResolution) x.text = Resolution();
    if (x.kind == kTypeComments) x.text = Comments();
    return x;
  }

 private:
  // Uniform in 0 to n - 1, so n must be at least 1. Pick(1) is always 0.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  std::string From(const char* alphabet, int length) {
    std::string out;
    const int size = static_cast<int>(std::strlen(alphabet));
    for (int i = 0; i < length; ++i) out += alphabet[Pick(size)];
    return out;
  }
  // 1 to 8 characters, which may start or end with a space.
  std::string Name() { return From("abcXYZ 019[;.-", 1 + Pick(8)); }
  std::string Resolution() {
    // The four shapes are equally likely. Lengths may be 0, so empty text occurs, and the last
    // shape covers -35000 to 34999.
    switch (Pick(4)) {
      case 0:
        return From("0123456789", Pick(6));
      case 1:
        return From("-+. 0123456789", Pick(6));
      case 2:
        return From("0123456789abc.", Pick(4));
      default:
        return std::to_string(Pick(70000) - 35000);
    }
  }
  // 0 to 3 lines joined by CR LF. From("  ", Pick(2)) adds zero or one leading space, then comes
  // ";" and up to 9 more characters. Zero lines gives empty text.
  std::string Comments() {
    std::string out;
    const int lines = Pick(4);
    for (int i = 0; i < lines; ++i) {
      if (i > 0) out += "\r\n";
      out += From("  ", Pick(2)) + ";" + From("ab ;[]x", Pick(10));
    }
    return out;
  }
  std::mt19937 rng_;
};

// Runs `actions` on a fresh window; the first invariant broken (or exception), with its step.
std::string Replay(const std::vector<Action>& actions, std::size_t* failedAt = nullptr) {
  // A fresh Session, so each replay starts from the same file and state as the soak run did.
  Session s;
  for (std::size_t i = 0; i < actions.size(); ++i) {
    std::string broken;
    try {
      s.Run(actions[i]);
      // Invariants are checked after every action, and the index of the first broken one is
      // reported through failedAt.
      broken = CheckInvariants(s.w);
    } catch (const std::exception& e) {
      broken = std::string("exception: ") + e.what();
    }
    if (!broken.empty()) {
      if (failedAt) *failedAt = i;
      return broken;
    }
  }
  return {};
}

// Drops chunks of actions, halving the chunk size, as long as the run still fails.
std::vector<Action> Shrink(std::vector<Action> actions) {
  // When 30 seconds pass, shrinking stops and returns what it has, so the report may still hold
  // actions that are not needed.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // With 10 actions, the chunks are 5, 2 and 1. Fewer than 2 actions gives chunk 0, and nothing is
  // tried.
  for (std::size_t chunk = actions.size() / 2; chunk >= 1; chunk /= 2) {
    for (std::size_t i = 0; i + chunk <= actions.size();) {
      if (std::chrono::steady_clock::now() > deadline) return actions;
      // The run without actions [i, i + chunk). If it still fails, it is kept and the same i is
      // tried again, since later actions have slid into that place. If it passes, i moves past the
      // chunk.
      std::vector<Action> shorter(actions.begin(), actions.begin() + static_cast<long>(i));
      shorter.insert(shorter.end(), actions.begin() + static_cast<long>(i + chunk), actions.end());
      // Any failure counts, not only the one first seen.
      if (!Replay(shorter).empty())
        actions = std::move(shorter);
      else
        i += chunk;
    }
  }
  return actions;
}

long EnvNumber(const char* name, long fallback) {
  const char* value = std::getenv(name);
  // An unset or empty variable gives the fallback. Text that is not a number gives 0 from strtol,
  // so BLITEDIT_SOAK_STEPS=abc runs no steps.
  return value != nullptr && *value != '\0' ? std::strtol(value, nullptr, 10) : fallback;
}

TEST(Soak, RandomUserInputKeepsTheWindowConsistentAndTheFileReadsBack) {
  const long steps = EnvNumber("BLITEDIT_SOAK_STEPS", 100000);
  const auto seed = static_cast<uint32_t>(EnvNumber("BLITEDIT_SOAK_SEED", 20240611));
  std::cout << "soak: " << steps << " steps, seed " << seed << "\n";

  // One window for the whole run. Replay, by contrast, starts afresh for each attempt.
  Session s;
  Generator generate(seed);
  std::vector<Action> actions;
  actions.reserve(static_cast<std::size_t>(steps));
  long created = 0, deleted = 0, emptied = 0;
  for (long i = 0; i < steps; ++i) {
    actions.push_back(generate.Next(s.w));
    // LastMode before the step; comparing it with LastMode after the step counts creations and
    // deletions.
    const int lastMode = s.w.LastMode;
    std::string broken;
    try {
      s.Run(actions.back());
      broken = CheckInvariants(s.w);
    } catch (const std::exception& e) {
      broken = std::string("exception: ") + e.what();
    }
    if (!broken.empty()) {
      // The whole history is shrunk, including the failing step. FAIL then returns from the test.
      std::vector<Action> shortest = Shrink(actions);
      std::ostringstream report;
      report << "seed " << seed << ", step " << i << ": " << broken << "\nshortest failing run ("
             << shortest.size() << " actions):\n";
      for (const Action& x : shortest) report << "  " << Describe(x) << "\n";
      FAIL() << report.str();
    }
    created += s.w.LastMode > lastMode;
    deleted += s.w.LastMode < lastMode;
    // Counts only the steps that took the table down to LastMode -1, no modes at all.
    emptied += s.w.LastMode < lastMode && s.w.LastMode == -1;
  }
  std::cout << "soak: " << created << " modes created, " << deleted
            << " deleted, the table emptied " << emptied << " times\n";

  s.w.cmdSave.UserClick();
  LineSource in(s.Saved());
  // Any reader message fails the test. The texts Generator makes are meant to read back without
  // one.
  BlitterFile back = ReadAsStartUp(in, [](const std::string& text, int) { FAIL() << text; });
  EXPECT_EQ(back.HeaderText, s.w.HeaderText);
  ASSERT_EQ(back.LastMode, s.w.LastMode);
  for (int i = 0; i <= s.w.LastMode; ++i)
    ASSERT_EQ(back.Modes.at(static_cast<std::size_t>(i)), s.w.Modes.at(static_cast<std::size_t>(i)))
        << "mode " << i << " (seed " << seed << ")";
  std::cout << "soak: ended with " << s.w.LastMode + 1 << " modes\n";
}

}  // namespace
}  // namespace blitedit::testing
