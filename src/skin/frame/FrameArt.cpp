/*
 * Per-pixel routines over PixelBitmap that build frame images. Every write goes through Put, which
 * clips to the target, skips key-coloured pixels in Keyed mode, forces alpha 255 except in Alpha
 * mode and mixes by opacity. DrawNineSlice and NineSlicePixel share one mapping, FittedMargins
 * followed by SourceOf on each axis, so a single pixel can be looked up without drawing. ItemFrame
 * picks the state frame that callers then pass as the source rectangle.
 */
#include "skin/frame/FrameArt.h"

#include <algorithm>

#include "platform/gdi/Rect.h"

namespace wt {

namespace {

constexpr std::uint32_t kKeyRgb = 0x00FF00FF;

std::uint32_t& At(PixelBitmap& b, int x, int y) { return b.Row32(y)[x]; }

// Mixes each of the four bytes, alpha included, with rounding; e.g. byte 200 over 100 at opacity
// 128 gives (25600 + 12700 + 127) / 255 = 150.
std::uint32_t Mix(std::uint32_t over, std::uint32_t under, int opacity) {
  if (opacity >= 255) return over;
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    int a = static_cast<int>((over >> shift) & 0xFF), b = static_cast<int>((under >> shift) & 0xFF);
    out |= static_cast<std::uint32_t>((a * opacity + b * (255 - opacity) + 127) / 255) << shift;
  }
  return out;
}

void Put(PixelBitmap& target, int x, int y, std::uint32_t p, SliceCopy copy, int opacity = 255) {
  if (!target.Contains(x, y)) return;
  // The key test ignores alpha, so a key-coloured pixel is skipped whatever its alpha.
  if (copy == SliceCopy::Keyed && (p & 0x00FFFFFF) == kKeyRgb) return;
  // Opaque and Keyed copies always land fully opaque; Alpha keeps the source alpha.
  if (copy != SliceCopy::Alpha) p |= 0xFF000000;
  std::uint32_t& t = At(target, x, y);
  t = Mix(p, t, opacity);
}

// Maps a target coordinate inside a stretched span to the source span.
int MapSpan(int i, int dstLength, int srcLength) {
  if (dstLength <= 0 || srcLength <= 0) return 0;
  // The product is 64-bit so large spans do not overflow; e.g. i 5 in a 20-pixel target over a
  // 10-pixel source maps to 2.
  return static_cast<int>(static_cast<long long>(i) * srcLength / dstLength);
}

}  // namespace

