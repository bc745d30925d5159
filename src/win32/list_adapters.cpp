/*
 * Finds the list row under a point, and shows a selection in a platform list box only when it
 * differs from the one shown.
 */
#include "win32/list_adapters.h"

#include <string>
#include <vector>

#include "win32/pictures.h"
#include "win32/text_codec.h"

namespace blitedit::win32 {

int RowAt(HWND list, LPARAM position) {
  const LRESULT hit = SendMessageW(list, LB_ITEMFROMPOINT, 0, position);
  if (HIWORD(hit) != 0) return -1;  // below the last row
  return static_cast<int>(LOWORD(hit));
}

void ShowListSelection(HWND list, int row) {
  // A row of -1 clears the platform's selection.
  if (SendMessageW(list, LB_GETCURSEL, 0, 0) != row) SendMessageW(list, LB_SETCURSEL, row, 0);
}

}  // namespace blitedit::win32
