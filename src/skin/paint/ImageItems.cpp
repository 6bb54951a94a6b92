/*
 * Draws skin image items into a 32-bit bitmap. PaintImageItem picks the frame for a state, cuts it
 * at a negative position and chooses a source: the item's own image or the skin model's master
 * bitmap. Masked items then go through CopyMaskedGlyph, which mixes each picture pixel with the
 * target, weighted by the mask pixel md rows lower.
 */
#include "skin/paint/ImageItems.h"

#include <algorithm>

#include "skin/data/SkinManager.h"
#include "skin/paint/BlockCopy.h"
#include "skin/paint/primitives/ColorMix.h"
#include "skin/paint/primitives/KeyedCopy.h"

namespace wt {
namespace {

// One channel through the mask: ((t - s) * k + s * 256) >> 8, limited to 0..255.
inline Pixel32 MaskChannel(Pixel32 t, Pixel32 s, int k, int shift) {
  // k 0 gives the source, and k 255 gives almost the target. Example: target 200, source 100, k
  // 128 gives (100 * 128 + 25600) >> 8 = 150.
  int tc = static_cast<int>((t >> shift) & 0xFF), sc = static_cast<int>((s >> shift) & 0xFF);
  int v = ((tc - sc) * k + sc * 256) >> 8;
  return static_cast<Pixel32>(std::clamp(v, 0, 255)) << shift;
}

}  // namespace

void CopyMaskedGlyph(RECT t, RECT s, PixelBitmap& bitmap, const TsMaskData& item, int mode, Pixel32 key,
                     const PixelBitmap& source) {
  // Keeps the division below from running with a MaskRows of -1 or less.
  if (item.MaskRows + 1 <= 0 || bitmap.Format() != PixelFormat::Bgra32) return;
  const int md = item.Height() / (item.MaskRows + 1);
  // Leading target rows and columns outside the bitmap are left out, the source moved along.
  if (t.left < 0) { s.left -= t.left; t.left = 0; }
  if (t.top < 0) { s.top -= t.top; t.top = 0; }
  if (s.left < 0) { t.left -= s.left; s.left = 0; }
  if (s.top < 0) { t.top -= s.top; s.top = 0; }
  // The rectangles are inclusive, hence the + 1. For masked items the rows also stop where the
  // mask rows below would leave the source.
  const int rows = std::min({t.bottom - t.top + 1, s.bottom - s.top + 1, bitmap.Height() - int{t.top},
                             source.Height() - (int{s.top} + (item.MaskRows == 0 ? 0 : md))});
  const int cols = std::min({t.right - t.left + 1, s.right - s.left + 1, bitmap.Width() - int{t.left},
                             source.Width() - int{s.left}});
  if (rows <= 0 || cols <= 0) return;
  if (item.MaskRows == 0) {
    if (source.Format() != PixelFormat::Bgra32) return;
    CopyKeyedPlain(bitmap, source, t.left, PixelToColor(key), RECT{s.left, s.top, s.left + cols - 1, s.top + rows - 1},
                   t.top);
    return;
  }
  for (int j = 0; j < rows; ++j) {
    Pixel32* row = bitmap.Row32(t.top + j);
    for (int i = 0; i < cols; ++i) {
      const Pixel32 sp = PixelOf(source, s.left + i, s.top + j);
      // Key pixels of the picture, and mask pixels whose red byte is 255, leave the target as it
      // is.
      if (sp == key) continue;
      const Pixel32 mp = PixelOf(source, s.left + i, s.top + j + md);
      const int mred = static_cast<int>((mp >> 16) & 0xFF);
      if (mred == 255) continue;
      Pixel32& tp = row[t.left + i];
      Pixel32 out = 0;
      for (int shift = 0; shift < 24; shift += 8) {
        int k = static_cast<int>((mp >> shift) & 0xFF);
        // Faded modes raise each mask weight by 100, capped at 255, which lets more of the target
        // through.
        if (mode != kGlyphNormal) k = std::min(255, k + 100);
        out |= MaskChannel(tp, sp, k, shift);
      }
      const int ta = static_cast<int>(tp >> 24);
      // Alpha rises toward 255 as the mask's red byte falls: red 0 gives 255, and red 128 over an
      // alpha of 0 gives 127.
      const int alpha = ta + (255 - mred) * (255 - ta) / 255;
      tp = out | static_cast<Pixel32>(alpha) << 24;
    }
  }
}

void PaintImageItem(PixelBitmap& bitmap, POINT p, int state, const ParentBackground& background, const TsMaskData& item,
                    int mode) {
  const int fw = item.FrameWidth(), fh = item.FrameHeight();
  if (fw <= 0 || fh <= 0 || item.StateCount <= 0 || bitmap.Format() != PixelFormat::Bgra32) return;
  // Offset of the state's frame within the item; states out of range use the first or the last
  // frame.
  const int a = fw * std::clamp(state, 0, item.StateCount - 1);
  // Only the visible part of a frame at a negative position: the frame keeps its place in the item.
  const int dx = p.x < 0 ? -p.x : 0, dy = p.y < 0 ? -p.y : 0;
  if (dx >= fw || dy >= fh) return;
  const RECT t{p.x + dx, p.y + dy, p.x + fw - 1, p.y + fh - 1};
  const RECT s{item.SourceRect.left + a + dx, item.SourceRect.top + dy, item.SourceRect.left + a + fw - 1,
               item.SourceRect.top + fh - 1};
  if (item.Image) {
    // The item's own image is used only when it covers SourceRect's right and bottom edges.
    // Otherwise nothing is drawn, and the master bitmap is not tried.
    if (item.Image->Width() >= item.SourceRect.right && item.Image->Height() >= item.SourceRect.bottom) {
      CopyMaskedGlyph(t, s, bitmap, item, mode, kKeyPixel, *item.Image);
    }
    return;
  }
  if (item.Owner == nullptr) return;
  const PixelBitmap* master = item.Owner->Model().MasterBitmap.get();
  if (master == nullptr || master->Format() != PixelFormat::Bgra32) return;
  if (item.MaskRows > 0) {
    CopyMaskedGlyph(t, s, bitmap, item, mode, kKeyPixel, *master);
  } else if (mode == kGlyphNormal) {
    CopyKeyedPart(bitmap, *master, t.left, true, background, kKeyPixel, s, t.top);
  } else {
    LayerOver(bitmap, t.left, t.top, kKeyPixel, 0.5, s, *master);
  }
}

}  // namespace wt
