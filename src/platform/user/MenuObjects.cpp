// Menu handles and their items.

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "platform/user/Menu.h"
#include "platform/user/MenuData.h"

namespace wt {

namespace detail {

namespace {

// Every live menu handle maps to the items it owns; a handle is valid exactly while it has an
// entry here.
std::unordered_map<HMENU, std::unique_ptr<MenuData>>& Table() {
  static std::unordered_map<HMENU, std::unique_ptr<MenuData>> table;
  return table;
}

// The next handle to give out; each new menu takes it and moves it on by 4, so handles are never
// reused within the process.
std::uintptr_t next_handle = 0x4D000;

}  // namespace

MenuData* FindMenu(HMENU menu) {
  auto it = Table().find(menu);
  return it == Table().end() ? nullptr : it->second.get();
}

// The item addressed by command id (searched in submenus too) or by position.
MenuItemData* FindItem(HMENU menu, UINT item, bool byPosition, HMENU* holder) {
  MenuData* m = FindMenu(menu);
  if (!m) return nullptr;
  if (byPosition) {
    if (item >= m->items.size()) return nullptr;
    if (holder) *holder = menu;
    return &m->items[item];
  }
  // Items directly in this menu are searched before any submenu, so a match at this level wins
  // over a deeper one with the same id; submenus are then searched depth first, in order.
  for (MenuItemData& i : m->items) {
    if (!i.subMenu && i.id == item && !(i.type & MF_SEPARATOR)) {
      if (holder) *holder = menu;
      return &i;
    }
  }
  for (MenuItemData& i : m->items) {
    if (i.subMenu) {
      if (MenuItemData* found = FindItem(i.subMenu, item, false, holder)) return found;
    }
  }
  return nullptr;
}

}  // namespace detail

using detail::FindItem;
using detail::FindMenu;
using detail::MenuData;
using detail::MenuItemData;

namespace {

// Menu bars and popup menus get identical, empty data; only how a menu is later shown tells them
// apart.
HMENU NewMenu() {
  HMENU h = reinterpret_cast<HMENU>(detail::next_handle);
  detail::next_handle += 4;
  detail::Table()[h] = std::make_unique<MenuData>();
  return h;
}

// Keeps only the type and state bits named here, so other flags such as MF_POPUP or MF_BYPOSITION
// never reach the stored item.
MenuItemData MakeItem(UINT flags, UINT_PTR idOrSub, const char16_t* text) {
  MenuItemData item;
  item.type = flags & (MF_SEPARATOR | MF_MENUBREAK | MF_MENUBARBREAK | MFT_RADIOCHECK | MF_OWNERDRAW | MF_BITMAP);
  item.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_DEFAULT | MF_HILITE);
  if (flags & MF_POPUP) item.subMenu = reinterpret_cast<HMENU>(idOrSub);
  else item.id = static_cast<UINT>(idOrSub);
  // Separators never store text, even when some is passed.
  if (text && !(flags & MF_SEPARATOR)) item.text = text;
  return item;
}

}  // namespace

HMENU CreatePopupMenu() { return NewMenu(); }
HMENU CreateMenu() { return NewMenu(); }

// Taking the data out and erasing the entry before recursing means a submenu reached a second time
// finds no entry and returns FALSE instead of being freed twice.
BOOL DestroyMenu(HMENU menu) {
  auto& table = detail::Table();
  auto it = table.find(menu);
  if (it == table.end()) return FALSE;
  std::unique_ptr<MenuData> data = std::move(it->second);
  table.erase(it);
  for (MenuItemData& i : data->items)
    if (i.subMenu) DestroyMenu(i.subMenu);
  return TRUE;
}

BOOL IsMenu(HMENU menu) { return FindMenu(menu) ? TRUE : FALSE; }

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrSub, const char16_t* text) {
  MenuData* m = FindMenu(menu);
  if (!m) return FALSE;
  m->items.push_back(MakeItem(flags, idOrSub, text));
  return TRUE;
}

