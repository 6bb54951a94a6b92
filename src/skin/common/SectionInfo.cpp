/*
 * Finds the skinned parent section whose font a control should take.
 */
#include "skin/common/SectionInfo.h"

#include "framework/WinControl.h"
#include "skin/common/SkinBroadcast.h"
#include "skin/data/SkinManager.h"

namespace wt {

int FindFontGivingParentSection(TControl* control, const TsSkinManager& manager, int fallback) {
  const auto& table = manager.Model().SkinSectionTable;
  TWinControl* parent = control != nullptr ? control->Parent() : nullptr;
  while (parent != nullptr) {
    TacSectionInfo info;
    if (parent->HandleAllocated()) {
      SendSkinCommandToWindow(parent->Handle(), SkinCode::GetSectionInfo, reinterpret_cast<LPARAM>(&info));
    } else {
      SendSkinCommand(parent, SkinCode::GetSectionInfo, reinterpret_cast<LPARAM>(&info));
    }
    // An unanswered query leaves SectionIndex at -1, and SendSkinCommand sends nothing to a parent
    // without a window, so both end the search with fallback.
    if (info.SectionIndex < 0 || static_cast<std::size_t>(info.SectionIndex) >= table.size()) return fallback;
    const TsGeneralData& section = table[info.SectionIndex];
    // With Transparency 60 and a grandparent present the search moves up; the topmost parent is
    // judged even when it is see-through.
    if (section.Transparency > 50 && parent->Parent() != nullptr) {
      parent = parent->Parent();
      continue;
    }
    return section.GiveOwnFont ? info.SectionIndex : fallback;
  }
  return fallback;
}

}  // namespace wt
