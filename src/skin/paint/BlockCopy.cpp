/*
 * Copies and nearest-neighbour scales pixel blocks straight between PixelBitmaps, always writing
 * into a 32-bit target. CopyBlock cuts the block to both bitmaps and copies row by row, and
 * StretchBlock maps target pixels to source pixels through Nearest. When the sizes are equal,
 * StretchBlock cuts the block to its clip and hands it to CopyBlock. A 24-bit source is read pixel
 * by pixel through PixelOf, and the 32-bit path copies whole rows or looks up columns directly.
 */
#include "skin/paint/BlockCopy.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace wt {
namespace {

// The nearest source index of target index i of n over a source length of sn.
inline std::int64_t Nearest(std::int64_t i, std::int64_t n, std::int64_t sn) { return ((2 * i + 1) * sn) / (2 * n); }

}  // namespace

// Only a 32-bit target is written. An empty or negative size returns before any clipping.
void CopyBlock(PixelBitmap& target, int x, int y, int w, int h, const PixelBitmap& source, int sx, int sy) {
  if (w <= 0 || h <= 0 || target.Format() != PixelFormat::Bgra32) return;
  // Cut to both bitmaps, moving the other side along.
  std::int64_t x0 = x, y0 = y, sx0 = sx, sy0 = sy, cw = w, ch = h;
  if (x0 < 0) { sx0 -= x0; cw += x0; x0 = 0; }
  if (y0 < 0) { sy0 -= y0; ch += y0; y0 = 0; }
  if (sx0 < 0) { x0 -= sx0; cw += sx0; sx0 = 0; }
  if (sy0 < 0) { y0 -= sy0; ch += sy0; sy0 = 0; }
  // After this cut, every row and column index lies inside both bitmaps, so the int casts below
  // cannot overflow.
  cw = std::min({cw, std::int64_t{target.Width()} - x0, std::int64_t{source.Width()} - sx0});
  ch = std::min({ch, std::int64_t{target.Height()} - y0, std::int64_t{source.Height()} - sy0});
  if (cw <= 0 || ch <= 0) return;
  const bool same = &target == &source;
  // Within one row, memmove handles horizontal overlap. Across rows, a downward copy inside the
  // same bitmap would overwrite source rows before reading them, so the rows run from the last one
  // up.
  const bool overlap_down = same && y0 > sy0;  // copy bottom-up so rows are read before they are written
  for (std::int64_t j = 0; j < ch; ++j) {
    std::int64_t row = overlap_down ? ch - 1 - j : j;
    auto* d = target.Row32(static_cast<int>(y0 + row)) + x0;
    if (source.Format() == PixelFormat::Bgra32) {
      const auto* s = source.Row32(static_cast<int>(sy0 + row)) + sx0;
      std::memmove(d, s, static_cast<std::size_t>(cw) * 4);
    } else {
      // PixelOf turns a 24-bit source pixel into a 32-bit value with alpha 0.
      for (std::int64_t i = 0; i < cw; ++i) d[i] = PixelOf(source, static_cast<int>(sx0 + i), static_cast<int>(sy0 + row));
    }
  }
}

void StretchBlock(PixelBitmap& target, int x, int y, int w, int h, const PixelBitmap& source, int sx, int sy, int sw,
                  int sh) {
  // The clip is the whole target, so only the target bitmap's edges limit drawing.
  StretchBlock(target, x, y, w, h, source, sx, sy, sw, sh, RECT{0, 0, target.Width(), target.Height()});
}

void StretchBlock(PixelBitmap& target, int x, int y, int w, int h, const PixelBitmap& source, int sx, int sy, int sw,
                  int sh, const RECT& clip) {
  // The clip is first cut to the target bitmap, so an oversized or negative clip cannot reach
  // outside it.
  if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0 || target.Format() != PixelFormat::Bgra32) return;
  const std::int64_t cl = std::max<std::int64_t>(clip.left, 0), ct = std::max<std::int64_t>(clip.top, 0);
  const std::int64_t cr = std::min<std::int64_t>(clip.right, target.Width());
  const std::int64_t cb = std::min<std::int64_t>(clip.bottom, target.Height());
  // With equal sizes, the visible part is found, and the source origin moves by the same amount as
  // the target edge before the block is handed to CopyBlock.
  if (w == sw && h == sh) {
    const std::int64_t l = std::max<std::int64_t>(x, cl), t = std::max<std::int64_t>(y, ct);
    const std::int64_t r = std::min<std::int64_t>(std::int64_t{x} + w, cr), b = std::min<std::int64_t>(std::int64_t{y} + h, cb);
    if (r > l && b > t) {
      CopyBlock(target, static_cast<int>(l), static_cast<int>(t), static_cast<int>(r - l), static_cast<int>(b - t), source,
                static_cast<int>(sx + l - x), static_cast<int>(sy + t - y));
    }
    return;
  }
  const int tx0 = static_cast<int>(std::max<std::int64_t>(x, cl));
  const int tx1 = static_cast<int>(std::min<std::int64_t>(std::int64_t{x} + w, cr));
  const int ty0 = static_cast<int>(std::max<std::int64_t>(y, ct));
  const int ty1 = static_cast<int>(std::min<std::int64_t>(std::int64_t{y} + h, cb));
  if (tx1 <= tx0 || ty1 <= ty0) return;
  // Source column of every visible target column, -1 when it lies outside the source.
  std::vector<int> columns(static_cast<std::size_t>(tx1 - tx0));
  for (int tx = tx0; tx < tx1; ++tx) {
    // The column is taken relative to the whole target area (tx - x), not the clipped one, so
    // clipping never shifts the mapping. For example, w = 4 and sw = 2 map target columns 0, 1, 2
    // and 3 to source columns sx, sx, sx+1 and sx+1.
    std::int64_t c = sx + Nearest(tx - x, w, sw);
    columns[tx - tx0] = c >= 0 && c < source.Width() ? static_cast<int>(c) : -1;
  }
  const bool source_32 = source.Format() == PixelFormat::Bgra32;
  for (int ty = ty0; ty < ty1; ++ty) {
    std::int64_t r = sy + Nearest(ty - y, h, sh);
    // A target row whose source row falls outside the source is skipped and keeps its pixels.
    if (r < 0 || r >= source.Height()) continue;
    auto* d = target.Row32(ty);
    const int row = static_cast<int>(r);
    if (source_32) {
      const auto* s = source.Row32(row);
      for (int tx = tx0; tx < tx1; ++tx) {
        int c = columns[tx - tx0];
        if (c >= 0) d[tx] = s[c];
      }
    } else {
      for (int tx = tx0; tx < tx1; ++tx) {
        int c = columns[tx - tx0];
        if (c >= 0) d[tx] = PixelOf(source, c, row);
      }
    }
  }
}

}  // namespace wt
