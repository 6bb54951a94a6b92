/*
 * Paints skin textures into a 32-bit pixel bitmap over a rectangle and reports, through the same
 * RECT reference, which part is still unpainted, so the caller can paint the rest another way.
 * PaintTexture either tiles a whole texture bitmap or lays the item's source area by kind: tiled,
 * stretched, or as one band along an edge. Tile, CopyBlock and StretchBlock do the copying.
 * PaintMaskedPattern mixes the item's picture with its mask cell by cell through PaintMaskedCell,
 * lets key pixels show the parent background, and uses FillFromParent for the parts whole cells do
 * not reach. Both functions work on a copy of the area taken before `area` is overwritten.
 */
#include "skin/paint/Textures.h"

#include <algorithm>

#include "skin/data/SkinManager.h"
#include "skin/paint/BlockCopy.h"
#include "skin/paint/SkinLookups.h"
#include "skin/paint/primitives/TacFast32.h"

namespace wt {
namespace {

// Zero or negative width or height counts as empty, so inverted rectangles paint nothing.
bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Tiles of the source area (sx, sy, tw x th) over `area` from its top-left, whole tiles then the
// cut column and row, inside `area` only.
void Tile(PixelBitmap& bitmap, const RECT& area, const PixelBitmap& source, int sx, int sy, int tw, int th) {
  if (tw <= 0 || th <= 0 || Empty(area)) return;
  // Example: an area 50 wide with tw 16 gets copies at x offsets 0, 16 and 32, then one 2 columns
  // wide at 48; each row band is cut the same way at the bottom.
  for (int y = area.top; y < area.bottom; y += th) {
    const int h = std::min(th, int{area.bottom} - y);
    for (int x = area.left; x < area.right; x += tw) {
      CopyBlock(bitmap, x, y, std::min(tw, int{area.right} - x), h, source, sx, sy);
    }
  }
}

// A band that covers the whole rectangle, such as a top row taller than the area, reports nothing
// left rather than an inverted rectangle.
RECT Uncovered(RECT r) { return Empty(r) ? kNothingLeft : r; }

// Copies the parent behind `part` into the bitmap: its image under the offsets, or its colour.
void FillFromParent(PixelBitmap& bitmap, const RECT& part, const ParentBackground& background) {
  if (Empty(part)) return;
  // The parent image is read at the part's own coordinates moved by the offsets, so it lines up
  // with what lies behind; without a ready bitmap the part gets a flat colour.
  if (background.Ready && background.Bitmap != nullptr) {
    CopyBlock(bitmap, part.left, part.top, part.right - part.left, part.bottom - part.top, *background.Bitmap,
              background.OffsetX + part.left, background.OffsetY + part.top);
  } else {
    FillRect32(bitmap, part, background.FillColor);
  }
}

// One cell of a masked pattern: the top-left cell of the item (picture above, mask
// `mask_offset` rows below) laid at (x, y), `columns` wide, inside the bitmap.
void PaintMaskedCell(PixelBitmap& bitmap, int x, int y, int columns, int rows, const PixelBitmap& master,
                     const TsMaskData& item, int mask_offset, const ParentBackground& g) {
  const int sx = item.SourceRect.left, sy = item.SourceRect.top;
  const bool parent_image = g.Ready && g.FillColor == KeyColor && g.Bitmap != nullptr;
  for (int j = 0; j < rows; ++j) {
    const int ty = y + j, py = sy + j;
    // A row is skipped when the target row or the mask row (mask_offset below the picture row)
    // falls outside its bitmap, so a cell hanging over an edge is clipped rather than read out of
    // range.
    if (ty < 0 || ty >= bitmap.Height() || py < 0 || py + mask_offset >= master.Height()) continue;
    Pixel32* row = bitmap.Row32(ty);
    for (int i = 0; i < columns; ++i) {
      const int tx = x + i, px = sx + i;
      if (tx < 0 || tx >= bitmap.Width() || px < 0 || px >= master.Width()) continue;
      const Pixel32 s = PixelOf(master, px, py);
      Pixel32& t = row[tx];
      if (s != kKeyPixel) {
        const Pixel32 m = PixelOf(master, px, py + mask_offset);
        // Each colour channel becomes s + (t - s) * m / 256 and the target's alpha is kept: mask 0
        // gives the picture and a high mask keeps nearly the target; for t 200, s 100 and m 128
        // the result is (100 * 128 + 25600) >> 8 = 150.
        Pixel32 out = t & kAlphaMask;
        for (int shift = 0; shift < 24; shift += 8) {
          int tc = static_cast<int>((t >> shift) & 0xFF), sc = static_cast<int>((s >> shift) & 0xFF),
              mc = static_cast<int>((m >> shift) & 0xFF);
          out |= static_cast<Pixel32>(std::clamp(((tc - sc) * mc + sc * 256) >> 8, 0, 255)) << shift;
        }
        t = out;
      } else if (parent_image) {
        const int bx = g.OffsetX + tx, by = g.OffsetY + ty;
        if (!g.Bitmap->Contains(bx, by)) break;  // the rest of the row stays
        t = PixelOf(*g.Bitmap, bx, by);
      } else if (g.Ready) {
        t = (t & kAlphaMask) | (ColorToPixel(g.FillColor) & 0xFFFFFF);
      } else if (g.FillColor != KeyColor) {
        t = ColorToPixel(g.FillColor);
      }
    }
  }
}

}  // namespace

void PaintTexture(PixelBitmap& bitmap, RECT& area, const PixelBitmap* texture, int kind, const TsMaskData* item) {
  // Any format other than Bgra32, or an empty area, returns with `area` unchanged.
  if (bitmap.Format() != PixelFormat::Bgra32 || Empty(area)) return;
  const RECT r = area;
  if (texture != nullptr && !texture->Empty()) {
    Tile(bitmap, r, *texture, 0, 0, texture->Width(), texture->Height());
    area = kNothingLeft;
    return;
  }
  if (item == nullptr) return;
  const PixelBitmap* source = ItemSource(*item);
  if (source == nullptr) return;
  const int sx = item->SourceRect.left, sy = item->SourceRect.top;
  const int tw = item->Width(), th = item->Height();
  // An item with no source bitmap or a zero-size source area also leaves `area` untouched.
  if (tw <= 0 || th <= 0) return;
  const int w = r.right - r.left, h = r.bottom - r.top;
  switch (kind) {
    case tkTile:
      Tile(bitmap, r, *source, sx, sy, tw, th);
      area = kNothingLeft;
      break;
    case tkStretch:
      StretchBlock(bitmap, r.left, r.top, w, h, *source, sx, sy, tw, th, r);
      area = kNothingLeft;
      break;
    case tkTopRow:
      Tile(bitmap, RECT{r.left, r.top, r.right, std::min<LONG>(r.top + th, r.bottom)}, *source, sx, sy, tw, th);
      // Example: r with top 0 and bottom 40 and th 16 paints rows 0..15 and leaves rows 16..40;
      // with th 50 the band covers everything and kNothingLeft is reported.
      area = Uncovered(RECT{r.left, r.top + th, r.right, r.bottom});
      break;
    case tkLeftColumn:
      Tile(bitmap, RECT{r.left, r.top, std::min<LONG>(r.left + tw, r.right), r.bottom}, *source, sx, sy, tw, th);
      area = Uncovered(RECT{r.left + tw, r.top, r.right, r.bottom});
      break;
    case tkStretchedTop:
      StretchBlock(bitmap, r.left, r.top, w, th, *source, sx, sy, tw, th, r);
      area = Uncovered(RECT{r.left, r.top + th, r.right, r.bottom});
      break;
    case tkStretchedLeft:
      StretchBlock(bitmap, r.left, r.top, tw, h, *source, sx, sy, tw, th, r);
      area = Uncovered(RECT{r.left + tw, r.top, r.right, r.bottom});
      break;
    case tkBottomRow: {
      // The row is laid from the bottom edge up one tile; tiles start at the left.
      const int top = std::max<int>(r.bottom - th, r.top);
      // Example: top 0, bottom 10 and th 16 give top 0 and cut 6, so source rows sy+6..sy+15 fill
      // the rectangle and the tile's bottom edge sits on the rectangle's bottom edge.
      const int cut = top - (r.bottom - th);  // rows of the tile above the rectangle
      for (int x = r.left; x < r.right; x += tw) {
        CopyBlock(bitmap, x, top, std::min(tw, int{r.right} - x), r.bottom - top, *source, sx, sy + cut);
      }
      area = Uncovered(RECT{r.left, r.top, r.right, r.bottom - th});
      break;
    }
    case tkWholeTiles:
      // The strict test paints a row only when a full tile ends above r.bottom: for height 32 and
      // th 16, only the row at y 0 is painted.
      for (int y = r.top; y < r.bottom - th; y += th) {
        for (int x = r.left; x < r.right; x += tw) {
          CopyBlock(bitmap, x, y, std::min(tw, int{r.right} - x), th, *source, sx, sy);
        }
      }
      area = kNothingLeft;
      break;
    default: {
      // Kind 7 and any unknown kind end here. Tiles run down the right edge, and the tile's left
      // columns are cut the way the bottom row cuts its top rows.
      const int left = std::max<int>(r.right - tw, r.left);
      const int cut = left - (r.right - tw);
      for (int y = r.top; y < r.bottom; y += th) {
        CopyBlock(bitmap, left, y, r.right - left, std::min(th, int{r.bottom} - y), *source, sx + cut, sy);
      }
      area = Uncovered(RECT{r.left, r.top, r.right - tw, r.bottom});
      break;
    }
  }
}

void PaintMaskedPattern(PixelBitmap& bitmap, RECT& area, const ParentBackground& background, int kind,
                        const TsMaskData& item) {
  // Other kinds return at once and leave `area` as it is.
  if (kind != tkTile && kind != tkWholeTiles) return;
  if (bitmap.Format() != PixelFormat::Bgra32 || item.StateCount <= 0 || item.Owner == nullptr) return;
  // Example: an item 96 wide with 3 states and 32 high gives 32 x 16 cells, and the mask starts 16
  // rows below the picture.
  const int cw = item.Width() / item.StateCount, ch = item.Height() / 2;
  if (cw <= 0 || ch <= 0 || Empty(area)) return;
  // The picture is always read from the master bitmap.
  const PixelBitmap* master = item.Owner->Model().MasterBitmap.get();
  if (master == nullptr) return;
  const int mask_offset = item.Height() / 2;
  const RECT r = area;
  int y_end = r.top;  // the first row below the whole cells
  while (y_end < r.bottom - ch) y_end += ch;
  int x = r.left;
  // Columns stop at the first x with x >= r.right - cw, so the last column, up to cw wide, is
  // never painted by this loop.
  for (; x < r.right - cw; x += cw) {
    for (int y = r.top; y < y_end; y += ch) PaintMaskedCell(bitmap, x, y, cw, ch, *master, item, mask_offset, background);
  }
  if (kind == tkTile) {
    for (int y = r.top; y < y_end; y += ch) {
      PaintMaskedCell(bitmap, x, y, r.right - x, ch, *master, item, mask_offset, background);
    }
  } else {
    // Instead of cut cells, the whole-tiles kind fills the last column over the full height, and
    // the strip below the whole cells, from the parent.
    FillFromParent(bitmap, RECT{x, r.top, r.right, r.bottom}, background);
    FillFromParent(bitmap, RECT{r.left, y_end, x, r.bottom}, background);
  }
  area = kNothingLeft;
}

}  // namespace wt