// A position past the end appends. By command id, only this menu's own non-submenu items are
// searched, the last match wins and the new item goes before it; an unmatched id appends.
BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSub, const char16_t* text) {
  MenuData* m = FindMenu(menu);
  if (!m) return FALSE;
  size_t index = m->items.size();
  if (flags & MF_BYPOSITION) {
    if (position < m->items.size()) index = position;
  } else {
    for (size_t i = 0; i < m->items.size(); ++i)
      if (!m->items[i].subMenu && m->items[i].id == position) index = i;
  }
  m->items.insert(m->items.begin() + static_cast<std::ptrdiff_t>(index), MakeItem(flags & ~MF_BYPOSITION, idOrSub, text));
  return TRUE;
}

namespace {

// Only the fields named in fMask change. MF_POPUP is dropped from the type because the submenu
// comes only from hSubMenu, and a null string pointer leaves the text as it was.
void ApplyInfo(MenuItemData& item, const MENUITEMINFOW& info) {
  if (info.fMask & MIIM_FTYPE) item.type = info.fType & ~MF_POPUP;
  if (info.fMask & MIIM_STATE) item.state = info.fState;
  if (info.fMask & MIIM_ID) item.id = info.wID;
  if (info.fMask & MIIM_SUBMENU) item.subMenu = info.hSubMenu;
  if (info.fMask & MIIM_DATA) item.data = info.dwItemData;
  if ((info.fMask & MIIM_STRING) && info.dwTypeData) item.text = info.dwTypeData;
}

}  // namespace

// Fields missing from fMask keep MenuItemData's defaults; the position rules match InsertMenuW's.
BOOL InsertMenuItemW(HMENU menu, UINT position, BOOL byPosition, const MENUITEMINFOW* info) {
  MenuData* m = FindMenu(menu);
  if (!m || !info) return FALSE;
  MenuItemData item;
  ApplyInfo(item, *info);
  size_t index = m->items.size();
  if (byPosition) {
    if (position < m->items.size()) index = position;
  } else {
    for (size_t i = 0; i < m->items.size(); ++i)
      if (!m->items[i].subMenu && m->items[i].id == position) index = i;
  }
  m->items.insert(m->items.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
  return TRUE;
}

// By command id the item may lie in a submenu. The text is cut to cch - 1 characters and
// zero-terminated, then cch is set to the full length without the terminator: "Open\tCtrl+O" with
// cch 5 gives "Open" and cch 11, so a call with cch 0 just asks for the size.
BOOL GetMenuItemInfoW(HMENU menu, UINT position, BOOL byPosition, MENUITEMINFOW* info) {
  MenuItemData* item = FindItem(menu, position, byPosition, nullptr);
  if (!item || !info) return FALSE;
  if (info->fMask & MIIM_FTYPE) info->fType = item->type;
  if (info->fMask & MIIM_STATE) info->fState = item->state;
  if (info->fMask & MIIM_ID) info->wID = item->id;
  if (info->fMask & MIIM_SUBMENU) info->hSubMenu = item->subMenu;
  if (info->fMask & MIIM_DATA) info->dwItemData = item->data;
  if (info->fMask & MIIM_STRING) {
    if (info->dwTypeData && info->cch > 0) {
      size_t n = std::min<size_t>(item->text.size(), info->cch - 1);
      std::copy_n(item->text.data(), n, info->dwTypeData);
      info->dwTypeData[n] = 0;
    }
    info->cch = static_cast<UINT>(item->text.size());
  }
  return TRUE;
}

BOOL SetMenuItemInfoW(HMENU menu, UINT position, BOOL byPosition, const MENUITEMINFOW* info) {
  MenuItemData* item = FindItem(menu, position, byPosition, nullptr);
  if (!item || !info) return FALSE;
  ApplyInfo(*item, *info);
  return TRUE;
}

namespace {

// `holder` is the menu that really contains the item, which is a submenu when it was found by id
// there. The submenu handle is read before erase because erasing invalidates `item`.
BOOL Remove(HMENU menu, UINT position, UINT flags, bool destroySub) {
  HMENU holder = nullptr;
  MenuItemData* item = FindItem(menu, position, (flags & MF_BYPOSITION) != 0, &holder);
  if (!item) return FALSE;
  MenuData* m = FindMenu(holder);
  HMENU sub = item->subMenu;
  m->items.erase(m->items.begin() + (item - m->items.data()));
  if (destroySub && sub) DestroyMenu(sub);
  return TRUE;
}

}  // namespace

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) { return Remove(menu, position, flags, false); }
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) { return Remove(menu, position, flags, true); }

