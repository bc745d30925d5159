#pragma once
// The chooser's path without a person, for both windows' benchmarks: OK for the one box (not
// found), and OK in the chooser once its window is up. Everything else is the real dialogs'.
// With the file found at once no box is to come, and one that does is counted, not shown.
// The chooser's own time up to its OK (made, shown, waiting for the press), which the file found
// at once never has, is kept apart and printed as "untimed SECONDS", which bench/run.sh takes
// off the run's time: the figure runs from OK to the painted editor (and the program's start up
// to the chooser, as for the file found at once).

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/frm_blitters.h"
#include "toolkit/dialogs.h"
#include "toolkit/form.h"

namespace blitedit::bench {

class ThroughTheChooser : public Dialogs {
 public:
  Dialogs* real = nullptr;
  int boxes = 0;
  double beforeOk = 0;  // seconds from the chooser's showing to its OK

  // Where start-up looks: first in DIR, so the file is found at once, or, through the chooser,
  // in an empty DIR-empty beside it, the chooser opening at DIR.
  static StartUpPlaces Places(const std::string& dir, bool chooser) {
    return {.root = chooser ? dir + "-empty" : dir, .workingDir = dir};
  }

  int MsgBox(const std::string&, int, const std::string&) override {
    ++boxes;
    return 1;
  }
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& defaultText) override {
    return real->InputBox(prompt, title, defaultText);
  }
  void ShowModal(Form& form) override {
    shownAt_ = std::chrono::steady_clock::now();
    PressOkOnceShown(form);
    real->ShowModal(form);
  }
  // Whether as many boxes came as the path has: the not-found box through the chooser, none
  // without it. Where not, says so on standard error.
  bool BoxesAsExpected(bool chooser, const char* program) const {
    if (boxes == (chooser ? 1 : 0)) return true;
    std::fprintf(stderr, "%s: %d message boxes\n", program, boxes);
    return false;
  }
  // The chooser's own time, where the run went through it, for bench/run.sh.
  void ReportUntimed(bool chooser) const {
    if (chooser) std::printf("untimed %.6f\n", beforeOk);
    std::fflush(stdout);
  }
  [[noreturn]] void EndProgram(int status) override {
    real->EndProgram(status);
    std::exit(status);  // not reached
  }

 protected:
  // Has PressOk(form) run in the chooser's own loop, once it is shown.
  virtual void PressOkOnceShown(Form& form) = 0;
  void PressOk(Form& form) {
    beforeOk += std::chrono::duration<double>(std::chrono::steady_clock::now() - shownAt_).count();
    for (Control* c : form.Controls()) {
      if (c->Name() == "cmdOK") static_cast<Button*>(c)->UserClick();
    }
  }

 private:
  std::chrono::steady_clock::time_point shownAt_;
};

}  // namespace blitedit::bench
