#pragma once
// The adapters of the controls that show a text: the label and the text box, one line or many.

#include <string>

#include "toolkit/line_rules.h"
#include "win32/adapters.h"
#include "win32/text_codec.h"

namespace blitedit::win32 {

// A static control that takes the mouse (SS_NOTIFY), so moves over a label reach it and never
// fall through to the window; its "&" underlines the access key, "&&" shows one "&", as in the
// toolkit's captions.
class LabelAdapter : public ControlAdapter {
 public:
  LabelAdapter(Label& label, const AdapterContext& context)
      : ControlAdapter(label, context), label_(label) {
    const std::wstring text = Wide(label.Caption());
    HWND h = Create(L"STATIC", SS_NOTIFY | (label.wordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP), 0, text,
                    look().LabelWidth(label));
    SetWindows(h, nullptr);
  }

 protected:
  void FollowValue(const ViewEvent& e) override {
    if (e.what == ViewEvent::kText) ShowCaption();
  }

 private:
  // A caption of one line wider than its label grows it, from its corner (Look::LabelWidth).
  void ShowCaption() {
    const std::wstring text = Wide(label_.Caption());
    SetWindowTextW(hwnd(), text.c_str());
    const int width = look().LabelWidth(label_);
    RECT r{};
    GetWindowRect(hwnd(), &r);
    if (r.right - r.left == width) return;
    SetWindowPos(hwnd(), nullptr, 0, 0, width, look().Scale(label_.geometry.height),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  Label& label_;
};

// ---- text box ------------------------------------------------------------------------------

class TextBoxAdapter : public ControlAdapter {
 public:
  TextBoxAdapter(TextBox& text, const AdapterContext& context)
      : ControlAdapter(text, context), text_(text) {
    const DWORD style = text.multiLine ? ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL |
                                             ES_WANTRETURN | WS_VSCROLL | WS_HSCROLL
                                       : ES_AUTOHSCROLL;
    // A multi-line box may show its text cut (and be read-only meanwhile): ShowMultiLine decides.
    HWND h = Create(L"EDIT", style, WS_EX_CLIENTEDGE,
                    text.multiLine ? std::wstring() : Wide(text.Text()));
    SetWindows(h, h);
    if (text.multiLine) ShowMultiLine();
  }

  // A one-line edit field takes no Enter: it would beep at it.
  bool KeptFromNative(int keyCode, int) const override {
    return !text_.multiLine && keyCode == key::kEnter;
  }

  void Command(int code) override {
    if (code != EN_CHANGE || following() || keeping_) return;
    // What the code page cannot hold shows as "?" at once, as it will be saved; the change
    // that makes runs nothing.
    keeping_ = true;
    KeepWritable(hwnd());
    keeping_ = false;
    std::string text = Bytes(WindowText(hwnd()));
    if (!text_.multiLine) {
      text_.UserTypeText(text);
      return;
    }
    shown_ = text;  // a lone line break in it differs from the toolkit's, which is then shown
    text_.UserTypeText(CrLfLineBreaks(text));
  }

 protected:
  void FollowValue(const ViewEvent& e) override {
    if (e.what != ViewEvent::kText) return;
    if (text_.multiLine) {
      if (text_.Text() != shown_) ShowMultiLine();
    } else if (Bytes(WindowText(hwnd())) != text_.Text()) {
      SetWindowTextW(hwnd(), Wide(text_.Text()).c_str());
    }
  }

 private:
  // A text with a line too long to show whole is shown cut and read-only: typed into, the cut
  // text would take the whole one's place.
  void ShowMultiLine() {
    bool cut = false;
    const std::wstring lines = ShownText(text_.Text(), &cut);
    SendMessageW(hwnd(), EM_SETREADONLY, cut, 0);
    SetWindowTextW(hwnd(), lines.c_str());
    shown_ = text_.Text();
  }

  TextBox& text_;
  std::string shown_;     // the toolkit's text that the multi-line box shows
  bool keeping_ = false;  // the box's text is being made writable
};

}  // namespace blitedit::win32
