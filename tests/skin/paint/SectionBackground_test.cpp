/*
 * Tests PaintSectionBackground, PaintSectionItem and PaintSectionToDC on sections made by
 * MakeSection and added to a CraftedSkin. A section's own colour is mixed with the parent's
 * transparency, either over a plain FillColor or over a ready parent Bitmap read at offsets. The
 * cases cover choosing normal or hot values by state, a custom colour overriding the section,
 * gradient and texture shares, and border and corner images. The last cases cover inputs that must
 * draw nothing.
 */
#include "skin/paint/SectionBackground.h"

#include <gtest/gtest.h>

#include "platform/gdi/DeviceContext.h"
#include "skin/paint/PaintFixtures.h"
#include "skin/paint/Textures.h"

namespace wt {
namespace {

using test::At;
using test::Coded;
using test::CraftedSkin;
using test::Filled;
using test::MakeSection;

// Alpha is zero here while Px always sets kAlphaMask, so painted and untouched pixels differ.
constexpr Pixel32 kBlank = 0x00ABCDEF;

Pixel32 Px(COLORREF c) { return ColorToPixel(c) | kAlphaMask; }

// A parent with only a fill colour and no bitmap.
ParentBackground ColourParent(COLORREF c) {
  ParentBackground g;
  g.FillColor = c;
  return g;
}

// GLASS has its own colour 0x0000FF and transparency 40.
TEST(SectionBackgroundTest, TransparencyMixesTheParentIn) {
  CraftedSkin skin;
  int glass = skin.AddSection(MakeSection(u"GLASS", 0x0000FF, 40));
  // Over a parent colour: WeighColors(parent, own, 0.4): red 153, blue 102.
  PixelBitmap b = Filled(4, 4, kBlank);
  PaintSectionBackground(glass, u"GLASS", ColourParent(0xFF0000), KeyColor, -1, -1, &skin.manager(), b, POINT{0, 0},
                         RECT{0, 0, 4, 4}, 0);
  // Red 153 is 0.6 * 255 from the section, and blue 102 is 0.4 * 255 from the parent.
  EXPECT_EQ(At(b, 2, 2), Px(153 | 102 << 16));
  // Over a parent image: the layers blended in with target weight 40 * 255 div 100 = 102.
  PixelBitmap parent = Filled(10, 10, Px(0xFF0000));
  ParentBackground g;
  g.Bitmap = &parent;
  g.Ready = true;
  b = Filled(4, 4, kBlank);
  // The parent is uniform, so the offset (3,3) changes nothing here. Alpha comes out as (255 * 102
  // + 255 * 153 + 127) >> 8 = 65152 >> 8 = 254.
  PaintSectionBackground(glass, u"GLASS", g, KeyColor, -1, -1, &skin.manager(), b, POINT{3, 3}, RECT{0, 0, 4, 4}, 0);
  // red: (0 * 102 + 255 * 153 + 127) >> 8 = 152; blue: (255 * 102 + 0 + 127) >> 8 = 102; alpha 254.
  EXPECT_EQ(At(b, 1, 1), 0xFE000000u | 152u << 16 | 102u);
}

// At transparency 100, the section's own colour 0x123456 never shows.
TEST(SectionBackgroundTest, FullTransparencyShowsOnlyTheParent) {
  CraftedSkin skin;
  int ghost = skin.AddSection(MakeSection(u"GHOST", 0x123456, 100));
  PixelBitmap b = Filled(4, 4, kBlank);
  PaintSectionBackground(ghost, u"GHOST", ColourParent(0x00FF00), KeyColor, -1, -1, &skin.manager(), b, POINT{0, 0},
                         RECT{0, 0, 4, 4}, 0);
  EXPECT_EQ(At(b, 3, 3), Px(0x00FF00));
  PixelBitmap parent(10, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) parent.Row32(y)[x] = Coded(x, y);
  ParentBackground g;
  g.Bitmap = &parent;
  g.Ready = true;
  g.OffsetX = 1;
  // Target (0,0) reads parent (0 + 2 + OffsetX, 0 + 3 + OffsetY) = (3,3). Target (3,3) reads
  // parent (6,6).
  PaintSectionBackground(ghost, u"GHOST", g, KeyColor, -1, -1, &skin.manager(), b, POINT{2, 3}, RECT{0, 0, 4, 4}, 0);
  EXPECT_EQ(At(b, 0, 0), Coded(3, 3)) << "the parent's pixels under the control's offset";
  EXPECT_EQ(At(b, 3, 3), Coded(6, 6));
}

// TWO has two states, so state 2 uses the hot values. ONE has one state, so the same state falls
// back to the normal values.
TEST(SectionBackgroundTest, StatesAboveTheCountUseTheLastAndCustomColoursWin) {
  CraftedSkin skin;
  TsGeneralData two = MakeSection(u"TWO", 0x000011, 0, 2);
  two.HotColor = 0x000022;
  int index_two = skin.AddSection(two);
  TsGeneralData one = MakeSection(u"ONE", 0x000033, 0, 1);
  one.HotColor = 0x000044;
  int index_one = skin.AddSection(one);
  PixelBitmap b = Filled(3, 3, kBlank);
  PaintSectionBackground(index_two, u"TWO", ParentBackground{}, KeyColor, -1, -1, &skin.manager(), b, POINT{}, RECT{0, 0, 3, 3}, 2);
  EXPECT_EQ(At(b, 0, 0), Px(0x000022)) << "state 2 of two states paints the hot values";
  PaintSectionBackground(index_one, u"ONE", ParentBackground{}, KeyColor, -1, -1, &skin.manager(), b, POINT{}, RECT{0, 0, 3, 3}, 2);
  EXPECT_EQ(At(b, 0, 0), Px(0x000033)) << "one state: the normal values";

  TsGeneralData fancy = MakeSection(u"FANCY", 0x000055, 50);
  fancy.GradientPercent = 100;
  fancy.GradientArray = {{0xFFFFFF, 0, 100, 0, 0}};
  int index_fancy = skin.AddSection(fancy);
  // The fourth argument, 0x00AA00, replaces KeyColor. The result is opaque and shows neither the
  // section's 50 % transparency over the blue parent nor its full gradient.
  PaintSectionBackground(index_fancy, u"FANCY", ColourParent(0xFF0000), 0x00AA00, -1, -1, &skin.manager(), b, POINT{},
                         RECT{0, 0, 3, 3}, 0);
  EXPECT_EQ(At(b, 2, 2), Px(0x00AA00)) << "a custom colour: opaque, no gradient";
}

// The gradient share is 60, but the gradient data is "N/A" and there is no array. The section
// paints its plain colour.
TEST(SectionBackgroundTest, GradientWithoutDataPaintsThePlainColour) {
  CraftedSkin skin;
  TsGeneralData section = MakeSection(u"NA", 0x445566);
  section.GradientPercent = 60;
  section.GradientData = u"N/A";
  int index = skin.AddSection(section);
  PixelBitmap b = Filled(3, 3, kBlank);
  PaintSectionBackground(index, u"NA", ParentBackground{}, KeyColor, -1, -1, &skin.manager(), b, POINT{}, RECT{0, 0, 3, 3}, 0);
  EXPECT_EQ(At(b, 1, 1), Px(0x445566));
}

// Every master pixel is black, so the 2 x 2 PATTERN item is a black texture. The section's colour
// is white, with a 50 % image share.
TEST(SectionBackgroundTest, ImageShareMixesTextureAndColour) {
  CraftedSkin skin(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) skin.Set(x, y, 0xFF000000);  // a black texture
  TsGeneralData section = MakeSection(u"TEX", 0xFFFFFF);
  section.ImagePercent = 50;
  int index = skin.AddSection(section);
  skin.AddItem(test::MakeItem(skin.manager(), u"TEX", u"PATTERN", RECT{0, 0, 2, 2}, 1, 0, tkTopRow));
  // back() is the item that AddItem just pushed. Its kind is set after MakeItem.
  skin.manager().Model().SkinMaskTable.back().Kind = kItemTexture;
  PixelBitmap b = Filled(4, 4, kBlank);
  PaintSectionBackground(index, u"TEX", ParentBackground{}, KeyColor, -1, -1, &skin.manager(), b, POINT{}, RECT{0, 0, 4, 4}, 0);
  // Top row: the texture, then half of white mixed in (Round(0.5 * 0 + 0.5 * 255) = 128).
  EXPECT_EQ(At(b, 0, 0) & 0xFFFFFF, 0x808080u);
  // Below the first tile row the texture leaves the plain colour: white stays white.
  EXPECT_EQ(At(b, 0, 3) & 0xFFFFFF, 0xFFFFFFu);
}

// BOX has a 6 x 6 border mask with 2-pixel margins, and master (0,0) is a key pixel. It also has a
// 3 x 3 bottom-right image cut from master (8,8).
TEST(SectionItemTest, CornerImagesAndBorderGoOverTheBackground) {
  CraftedSkin skin(16, 16);
  skin.Set(0, 0, kKeyPixel);
  TsGeneralData section = MakeSection(u"BOX", 0x0000FF);
  int index = skin.AddSection(section);
  int border = skin.AddItem(test::MakeItem(skin.manager(), u"BOX", u"BORDERSMASK", RECT{0, 0, 6, 6}, 1, 0, 1, 2, 2, 2, 2));
  int corner = skin.AddItem(test::MakeItem(skin.manager(), u"BOX", u"IMGBTMRIGHT", RECT{8, 8, 11, 11}, 1, 0, 0));
  skin.Section(index).BorderMaskIndex = border;
  skin.Section(index).ImgBottomRight = corner;
  PixelBitmap b = Filled(12, 10, kBlank);
  PaintSectionItem(index, u"BOX", ColourParent(0x00FF00), -1, -1, &skin.manager(), b, POINT{0, 0}, RECT{0, 0, 12, 10}, 0, 1);
  EXPECT_EQ(At(b, 0, 0), Px(0x00FF00)) << "key corner of the border over the parent colour";
  EXPECT_EQ(At(b, 5, 5), Px(0x0000FF)) << "the centre shows the background (no flag 4)";
  EXPECT_EQ(At(b, 1, 0), Coded(1, 0));
  // The border's bottom-right source pixel (5,5) lands on target (11,9). That target pixel is also
  // covered by the corner image placed at (9..11, 7..9).
  EXPECT_EQ(At(b, 11, 9), Coded(5, 5)) << "the border is painted after the corner image";
  // Target (9,7) is the corner image's top-left pixel, inside the border margin only at its edge.
  EXPECT_EQ(At(b, 9, 7), Coded(8, 8)) << "the corner image shows inside the border";
}

// Five PaintSectionItem calls must leave the bitmap blank. They pass index 7 (beyond the table),
// index -1, a rectangle wholly outside the 4 x 4 bitmap, an inverted rectangle, and an empty
// target bitmap.
TEST(SectionItemTest, UnknownSectionsAndBadRectanglesDrawNothing) {
  CraftedSkin skin;
  int index = skin.AddSection(MakeSection(u"BOX", 0x0000FF));
  PixelBitmap b = Filled(4, 4, kBlank);
  PaintSectionItem(7, u"NOPE", ParentBackground{}, -1, -1, &skin.manager(), b, POINT{}, RECT{0, 0, 4, 4}, 0, 1);
  PaintSectionItem(-1, u"NOPE", ParentBackground{}, -1, -1, &skin.manager(), b, POINT{}, RECT{0, 0, 4, 4}, 0, 1);
  PaintSectionItem(index, u"BOX", ParentBackground{}, -1, -1, &skin.manager(), b, POINT{}, RECT{9, 9, 20, 20}, 0, 1);
  PaintSectionItem(index, u"BOX", ParentBackground{}, -1, -1, &skin.manager(), b, POINT{}, RECT{3, 3, 1, 1}, 0, 1);
  PixelBitmap empty;
  PaintSectionItem(index, u"BOX", ParentBackground{}, -1, -1, &skin.manager(), empty, POINT{}, RECT{0, 0, 4, 4}, 0, 1);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) ASSERT_EQ(At(b, x, y), kBlank);

  PixelBitmap target = Filled(8, 8, kBlank);
  // The DC draws into target, and it is released by DeleteDC at the end.
  HDC dc = CreateDCForBitmap(&target);
  PaintSectionToDC(index, u"BOX", ParentBackground{}, &skin.manager(), dc, RECT{-1, 0, 4, 4}, 0, 1);
  PaintSectionToDC(index, u"BOX", ParentBackground{}, &skin.manager(), dc, RECT{2, 2, 2, 6}, 0, 1);
  // Neither the rectangle starting at x -1 nor the zero-width one has touched (2,2).
  EXPECT_EQ(At(target, 2, 2), kBlank);
  PaintSectionToDC(index, u"BOX", ParentBackground{}, &skin.manager(), dc, RECT{2, 2, 5, 6}, 0, 1);
  EXPECT_EQ(At(target, 2, 2), Px(0x0000FF));
  // Right edges are exclusive, so column 5 of the rectangle 2..5 stays blank.
  EXPECT_EQ(At(target, 5, 2), kBlank);
  DeleteDC(dc);
}

}  // namespace
}  // namespace wt