int GetMenuItemCount(HMENU menu) {
  MenuData* m = FindMenu(menu);
  return m ? static_cast<int>(m->items.size()) : -1;
}

// Returns 0xFFFFFFFF both for a submenu item and for a bad position, so the answer cannot tell
// them apart.
UINT GetMenuItemID(HMENU menu, int position) {
  MenuData* m = FindMenu(menu);
  if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return 0xFFFFFFFFu;
  const MenuItemData& i = m->items[static_cast<size_t>(position)];
  return i.subMenu ? 0xFFFFFFFFu : i.id;
}

HMENU GetSubMenu(HMENU menu, int position) {
  MenuData* m = FindMenu(menu);
  if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return nullptr;
  return m->items[static_cast<size_t>(position)].subMenu;
}

std::u16string GetMenuString(HMENU menu, UINT position, UINT flags) {
  MenuItemData* item = FindItem(menu, position, (flags & MF_BYPOSITION) != 0, nullptr);
  return item ? item->text : std::u16string();
}

// Only the MF_CHECKED bit of `flags` counts: without it, the item is unchecked. The previous check
// bit is returned.
DWORD CheckMenuItem(HMENU menu, UINT position, UINT flags) {
  MenuItemData* item = FindItem(menu, position, (flags & MF_BYPOSITION) != 0, nullptr);
  if (!item) return 0xFFFFFFFFu;
  DWORD old = item->state & MF_CHECKED;
  item->state = (item->state & ~MF_CHECKED) | (flags & MF_CHECKED);
  return old;
}

// Returns the previous grayed and disabled bits, or -1 when there is no such item.
BOOL EnableMenuItem(HMENU menu, UINT position, UINT flags) {
  MenuItemData* item = FindItem(menu, position, (flags & MF_BYPOSITION) != 0, nullptr);
  if (!item) return static_cast<BOOL>(-1);
  BOOL old = static_cast<BOOL>(item->state & (MF_GRAYED | MF_DISABLED));
  item->state = (item->state & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  return old;
}

// The answer joins the state and type bits; for a submenu it also ORs in MF_POPUP and the
// submenu's item count shifted left by 8, so a three-item submenu adds 0x300.
UINT GetMenuState(HMENU menu, UINT position, UINT flags) {
  MenuItemData* item = FindItem(menu, position, (flags & MF_BYPOSITION) != 0, nullptr);
  if (!item) return 0xFFFFFFFFu;
  UINT state = item->state | item->type;
  if (item->subMenu) state |= MF_POPUP | (static_cast<UINT>(GetMenuItemCount(item->subMenu)) << 8);
  return state;
}

// Walks each id or position from first to last inclusive and skips those that don't exist. Only
// the checked item gains MFT_RADIOCHECK; the rest just lose MF_CHECKED. TRUE only when `check`
// lies in the range and was found.
BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
  bool byPos = (flags & MF_BYPOSITION) != 0;
  bool found = false;
  for (UINT i = first; i <= last; ++i) {
    MenuItemData* item = FindItem(menu, i, byPos, nullptr);
    if (!item) continue;
    if (i == check) {
      item->state |= MF_CHECKED;
      item->type |= MFT_RADIOCHECK;
      found = true;
    } else {
      item->state &= ~MF_CHECKED;
    }
  }
  return found ? TRUE : FALSE;
}

// Clears MF_DEFAULT from every item of this menu (not its submenus) before setting the new one; a
// position of 0xFFFFFFFF leaves the menu with no default item.
BOOL SetMenuDefaultItem(HMENU menu, UINT position, UINT byPosition) {
  MenuData* m = FindMenu(menu);
  if (!m) return FALSE;
  for (MenuItemData& i : m->items) i.state &= ~MF_DEFAULT;
  if (position == 0xFFFFFFFFu) return TRUE;
  MenuItemData* item = FindItem(menu, position, byPosition != 0, nullptr);
  if (!item) return FALSE;
  item->state |= MF_DEFAULT;
  return TRUE;
}

}  // namespace wt
