/*
 * Keeps the shell items in items_ and puts only their display names into the list box. Each row's
 * item data stores that item's index in items_, so a row maps back to its item whatever position
 * the box gives it. At, Selected and IndexOfName all go through that item data, while Measure and
 * Draw answer the owner-draw messages the parent forwards.
 */
#include "platform/shell/FolderList.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
#include "platform/shell/ShellIcons.h"
#include "platform/user/ControlSupport.h"
#include "platform/user/Input.h"
#include "platform/user/Message.h"
#include "platform/user/Paint.h"

namespace wt {

void FolderList::Fill(std::vector<ShellItem> items) {
  items_ = std::move(items);
  // Without a list box the items are still kept but nothing is shown.
  if (!list_) return;
  // Redraw is off while rows are added, and the whole list is invalidated once at the end.
  SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list_, LB_RESETCONTENT, 0, 0);
  for (size_t i = 0; i < items_.size(); ++i) {
    LRESULT at = SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(items_[i].displayName.c_str()));
    // LB_ADDSTRING returns the row's position, which need not equal i; the stored index keeps the
    // link to items_.
    SendMessageW(list_, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(i));
  }
  SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list_, nullptr, TRUE);
}

const ShellItem* FolderList::At(int index) const {
  if (!list_ || index < 0) return nullptr;
  LRESULT data = SendMessageW(list_, LB_GETITEMDATA, static_cast<WPARAM>(index), 0);
  // LB_ERR from a bad index and item data outside items_ both give nullptr.
  if (data < 0 || static_cast<size_t>(data) >= items_.size()) return nullptr;
  return &items_[static_cast<size_t>(data)];
}

const ShellItem* FolderList::Selected() const {
  // LB_GETCURSEL gives -1 when nothing is selected, which At turns into nullptr.
  return list_ ? At(static_cast<int>(SendMessageW(list_, LB_GETCURSEL, 0, 0))) : nullptr;
}

int FolderList::IndexOfName(std::u16string_view name) const {
  int n = list_ ? static_cast<int>(SendMessageW(list_, LB_GETCOUNT, 0, 0)) : 0;
  for (int i = 0; i < n; ++i)
    if (const ShellItem* item = At(i); item && item->name == name) return i;
  return -1;
}

bool FolderList::Measure(MEASUREITEMSTRUCT* mis) const {
  if (!mis || mis->CtlType != ODT_LISTBOX) return false;
  // Every row gets the same height.
  mis->itemHeight = kFolderListRowHeight;
  return true;
}

bool FolderList::Draw(const DRAWITEMSTRUCT* dis) const {
  if (!dis || dis->hwndItem != list_) return false;
  // A row with no item behind it only gets its background painted.
  const ShellItem* item = dis->itemID < items_.size() ? At(static_cast<int>(dis->itemID)) : nullptr;
  HDC dc = dis->hDC;
  RECT r = dis->rcItem;
  bool selected = (dis->itemState & ODS_SELECTED) != 0;
  bool focused = GetFocus() == list_;
  // Unselected rows take the colours the list's parent gives lists (a skinned dialog's own).
  ControlColors(list_, dc, WM_CTLCOLORLISTBOX);
  COLORREF text = GetTextColor(dc);
  // Selected rows use the highlight colour only while the list has focus.
  COLORREF back = !selected ? GetBkColor(dc) : focused ? GetSysColor(COLOR_HIGHLIGHT) : flat::kInactiveSelection;
  FillSolid(dc, r, back);
  if (!item) return true;
  ShellIconKind kind = item->folder ? ShellIconKind::Folder : ShellIconKind::File;
  // The 16-pixel icon is centred vertically: a 20-pixel row leaves an offset of 2.
  DrawIconEx(dc, r.left + 3, r.top + (r.bottom - r.top - 16) / 2, ShellIcon(kind, 16), 16, 16, 0, nullptr, DI_NORMAL);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, selected && focused ? GetSysColor(COLOR_HIGHLIGHTTEXT) : selected ? GetSysColor(COLOR_WINDOWTEXT) : text);
  RECT tr{r.left + 24, r.top, r.right - 2, r.bottom};
  DrawTextW(dc, item->displayName, &tr, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  // Black on white makes the XOR focus rectangle visible; it is drawn only while keyboard cues are
  // shown.
  if ((dis->itemState & ODS_FOCUS) && KeyboardCuesShown()) {
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    DrawFocusRect(dc, &r);
  }
  return true;
}

}  // namespace wt
