// bench_headless_startup DIR MODES: start-up without a window, as blitedit's start-up runs it
// on DIR/Vuno.blt (the file found at once), checked to hold MODES modes: the floor of the whole
// process that the windows' start-up to the painted list is measured against.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/frm_blitters.h"

namespace {

class NoDialogs : public blitedit::Dialogs {
 public:
  int MsgBox(const std::string& text, int, const std::string&) override {
    std::fprintf(stderr, "bench_headless_startup: a box: %s\n", text.c_str());
    std::exit(1);
  }
  std::string InputBox(const std::string&, const std::string&, const std::string&) override {
    return {};
  }
  void ShowModal(blitedit::Form&) override {}
  [[noreturn]] void EndProgram(int status) override { std::exit(status); }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_headless_startup DIR MODES\n");
    return 2;
  }
  NoDialogs dialogs;
  blitedit::frmBlitters editor(dialogs, blitedit::StartUpPlaces{argv[1], argv[1]});
  editor.Form_Load();
  if (editor.lstModes.ListCount() != std::atoi(argv[2])) {
    std::fprintf(stderr, "bench_headless_startup: %d modes\n", editor.lstModes.ListCount());
    return 1;
  }
  return 0;
}
