#pragma once
// The platform's standard window classes: "button", "static", "edit", "listbox", "ComboLBox"
// (the list of a combo box), "combobox", "scrollbar", the tree view "SysTreeView32", the dialog class
// "#32770", the popup-menu class "#32768" and the hint window class. RegisterStandardControls
// registers the ones not yet registered (it is cheap to call again); the dialog, message-box,
// menu and file-dialog calls do it themselves, and a program that creates controls by class name
// calls it once at start.

#include "platform/user/UserTypes.h"

namespace wt {

void RegisterStandardControls();
// Takes the classes back (those no window uses any more), so a test can start from a clean
// class list; RegisterStandardControls brings them back.
void UnregisterStandardControls();

LRESULT ButtonWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT StaticWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT EditWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ListBoxWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ComboBoxWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ScrollBarWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT TreeViewWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT PopupMenuWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT HintWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT DefDlgProcW(HWND, UINT, WPARAM, LPARAM);

inline constexpr const char16_t* kHintWindowClass = u"WtHintWindow";

}  // namespace wt
