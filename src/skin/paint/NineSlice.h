#pragma once
// The nine parts of a border frame and how sides and centres are laid in tiles. The source
// areas are cut from one frame (origin x0, y0, size fw x fh) by the margins, the target areas
// from the rectangle:
//
//   source frame                         target rectangle r
//   +----+-------+----+                  +----+------------------+----+
//   | TL |  top  | TR |  wt              | TL |       top        | TR |
//   +----+-------+----+                  +----+------------------+----+
//   |left|centre |rght|  ch = fh-wt-wb   |left|     centre       |rght|
//   +----+-------+----+                  |    |                  |    |
//   | BL |bottom | BR |  wb              +----+------------------+----+
//   +----+-------+----+                  | BL |      bottom      | BR |
//    wl    cw      wr                    +----+------------------+----+
//
// Tiles: rows of whole tiles while a row starts before (end - tile height), each row whole
// tiles while a tile starts before (end - tile width) plus one cut tile to the end, then one cut
// row to the end. With a source length of 0 no whole tiles are laid, but the cut tile still is
// (a block copy of the remaining size from the part's source origin).

#include <functional>

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/PixelBitmap.h"
#include "skin/paint/BorderMask.h"

namespace wt {

struct TsMaskData;

struct SlicePart {
  RECT source;  // exclusive, in the source bitmap
  RECT target;  // exclusive, in the target bitmap
};

struct NineSlice {
  SlicePart top_left, top, top_right, left, centre, right, bottom_left, bottom, bottom_right;
};

NineSlice MakeNineSlice(int x0, int y0, int fw, int fh, const BorderMargins& margins, const RECT& r);

// Block copies of parts, kept inside `clip`.
struct ClippedBlocks {
  PixelBitmap& target;
  const PixelBitmap& source;
  RECT clip;

  // One copy of w x h from the source origin to (x, y).
  void Block(int x, int y, int w, int h, int sx, int sy) const;
  // One stretched copy of the part's source over its whole target.
  void Stretch(const SlicePart& part) const;
  // The part's target in tiles of its source size.
  void TileArea(const SlicePart& part) const;
};

// The tiles of a part for masked copies: fn(target tile, source tile), the target tile cut at
// the part's end. No tiles when the source width or height is 0.
void ForEachTile(const SlicePart& part, const std::function<void(RECT target, RECT source)>& fn);

}  // namespace wt
