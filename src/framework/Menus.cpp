/*
 * Items form a tree through parent pointers; a parent deletes children that have no owning
 * component, while owned children are left to their owner. A popup menu holds an unowned root
 * item. Popup builds a temporary platform menu from the root's visible children, maps command ids
 * to leaf items, runs it, destroys it and clicks the chosen item.
 */
#include "framework/Menus.h"

#include <algorithm>
#include <map>

#include "framework/Application.h"
#include "framework/CustomForm.h"
#include "framework/Exceptions.h"
#include "platform/kernel/Unicode.h"
#include "platform/user/ControlConstants.h"
#include "platform/user/Menu.h"

namespace wt {

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

TMenuItem::~TMenuItem() {
  if (parent_) parent_->Remove(this);
  // Iterates a copy and clears each child's parent first, so a deleted child does not try to
  // remove itself from this list.
  for (TMenuItem* child : std::vector<TMenuItem*>(items_)) {
    child->parent_ = nullptr;
    if (!child->Owner()) delete child;
  }
}

void TMenuItem::SetChecked(bool on) {
  checked_ = on;
  // Only checking a radio item affects others: radio siblings with the same group index are
  // unchecked, and unchecking touches nobody.
  if (on && radio_ && parent_) {
    for (TMenuItem* sibling : parent_->items_)
      if (sibling != this && sibling->radio_ && sibling->group_index_ == group_index_) sibling->checked_ = false;
  }
}

TMenuItem* TMenuItem::Items(int index) const {
  if (index < 0 || index >= Count()) throw EListError(ListIndexError(index));
  return items_[static_cast<size_t>(index)];
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item) {
  // A null item or one that already has a parent is ignored; index -3 becomes 0 and 99 becomes
  // Count().
  if (!item || item->parent_) return;
  index = std::clamp(index, 0, Count());
  items_.insert(items_.begin() + index, item);
  item->parent_ = this;
}

void TMenuItem::Remove(TMenuItem* item) {
  auto it = std::find(items_.begin(), items_.end(), item);
  if (it == items_.end()) return;
  items_.erase(it);
  item->parent_ = nullptr;
}

void TMenuItem::Delete(int index) {
  TMenuItem* item = Items(index);
  Remove(item);
  if (item->Owner()) item->Free();
  else delete item;
}

void TMenuItem::Clear() {
  while (Count() > 0) Delete(Count() - 1);
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

TMenuItem* TMenuItem::Find(std::u16string_view caption) const {
  auto strip = [](std::u16string_view s) {
    std::u16string out;
    for (char16_t c : s)
      if (c != u'&') out.push_back(c);
    return UpperCaseUnits(out);
  };
  // Only direct children are searched and the first match wins, so "&Open" finds an item captioned
  // "OPEN".
  std::u16string want = strip(caption);
  for (TMenuItem* item : items_)
    if (strip(item->caption_) == want) return item;
  return nullptr;
}

void TMenuItem::Click() {
  if (!enabled_) return;
  OnClick(this);
}

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner), items_(new TMenuItem(nullptr)) {}

TPopupMenu::~TPopupMenu() { delete items_; }

namespace {

// Builds the platform menu for an item's children; ids map back to the items.
HMENU Build(TMenuItem* parent, std::map<UINT, TMenuItem*>& ids) {
  HMENU menu = CreatePopupMenu();
  for (int i = 0; i < parent->Count(); ++i) {
    TMenuItem* item = parent->Items(i);
    if (!item->Visible()) continue;
    if (item->IsLine()) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    UINT flags = MF_STRING;
    if (!item->Enabled()) flags |= MF_GRAYED;
    if (item->Checked()) flags |= MF_CHECKED;
    if (item->RadioItem()) flags |= MFT_RADIOCHECK;
    if (item->Default()) flags |= MF_DEFAULT;
    if (item->Break() == mbBreak) flags |= MF_MENUBREAK;
    if (item->Break() == mbBarBreak) flags |= MF_MENUBARBREAK;
    std::u16string text = item->Caption();
    if (!item->ShortCutText().empty()) text += u"\t" + item->ShortCutText();
    if (item->Count() > 0) {
      HMENU sub = Build(item, ids);
      // The submenu is attached to its parent menu and destroyed with it.
      AppendMenuW(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), text.c_str());
    } else {
      // Ids start at 1 because TrackPopupMenuEx returns 0 when nothing is chosen; items with
      // children get no id and cannot be returned.
      UINT id = static_cast<UINT>(ids.size() + 1);
      ids[id] = item;
      AppendMenuW(menu, flags, id, text.c_str());
    }
  }
  return menu;
}

}  // namespace

TMenuItem* TPopupMenu::Popup(int x, int y) {
  OnPopup(this);
  std::map<UINT, TMenuItem*> ids;
  HMENU menu = Build(items_, ids);
  HWND owner = nullptr;
  if (TCustomForm* form = Application->ActiveForm(); form && form->HandleAllocated()) owner = form->Handle();
  else owner = Application->Handle();
  // Tracking runs a modal loop during which this menu may be freed; the weak reference detects
  // that before the ids are used.
  WeakRef<TComponent> alive(this);
  UINT chosen = static_cast<UINT>(TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, owner, nullptr));
  DestroyMenu(menu);
  if (!alive || !chosen) return nullptr;
  auto it = ids.find(chosen);
  if (it == ids.end()) return nullptr;
  TMenuItem* item = it->second;
  // A chosen radio item becomes checked, unchecking its group, before its Click runs.
  if (item->RadioItem()) item->SetChecked(true);
  item->Click();
  return item;
}

}  // namespace wt
