#pragma once
// The background of a skin section painted into a rectangle for a state, and the whole surface
// of a skinned control: background, the four corner images, then the border mask.
//
// The background is made of layers mixed by the state's percentages (image share IP,
// gradient share GP, the plain colour takes the rest) and laid over the parent by the state's
// transparency T (the parent keeps T %):
//
//   T = 0     layers straight into the bitmap        T = 100  only the parent shows
//   1..99     layers into a work bitmap, the parent under the rectangle, then blended
//
// `offset` is where the rectangle's origin lies in the parent's image; it is added to the
// ParentBackground offsets wherever the parent's pixels are needed. Texture items are indexes
// into SkinMaskTable; -1 looks up the section's own "PATTERN" / "HOTPATTERN".

#include <string_view>

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/PixelBitmap.h"
#include "skin/paint/primitives/ParentBackground.h"
#include "skin/paint/primitives/PixelColor.h"

namespace wt {

class TsCommonData;
class TsSkinManager;
class TControl;

// `custom_color` KeyColor means none. Nothing without a manager (none: the default one) or for
// an invalid section index; the state is limited to STATES - 1.
void PaintSectionBackground(int section_index, std::u16string_view section_name, const ParentBackground& background,
                            COLORREF custom_color, int hot_texture, int texture, TsSkinManager* manager,
                            PixelBitmap& bitmap, POINT offset, RECT area, int state);

// Background, the four corner images ("IMGTOPLEFT", ...) and the border mask ("BORDERSMASK")
// with `corner_flag` passed on to the border painter.
void PaintSectionItem(int section_index, std::u16string_view section_name, const ParentBackground& background,
                      int hot_texture, int texture, TsSkinManager* manager, PixelBitmap& bitmap, POINT offset,
                      RECT area, int state, int corner_flag);

// PaintSectionItem through a work bitmap of the rectangle's size, copied to the context at the
// rectangle. Nothing for a negative left or top or a rectangle below 1 x 1.
void PaintSectionToDC(int section_index, std::u16string_view section_name, const ParentBackground& background,
                      TsSkinManager* manager, HDC dc, RECT area, int state, int corner_flag);

// PaintSectionBackground with the control's own section, textures and custom colour.
void PaintControlBackground(TsCommonData& data, const ParentBackground& background, int state, PixelBitmap& bitmap,
                            POINT offset, RECT area);

// A control's whole surface when the caller knows its background; hue offset and saturation
// of the control are applied last.
void PaintControlImage(TsCommonData& data, const ParentBackground& background, int state, int corner_flag,
                       PixelBitmap& bitmap, POINT offset, RECT area);

// The same, asking `parent` (callers pass the control's parent) for the background first;
// the border before the corner images, and no hue or saturation step.
void PaintControlImageFromParent(TsCommonData& data, TControl* parent, int state, int corner_flag,
                                 PixelBitmap& bitmap, POINT offset, RECT area);

}  // namespace wt
