#pragma once
// The pixel and colour conventions of the skin engine.
//
//   pixel value (32-bit bitmaps, bytes B, G, R, A in memory):  A<<24 | R<<16 | G<<8 | B
//   colour value (skin files, COLORREF):                       T<<24 | B<<16 | G<<8 | R
//
// A colour whose top byte T is 0xFF names a system colour by its low byte. KeyColor marks
// transparent pixels; it reads the same in both orders. Whole-value key tests compare with
// kKeyPixel (the key with alpha 0), so a key-coloured pixel with alpha is not a key pixel.

#include <cmath>
#include <cstdint>

#include "platform/gdi/GdiTypes.h"

namespace wt {

using Pixel32 = std::uint32_t;

constexpr COLORREF KeyColor = 0xFF00FF;
constexpr Pixel32 kKeyPixel = 0x00FF00FF;
constexpr Pixel32 kAlphaMask = 0xFF000000;

// Swaps red and blue, keeps the top byte: 0x00BBGGRR becomes 0x00RRGGBB.
constexpr Pixel32 ColorToPixel(COLORREF color) {
  return (color & 0xFF00FF00u) | ((color & 0xFFu) << 16) | ((color >> 16) & 0xFFu);
}
// The inverse; the alpha byte stays the top byte: A<<24 | B<<16 | G<<8 | R.
constexpr COLORREF PixelToColor(Pixel32 pixel) { return ColorToPixel(pixel); }

constexpr bool IsSystemColor(COLORREF color) { return (color >> 24) == 0xFF; }

// A system colour replaced by its current value (GetSysColor); any other colour unchanged.
COLORREF ResolveColor(COLORREF color);

// Each of the three low bytes is Round(f * a + (1 - f) * b), limited to 0..255; the top byte is
// a's. Neither colour is resolved.
COLORREF WeighColors(COLORREF a, COLORREF b, double factor);

// Round to nearest, ties to even (the floating-point unit's default mode), limited to 0..255.
inline std::uint8_t RoundToByte(double value) {
  double r = std::nearbyint(value);
  if (!(r > 0)) return 0;  // also NaN
  if (r > 255) return 255;
  return static_cast<std::uint8_t>(r);
}

}  // namespace wt
