#pragma once
// Copies that blend per pixel: through the mask half of a masked image item, or by the source's
// own alpha. Both rectangles are exclusive; the copy covers the smaller of the two sizes, cut
// to both bitmaps (negative positions move the other rectangle along). Bitmaps below 2 x 2 ->
// nothing; BitmapError for bitmaps that are not 32-bit.
//
// A key source pixel is one equal to kKeyPixel. With useBackground and a ready background
// image, a key pixel takes the background pixel at (OffsetX + target x, OffsetY + target y)
// with alpha 255; when that lies outside the image, the pixel and the rest of its row stay.

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/PixelBitmap.h"
#include "skin/paint/primitives/ParentBackground.h"
#include "skin/paint/primitives/PixelColor.h"

namespace wt {

// A masked image item holds its picture in the upper half of its SourceRect and the mask in
// the lower half:
//
//   SourceRect.top    +-----------+
//                     |  picture  |   source row r
//   + height div 2    +-----------+
//                     |   mask    |   mask row r + height div 2 (kept inside the source)
//   SourceRect.bottom +-----------+
//
// Each of red, green and blue becomes ((t - s) * m + s * 256) >> 8 (s picture, m mask of the
// same channel, t target): a black mask shows the picture, a white one (almost) the target.
// Key pixels by mode:
//   background Ready, useBackground:  the background pixel; every visited pixel gets alpha 255
//   background Ready, no useBackground: no key test, every pixel is blended
//   not Ready, useBackground:          ColorToPixel(FillColor) whole (its top byte as alpha)
//   not Ready, no useBackground:       left out
void CopyMaskedPart(RECT targetArea, RECT sourceArea, PixelBitmap& target,
                    const RECT& itemSourceRect, bool useBackground,
                    const ParentBackground& background, const PixelBitmap& source);

// Composes the source by its own alpha a: each of red, green and blue becomes
// ((s - t) * a + t * 256) >> 8, and when a is not 0 the target alpha becomes
// t.a + a * (255 - t.a) div 255. With a ready background, key pixels are left out, or take the
// background pixel when useBackground is set.
void CopyAlphaPart(RECT targetArea, RECT sourceArea, PixelBitmap& target, bool useBackground,
                   const ParentBackground& background, const PixelBitmap& source);

}  // namespace wt
