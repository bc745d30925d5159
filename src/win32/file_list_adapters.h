#pragma once
// The adapters of the directory chooser's drive list and directory list.

#include <string>

#include "toolkit/file_lists.h"
#include "toolkit/metrics.h"
#include "win32/adapters.h"
#include "win32/list_adapters.h"
#include "win32/pictures.h"
#include "win32/text_codec.h"

namespace blitedit::win32 {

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

}  // namespace blitedit::win32
