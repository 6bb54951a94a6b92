#pragma once
// Copies through a key colour: key pixels of the source are not copied; depending on the
// background record they show the parent's image, the parent's colour, or what is there.
// Both bitmaps below 2 x 2 -> nothing; BitmapError for bitmaps that are not 32-bit (except the
// source of PutBitmap32, which may be 24-bit).

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/PixelBitmap.h"
#include "skin/paint/primitives/ParentBackground.h"
#include "skin/paint/primitives/PixelColor.h"

namespace wt {

// Copies the inclusive source rectangle to (x, y). The rectangle is first cut to the source
// (left and top raised to 0 without moving the target position); source pixel
// (left + i, top + j) goes to target (x + i, y + j), and pixels outside the target are skipped.
// A source pixel equal to `key` (whole 32-bit value) is a key pixel. Modes:
//  1. useBackground, background.Ready and background.Bitmap: other pixels are copied with alpha
//     255; a key pixel takes the background pixel at (OffsetX + target x, OffsetY + target y)
//     with alpha 255 (when that lies outside the background image, this pixel and the rest of
//     its row stay unchanged). When the target is the background image, key pixels stay.
//  2. background not Ready: other pixels are copied whole; key pixels get the fill colour
//     (ColorToPixel) with alpha 255.
//  3. otherwise: other pixels are copied whole; key pixels stay.
void CopyKeyedPart(PixelBitmap& target, const PixelBitmap& source, int x, bool useBackground,
                   const ParentBackground& background, Pixel32 key, RECT inclusiveSourceArea,
                   int y);

// Mode 3 of CopyKeyedPart, the key given as a colour (compared after ColorToPixel).
void CopyKeyedPlain(PixelBitmap& target, const PixelBitmap& source, int x, COLORREF key,
                    RECT inclusiveSourceArea, int y);

// Copies the whole source with its top-left at (x, y), leaving out key pixels and making the
// copied ones opaque. A 32-bit source compares whole pixels with ColorToPixel(key); a 24-bit
// source compares blue | green << 8 | red << 16 with the key value as passed.
void PutBitmap32(PixelBitmap& target, const PixelBitmap& source, int x, COLORREF key, int y);

}  // namespace wt
