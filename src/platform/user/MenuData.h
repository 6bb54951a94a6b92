#pragma once
// The inside of menu handles, shared by the menu calls and the popup tracker.

#include <string>
#include <vector>

#include "platform/user/ControlConstants.h"
#include "platform/user/UserTypes.h"

namespace wt::detail {

struct MenuItemData {
  UINT type = 0;   // MF_SEPARATOR, MF_MENUBREAK, MF_MENUBARBREAK, MFT_RADIOCHECK ...
  UINT state = 0;  // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_DEFAULT
  UINT id = 0;
  HMENU subMenu = nullptr;
  std::u16string text;  // "Label\tShortcut"
  ULONG_PTR data = 0;

  bool Separator() const { return (type & MF_SEPARATOR) != 0; }
  bool Disabled() const { return (state & (MF_GRAYED | MF_DISABLED)) != 0; }
};

struct MenuData {
  std::vector<MenuItemData> items;
};

MenuData* FindMenu(HMENU menu);
MenuItemData* FindItem(HMENU menu, UINT item, bool byPosition, HMENU* holder);

}  // namespace wt::detail
