#pragma once
// Textures laid over a rectangle, and the part of the rectangle each leaves uncovered.
//
//   FillMode  kind               covers                              leaves
//   0         tile               all, tiles from the top-left        nothing
//   1         stretch            all, one copy (nearest pixel)       nothing
//   2         top row            tiles along the top edge            the rows below
//   3         left column        tiles down the left edge            the columns right of it
//   4         stretched top      one copy across the top             the rows below
//   5         stretched left     one copy down the left edge         the columns right of it
//   6         bottom row         tiles along the bottom edge         the rows above
//   10        whole tiles        rows of tiles that fit whole        nothing (a bottom band
//                                (last column cut)                   stays unpainted)
//   other     right column       tiles down the right edge           the columns left of it
//
// Masked patterns (MaskRows not 0) know only kinds 0 and 10; one cell is
// width div StateCount x height div 2, its mask the lower half of the item.

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/PixelBitmap.h"
#include "skin/paint/primitives/ParentBackground.h"

namespace wt {

struct TsMaskData;

// The uncovered part when nothing is left.
inline constexpr RECT kNothingLeft{-1, -1, -1, -1};

enum TextureKind : int {
  tkTile = 0,
  tkStretch = 1,
  tkTopRow = 2,
  tkLeftColumn = 3,
  tkStretchedTop = 4,
  tkStretchedLeft = 5,
  tkBottomRow = 6,
  tkRightColumn = 7,
  tkWholeTiles = 10,
};

// Covers `area` with `texture` tiled (when given and not empty) or with the item's picture by
// `kind`; on return `area` holds the uncovered part (kNothingLeft when none).
void PaintTexture(PixelBitmap& bitmap, RECT& area, const PixelBitmap* texture, int kind, const TsMaskData* item);

// The same for masked items (kinds 0 and 10; others paint nothing and leave `area` as it is).
void PaintMaskedPattern(PixelBitmap& bitmap, RECT& area, const ParentBackground& background, int kind,
                        const TsMaskData& item);

}  // namespace wt
