#pragma once
// The context menu of edit controls: Undo, Cut, Copy, Paste, Delete and Select All, each
// enabled when it applies.

#include "platform/user/UserTypes.h"

namespace wt {

// `screenPoint` as WM_CONTEXTMENU carries it; -1, -1 (the keyboard) opens at the caret.
void ShowEditContextMenu(HWND edit, LPARAM screenPoint);

}  // namespace wt
