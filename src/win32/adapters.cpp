#include "win32/adapters.h"

#include <commctrl.h>
#include <windowsx.h>

#include "toolkit/file_lists.h"
#include "toolkit/form.h"
#include "toolkit/line_rules.h"
#include "toolkit/metrics.h"
#include "win32/pictures.h"
#include "win32/text_codec.h"

namespace blitedit::win32 {

namespace {

// The row of a list box (or of a combo box's list) under a point of its inside area, or -1.
int RowAt(HWND list, LPARAM position) {
  const LRESULT hit = SendMessageW(list, LB_ITEMFROMPOINT, 0, position);
  if (HIWORD(hit) != 0) return -1;  // below the last row
  return static_cast<int>(LOWORD(hit));
}

void ShowListSelection(HWND list, int row) {
  if (SendMessageW(list, LB_GETCURSEL, 0, 0) != row) SendMessageW(list, LB_SETCURSEL, row, 0);
}

// A press or a double-click in a list whose selection the toolkit owns (a ListBox, a DirList):
// the row under the mouse goes to the toolkit's list, and the platform's list does nothing.
template <typename Rows>
bool ClickRow(HWND list, UINT message, LPARAM position, Rows& rows) {
  if (message == WM_RBUTTONDOWN) return false;
  const int row = RowAt(list, position);
  rows.UserClickRow(row);
  if (message == WM_LBUTTONDBLCLK && row >= 0) rows.UserDoubleClick();
  return true;
}

// ---- list box ------------------------------------------------------------------------------

// The toolkit owns the selection: the list never moves it on its own, it reports clicks and
// double-clicks and shows the selection it is given. The platform's list holds no texts: it is
// told how many rows there are and draws each from the toolkit's list when it comes into view,
// so that 32,000 modes are not copied into it one by one. A row shows the start of a very long
// text (ShownText), drawn as the platform's list draws its own rows.
class ListBoxAdapter : public ControlAdapter {
 public:
  ListBoxAdapter(ListBox& list, const AdapterContext& context)
      : ControlAdapter(list, context), list_(list) {
    HWND h = Create(L"LISTBOX", WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_NODATA,
                    WS_EX_CLIENTEDGE);
    SendMessageW(h, LB_SETITEMHEIGHT, 0, look().FontHeight());
    SetWindows(h, h);
    Refill();
  }

  bool MouseButton(HWND, UINT message, LPARAM position) override {
    return ClickRow(hwnd(), message, position, list_);
  }

  bool DrawItem(const DRAWITEMSTRUCT& item) override {
    std::wstring text;  // none for the empty list's focus frame
    if (item.itemID != static_cast<UINT>(-1)) ShownRow(static_cast<int>(item.itemID), text);
    DrawListRow(item, text, look().dpi(), look().font());
    return true;
  }

  bool ShownRow(int row, std::wstring& text) const override {
    if (row < 0 || row >= list_.ListCount()) return false;
    ShownTextInto(list_.List(row), text);
    return true;
  }

  // Rows appended in a row (start-up fills the lists so, with the window hidden, or shown
  // already when the chooser's OK showed it) are counted in one go: when the window is shown,
  // or once the program is back in its event loop. One count and one repaint for each of
  // 200,000 rows would take minutes.
  void Flush() override {
    if (rows_ == list_.ListCount()) return;
    Refill();
  }

 protected:
  void FollowValue(const ViewEvent& e) override {
    const int count = list_.ListCount();
    // An append waits for Flush; anything else (a selection, an insert, a removal) counts the
    // rows at once, those appended before it among them.
    if (e.what == ViewEvent::kItemInserted && e.index == count - 1) {
      FlushSoon();
      return;
    }
    RECT r;
    if (rows_ != count || e.what == ViewEvent::kItemsCleared) {
      SetCount();  // every row is drawn again
    } else if (e.what == ViewEvent::kItemChanged &&
               SendMessageW(hwnd(), LB_GETITEMRECT, static_cast<WPARAM>(e.index),
                            reinterpret_cast<LPARAM>(&r)) != LB_ERR) {
      InvalidateRect(hwnd(), &r, TRUE);
    }
    // The toolkit's selection is shown; a list being filled with nothing selected (start-up)
    // needs no look at the platform's.
    const bool filling =
        e.what == ViewEvent::kItemInserted && list_.ListIndex() == -1 && !selected_;
    if (!filling) ShowListSelection(hwnd(), list_.ListIndex());
    selected_ = list_.ListIndex() != -1;
  }

