#pragma once
// Walks over every pixel of a 32-bit bitmap with integer arithmetic: alpha stamping, greying,
// colouring through a mask. Bitmaps below 2 x 2 are left alone; BitmapError for bitmaps that
// are not 32-bit.

#include <cstdint>

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/PixelBitmap.h"
#include "skin/paint/primitives/PixelColor.h"

namespace wt {

// Sets the alpha byte of the pixels of the exclusive rectangle (clipped to the bitmap); with
// skipKey, pixels equal to kKeyPixel keep theirs.
void StampAlpha(PixelBitmap& bitmap, RECT area, std::uint8_t alpha, bool skipKey);

// Red, green and blue of every pixel become (red + green + blue) div 3; alpha stays.
void GrayBitmap(PixelBitmap& bitmap);
// The same for every pixel whose whole 32-bit value differs from `except`.
void GrayBitmapExceptKey(PixelBitmap& bitmap, Pixel32 except);

// Colours the target through a mask of the same size (otherwise nothing): each of red, green
// and blue becomes ((x - c.x) * m + c.x * 256) >> 8, m being the mask's same channel. A black
// mask paints the colour, a white mask keeps the pixel. Alpha stays.
void ColorizeByMask(PixelBitmap& target, const PixelBitmap& mask, COLORREF color);

}  // namespace wt
