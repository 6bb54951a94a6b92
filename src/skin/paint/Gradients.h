#pragma once
// Section gradients: bands of colour from top to bottom (kind 0) or left to right (kind 1), or
// four Gouraud triangles between the corners and the centre (kind 2).
//
//   kind 0, entries 63 %, 34 %, rest over 100 rows:
//     rows  0..63  entry 0 (flat)      each band's last row is the next band's first
//     rows 63..97  entry 1 (ramp)
//     rows 97..99  entry 2 (to the end)

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/PixelBitmap.h"
#include "skin/data/SkinModel.h"

namespace wt {

// Nothing for an empty rectangle or array; the rectangle is cut to the bitmap. `extra` makes
// the vertical bands start that many rows lower and run that much longer.
void PaintGradient(PixelBitmap& bitmap, RECT area, const TsGradArray& gradient, int extra = 0);

// A gradient of kind 0 or 1 mixed with the texture tiled from the bitmap's origin, in one pass:
// each channel becomes (w * (x - g) + g * 256) >> 8 (w the texture's weight 0..255, x the
// texture, g the gradient). An empty `texture_area` means the whole texture.
void PaintGradientOverTexture(PixelBitmap& bitmap, RECT area, const TsGradArray& gradient, int texture_weight,
                              RECT texture_area, const PixelBitmap& texture);

}  // namespace wt
