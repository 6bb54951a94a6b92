/*
 * Holds two constant tables and the lookups over them. The first gives each adapter kind its class
 * name and parent kind; the functions walk this table to answer ancestry questions. The second
 * maps each ThirdParty list number to an adapter kind and default section. FindThirdPartyList
 * scans the skin manager's lists to turn a control's class name into such a list number.
 */
#include "skin/frame/AdapterFamily.h"

#include <array>

#include "skin/data/SkinManager.h"

namespace wt {
namespace {

using K = TacAdapterKind;

struct KindInfo {
  std::u16string_view name;
  K parent;
};

// Indexed by the enum value, so entries must stay in the exact order of TacAdapterKind. Each
// parent link must point toward MainWnd.
constexpr std::array<KindInfo, static_cast<size_t>(K::Count)> kKinds{{
    {u"TacMainWnd", K::MainWnd},
    {u"TacStaticWnd", K::MainWnd},
    {u"TacEdgeWnd", K::StaticWnd},
    {u"TacIconWnd", K::StaticWnd},
    {u"TacLinkWnd", K::StaticWnd},
    {u"TacBtnWnd", K::MainWnd},
    {u"TacBitBtnWnd", K::BtnWnd},
    {u"TacSizerWnd", K::MainWnd},
    {u"TacSpinWnd", K::MainWnd},
    {u"TacTrackWnd", K::MainWnd},
    {u"TacCheckBoxWnd", K::MainWnd},
    {u"TacToolBarWnd", K::MainWnd},
    {u"TacTransPanelWnd", K::MainWnd},
    {u"TacGroupBoxWnd", K::MainWnd},
    {u"TacScrollWnd", K::MainWnd},
    {u"TacPanelWnd", K::MainWnd},
    {u"TacTabControlWnd", K::MainWnd},
    {u"TacPageWnd", K::MainWnd},
    {u"TacToolBarVCLWnd", K::MainWnd},
    {u"TacStatusBarWnd", K::MainWnd},
    {u"TacMnuWnd", K::ScrollWnd},
    {u"TacBaseWnd", K::ScrollWnd},
    {u"TacMDIWnd", K::BaseWnd},
    {u"TacEditWnd", K::BaseWnd},
    {u"TacComboListWnd", K::EditWnd},
    {u"TacListViewWnd", K::EditWnd},
    {u"TacGridWnd", K::EditWnd},
    {u"TacTreeViewWnd", K::EditWnd},
    {u"TacComboBoxWnd", K::EditWnd},
    {u"TacVirtualTreeViewWnd", K::EditWnd},
    {u"TacGridEhWnd", K::GridWnd},
    {u"TacWWComboBoxWnd", K::ComboBoxWnd},
    {u"TacPageControlWnd", K::TabControlWnd},
    {u"TacGraphItem", K::MainWnd},
}};

// Indexed by ThirdParty list number. An empty section leaves the choice to the adapter.
constexpr std::array<ThirdPartyAdapter, kThirdPartyCount> kThirdParty{{
    {K::EditWnd, u"EDIT"},
    {K::BtnWnd, u"BUTTON"},
    {K::BitBtnWnd, u"BUTTON"},
    {K::CheckBoxWnd, u"CHECKBOX"},
    {K::ComboBoxWnd, u""},
    {K::GridWnd, u""},
    {K::GroupBoxWnd, u"GROUPBOX"},
    {K::ListViewWnd, u""},
    {K::PanelWnd, u""},
    {K::TreeViewWnd, u""},
    {K::WWComboBoxWnd, u""},
    {K::GridEhWnd, u""},
    {K::VirtualTreeViewWnd, u""},
    {K::PageControlWnd, u""},
    {K::TabControlWnd, u""},
    {K::ToolBarVCLWnd, u""},
    {K::StatusBarWnd, u""},
    {K::GraphItem, u"SPEEDBUTTON"},
}};

const KindInfo& Info(K kind) {
  auto i = static_cast<size_t>(kind);
  // Out-of-range kinds, including Count, fall back to the MainWnd entry.
  return kKinds[i < kKinds.size() ? i : 0];
}

}  // namespace

std::u16string_view AdapterClassName(TacAdapterKind kind) { return Info(kind).name; }

TacAdapterKind AdapterParent(TacAdapterKind kind) { return Info(kind).parent; }

bool AdapterDerivesFrom(TacAdapterKind kind, TacAdapterKind ancestor) {
  // GraphItem lists MainWnd as its parent, but it matches only itself, so it never counts as a
  // window adapter.
  if (kind == K::GraphItem) return ancestor == K::GraphItem;
  // The deepest chain, GridEhWnd to GridWnd to EditWnd to BaseWnd to ScrollWnd to MainWnd, takes
  // five steps, so eight covers it. For example, WWComboBoxWnd derives from EditWnd by way of
  // ComboBoxWnd.
  for (int guard = 0; guard < 8; ++guard) {
    if (kind == ancestor) return true;
    if (kind == K::MainWnd) return false;
    kind = AdapterParent(kind);
  }
  return false;
}

ThirdPartyAdapter ThirdPartyAdapterFor(int index, bool flat) {
  // Indices outside the lists get the base adapter with no default section.
  if (index < 0 || index >= kThirdPartyCount) return {K::MainWnd, u""};
  // Only the speed-button list distinguishes flat controls. Every other list ignores `flat`.
  if (index == tpSpeedButton && flat) return {K::GraphItem, u"SPEEDBUTTON_SMALL"};
  return kThirdParty[static_cast<size_t>(index)];
}

int FindThirdPartyList(const TsSkinManager& manager, std::u16string_view class_name) {
  if (class_name.empty()) return -1;
  // Lists are searched in order and the first match wins. A class name listed twice resolves to
  // the lower list number.
  for (int list = 0; list < kThirdPartyCount; ++list) {
    const TStringList& lines = manager.ThirdPartyList(list);
    for (int i = 0; i < lines.Count(); ++i)
      if (lines[i] == class_name) return list;
  }
  return -1;
}

}  // namespace wt
