/*
 * Checks three things. FindThirdPartyList looks up a control's class name in the manager's
 * third-party lists. ThirdPartyAdapterFor turns a list index into an adapter kind and a default
 * skin section. AdapterParent, AdapterDerivesFrom and IsScrollCapable answer questions about the
 * tree of adapter kinds. The list lookup returns the first list with an exact line match, or -1
 * when none matches.
 */
#include "skin/frame/AdapterFamily.h"

#include <gtest/gtest.h>

#include "skin/data/SkinManager.h"

namespace wt {
namespace {

using K = TacAdapterKind;

// TMyBox sits in both the check-box and the panel lists, and the check-box list's index is
// returned. Matching is exact and case-sensitive, so other cases and prefixes give -1.
TEST(AdapterFamilyTest, ClassNamesMatchTheListsExactlyAndTheFirstListWins) {
  TsSkinManager manager(nullptr);
  manager.SetThirdParty(tpCheckBoxes, u"TCheckBox\nTMyBox");
  manager.SetThirdParty(tpPanels, u"TMyBox");
  EXPECT_EQ(FindThirdPartyList(manager, u"TButton"), tpButtons);  // the default list
  EXPECT_EQ(FindThirdPartyList(manager, u"TCheckBox"), tpCheckBoxes);
  EXPECT_EQ(FindThirdPartyList(manager, u"TMyBox"), tpCheckBoxes);
  EXPECT_EQ(FindThirdPartyList(manager, u"TCHECKBOX"), -1);
  EXPECT_EQ(FindThirdPartyList(manager, u"tcheckbox"), -1);
  EXPECT_EQ(FindThirdPartyList(manager, u"TCheck"), -1);
  EXPECT_EQ(FindThirdPartyList(manager, u""), -1);
  EXPECT_EQ(FindThirdPartyList(manager, u" "), tpEdits) << "the lists' placeholder line is a class name too";
}

// Combo boxes get no default section. With the second argument true, speed buttons get the _SMALL
// section. An index past the known lists gives MainWnd.
TEST(AdapterFamilyTest, ListsMakeTheirAdaptersWithTheirSections) {
  EXPECT_EQ(ThirdPartyAdapterFor(tpEdits).kind, K::EditWnd);
  EXPECT_EQ(ThirdPartyAdapterFor(tpEdits).default_section, u"EDIT");
  EXPECT_EQ(ThirdPartyAdapterFor(tpCheckBoxes).kind, K::CheckBoxWnd);
  EXPECT_EQ(ThirdPartyAdapterFor(tpCheckBoxes).default_section, u"CHECKBOX");
  EXPECT_EQ(ThirdPartyAdapterFor(tpButtons).kind, K::BtnWnd);
  EXPECT_EQ(ThirdPartyAdapterFor(tpBitBtns).kind, K::BitBtnWnd);
  EXPECT_EQ(ThirdPartyAdapterFor(tpGroupBoxes).default_section, u"GROUPBOX");
  EXPECT_EQ(ThirdPartyAdapterFor(tpComboBoxes).default_section, u"");
  EXPECT_EQ(ThirdPartyAdapterFor(tpStatusBar).kind, K::StatusBarWnd);
  EXPECT_EQ(ThirdPartyAdapterFor(tpSpeedButton).default_section, u"SPEEDBUTTON");
  EXPECT_EQ(ThirdPartyAdapterFor(tpSpeedButton, true).default_section, u"SPEEDBUTTON_SMALL");
  EXPECT_EQ(ThirdPartyAdapterFor(99).kind, K::MainWnd);
}

// Each kind in the first loop must be scroll capable and each in the second must not; the int cast
// prints the failing kind.
TEST(AdapterFamilyTest, FamilyTreeAndScrollCapableAdapters) {
  EXPECT_EQ(AdapterClassName(K::CheckBoxWnd), u"TacCheckBoxWnd");
  EXPECT_EQ(AdapterParent(K::EdgeWnd), K::StaticWnd);
  EXPECT_EQ(AdapterParent(K::GridEhWnd), K::GridWnd);
  EXPECT_EQ(AdapterParent(K::PageControlWnd), K::TabControlWnd);
  EXPECT_TRUE(AdapterDerivesFrom(K::WWComboBoxWnd, K::EditWnd));
  for (K k : {K::ScrollWnd, K::MnuWnd, K::BaseWnd, K::EditWnd, K::ComboBoxWnd, K::ListViewWnd, K::TreeViewWnd,
              K::GridEhWnd, K::MDIWnd})
    EXPECT_TRUE(IsScrollCapable(k)) << static_cast<int>(k);
  for (K k : {K::MainWnd, K::StaticWnd, K::BtnWnd, K::CheckBoxWnd, K::GroupBoxWnd, K::PanelWnd, K::GraphItem})
    EXPECT_FALSE(IsScrollCapable(k)) << static_cast<int>(k);
}

}  // namespace
}  // namespace wt