 private:
  // The platform's list counts the toolkit's rows, every one drawn again.
  void SetCount() {
    rows_ = list_.ListCount();
    SendMessageW(hwnd(), LB_SETCOUNT, static_cast<WPARAM>(rows_), 0);
    InvalidateRect(hwnd(), nullptr, TRUE);
  }
  void Refill() {
    SetCount();
    ShowListSelection(hwnd(), list_.ListIndex());
    selected_ = list_.ListIndex() != -1;
  }
  ListBox& list_;
  int rows_ = 0;           // the rows the platform's list counts
  bool selected_ = false;  // the platform's list shows a selection
};

// ---- combo box: the platform's simple combo box, its list always open under the edit field --

class ComboBoxAdapter : public ControlAdapter {
 public:
  ComboBoxAdapter(ComboBox& combo, const AdapterContext& context)
      : ControlAdapter(combo, context), combo_(combo) {
    HWND h = Create(L"COMBOBOX", CBS_SIMPLE | CBS_AUTOHSCROLL | CBS_NOINTEGRALHEIGHT | WS_VSCROLL);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    GetComboBoxInfo(h, &info);
    edit_ = info.hwndItem;
    list_ = info.hwndList;
    SetWindows(h, edit_, {edit_, list_});
    AddRows();
    SetWindowTextW(edit_, Wide(combo.Text()).c_str());
    ShowListSelection(list_, combo.ListIndex());
  }

  bool KeptFromNative(int keyCode, int) const override {
    // The toolkit chooses the entries, by Up and Down alone: the simple combo box would also
    // move its list's selection by Page Up and Page Down, and its one-line edit field, which
    // takes no Enter, would beep at it.
    return keyCode == key::kPageUp || keyCode == key::kPageDown || keyCode == key::kEnter;
  }

  bool MouseButton(HWND window, UINT message, LPARAM position) override {
    if (message == WM_RBUTTONDOWN) return false;
    if (window != list_) {
      combo_.UserFocus();  // into the edit field: focus, then the caret is placed natively
      return false;
    }
    const int row = RowAt(list_, position);
    if (row >= 0 && row < combo_.ListCount()) {
      combo_.UserChooseEntry(row);
    } else {
      combo_.UserFocus();
    }
    return true;
  }

  // The edit field's text stands selected when the focus comes to it, as the platform's
  // dialogs select it, so that typing replaces it.
  void FocusTaken() override { SendMessageW(edit_, EM_SETSEL, 0, -1); }

  void Command(int code) override {
    if (code != CBN_EDITCHANGE || following() || keeping_) return;
    KeepWritableText();
    combo_.UserTypeText(Bytes(WindowText(edit_)));
  }

 protected:
  void FollowValue(const ViewEvent& e) override {
    switch (e.what) {
      case ViewEvent::kText: {
        const std::wstring text = Wide(combo_.Text());
        if (WindowText(edit_) != text) {
          SetWindowTextW(edit_, text.c_str());
          // An entry taken from the list stands selected, so typing replaces it.
          if (GetFocus() == edit_) SendMessageW(edit_, EM_SETSEL, 0, -1);
        }
        break;
      }
      case ViewEvent::kItemInserted:
        // Appended rows wait for Flush (start-up adds them one by one, with the window shown
        // after the chooser's OK); a row put anywhere else has the list filled again.
        if (e.index == combo_.ListCount() - 1 && e.index >= rows_) {
          FlushSoon();
          return;
        }
        SendMessageW(hwnd(), CB_RESETCONTENT, 0, 0);  // the edit field's text too
        SetWindowTextW(edit_, Wide(combo_.Text()).c_str());
        rows_ = 0;
        break;
      default:
        break;
    }
    AddRows();
    // Straight to the list: the combo box's own selection message would also replace the edit
    // field's text, and empty it for "no entry".
    ShowListSelection(list_, combo_.ListIndex());
  }

  // The rows appended meanwhile, in one go.
  void Flush() override {
    if (rows_ == combo_.ListCount()) return;
    AddRows();
    ShowListSelection(list_, combo_.ListIndex());
  }

