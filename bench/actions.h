#pragma once
// The actions that both windows' benchmarks time on a large file, in one list: each a user's
// action through the controls' entry points, as a view hands them on.

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/frm_blitters.h"
#include "model/message_box.h"
#include "toolkit/dialogs.h"
#include "toolkit/keys.h"

namespace blitedit::bench {

// Answers every box at once: Yes to the delete question, and names that alternate so that each
// rename changes the row. A failed save is printed. How the program ends is each window's own.
class AnsweringDialogs : public Dialogs {
 public:
  int MsgBox(const std::string& text, int, const std::string&) override {
    if (text.starts_with("Could not save")) std::fprintf(stderr, "%s\n", text.c_str());
    return mb::kYes;
  }
  std::string InputBox(const std::string&, const std::string&, const std::string&) override {
    flip_ = !flip_;
    return flip_ ? "Renamed mode A" : "Renamed mode B";
  }
  void ShowModal(Form&) override {}

 private:
  bool flip_ = false;
};

// Runs every action `rounds` times (Save once, last), each followed by `settle` (until the
// window has handled every event, its paints included) and timed by `now` (seconds), and prints
// "KEY SECONDS" for each in the order first run: the slowest of its rounds. `flushed` is the time
// spent so far in the system's flush to the disk (fsync, FlushFileBuffers): Save's share of it is
// printed as "save-fsync", and Save without it as "save-but-fsync". With `progress`, every single
// time also goes to standard error, for a run that is watched.
inline void TimeActions(frmBlitters& editor, int rounds, const std::function<void()>& settle,
                        const std::function<double()>& now, const std::function<double()>& flushed,
                        bool progress = false) {
  std::map<std::string, double> slowest;
  std::vector<std::string> order;
  const auto timed = [&](const char* key, const auto& action) {
    const double start = now();
    action();
    settle();
    const double seconds = now() - start;
    if (!slowest.contains(key)) order.push_back(key);
    slowest[key] = std::max(slowest[key], seconds);
    if (progress) std::fprintf(stderr, "%s %.4f\n", key, seconds);
  };
  for (int round = 0; round < rounds; ++round) {
    const int last = editor.LastMode;
    timed("select-last", [&] { editor.lstModes.UserClickRow(last); });
    timed("select-first", [&] { editor.lstModes.UserClickRow(0); });
    editor.cboXRes.UserFocus();
    timed("type",
          [&] { editor.cboXRes.UserTypeText(editor.cboXRes.Text() == "640" ? "6400" : "640"); });
    editor.lstModes.UserClickRow(last / 2);
    timed("rename", [&] { editor.lstModes.UserKeyDown(key::kEnter, 0); });
    timed("move-up", [&] { editor.cmdUp.UserClick(); });
    timed("move-down", [&] { editor.cmdDown.UserClick(); });
    timed("create", [&] { editor.cmdNewMode.UserClick(); });
    editor.lstModes.UserClickRow(0);
    timed("delete-first", [&] { editor.cmdDelete.UserClick(); });
  }
  const double flushedBefore = flushed();
  timed("save", [&] { editor.cmdSave.UserClick(); });
  const double flush = flushed() - flushedBefore;
  for (const std::string& key : order) std::printf("%s %.4f\n", key.c_str(), slowest[key]);
  std::printf("save-fsync %.4f\nsave-but-fsync %.4f\n", flush, slowest["save"] - flush);
}

}  // namespace blitedit::bench
