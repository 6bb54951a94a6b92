#pragma once
// The record of the skin command GetSectionInfo, and the search for the nearest skinned parent
// that gives its own font.

#include <cstdint>
#include <string>

#include "platform/user/UserTypes.h"

namespace wt {

class TControl;
class TsSkinManager;

struct TacSectionInfo {
  std::int32_t SectionIndex = -1;  // filled by the receiver; -1 when unanswered
  std::u16string Name;
  bool Repaint = false;
};

// Asks the parent of `control` for its section (GetSectionInfo); while the found section has a
// Transparency above 50 and that parent has a parent itself, goes one level up. The found index
// when its section has GiveOwnFont, else `fallback` (also when no parent answers).
int FindFontGivingParentSection(TControl* control, const TsSkinManager& manager, int fallback);

}  // namespace wt
