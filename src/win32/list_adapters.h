#pragma once
// The adapters of the controls that show rows of the toolkit's: the list box and the combo box,
// the platform's simple one with its list always open under the edit field; and the handling
// of a list's rows that the directory list shares.

#include <windows.h>

#include <memory>

#include "win32/adapters.h"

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

std::unique_ptr<ControlAdapter> MakeAdapterFor(ListBox& list, const AdapterContext& context);
std::unique_ptr<ControlAdapter> MakeAdapterFor(ComboBox& combo, const AdapterContext& context);

}  // namespace blitedit::win32
