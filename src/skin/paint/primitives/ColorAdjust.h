#pragma once
// Recolouring: turning a colour around the colour wheel (hue offset in degrees) and making it
// more vivid or greyer (saturation amount), for one colour and as walks over a bitmap. Greys
// and the key pixel never change; the alpha (top) byte is kept. Double precision, rounding
// ties to even, every channel limited to 0..255.

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/PixelBitmap.h"
#include "skin/paint/primitives/PixelColor.h"

namespace wt {

// Hue shift of a pixel value (red in bits 16..23). Offset 0 and greys give the pixel back.
Pixel32 ShiftHuePixel(Pixel32 pixel, int offset);
// The same for a colour value (red in the low byte).
COLORREF ShiftHueColor(COLORREF color, int offset);

// Each channel c becomes Round(c - (avg - c) * amount / 100), avg the real mean of the three.
// -100 turns a colour grey; the formula treats the channels alike, so it serves both orders.
Pixel32 ChangeSaturationPixel(Pixel32 pixel, int amount);
inline COLORREF ChangeSaturationColor(COLORREF color, int amount) {
  return ChangeSaturationPixel(color, amount);
}

// A skin's saturation setting as it is applied: the remainder of its division by 101 with the
// sign of the setting (150 acts as 49, 101 as 0).
inline int ReduceSaturationAmount(int setting) { return setting % 101; }

// Every pixel that is neither kKeyPixel nor grey is replaced by its shifted value. Nothing for
// a missing bitmap. 24-bit bitmaps are read with alpha 0.
void ChangeBitmapHue(PixelBitmap* bitmap, int offset);
void ChangeBitmapSaturation(PixelBitmap* bitmap, int amount);

}  // namespace wt
