#pragma once
// The program, made the one way that each view's program, its benchmarks and its view tests
// share: the view's dialogs, the editor's form and the view's window of it (built hidden,
// before start-up fills it, so the window follows the form from the first row on), and
// start-up. A view's Program adds what its platform needs around them, and its event loop.

#include "app/frm_blitters.h"

namespace blitedit {

template <class ViewDialogs, class Window>
class ViewProgram {
 public:
  // Start-up looks in `places` and the editor asks the view's dialogs.
  explicit ViewProgram(const StartUpPlaces& places) : ViewProgram(places, dialogs) {}
  // The editor asks `through` instead: a script in the tests, or a stand-in of the benchmarks'
  // that may hand on to `dialogs`.
  ViewProgram(const StartUpPlaces& places, Dialogs& through)
      : editor(through, places), window(editor.form) {}
  ViewProgram(const ViewProgram&) = delete;
  ViewProgram& operator=(const ViewProgram&) = delete;

  // Start-up, the chooser modally first if need be; it ends with the window shown. A failure
  // of the file is reported by start-up itself, which ends the program.
  void Start() { editor.Form_Load(); }

  ViewDialogs dialogs;
  frmBlitters editor;
  Window window;
};

}  // namespace blitedit
