/*
 * Paints border-mask items by nine-slice painting. ShrunkMargins first fits the item's margins to
 * the target rectangle. MakeNineSlice then cuts the chosen state frame into nine source and target
 * parts. When the item has no mask rows, PaintBorderMask sends corners through keyed copies and
 * sides and centre through stretched or tiled block copies. Otherwise every part goes through its
 * mask. Every copy is cut to one clip rectangle: the painted rectangle intersected with the
 * bitmap.
 */
#include "skin/paint/BorderMask.h"

#include <algorithm>

#include "skin/data/SkinManager.h"
#include "skin/paint/BlockCopy.h"
#include "skin/paint/NineSlice.h"
#include "skin/paint/SkinLookups.h"
#include "skin/paint/primitives/KeyedCopy.h"
#include "skin/paint/primitives/MaskedCopy.h"

namespace wt {
namespace {

// Copies a corner (source area sx, sy, w x h) to (x, y) through the key, the part outside
// `clip` left out.
void CopyCorner(PixelBitmap& bitmap, const PixelBitmap& source, const RECT& clip, int x, int y, int sx, int sy, int w,
                int h, const ParentBackground& background, int corner_flag) {
  // The target is the corner's area intersected with the clip. If nothing remains, nothing is
  // drawn.
  RECT target{std::max(x, int{clip.left}), std::max(y, int{clip.top}), std::min(x + w, int{clip.right}),
              std::min(y + h, int{clip.bottom})};
  if (target.right <= target.left || target.bottom <= target.top) return;
  // The source origin moves by the same amount the clip cut off the target's left and top edges.
  int left = sx + target.left - x, top = sy + target.top - y;
  // The source rectangle is built with its right and bottom on the last column and row, not one
  // past them.
  RECT inclusive{left, top, left + (target.right - target.left) - 1, top + (target.bottom - target.top) - 1};
  // A nonzero corner_flag makes key pixels take the parent background.
  CopyKeyedPart(bitmap, source, target.left, corner_flag != 0, background, kKeyPixel, inclusive, target.top);
}

// The masked copy of one part, cut to `clip`.
void CopyMasked(PixelBitmap& bitmap, const PixelBitmap& source, const TsMaskData& item, const RECT& clip, RECT target,
                RECT from, bool use_background, const ParentBackground& background) {
  RECT cut{std::max(target.left, clip.left), std::max(target.top, clip.top), std::min(target.right, clip.right),
           std::min(target.bottom, clip.bottom)};
  if (cut.right <= cut.left || cut.bottom <= cut.top) return;
  // Only the source origin follows the cut edges. The source's right and bottom edges are passed
  // on unchanged.
  from.left += cut.left - target.left;
  from.top += cut.top - target.top;
  CopyMaskedPart(cut, from, bitmap, item.SourceRect, use_background, background, source);
}

}  // namespace

BorderMargins ShrunkMargins(const TsMaskData& item, int width, int height) {
  BorderMargins m{item.MarginLeft, item.MarginTop, item.MarginRight, item.MarginBottom};
  auto shrink = [](int size, int& first, int& second) {
    // The excess is split evenly, and an odd size takes one more from the second margin. For
    // example, size 9 with margins 6 and 6 gives an excess of 3 and d = 1, so the margins become 5
    // and 5, and then 5 and 4, which sum to 9.
    if (size < first + second) {
      int d = (first + second - size) / 2;
      first -= d;
      second -= d;
      if (size % 2 != 0) --second;
    }
    // Also for negative margins of a broken skin: a part of negative size draws nothing.
    first = std::max(first, 0);
    second = std::max(second, 0);
  };
  shrink(width, m.left, m.right);
  shrink(height, m.top, m.bottom);
  return m;
}

void PaintBorderMask(PixelBitmap& bitmap, RECT r, const ParentBackground& background, const TsMaskData& item, int state,
                     int corner_flag) {
  // An item with the hidden-in-normal flag paints nothing at state 0 or below.
  if (state <= 0 && (item.FillMode & kFillHiddenInNormal) != 0) return;
  if (r.right - r.left < 2 || r.bottom - r.top < 2 || item.Owner == nullptr) return;
  if (item.StateCount <= 0 || bitmap.Format() != PixelFormat::Bgra32) return;
  const PixelBitmap* source_pointer = ItemSource(item);
  if (source_pointer == nullptr || source_pointer->Format() != PixelFormat::Bgra32) return;
  const PixelBitmap& source = *source_pointer;

  BorderMargins m = ShrunkMargins(item, r.right - r.left, r.bottom - r.top);
  const int fw = item.FrameWidth(), fh = item.FrameHeight();
  // An out-of-range state uses the nearest frame, so state 5 of 3 frames paints frame 2.
  const int frame = std::clamp(state, 0, item.StateCount - 1);
  // cw and ch are the centre's size in the source frame under the shrunk margins. A negative value
  // means the margins do not fit the frame, and nothing is painted.
  const int cw = fw - m.left - m.right, ch = fh - m.top - m.bottom;
  if (fw <= 0 || fh <= 0 || cw < 0 || ch < 0) return;
  // Frames lie side by side, so frame f starts f * fw to the right of SourceRect.left.
  const NineSlice slice = MakeNineSlice(item.SourceRect.left + frame * fw, item.SourceRect.top, fw, fh, m, r);
  // The painter never reaches outside the rectangle or the bitmap.
  const RECT clip{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min<LONG>(r.right, bitmap.Width()),
                  std::min<LONG>(r.bottom, bitmap.Height())};
  if (clip.right <= clip.left || clip.bottom <= clip.top) return;
  const bool centre = (item.FillMode & kFillCentre) != 0;

  // Without mask rows, corners are copied through the key pixel. Sides and centre are copied
  // opaque, stretched with FillMode flag 1 and tiled otherwise.
  if (item.MaskRows == 0) {
    const bool stretch = (item.FillMode & kFillStretch) != 0;
    ClippedBlocks blocks{bitmap, source, clip};
    auto corner = [&](const SlicePart& p) {
      CopyCorner(bitmap, source, clip, p.target.left, p.target.top, p.source.left, p.source.top,
                 p.source.right - p.source.left, p.source.bottom - p.source.top, background, corner_flag);
    };
    auto side = [&](const SlicePart& p, bool /*vertical*/) {
      if (stretch) {
        blocks.Stretch(p);
      } else {
        blocks.TileArea(p);
      }
    };
    corner(slice.top_left);
    side(slice.left, true);
    side(slice.top, false);
    corner(slice.bottom_left);
    side(slice.bottom, false);
    corner(slice.bottom_right);
    corner(slice.top_right);
    side(slice.right, true);
    // The centre is painted only with FillMode flag 4. Otherwise the pixels already inside the
    // rectangle stay.
    if (centre) {
      if (stretch) {
        blocks.Stretch(slice.centre);
      } else {
        blocks.TileArea(slice.centre);
      }
    }
    return;
  }

  // Masked border: every part through its mask, sides and centre tiled.
  const ParentBackground none;
  auto masked_corner = [&](const SlicePart& p) {
    // The corners follow corner_flag, just as the keyed corners above do.
    CopyMasked(bitmap, source, item, clip, p.target, p.source, corner_flag != 0, background);
  };
  auto masked_tiles = [&](const SlicePart& p) {
    ForEachTile(p, [&](RECT target, RECT from) { CopyMasked(bitmap, source, item, clip, target, from, false, none); });
  };
  masked_corner(slice.top_left);
  masked_tiles(slice.left);
  masked_tiles(slice.top);
  masked_corner(slice.bottom_left);
  masked_tiles(slice.bottom);
  masked_corner(slice.bottom_right);
  masked_corner(slice.top_right);
  masked_tiles(slice.right);
  if (centre) masked_tiles(slice.centre);
}

}  // namespace wt
