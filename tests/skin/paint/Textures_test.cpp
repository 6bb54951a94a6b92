/*
 * Tests PaintTexture and PaintMaskedPattern on a crafted skin whose master pixels encode their own
 * position, so Coded(x, y) tells which source pixel landed where. Each case paints into a bitmap
 * filled with kBlank and passes the rectangle by reference; it comes back as the part the kind
 * left uncovered, or as kNothingLeft. The test then checks one painted pixel against its source,
 * plus pixels that must stay blank or show the parent.
 */
#include "skin/paint/Textures.h"

#include <gtest/gtest.h>

#include "skin/paint/PaintFixtures.h"

namespace wt {
namespace {

using test::At;
using test::Coded;
using test::CraftedSkin;
using test::Filled;

// Fill that marks pixels a painter did not touch.
constexpr Pixel32 kBlank = 0xFF111111;

// RECT has no equality operator, so the four fields are compared one by one.
bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The texture is the 3 x 2 block at (1, 1). For tkTile, the probe (8, 7) lies 7 across and 6 down
// from the rectangle's corner, so its source is (1 + 7 % 3, 1 + 6 % 2) = (2, 1). tkStretch maps
// the far corner onto the source's far corner (3, 2). The top and bottom kinds cover 2 rows and
// the column kinds cover 3 columns, then report the rest. tkWholeTiles reports nothing left, yet
// it leaves row 7 blank because the 7-row rectangle holds only 3 whole tiles of 2 rows.
TEST(TextureTest, EveryKindCoversItsPartAndReportsTheRest) {
  // A 3 x 2 texture at (1, 1) of the master; the rectangle (1, 1)..(9, 8) of a 10 x 9 bitmap.
  CraftedSkin skin(8, 8);
  const RECT r{1, 1, 9, 8};
  struct Case {
    int kind;
    RECT left;                 // the uncovered part reported
    POINT probe;               // a painted pixel and its source
    POINT source;
    POINT blank;               // a pixel of the rectangle left alone
  } cases[] = {
      {tkTile, kNothingLeft, {8, 7}, {1 + 7 % 3, 1 + 6 % 2}, {0, 0}},
      {tkStretch, kNothingLeft, {8, 7}, {3, 2}, {0, 0}},
      {tkTopRow, RECT{1, 3, 9, 8}, {7, 2}, {1 + 6 % 3, 2}, {1, 3}},
      {tkLeftColumn, RECT{4, 1, 9, 8}, {3, 6}, {3, 1 + 5 % 2}, {4, 1}},
      {tkStretchedTop, RECT{1, 3, 9, 8}, {8, 2}, {3, 2}, {1, 3}},
      {tkStretchedLeft, RECT{4, 1, 9, 8}, {3, 7}, {3, 2}, {4, 1}},
      {tkBottomRow, RECT{1, 1, 9, 6}, {1, 6}, {1, 1}, {1, 5}},
      {tkRightColumn, RECT{1, 1, 6, 8}, {6, 1}, {1, 1}, {5, 1}},
      {tkWholeTiles, kNothingLeft, {8, 4}, {1 + 7 % 3, 2}, {1, 7}},
  };
  // RECT{1, 1, 4, 3} selects the 3 x 2 source block in the master.
  TsMaskData item = test::MakeItem(skin.manager(), u"S", u"PATTERN", RECT{1, 1, 4, 3}, 1, 0, 0);
  for (const Case& c : cases) {
    PixelBitmap b = Filled(10, 9, kBlank);
    RECT area = r;
    PaintTexture(b, area, nullptr, c.kind, &item);
    EXPECT_TRUE(Same(area, c.left)) << "kind " << c.kind << ": " << area.left << "," << area.top << "," << area.right
                                    << "," << area.bottom;
    EXPECT_EQ(At(b, c.probe.x, c.probe.y), Coded(c.source.x, c.source.y)) << "kind " << c.kind;
    EXPECT_EQ(At(b, c.blank.x, c.blank.y), kBlank) << "kind " << c.kind;
    EXPECT_EQ(At(b, 0, 8), kBlank) << "nothing outside the rectangle";
  }
}

// A texture bitmap is tiled over the whole rectangle even with tkBottomRow: (3, 3) repeats the 2 x
// 2 texture's pixel (1, 1), and (4, 4) repeats its (0, 0). With neither a bitmap nor an item, the
// area comes back unchanged and no pixel is painted.
TEST(TextureTest, TextureBitmapsAreTiledWhole) {
  PixelBitmap texture = Filled(2, 2, 0xFF00FF00);
  texture.Row32(1)[1] = 0xFF0000FF;
  PixelBitmap b = Filled(5, 5, kBlank);
  RECT area{0, 0, 5, 5};
  PaintTexture(b, area, &texture, tkBottomRow, nullptr);
  EXPECT_TRUE(Same(area, kNothingLeft));
  EXPECT_EQ(At(b, 3, 3), 0xFF0000FFu);
  EXPECT_EQ(At(b, 4, 4), 0xFF00FF00u);
  RECT untouched{0, 0, 5, 5};
  PixelBitmap c = Filled(5, 5, kBlank);
  PaintTexture(c, untouched, nullptr, tkTile, nullptr);
  EXPECT_TRUE(Same(untouched, RECT{0, 0, 5, 5})) << "no texture and no item: nothing";
  EXPECT_EQ(At(c, 0, 0), kBlank);
}

// The master is 2 x 4: the upper 2 x 2 is the cell and the lower 2 x 2, all black, is its mask.
// With tkTile, the 7-pixel width takes three whole cells and a cut one, so x 6 shows cell column
// 0. The key pixel shows the parent's pixel at the same place, and row 4, below the last whole
// cell row, stays kBlank.
TEST(MaskedPatternTest, CellsBlendThroughTheirMaskAndKeyPixelsShowTheParent) {
  // One cell of 2 x 2 over its mask (black), the pixel (1, 0) transparent.
  CraftedSkin skin(2, 4);
  for (int y = 2; y < 4; ++y)
    for (int x = 0; x < 2; ++x) skin.Set(x, y, 0);
  skin.Set(1, 0, kKeyPixel);
  TsMaskData item = test::MakeItem(skin.manager(), u"S", u"PATTERN", RECT{0, 0, 2, 4}, 1, 1, 0);
  PixelBitmap parent = Filled(20, 20, 0xFF202020);
  ParentBackground g;
  g.Bitmap = &parent;
  g.Ready = true;

  PixelBitmap b = Filled(7, 5, kBlank);
  RECT area{0, 0, 7, 5};
  PaintMaskedPattern(b, area, g, tkTile, item);
  EXPECT_TRUE(Same(area, kNothingLeft));
  EXPECT_EQ(At(b, 0, 0) & 0xFFFFFF, Coded(0, 0) & 0xFFFFFF);
  EXPECT_EQ(At(b, 1, 0), 0xFF202020u) << "key pixel: the parent's pixel";
  EXPECT_EQ(At(b, 6, 0) & 0xFFFFFF, Coded(0, 0) & 0xFFFFFF) << "the cut last column";
  EXPECT_EQ(At(b, 0, 4), kBlank) << "the band below the last row stays";

  b = Filled(7, 5, kBlank);
  area = RECT{0, 0, 7, 5};
  // With tkWholeTiles, column 6 and row 4, which lie outside the whole cells, show the parent
  // instead.
  PaintMaskedPattern(b, area, g, tkWholeTiles, item);
  EXPECT_EQ(At(b, 6, 0), 0xFF202020u) << "right of the whole cells: the parent";
  EXPECT_EQ(At(b, 0, 4), 0xFF202020u) << "below them: the parent";

  // This parent has only a fill colour. The remainder gets COLORREF red as opaque 0xFFFF0000,
  // while the key pixel gets the colour with alpha 0.
  ParentBackground colour;
  colour.FillColor = 0x0000FF;
  b = Filled(7, 5, kBlank);
  area = RECT{0, 0, 7, 5};
  PaintMaskedPattern(b, area, colour, tkWholeTiles, item);
  EXPECT_EQ(At(b, 0, 4), 0xFFFF0000u);
  EXPECT_EQ(At(b, 1, 0), 0x00FF0000u) << "key pixel over a colour: the colour with its top byte as alpha";

  b = Filled(7, 5, kBlank);
  area = RECT{0, 0, 7, 5};
  // Kinds other than tile and whole tiles leave both the area and the pixels as they were.
  PaintMaskedPattern(b, area, g, tkTopRow, item);
  EXPECT_TRUE(Same(area, RECT{0, 0, 7, 5})) << "other kinds paint nothing";
  EXPECT_EQ(At(b, 0, 0), kBlank);
}

}  // namespace
}  // namespace wt