 private:
  // Adds the toolkit's rows that the platform's list lacks at its end, with one repaint for all:
  // one row at a time, a shown list repaints itself and its scroll bar for each (under Wine
  // some 20 ms a row).
  void AddRows() {
    const int count = combo_.ListCount();
    if (rows_ >= count) return;
    std::vector<std::wstring> texts;
    texts.reserve(static_cast<std::size_t>(count - rows_));
    std::size_t units = 0;
    for (int i = rows_; i < count; ++i) {
      texts.push_back(Wide(combo_.List(i)));
      units += texts.back().size() + 1;
    }
    SendMessageW(hwnd(), WM_SETREDRAW, FALSE, 0);
    SendMessageW(hwnd(), CB_INITSTORAGE, texts.size(), units * sizeof(wchar_t));
    for (const std::wstring& text : texts)
      SendMessageW(hwnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageW(hwnd(), WM_SETREDRAW, TRUE, 0);
    RedrawWindow(hwnd(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    rows_ = count;
  }
  // What the code page cannot hold shows as "?" at once; the change that makes runs nothing.
  void KeepWritableText() {
    keeping_ = true;
    KeepWritable(edit_);
    keeping_ = false;
  }
  ComboBox& combo_;
  HWND edit_ = nullptr;
  HWND list_ = nullptr;
  int rows_ = 0;          // the rows the platform's list holds: the toolkit's first ones
  bool keeping_ = false;  // the edit field's text is being made writable
};

// ---- check box: the plain kind, whose state the toolkit sets -------------------------------

class CheckBoxAdapter : public ControlAdapter {
 public:
  CheckBoxAdapter(CheckBox& box, const AdapterContext& context)
      : ControlAdapter(box, context), box_(box) {
    HWND h = Create(L"BUTTON", BS_3STATE, 0, Wide(box.Caption()));
    SetWindows(h, h);
    if (box.Value() != CheckBox::kUnchecked) ShowValue();
  }

  bool MouseButton(HWND, UINT message, LPARAM) override {
    if (message != WM_RBUTTONDOWN) box_.UserFocus();  // the focus at the press, as natively
    return false;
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

  bool MouseButton(HWND, UINT message, LPARAM) override {
    if (message != WM_RBUTTONDOWN) button_.UserFocus();  // the focus at the press, as natively
    return false;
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

// ---- label ---------------------------------------------------------------------------------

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

  bool MouseButton(HWND, UINT message, LPARAM) override {
    if (message != WM_RBUTTONDOWN) text_.UserFocus();
    return false;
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

// ---- the windowless mouse area: the form window hands it the moves over its area -----------

class MouseAreaAdapter : public ControlAdapter {
 public:
  using ControlAdapter::ControlAdapter;

 protected:
  void FollowValue(const ViewEvent&) override {}
};

// ---- the chooser's drive list and directory list -------------------------------------------

class DriveListAdapter : public ControlAdapter {
 public:
  DriveListAdapter(DriveList& drives, const AdapterContext& context)
      : ControlAdapter(drives, context), drives_(drives) {
    // The window's height holds the open list too: eight rows under the field.
    HWND h = Create(L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL);
    const Geometry& g = drives.geometry;
    SetWindowPos(h, nullptr, 0, 0, look().Scale(g.width),
                 look().Scale(g.height + metrics::kDropDownRows * metrics::kDropDownRowHeight),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindows(h, h);
    Show();
  }

  // It opens its list and moves in it natively; Enter is the toolkit's alone, as in every
  // other list of the program.
  bool KeptFromNative(int keyCode, int) const override { return keyCode == key::kEnter; }

  bool MouseButton(HWND, UINT message, LPARAM) override {
    if (message != WM_RBUTTONDOWN) drives_.UserFocus();
    return false;
  }

  void Command(int code) override {
    if (following()) return;
    const bool dropped = SendMessageW(hwnd(), CB_GETDROPPEDSTATE, 0, 0) != 0;
    if (code == CBN_SELENDOK || (code == CBN_SELCHANGE && !dropped)) {
      const int row = static_cast<int>(SendMessageW(hwnd(), CB_GETCURSEL, 0, 0));
      if (row >= 0) drives_.UserChooseDrive(row);
      // The toolkit may have gone back to the drive it had (one that cannot be read).
      Show();
    } else if (code == CBN_SELENDCANCEL) {
      Show();
    }
  }

 protected:
  void FollowValue(const ViewEvent&) override { Show(); }

 private:
  void Show() {
    SendMessageW(hwnd(), CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < drives_.ListCount(); ++i) {
      SendMessageW(hwnd(), CB_ADDSTRING, 0,
                   reinterpret_cast<LPARAM>(WideFileName(drives_.List(i)).c_str()));
      if (drives_.List(i) == drives_.Drive()) SendMessageW(hwnd(), CB_SETCURSEL, i, 0);
    }
  }
  DriveList& drives_;
};

// The path down to the open directory, one step further in at each row, then its
// subdirectories one step further still; each row shows its last name beside a folder, open
// down to the open directory, closed after it.
class DirListAdapter : public ControlAdapter {
 public:
  DirListAdapter(DirList& dirs, const AdapterContext& context)
      : ControlAdapter(dirs, context), dirs_(dirs) {
    HWND h =
        Create(L"LISTBOX", WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
               WS_EX_CLIENTEDGE);
    SendMessageW(h, LB_SETITEMHEIGHT, 0, look().Scale(metrics::kFolderRowHeight));
    SetWindows(h, h);
    Show();
  }

  bool MouseButton(HWND, UINT message, LPARAM position) override {
    return ClickRow(hwnd(), message, position, dirs_);
  }

  bool DrawItem(const DRAWITEMSTRUCT& item) override {
    if (item.itemID == static_cast<UINT>(-1)) return true;
    const int row = static_cast<int>(item.itemID);
    const int openRow = dirs_.OpenIndex();
    const int depth = row <= openRow ? row : openRow + 1;
    DrawFolderRow(item, Name(dirs_.List(row)), depth, row <= openRow, look().dpi(), look().font());
    return true;
  }

 protected:
  void FollowValue(const ViewEvent& e) override {
    if (e.what == ViewEvent::kSelection) {
      ShowListSelection(hwnd(), dirs_.ListIndex());
      return;
    }
    Show();
  }

 private:
  // The last name of a path ("c:\" for a drive's root).
  static std::wstring Name(const std::string& path) {
    std::wstring wide = WideFileName(path);
    const std::size_t end = wide.find_last_not_of(L"\\/");
    if (end == std::wstring::npos) return wide;
    const std::size_t slash = wide.find_last_of(L"\\/", end);
    if (slash == std::wstring::npos || slash + 1 > end) return wide;
    return wide.substr(slash + 1, end - slash);
  }
  void Show() {
    SendMessageW(hwnd(), WM_SETREDRAW, FALSE, 0);
    SendMessageW(hwnd(), LB_RESETCONTENT, 0, 0);
    for (int i = 0; i < dirs_.ListCount(); ++i) {
      SendMessageW(hwnd(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Name(dirs_.List(i)).c_str()));
    }
    SendMessageW(hwnd(), WM_SETREDRAW, TRUE, 0);
    InvalidateRect(hwnd(), nullptr, TRUE);
    ShowListSelection(hwnd(), dirs_.ListIndex());
  }
  DirList& dirs_;
};

}  // namespace

bool ControlAdapter::MouseButton(HWND, UINT message, LPARAM) {
  if (message != WM_RBUTTONDOWN && control_.TakesFocus()) control_.UserFocus();
  return false;
}

HWND ControlAdapter::Create(const wchar_t* windowClass, DWORD style, DWORD exStyle,
                            const std::wstring& text, int width) {
  const Geometry& g = control_.geometry;
  style |= WS_CHILD | WS_CLIPSIBLINGS;
  if (control_.visible) style |= WS_VISIBLE;
  if (!control_.enabled) style |= WS_DISABLED;
  const Look& l = context_.look;
  HWND h = CreateWindowExW(exStyle, windowClass, text.c_str(), style, l.Scale(g.left),
                           l.Scale(g.top), width >= 0 ? width : l.Scale(g.width), l.Scale(g.height),
                           context_.parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(l.font()), FALSE);
  return h;
}

void ControlAdapter::SetWindows(HWND hwnd, HWND focusHwnd, std::vector<HWND> more) {
  hwnd_ = hwnd;
  focusHwnd_ = focusHwnd;
  windows_ = {hwnd};
  for (HWND w : more) {
    if (w != nullptr && w != hwnd) windows_.push_back(w);
  }
}

void ControlAdapter::Follow(const ViewEvent& event) {
  if (event.what == ViewEvent::kFocus) {
    context_.focusMoved();
    return;
  }
  if (event.what == ViewEvent::kVisible) {
    if (hwnd_ != nullptr) ShowWindow(hwnd_, control_.visible ? SW_SHOW : SW_HIDE);
    return;
  }
  if (hwnd_ == nullptr) return;
  following_ = true;
  FollowValue(event);
  following_ = false;
}

std::unique_ptr<ControlAdapter> MakeAdapter(Control& control, const AdapterContext& context) {
  switch (control.Kind()) {
    case ControlKind::kListBox:
      return std::make_unique<ListBoxAdapter>(static_cast<ListBox&>(control), context);
    case ControlKind::kComboBox:
      return std::make_unique<ComboBoxAdapter>(static_cast<ComboBox&>(control), context);
    case ControlKind::kCheckBox:
      return std::make_unique<CheckBoxAdapter>(static_cast<CheckBox&>(control), context);
    case ControlKind::kTextBox:
      return std::make_unique<TextBoxAdapter>(static_cast<TextBox&>(control), context);
    case ControlKind::kLabel:
      return std::make_unique<LabelAdapter>(static_cast<Label&>(control), context);
    case ControlKind::kButton:
      return std::make_unique<ButtonAdapter>(static_cast<Button&>(control), context);
    case ControlKind::kMouseArea:
      return std::make_unique<MouseAreaAdapter>(static_cast<MouseArea&>(control), context);
    case ControlKind::kDriveList:
      return std::make_unique<DriveListAdapter>(static_cast<DriveList&>(control), context);
    case ControlKind::kDirList:
      return std::make_unique<DirListAdapter>(static_cast<DirList&>(control), context);
  }
  return nullptr;
}

}  // namespace blitedit::win32
