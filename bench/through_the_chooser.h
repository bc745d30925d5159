#pragma once
// The chooser's path without a person, for both windows' benchmarks: OK for the one box (not
// found), and OK in the chooser once its window is up. Everything else is the real dialogs'.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "toolkit/dialogs.h"
#include "toolkit/form.h"

namespace blitedit::bench {

class ThroughTheChooser : public Dialogs {
 public:
  Dialogs* real = nullptr;
  int boxes = 0;

  int MsgBox(const std::string&, int, const std::string&) override {
    ++boxes;
    return 1;
  }
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& defaultText) override {
    return real->InputBox(prompt, title, defaultText);
  }
  void ShowModal(Form& form) override {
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
  [[noreturn]] void EndProgram(int status) override {
    real->EndProgram(status);
    std::exit(status);  // not reached
  }

 protected:
  // Has PressOk(form) run in the chooser's own loop, once it is shown.
  virtual void PressOkOnceShown(Form& form) = 0;
  static void PressOk(Form& form) {
    for (Control* c : form.Controls()) {
      if (c->Name() == "cmdOK") static_cast<Button*>(c)->UserClick();
    }
  }
};

}  // namespace blitedit::bench
