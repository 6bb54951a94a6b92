#pragma once
// The private protocol between a combo box and its drop-down list ("ComboLBox"): the list is a
// list box that belongs to the combo box (passed as the creation parameter); while it is down
// the combo box holds the mouse and hands pointer input to the list in the list's coordinates.

#include "platform/user/UserConstants.h"
#include "platform/user/UserTypes.h"

namespace wt {

// List -> combo box: the item under the pointer was chosen (wParam: index; lParam: 1 for a
// click that ends the drop-down, 0 for tracking).
inline constexpr UINT kComboListPick = WM_USER + 0x7E0;

}  // namespace wt
