/*
 * Mixes colours into 32-bit bitmaps bound through TacFast32. It can blend a flat colour over a
 * rectangle, layer a source bitmap over the target by a factor, or tint a whole bitmap toward a
 * colour. Where each channel's result depends only on that channel's value, the formula is
 * evaluated once per value into a 256-entry table per channel. MapChannels then runs each pixel
 * through the tables and keeps its alpha.
 */
#include "skin/paint/primitives/ColorMix.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "skin/paint/primitives/TacFast32.h"

namespace wt {
namespace {

using ChannelTable = std::array<std::uint8_t, 256>;

// The channel results depend on the channel value alone, so one table per channel gives the
// exact double-precision results at the cost of 256 evaluations.
template <typename Formula>
ChannelTable MakeTable(Formula formula) {
  ChannelTable table{};
  for (int x = 0; x < 256; ++x) table[static_cast<std::size_t>(x)] = RoundToByte(formula(x));
  return table;
}

inline Pixel32 MapChannels(Pixel32 p, const ChannelTable& blue, const ChannelTable& green,
                           const ChannelTable& red) {
  return (p & kAlphaMask) | static_cast<Pixel32>(red[(p >> 16) & 0xFF]) << 16 |
         static_cast<Pixel32>(green[(p >> 8) & 0xFF]) << 8 | blue[p & 0xFF];
}

}  // namespace

void BlendColorRect(PixelBitmap& bitmap, RECT area, int keepPercent, COLORREF color) {
  TacFast32 fast;
  if (!fast.BindBitmap(bitmap)) return;
  const COLORREF c = ResolveColor(color);
  // The area's right and bottom are inclusive and are clipped to the last column and row, so {0,
  // 0, 10, 10} paints 11 x 11 pixels when the bitmap is that large.
  area.left = std::max<LONG>(area.left, 0);
  area.top = std::max<LONG>(area.top, 0);
  area.right = std::min<LONG>(area.right, fast.Width() - 1);
  area.bottom = std::min<LONG>(area.bottom, fast.Height() - 1);
  if (area.right < area.left || area.bottom < area.top) return;

  const double k = keepPercent / 100.0;
  // Each channel becomes k * x + (1 - k) * colour: keepPercent 25 on a channel of 200 against 0
  // gives 50.
  auto table = [k](int cx) { return MakeTable([k, cx](int x) { return k * x + (1 - k) * cx; }); };
  const ChannelTable red = table(GetRValue(c)), green = table(GetGValue(c)), blue = table(GetBValue(c));
  for (int y = area.top; y <= area.bottom; ++y) {
    Pixel32* row = fast.Row(y);
    for (int x = area.left; x <= area.right; ++x) row[x] = MapChannels(row[x], blue, green, red);
  }
}

void LayerOver(PixelBitmap& target, int x, int y, Pixel32 key, double factor, RECT area,
               const PixelBitmap& source) {
  TacFast32 fast;
  if (!fast.BindBitmap(target) || !IsPaintable(source)) return;
  Require32Bit(source);
  long long sy = 0, sx = 0;
  // A negative source top or left is clipped, and the skipped count moves the target start too, so
  // source (area.left, area.top) as given still lands at (x, y).
  if (area.top < 0) { sy = -static_cast<long long>(area.top); area.top = 0; }
  if (area.left < 0) { sx = -static_cast<long long>(area.left); area.left = 0; }
  area.right = std::min<LONG>(area.right, source.Width() - 1);
  area.bottom = std::min<LONG>(area.bottom, source.Height() - 1);

  auto mix = [factor](Pixel32 s, Pixel32 t, int shift) {
    double sc = (s >> shift) & 0xFF, tc = (t >> shift) & 0xFF;
    // The result is s - (s - t) * factor: factor 0 gives the source and 1 keeps the target; s 200,
    // t 100 and factor 0.25 give 175.
    return static_cast<Pixel32>(RoundToByte(sc - (sc - tc) * factor)) << shift;
  };
  // The counters are long long, so x, y and the offsets add up without int overflow. An area
  // inverted after clipping gives a negative count and paints nothing.
  for (long long r = 0; r <= static_cast<long long>(area.bottom) - area.top; ++r) {
    const long long ty = y + r + sy;
    if (ty < 0) continue;
    if (ty >= fast.Height()) break;
    const Pixel32* srcRow = source.Row32(static_cast<int>(area.top + r));
    Pixel32* dstRow = fast.Row(static_cast<int>(ty));
    for (long long i = 0; i <= static_cast<long long>(area.right) - area.left; ++i) {
      const long long tx = x + sx + i;
      if (tx < 0) continue;
      if (tx >= fast.Width()) break;
      const Pixel32 s = srcRow[area.left + i];
      // Source pixels equal to `key` in all 32 bits leave the target as it is.
      if (s == key) continue;
      Pixel32& t = dstRow[tx];
      t = (t & kAlphaMask) | mix(s, t, 16) | mix(s, t, 8) | mix(s, t, 0);
    }
  }
}

void TintBitmap(PixelBitmap& bitmap, COLORREF color, double factor) {
  TacFast32 fast;
  if (!fast.BindBitmap(bitmap)) return;
  // Each channel becomes factor * (x - c) + c: 1 leaves the channel as it is and 0 gives the
  // colour; x 200, c 100 and factor 0.5 give 150.
  auto table = [factor](int cx) { return MakeTable([factor, cx](int x) { return factor * (x - cx) + cx; }); };
  const ChannelTable red = table(GetRValue(color)), green = table(GetGValue(color)),
                     blue = table(GetBValue(color));
  for (int y = 0; y < fast.Height(); ++y) {
    Pixel32* row = fast.Row(y);
    for (int x = 0; x < fast.Width(); ++x)
      if (row[x] != kKeyPixel) row[x] = MapChannels(row[x], blue, green, red);
  }
}

}  // namespace wt
