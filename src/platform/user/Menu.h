#pragma once
// Menus: handles holding items (text with an optional tab and shortcut text, separators,
// check and radio marks, disabled and default items, submenus, column breaks) and popup menus
// tracked modally (TrackPopupMenuEx) in windows of the class "#32768".
//
// While a popup menu is tracked it takes all input: the mouse selects and clicks items (a press
// outside every open level closes the menu), Up / Down move, Right / Enter open a submenu, Left /
// Escape close one level, Alt or F10 close all, and a letter chooses the item whose "&" mnemonic
// it is (or the only item starting with it). The owner hears WM_ENTERMENULOOP,
// WM_INITMENUPOPUP for each level opened, WM_MENUSELECT as the selection moves, and
// WM_EXITMENULOOP; the chosen command comes as WM_COMMAND, or as the answer with TPM_RETURNCMD.

#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "platform/user/ControlConstants.h"
#include "platform/user/UserTypes.h"

namespace wt {

HMENU CreatePopupMenu();
HMENU CreateMenu();
// Frees the menu and its submenus. FALSE for an unknown handle.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);

// `idOrSubMenu` is the command id, or the submenu handle with MF_POPUP (the menu then owns it).
BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrSubMenu, const char16_t* text);
BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubMenu, const char16_t* text);
BOOL InsertMenuItemW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info);
BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOW* info);
BOOL SetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info);
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);  // keeps a submenu alive
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);  // destroys a submenu
int GetMenuItemCount(HMENU menu);                         // -1 for an unknown handle
UINT GetMenuItemID(HMENU menu, int position);             // 0xFFFFFFFF for a submenu or none
HMENU GetSubMenu(HMENU menu, int position);
std::u16string GetMenuString(HMENU menu, UINT item, UINT flags);
// These return the previous state (MF_CHECKED, MF_GRAYED ...) or 0xFFFFFFFF for no such item.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// Checks `check` with a radio mark and unchecks the others of first..last.
BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags);
BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition);

struct TPMPARAMS {
  UINT cbSize = sizeof(TPMPARAMS);
  RECT rcExclude{};  // screen area the menu must not cover
};
// Shows the menu at screen point (x, y) and tracks it until an item is chosen or the menu is
// cancelled. Returns the chosen command with TPM_RETURNCMD (0 when cancelled); otherwise posts
// WM_COMMAND to `owner` and returns TRUE when an item was chosen.
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const TPMPARAMS* params);
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* ignored);
// Closes the menu being tracked (as if cancelled).
BOOL EndMenu();

// ---- For a painter that draws popup menus in another look (the skin) ------------------------
// The platform lays out and tracks the menu; a subclass of the "#32768" window may paint it
// itself from this view: the items' client rectangles by position (separators included), the
// selected position (-1 for none), the x of the bars between columns and the window's size.
struct PopupMenuView {
  HMENU menu = nullptr;
  int selected = -1;
  std::vector<RECT> items;
  std::vector<int> column_bars;
  SIZE size{};
};
// FALSE for a window that is not an open level of the tracked menu.
BOOL GetPopupMenuView(HWND menuWindow, PopupMenuView* view);
// An item's text is "Label\tShortcut".
struct MenuItemText {
  std::u16string label;
  std::u16string shortcut;
};
MenuItemText SplitMenuItemText(std::u16string_view text);
// The font of the items (bold for the default item).
HFONT PopupMenuFont(bool bold);
// The layout the platform gives an item row: the gutter for marks, the room for the submenu
// arrow at the right, and the padding inside the border.
inline constexpr int kMenuGutter = 28;
inline constexpr int kMenuArrowArea = 22;
inline constexpr int kMenuPadding = 3;

}  // namespace wt
