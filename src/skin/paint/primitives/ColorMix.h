#pragma once
// Mixing colours into 32-bit bitmaps in double precision with rounding ties to even. Alpha
// bytes are never touched here. Bitmaps below 2 x 2 are left alone; BitmapError for bitmaps
// that are not 32-bit.

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/PixelBitmap.h"
#include "skin/paint/primitives/PixelColor.h"

namespace wt {

// Over the inclusive rectangle (clipped to the bitmap), each of red, green and blue becomes
// Round(k * x + (1 - k) * c.x) with k = keepPercent / 100. The colour is resolved.
// keepPercent 100 leaves the pixels, 0 paints the colour.
void BlendColorRect(PixelBitmap& bitmap, RECT inclusiveArea, int keepPercent, COLORREF color);

// Mixes the source's inclusive rectangle into the target at (x, y): every source pixel that is
// not `key` (whole 32-bit value) turns red, green and blue of the target pixel t into
// Round(s - (s - t) * factor). factor is the target's share: 0.4 keeps 40 % of the target.
// A negative rectangle top or left moves the target position along; target pixels outside
// the target are skipped.
void LayerOver(PixelBitmap& target, int x, int y, Pixel32 key, double factor,
               RECT inclusiveSourceArea, const PixelBitmap& source);

// Every pixel that is not kKeyPixel moves toward the colour: each channel x becomes
// Round(factor * (x - c.x) + c.x). factor 1 keeps the pixel, 0 gives the colour.
void TintBitmap(PixelBitmap& bitmap, COLORREF color, double factor);

}  // namespace wt
