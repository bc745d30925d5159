#pragma once
// The adapters of the controls that show rows of the toolkit's: the list box and the combo box,
// the platform's simple one with its list always open under the edit field; and the handling
// of a list's rows that the directory list shares.

#include <windows.h>

#include <string>
#include <vector>

#include "win32/adapters.h"
#include "win32/pictures.h"
#include "win32/text_codec.h"

namespace blitedit::win32 {

// The row of a list box (or of a combo box's list) under a point of its inside area, or -1.
int RowAt(HWND list, LPARAM position);

void ShowListSelection(HWND list, int row);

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

}  // namespace blitedit::win32
