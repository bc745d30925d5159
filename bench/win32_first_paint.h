#pragma once
// Ends the program as soon as a list box has painted with all its rows and the first selected:
// the moment a user sees the filled list. Used by the two Win32 window benchmarks, so both stop
// at the same point.

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <cstdio>

namespace blitedit::bench {

class QuitOnFirstPaintWin32 {
 public:
  // One list at a time; the window procedure is replaced directly, as blitedit.exe does.
  QuitOnFirstPaintWin32(HWND list, int rows) : rows_(rows) {
    current_ = this;
    original_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
  }
  bool done() const { return done_; }
  int Report(const char* program) const {
    if (done_) return 0;
    std::fprintf(stderr, "%s: the list never showed %d rows with the first selected\n", program,
                 rows_);
    return 1;
  }

 private:
  static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    QuitOnFirstPaintWin32* self = current_;
    const LRESULT result = CallWindowProcW(self->original_, w, m, wp, lp);
    if (m == WM_PAINT && !self->done_ && SendMessageW(w, LB_GETCOUNT, 0, 0) == self->rows_ &&
        SendMessageW(w, LB_GETCURSEL, 0, 0) == (self->rows_ > 0 ? 0 : LB_ERR)) {
      self->done_ = true;
      PostQuitMessage(0);  // after this paint: the loop's next turn ends the program
    }
    return result;
  }
  static inline QuitOnFirstPaintWin32* current_ = nullptr;
  WNDPROC original_ = nullptr;
  int rows_;
  bool done_ = false;
};

// The message loop, ended by the list's first paint or, as a safety net, after two minutes.
inline void RunUntilQuit() {
  SetTimer(nullptr, 0, 120'000, [](HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(1); });
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace blitedit::bench
