/*
 * Recolours pixels by hue and saturation. ShiftHuePixel converts a pixel to hue, saturation and
 * value, turns the hue by the offset and converts back. ChangeSaturationPixel pushes each channel
 * away from or toward the mean of the three. The colour form wraps the pixel form, and the bitmap
 * forms run the pixel forms through WalkBitmap, which reads each pixel's bytes into a Pixel32,
 * skips key and grey pixels, and writes back only the three colour bytes.
 */
#include "skin/paint/primitives/ColorAdjust.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace wt {
namespace {

inline int Red(Pixel32 p) { return static_cast<int>((p >> 16) & 0xFF); }
inline int Green(Pixel32 p) { return static_cast<int>((p >> 8) & 0xFF); }
inline int Blue(Pixel32 p) { return static_cast<int>(p & 0xFF); }

// Alpha comes from `keep`, so recolouring never changes the top byte.
inline Pixel32 WithChannels(Pixel32 keep, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return (keep & kAlphaMask) | static_cast<Pixel32>(r) << 16 | static_cast<Pixel32>(g) << 8 | b;
}

inline double Limit(double v) { return std::clamp(v, 0.0, 255.0); }

inline bool IsGrey(Pixel32 p) { return Red(p) == Green(p) && Green(p) == Blue(p); }

// Applies a per-pixel change to every pixel that is not the key and not grey.
template <typename Change>
void WalkBitmap(PixelBitmap* bitmap, Change change) {
  if (!bitmap) return;
  const bool is32 = bitmap->Format() == PixelFormat::Bgra32;
  for (int y = 0; y < bitmap->Height(); ++y) {
    std::uint8_t* row = bitmap->Row(y);
    for (int x = 0; x < bitmap->Width(); ++x) {
      // Any format other than Bgra32 is walked as 3 bytes per pixel.
      std::uint8_t* px = row + x * (is32 ? 4 : 3);
      Pixel32 p = px[0] | static_cast<Pixel32>(px[1]) << 8 | static_cast<Pixel32>(px[2]) << 16;
      if (is32) p |= static_cast<Pixel32>(px[3]) << 24;
      // For 32-bit bitmaps the key comparison includes the alpha byte as read.
      if (p == kKeyPixel || IsGrey(p)) continue;
      const Pixel32 q = change(p);
      px[0] = static_cast<std::uint8_t>(q);
      px[1] = static_cast<std::uint8_t>(q >> 8);
      px[2] = static_cast<std::uint8_t>(q >> 16);
    }
  }
}

}  // namespace

Pixel32 ShiftHuePixel(Pixel32 pixel, int offset) {
  if (offset == 0) return pixel;
  const int r = Red(pixel), g = Green(pixel), b = Blue(pixel);
  const int mx = std::max({r, g, b}), mn = std::min({r, g, b});
  const int delta = mx - mn;
  const double v = mx;
  const double s = mx == 0 ? 0.0 : static_cast<double>(delta) / mx;
  // s is 0 only when all channels are equal, black included, so greys come back as they are.
  if (s == 0) return pixel;

  const double k = 60.0 / delta;
  double h;
  if (r == mx) h = (g - b) * k;
  else if (g == mx) h = 120 + (b - r) * k;
  else h = 240 + (r - g) * k;
  if (h < 0) h += 360;

  // The shifted hue is brought into 0..359 also for negative offsets, so that every offset
  // turns the colour around the wheel (a remainder with the dividend's sign would give a
  // negative sector and a colour that is no rotation at all).
  long long shifted = static_cast<long long>(std::nearbyint(h + offset)) % 360;
  // Example: pure red with offset -30 has h 0, giving -30 % 360 = -30 and then 330, sector 5: red
  // stays 255, green p is 0, and blue q is 127.5 before rounding.
  if (shifted < 0) shifted += 360;
  const double f = shifted / 60.0;
  const int sector = static_cast<int>(f);
  const double t = f - sector;
  const double p = Limit(v * (1 - s));
  const double q = Limit(v * (1 - t * s));
  const double u = Limit(v * (1 - (1 - t) * s));
  const double vl = Limit(v);
  double nr, ng, nb;
  switch (sector) {
    // Example: pure red with offset 120 lands in sector 2 with t 0, where p is 0, vl is 255 and u
    // is 0, so the result is pure green.
    case 0: nr = vl; ng = u; nb = p; break;
    case 1: nr = q; ng = vl; nb = p; break;
    case 2: nr = p; ng = vl; nb = u; break;
    case 3: nr = p; ng = q; nb = vl; break;
    case 4: nr = u; ng = p; nb = vl; break;
    default: nr = vl; ng = p; nb = q; break;
  }
  return WithChannels(pixel, RoundToByte(nr), RoundToByte(ng), RoundToByte(nb));
}

COLORREF ShiftHueColor(COLORREF color, int offset) {
  return PixelToColor(ShiftHuePixel(ColorToPixel(color), offset));
}

Pixel32 ChangeSaturationPixel(Pixel32 pixel, int amount) {
  if (amount == 0) return pixel;
  const int r = Red(pixel), g = Green(pixel), b = Blue(pixel);
  const double avg = (r + g + b) / 3.0;
  // Example: (200, 100, 0) with amount 50 has avg 100 and becomes 250, 100 and -50 before
  // RoundToByte. Amount -100 gives every channel the mean.
  auto change = [avg, amount](int c) { return RoundToByte(c - (avg - c) * amount / 100); };
  return WithChannels(pixel, change(r), change(g), change(b));
}

void ChangeBitmapHue(PixelBitmap* bitmap, int offset) {
  // A zero offset returns before walking the bitmap.
  if (offset == 0) return;
  WalkBitmap(bitmap, [offset](Pixel32 p) { return ShiftHuePixel(p, offset); });
}

void ChangeBitmapSaturation(PixelBitmap* bitmap, int amount) {
  if (amount == 0) return;
  WalkBitmap(bitmap, [amount](Pixel32 p) { return ChangeSaturationPixel(p, amount); });
}

}  // namespace wt
