#pragma once
// Image items (check-box glyphs, corner images, arrows) drawn frame by frame from the skin.
//
//   SourceRect: StateCount frames side by side, fw = FrameWidth, fh = FrameHeight
//   +------+------+------+
//   |  f0  |  f1  |  f2  |   state s shows frame min(s, StateCount - 1)
//   +------+------+------+
//   |  m0  |  m1  |  m2  |   MaskRows >= 1: masks md = height div (MaskRows + 1) rows lower
//   +------+------+------+   (black shows the picture, red byte 255 leaves the target)

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/PixelBitmap.h"
#include "skin/paint/primitives/ParentBackground.h"
#include "skin/paint/primitives/PixelColor.h"

namespace wt {

struct TsMaskData;

// Mode 1 is the normal look; any other mode the faded look of disabled glyphs.
inline constexpr int kGlyphNormal = 1;
inline constexpr int kGlyphFaded = 0;

// Draws the item's frame for `state` with its top-left at `position`; a negative position
// draws the visible part, the frame still counted from the item's left. Nothing for items
// without an image or an owner, without frames, or whose own image is smaller than SourceRect.
void PaintImageItem(PixelBitmap& bitmap, POINT position, int state, const ParentBackground& background,
                    const TsMaskData& item, int mode = kGlyphNormal);

// The copy of one frame through the item's mask rows (both rectangles inclusive).
void CopyMaskedGlyph(RECT target_area, RECT source_area, PixelBitmap& bitmap, const TsMaskData& item,
                     int mode, Pixel32 key, const PixelBitmap& source);

}  // namespace wt
