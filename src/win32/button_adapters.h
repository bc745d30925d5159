#pragma once
// The adapters of the controls that are pressed: the check box, the push button and the
// picture button.

#include <string>

#include "toolkit/form.h"
#include "win32/adapters.h"
#include "win32/pictures.h"
#include "win32/text_codec.h"

namespace blitedit::win32 {

// The plain kind of check box, whose state the toolkit sets.
class CheckBoxAdapter : public ControlAdapter {
 public:
  CheckBoxAdapter(CheckBox& box, const AdapterContext& context)
      : ControlAdapter(box, context), box_(box) {
    HWND h = Create(L"BUTTON", BS_3STATE, 0, Wide(box.Caption()));
    SetWindows(h, h);
    if (box.Value() != CheckBox::kUnchecked) ShowValue();
  }

  void Command(int code) override {
    if (code == BN_CLICKED && !following()) box_.UserClick();
  }

 protected:
  void FollowValue(const ViewEvent& e) override {
    if (e.what == ViewEvent::kText) ShowCaption();
    if (e.what == ViewEvent::kValue) ShowValue();
  }

 private:
  void ShowCaption() { SetWindowTextW(hwnd(), Wide(box_.Caption()).c_str()); }
  void ShowValue() {
    const int v = box_.Value();
    SendMessageW(hwnd(), BM_SETCHECK,
                 v == CheckBox::kChecked  ? BST_CHECKED
                 : v == CheckBox::kGrayed ? BST_INDETERMINATE
                                          : BST_UNCHECKED,
                 0);
  }
  CheckBox& box_;
};

// ---- push button and picture button --------------------------------------------------------

class ButtonAdapter : public ControlAdapter {
 public:
  ButtonAdapter(Button& button, const AdapterContext& context)
      : ControlAdapter(button, context), button_(button) {
    HWND h = Create(L"BUTTON", button.picture.empty() ? BS_PUSHBUTTON : BS_OWNERDRAW, 0,
                    Wide(WindowCaption(button)));
    SetWindows(h, h);
  }

  void Command(int code) override {
    if ((code == BN_CLICKED || code == BN_DOUBLECLICKED) && !following()) button_.UserClick();
  }

  bool DrawItem(const DRAWITEMSTRUCT& item) override {
    DrawPictureButton(item, button_.picture, look().dpi());
    return true;
  }

 protected:
  void FollowValue(const ViewEvent& e) override {
    if (e.what == ViewEvent::kText) ShowCaption();
  }

 private:
  // A picture button's window text is not drawn: it is the button's name for a screen reader.
  static std::string WindowCaption(const Button& button) {
    const Form* form = button.GetForm();
    return !button.picture.empty() && form != nullptr ? form->AccessibleName(button)
                                                      : button.Caption();
  }
  void ShowCaption() { SetWindowTextW(hwnd(), Wide(WindowCaption(button_)).c_str()); }
  Button& button_;
};

}  // namespace blitedit::win32
