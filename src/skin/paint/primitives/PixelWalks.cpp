/*
 * Per-pixel passes over 32-bit bitmaps. Each pass binds its bitmap through TacFast32, so bitmaps
 * below 2 x 2 are skipped and other formats raise BitmapError before any pixel changes. Rows come
 * from the bound row pointers, and greying picks an AVX2-compiled copy of the same loop at run
 * time.
 */
#include "skin/paint/primitives/PixelWalks.h"

#include <algorithm>

#include "platform/kernel/CpuFeatures.h"
#include "skin/paint/primitives/TacFast32.h"

namespace wt {
namespace {

inline Pixel32 Gray(Pixel32 p) {
  // A truncating mean: R=10, G=20, B=31 gives 61 / 3 = 20 in all three channels.
  const Pixel32 v = (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
  return (p & kAlphaMask) | v << 16 | v << 8 | v;
}

WT_ALWAYS_INLINE void GrayRowBody(Pixel32* row, int n) {
  for (int x = 0; x < n; ++x) row[x] = Gray(row[x]);
}
WT_AVX2_TARGET void GrayRowAvx2(Pixel32* row, int n) { GrayRowBody(row, n); }

void GrayRow(Pixel32* row, int n) {
  if (CpuHasAvx2()) GrayRowAvx2(row, n);
  else GrayRowBody(row, n);
}

}  // namespace

void StampAlpha(PixelBitmap& bitmap, RECT area, std::uint8_t alpha, bool skipKey) {
  TacFast32 fast;
  if (!fast.BindBitmap(bitmap)) return;
  // After clipping, an area wholly outside the bitmap leaves both loops empty.
  const int left = std::max<int>(area.left, 0), right = std::min<int>(area.right, fast.Width());
  const int top = std::max<int>(area.top, 0), bottom = std::min<int>(area.bottom, fast.Height());
  const Pixel32 a = static_cast<Pixel32>(alpha) << 24;
  for (int y = top; y < bottom; ++y) {
    Pixel32* row = fast.Row(y);
    for (int x = left; x < right; ++x) {
      const Pixel32 p = row[x];
      // The alpha byte is replaced, not blended: alpha 128 turns 0xFF102030 into 0x80102030.
      row[x] = (skipKey && p == kKeyPixel) ? p : ((p & ~kAlphaMask) | a);
    }
  }
}

void GrayBitmap(PixelBitmap& bitmap) {
  TacFast32 fast;
  if (!fast.BindBitmap(bitmap)) return;
  for (int y = 0; y < fast.Height(); ++y) {
    GrayRow(fast.Row(y), fast.Width());
  }
}

void GrayBitmapExceptKey(PixelBitmap& bitmap, Pixel32 except) {
  TacFast32 fast;
  if (!fast.BindBitmap(bitmap)) return;
  for (int y = 0; y < fast.Height(); ++y) {
    Pixel32* row = fast.Row(y);
    for (int x = 0; x < fast.Width(); ++x)
      if (row[x] != except) row[x] = Gray(row[x]);
  }
}

void ColorizeByMask(PixelBitmap& target, const PixelBitmap& mask, COLORREF color) {
  // The size test comes before binding, and a target below 2 x 2 returns before the mask's format
  // is checked.
  if (target.Width() != mask.Width() || target.Height() != mask.Height()) return;
  TacFast32 fast;
  if (!fast.BindBitmap(target)) return;
  Require32Bit(mask);
  const Pixel32 c = ColorToPixel(color);
  for (int y = 0; y < fast.Height(); ++y) {
    Pixel32* row = fast.Row(y);
    const Pixel32* maskRow = mask.Row32(y);
    for (int x = 0; x < fast.Width(); ++x) {
      const Pixel32 p = row[x], m = maskRow[x];
      Pixel32 out = p & kAlphaMask;
      for (int shift = 0; shift <= 16; shift += 8) {
        // (x - c) * m + c * 256 == x * m + c * (256 - m): never negative.
        const Pixel32 xc = (p >> shift) & 0xFF, cc = (c >> shift) & 0xFF, mc = (m >> shift) & 0xFF;
        // Channel 200, colour 100, mask 128 gives (200 * 128 + 100 * 128) >> 8 = 150, while mask 0
        // gives exactly the colour channel.
        out |= ((xc * mc + cc * (256 - mc)) >> 8) << shift;
      }
      row[x] = out;
    }
  }
}

}  // namespace wt
