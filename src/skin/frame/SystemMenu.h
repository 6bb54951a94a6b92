#pragma once
// TsSystemMenu: the skinned system menu of a form with a frame provider. Its fixed items
// (Restore, Move, Size, Minimize, Maximize, a separator, Close) are shown and enabled after the
// form's border style, border icons and state; clicking one sends the matching system command
// to the form. With the skin list on, the skins the manager can list head the menu, 20 to a
// column, and choosing one loads it.

#include <functional>

#include "framework/Menus.h"
#include "skin/frame/SystemMenuRules.h"

namespace wt {

class TsSkinManager;

class TsSystemMenu : public TPopupMenu {
 public:
  // `form` receives the commands; `hasSystemMenu` answers VisibleClose at the time it is asked.
  TsSystemMenu(TComponent* owner, TCustomForm* form, std::function<bool()> hasSystemMenu);

  // The six queries, published under these names.
  bool VisibleClose() const { return Rules().VisibleClose; }
  bool VisibleMax() const { return Rules().VisibleMax; }
  bool VisibleMin() const { return Rules().VisibleMin; }
  bool EnabledMax() const { return Rules().EnabledMax; }
  bool EnabledMin() const { return Rules().EnabledMin; }
  bool EnabledRestore() const { return Rules().EnabledRestore; }
  SystemMenuRules Rules() const;

  void BuildSystemMenu();
  // Sets Visible and Enabled of the fixed items after the rules (rebuilding first when asked or
  // when items are missing).
  void RefreshSystemMenu(bool rebuild);
  // Puts (or takes away) the skin list at the top: "Available skins" with one radio item per skin.
  void UpdateSkinList(TsSkinManager* manager, bool show);

  TMenuItem* ItemNamed(std::u16string_view name) const;

  static constexpr int kSkinsPerColumn = 20;

 private:
  void FixedItemClick(TObject* sender);
  void SkinItemClick(TObject* sender);
  TMenuItem* AddItem(std::u16string_view name, std::u16string_view caption, int command);

  TCustomForm* form_;
  std::function<bool()> has_system_menu_;
  TsSkinManager* list_manager_ = nullptr;
};

}  // namespace wt