std::uint32_t ReadPixel(const PixelBitmap& b, int x, int y) {
  // There is no bounds check here, so callers test Contains first; 24-bit rows hold blue, green
  // and red per pixel, which is why p[2] is red.
  if (b.Format() == PixelFormat::Bgra32) return b.Row32(y)[x];
  const std::uint8_t* p = b.Row(y) + 3 * x;
  return 0xFF000000u | (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[0];
}

bool ItemFrame(const SkinModel& model, const TsMaskData& item, int state, const PixelBitmap** source, RECT* rect) {
  // An item's own image wins over its rectangle in the master bitmap.
  const PixelBitmap* from = item.Image ? item.Image.get() : model.MasterBitmap.get();
  if (!from || from->Empty()) return false;
  RECT r = item.Image ? RECT{0, 0, from->Width(), from->Height()} : item.SourceRect;
  // State frames sit side by side: e.g. a 90-wide picture with StateCount 3 gives 30-wide frames,
  // and state 2 covers x 60 to 90; with MaskRows set, only the top of MaskRows + 1 equal rows is
  // used.
  const int frames = std::max<int>(1, item.StateCount);
  const int fw = (r.right - r.left) / frames;
  const int fh = item.MaskRows > 0 ? (r.bottom - r.top) / (item.MaskRows + 1) : r.bottom - r.top;
  // Out-of-range states are clamped to the first or last frame.
  state = std::clamp(state, 0, frames - 1);
  *rect = RECT{r.left + state * fw, r.top, r.left + (state + 1) * fw, r.top + fh};
  RECT bounds{0, 0, from->Width(), from->Height()};
  // The frame is clipped to the bitmap, and a frame wholly outside it fails.
  if (!IntersectRect(rect, rect, &bounds)) return false;
  *source = from;
  return true;
}

namespace {

// Margins never overlap: too large ones are shared out between both sides.
void FitMargins(int& a, int& b, int length) {
  // Scales both margins in proportion; e.g. 10 and 30 over a length of 20 become 5 and 15.
  if (a + b > length) {
    a = a * length / std::max(1, a + b);
    b = length - a;
  }
}

Margins FittedMargins(Margins m, int sw, int sh, int dw, int dh) {
  // Margins are fitted against the smaller of source and target so the corners fit in both.
  FitMargins(m.left, m.right, std::min(sw, dw));
  FitMargins(m.top, m.bottom, std::min(sh, dh));
  return m;
}

// The source coordinate of target offset d along one axis: the near margin 1:1, the far margin
// 1:1 from the end, the middle stretched.
int SourceOf(int d, int dLen, int s0, int lo, int hi, int sLen) {
  // E.g. dLen 100, lo 4, hi 4, sLen 20, s0 0: d 2 maps to 2, d 98 to 18, and d 50 to 4 + 46 * 12 /
  // 92 = 10.
  if (d < lo) return s0 + d;
  if (d >= dLen - hi) return s0 + sLen - (dLen - d);
  return s0 + lo + MapSpan(d - lo, dLen - lo - hi, sLen - lo - hi);
}

}  // namespace

void DrawNineSlice(PixelBitmap& target, RECT dst, const PixelBitmap& from, RECT src, Margins m, SliceCopy copy,
                   bool centre, const RECT* hole) {
  const int sw = src.right - src.left, sh = src.bottom - src.top;
  const int dw = dst.right - dst.left, dh = dst.bottom - dst.top;
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
  m = FittedMargins(m, sw, sh, dw, dh);
  for (int y = 0; y < dh; ++y) {
    const int ty = dst.top + y;
    // Rows outside the target are skipped whole; columns are clipped in Put.
    if (ty < 0 || ty >= target.Height()) continue;
    const bool middleRow = y >= m.top && y < dh - m.bottom;
    const int sy = SourceOf(y, dh, src.top, m.top, m.bottom, sh);
    for (int x = 0; x < dw; ++x) {
      const int tx = dst.left + x;
      const bool middleColumn = x >= m.left && x < dw - m.right;
      if (middleRow && middleColumn && !centre) continue;
      // The hole is in target coordinates and is never written, even where it covers corners.
      if (hole && tx >= hole->left && tx < hole->right && ty >= hole->top && ty < hole->bottom) continue;
      const int sx = SourceOf(x, dw, src.left, m.left, m.right, sw);
      if (!from.Contains(sx, sy)) continue;
      Put(target, tx, ty, ReadPixel(from, sx, sy), copy);
    }
  }
}

std::uint32_t NineSlicePixel(const PixelBitmap& from, RECT src, Margins m, int width, int height, int x, int y) {
  const int sw = src.right - src.left, sh = src.bottom - src.top;
  if (sw <= 0 || sh <= 0 || width <= 0 || height <= 0) return 0;
  m = FittedMargins(m, sw, sh, width, height);
  const int sx = SourceOf(x, width, src.left, m.left, m.right, sw);
  const int sy = SourceOf(y, height, src.top, m.top, m.bottom, sh);
  // Returns 0 for empty rectangles or when the mapped pixel lies outside the bitmap.
  return from.Contains(sx, sy) ? ReadPixel(from, sx, sy) : 0;
}

void DrawImagePart(PixelBitmap& target, int x, int y, const PixelBitmap& from, RECT src, SliceCopy copy, int opacity) {
  for (int sy = src.top; sy < src.bottom; ++sy) {
    for (int sx = src.left; sx < src.right; ++sx) {
      // Source pixels outside `from` are skipped; target clipping happens in Put.
      if (!from.Contains(sx, sy)) continue;
      Put(target, x + sx - src.left, y + sy - src.top, ReadPixel(from, sx, sy), copy, opacity);
    }
  }
}

// Works only on 32-bit bitmaps; e.g. channel 255 at alpha 128 becomes (32640 + 127) / 255 = 128.
void Premultiply(PixelBitmap& b) {
  if (b.Format() != PixelFormat::Bgra32) return;
  for (int y = 0; y < b.Height(); ++y) {
    std::uint32_t* row = b.Row32(y);
    for (int x = 0; x < b.Width(); ++x) {
      const std::uint32_t p = row[x], a = p >> 24;
      auto channel = [&](int shift) { return (((p >> shift) & 0xFF) * a + 127) / 255 << shift; };
      row[x] = (a << 24) | channel(16) | channel(8) | channel(0);
    }
  }
}

void MakeOpaque(PixelBitmap& b, RECT area) {
  RECT bounds{0, 0, b.Width(), b.Height()};
  // The area is clipped to the bitmap, and an area wholly outside it changes nothing.
  if (!IntersectRect(&area, &area, &bounds)) return;
  for (int y = area.top; y < area.bottom; ++y) {
    std::uint32_t* row = b.Row32(y);
    for (int x = area.left; x < area.right; ++x) row[x] |= 0xFF000000;
  }
}

}  // namespace wt
