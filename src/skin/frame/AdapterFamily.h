#pragma once
// The family of window adapters that dress standard controls (`TacMainWnd` and descendants),
// the table that says which adapter a class name in the skin manager's ThirdParty lists gets,
// and the class-name lookup itself. Class names compare exactly: "TCheckBox" is listed,
// "TCHECKBOX" is not.

#include <cstdint>
#include <string_view>

namespace wt {

class TsSkinManager;

enum class TacAdapterKind : std::uint8_t {
  MainWnd, StaticWnd, EdgeWnd, IconWnd, LinkWnd, BtnWnd, BitBtnWnd, SizerWnd, SpinWnd, TrackWnd,
  CheckBoxWnd, ToolBarWnd, TransPanelWnd, GroupBoxWnd, ScrollWnd, PanelWnd, TabControlWnd,
  PageWnd, ToolBarVCLWnd, StatusBarWnd, MnuWnd, BaseWnd, MDIWnd, EditWnd, ComboListWnd,
  ListViewWnd, GridWnd, TreeViewWnd, ComboBoxWnd, VirtualTreeViewWnd, GridEhWnd, WWComboBoxWnd,
  PageControlWnd, GraphItem,  // the windowless speed-button item, not a window adapter
  Count
};

// "TacCheckBoxWnd" ...
std::u16string_view AdapterClassName(TacAdapterKind kind);
// The adapter the kind derives from (MainWnd for the root and the graphic item).
TacAdapterKind AdapterParent(TacAdapterKind kind);
bool AdapterDerivesFrom(TacAdapterKind kind, TacAdapterKind ancestor);
// The scroll-capable adapters (TacScrollWnd and below) draw skinned scroll bars.
inline bool IsScrollCapable(TacAdapterKind kind) { return AdapterDerivesFrom(kind, TacAdapterKind::ScrollWnd); }

struct ThirdPartyAdapter {
  TacAdapterKind kind;
  std::u16string_view default_section;  // empty: the adapter chooses
};
// The adapter for a control found in ThirdParty list `index` (0 ThirdEdits ... 17
// ThirdSpeedButton); `flat` picks "SPEEDBUTTON_SMALL" for a flat speed button.
ThirdPartyAdapter ThirdPartyAdapterFor(int index, bool flat = false);

// The first list (in list order, then line order) holding a line equal to `class_name`, -1 for
// none. An empty class name is in no list.
int FindThirdPartyList(const TsSkinManager& manager, std::u16string_view class_name);

}  // namespace wt
