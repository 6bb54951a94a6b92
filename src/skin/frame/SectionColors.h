#pragma once
// The plain colours of a skin section as the adapters use them where a whole painted image is
// not needed: background and text in the normal and the hot state, system colours resolved.

#include <string_view>

#include "platform/gdi/GdiTypes.h"

namespace wt {

class TsSkinManager;

struct SectionColors {
  int index = -1;  // -1: the skin has no such section (the colours are the platform's)
  COLORREF color = 0;
  COLORREF font = 0;
  COLORREF hot_color = 0;
  COLORREF hot_font = 0;
  bool found() const { return index >= 0; }
};

SectionColors ReadSectionColors(const TsSkinManager* manager, std::u16string_view section);

}  // namespace wt
