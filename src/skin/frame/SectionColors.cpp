/*
 * Reads a section's background and text colours, for the normal and hot states, from the loaded
 * skin. It starts from the platform's button-face and window-text colours, so a null manager or a
 * missing section still gives usable colours, with index -1.
 */
#include "skin/frame/SectionColors.h"

#include "platform/gdi/SysColors.h"
#include "skin/data/SkinManager.h"
#include "skin/paint/primitives/PixelColor.h"

namespace wt {

SectionColors ReadSectionColors(const TsSkinManager* manager, std::u16string_view section) {
  SectionColors c;
  c.color = c.hot_color = GetSysColor(COLOR_BTNFACE);
  c.font = c.hot_font = GetSysColor(COLOR_WINDOWTEXT);
  int index = manager != nullptr ? manager->GetSkinIndex(section) : -1;
  if (index < 0) return c;
  // The index is known to be non-negative here, so the size_t cast keeps its value.
  const TsGeneralData& s = manager->Model().SkinSectionTable[static_cast<size_t>(index)];
  c.index = index;
  c.color = ResolveColor(static_cast<COLORREF>(s.Color));
  // Only the first entry of the font-colour array is read, for both the normal and the hot text.
  c.font = ResolveColor(static_cast<COLORREF>(s.FontColor[0]));
  // A section of one state has no hot values of its own.
  bool hot = s.States > 1;
  c.hot_color = hot ? ResolveColor(static_cast<COLORREF>(s.HotColor)) : c.color;
  c.hot_font = hot ? ResolveColor(static_cast<COLORREF>(s.HotFontColor[0])) : c.font;
  return c;
}

}  // namespace wt
