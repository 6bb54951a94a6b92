#pragma once
// The block copies the painters lay tiles and stretched parts with, straight on 32-bit bitmaps:
// the same pixels as the platform's BitBlt (SRCCOPY) and StretchBlt (COLORONCOLOR) between
// contexts on these bitmaps, without making contexts for every part.
//
// Target pixels outside the target bitmap, and those whose source pixel lies outside the source
// bitmap, are left alone. A 24-bit source gives alpha 0.

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/PixelBitmap.h"

namespace wt {

// Copies w x h pixels from (sx, sy) of the source to (x, y) of the target, all four bytes.
void CopyBlock(PixelBitmap& target, int x, int y, int w, int h, const PixelBitmap& source, int sx, int sy);

// Scales the source area (sx, sy, sw x sh) onto the target area (x, y, w x h) by the nearest
// source pixel sampled at pixel centres: target column i of w takes source column
// sx + ((2i + 1) * sw) div (2w). Equal sizes copy as CopyBlock; empty or negative sizes draw
// nothing.
void StretchBlock(PixelBitmap& target, int x, int y, int w, int h, const PixelBitmap& source, int sx, int sy,
                  int sw, int sh);
// The same, drawing only inside `clip` (the mapping still spans the whole target area).
void StretchBlock(PixelBitmap& target, int x, int y, int w, int h, const PixelBitmap& source, int sx, int sy,
                  int sw, int sh, const RECT& clip);

// The pixel value of a 24- or 32-bit bitmap (24-bit: alpha 0). No bounds check.
inline std::uint32_t PixelOf(const PixelBitmap& bitmap, int x, int y) {
  if (bitmap.Format() == PixelFormat::Bgra32) return bitmap.Row32(y)[x];
  const std::uint8_t* p = bitmap.Row(y) + 3 * x;
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16;
}

}  // namespace wt
