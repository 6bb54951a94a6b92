/*
 * Builds and maintains a popup menu of fixed system items, plus an optional list of skins at its
 * head. The constructor builds the items. RefreshSystemMenu then shows or hides, and enables or
 * disables, each fixed item from ComputeSystemMenuRules applied to the form's current facts.
 * Clicking a fixed item sends its Tag as a WM_SYSCOMMAND to the form. Items are looked up by Name,
 * so the fixed names and kSkinListName work as keys. UpdateSkinList keeps the skin submenu at
 * index 0 with a separator at index 1. SkinItemClick turns the chosen caption back into a skin
 * name for the manager.
 */
#include "skin/frame/SystemMenu.h"

#include <vector>

#include "platform/kernel/Unicode.h"
#include "platform/user/Message.h"
#include "platform/user/UserConstants.h"
#include "skin/data/SkinManager.h"

namespace wt {

namespace {

// Names the list submenu and also prefixes every skin item's name. UpdateSkinList recognises an
// existing list only when an item of this name is first in the menu.
constexpr std::u16string_view kSkinListName = u"SkinSelectItem";
// A skin name containing this mark is cut just after the mark in SkinItemClick.
constexpr std::u16string_view kInternalMark = u"(internal)";

struct FixedItem {
  std::u16string_view name, caption;
  int command;
};
// Listed in menu order. Each command becomes the item's Tag, which FixedItemClick sends back
// unchanged.
constexpr FixedItem kFixedItems[] = {
    {u"acIR", u"Restore", SC_RESTORE},   {u"acIM", u"Move", SC_MOVE},         {u"acIS", u"Size", SC_SIZE},
    {u"acIN", u"Minimize", SC_MINIMIZE}, {u"acIX", u"Maximize", SC_MAXIMIZE},
};

}  // namespace

TsSystemMenu::TsSystemMenu(TComponent* owner, TCustomForm* form, std::function<bool()> hasSystemMenu)
    : TPopupMenu(owner), form_(form), has_system_menu_(std::move(hasSystemMenu)) {
  SetName(u"SysMenu");
  BuildSystemMenu();
}

SystemMenuRules TsSystemMenu::Rules() const {
  // An empty callback counts as no system menu. That makes VisibleClose false, and with it
  // VisibleMax, VisibleMin and RestoreVisible.
  return ComputeSystemMenuRules(SystemMenuFacts::Of(*form_, has_system_menu_ && has_system_menu_()));
}

TMenuItem* TsSystemMenu::AddItem(std::u16string_view name, std::u16string_view caption, int command) {
  auto* item = new TMenuItem(this);
  item->SetName(name);
  item->SetCaption(caption);
  item->SetTag(command);
  // Command 0 marks the separator, which gets no click handler.
  if (command != 0) item->OnClick = {this, &TsSystemMenu::FixedItemClick};
  Items()->Add(item);
  return item;
}

void TsSystemMenu::BuildSystemMenu() {
  // Clearing also removes a skin list added by UpdateSkinList, while list_manager_ stays as it
  // was.
  Items()->Clear();
  for (const FixedItem& f : kFixedItems) AddItem(f.name, f.caption, f.command);
  AddItem(u"", u"-", 0);
  // The platform keeps no per-window system menu of its own, so there are no application items
  // to copy between the separators.
  TMenuItem* close = AddItem(u"acIC", u"Close", SC_CLOSE);
  close->SetShortCutText(u"Alt+F4");
  // Close now exists, so this call applies the rules instead of rebuilding again; there is no
  // endless recursion.
  RefreshSystemMenu(false);
}

TMenuItem* TsSystemMenu::ItemNamed(std::u16string_view name) const {
  // Searches only the top-level items, so skin items inside the submenu are never found. The first
  // match wins.
  for (int i = 0; i < Items()->Count(); ++i)
    if (Items()->Items(i)->Name() == name) return Items()->Items(i);
  return nullptr;
}

void TsSystemMenu::RefreshSystemMenu(bool rebuild) {
  // A missing Close item is taken as a cleared menu. BuildSystemMenu calls back here once Close
  // exists.
  if (rebuild || !ItemNamed(u"acIC")) {
    BuildSystemMenu();
    return;
  }
  const SystemMenuRules r = Rules();
  auto set = [&](std::u16string_view name, bool visible, bool enabled) {
    if (TMenuItem* item = ItemNamed(name)) {
      item->SetVisible(visible);
      item->SetEnabled(enabled);
    }
  };
  set(u"acIR", r.RestoreVisible, r.EnabledRestore);
  set(u"acIM", true, r.MoveEnabled);
  set(u"acIS", r.SizeVisible, r.SizeEnabled);
  set(u"acIN", r.VisibleMin, r.EnabledMin);
  set(u"acIX", r.VisibleMax, r.EnabledMax);
  set(u"acIC", r.VisibleClose, true);
}

void TsSystemMenu::FixedItemClick(TObject* sender) {
  auto* item = static_cast<TMenuItem*>(sender);
  // Without a window handle the command is dropped.
  if (!form_->HandleAllocated()) return;
  const auto command = static_cast<WPARAM>(item->Tag());
  SendMessageW(form_->Handle(), WM_SYSCOMMAND, command, 0);
  // SendMessageW returns after the form has handled the command. The new window state therefore
  // changes which items apply, so they are refreshed.
  if (command == SC_RESTORE || command == SC_MINIMIZE || command == SC_MAXIMIZE) RefreshSystemMenu(false);
}

void TsSystemMenu::UpdateSkinList(TsSkinManager* manager, bool show) {
  // Removes the old list, and the separator after it, only when the list heads the menu.
  if (Items()->Count() > 0 && Items()->Items(0)->Name() == kSkinListName) {
    Items()->Delete(0);
    if (Items()->Count() > 0 && Items()->Items(0)->IsLine()) Items()->Delete(0);
  }
  // Stored even when null or hidden; a null manager makes SkinItemClick do nothing.
  list_manager_ = manager;
  if (!show || !manager) return;
  std::vector<std::u16string> names;
  manager->GetSkinNames(names, SkinNamesMode::All);
  // With no skins nothing is inserted, and the old list has already been removed.
  if (names.empty()) return;
  auto* list = new TMenuItem(this);
  list->SetName(kSkinListName);
  list->SetCaption(u"Available skins");
  for (size_t i = 0; i < names.size(); ++i) {
    auto* skin = new TMenuItem(this);
    // Item names run SkinSelectItem0, SkinSelectItem1, and so on, by position.
    skin->SetName(std::u16string(kSkinListName) + Utf8ToUtf16(std::to_string(i)));
    skin->SetCaption(names[i]);
    skin->SetRadioItem(true);
    skin->SetChecked(names[i] == manager->SkinName());
    // Starts a new column every kSkinsPerColumn items: with 20, items 20 and 40 begin columns, and
    // item 0 never does.
    if (i > 0 && i % kSkinsPerColumn == 0) skin->SetBreak(mbBreak);
    skin->OnClick = {this, &TsSystemMenu::SkinItemClick};
    list->Add(skin);
  }
  // List at 0 and separator at 1: exactly the pair that the removal check at the top expects.
  Items()->Insert(0, list);
  auto* line = new TMenuItem(this);
  line->SetCaption(u"-");
  Items()->Insert(1, line);
}

void TsSystemMenu::SkinItemClick(TObject* sender) {
  if (!list_manager_) return;
  std::u16string name;
  // Removes every '&' from the caption before using it as a skin name.
  for (char16_t c : static_cast<TMenuItem*>(sender)->Caption())
    if (c != u'&') name += c;
  // For example, "Blue (internal) copy" becomes "Blue (internal)".
  if (size_t at = name.find(kInternalMark); at != std::u16string::npos) name.resize(at + kInternalMark.size());
  list_manager_->SetSkinName(name);
}

}  // namespace wt
