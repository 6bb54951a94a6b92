/*
 * Tests PaintImageItem on items cut from a CraftedSkin. Every master pixel is Coded with its own
 * coordinates, so each read pixel shows which source position was copied. The cases cover choosing
 * a frame by state, key pixels taking the parent's fill colour, clipping at negative positions,
 * and blending through a mask in normal and faded glyph modes. The last case covers items that
 * must draw nothing.
 */
#include "skin/paint/ImageItems.h"

#include <gtest/gtest.h>

#include "skin/paint/PaintFixtures.h"

namespace wt {
namespace {

using test::At;
using test::Coded;
using test::CraftedSkin;
using test::Filled;

// Opaque, and its blue byte differs from the tag that Coded writes, so it never matches a copied
// pixel.
constexpr Pixel32 kBlank = 0xFF445566;

// The 30 x 10 item has three frames, each 10 wide. Drawn at (1,1), target (1,1) maps to frame x 0,
// and target (10,10) maps to the frame's last pixel (9,9).
TEST(ImageItemPaintTest, StatesPickTheirFrameAndKeyPixelsShowTheBackground) {
  CraftedSkin skin(30, 10);
  skin.Set(12, 1, kKeyPixel);  // a transparent pixel of frame 1
  TsMaskData three = test::MakeItem(skin.manager(), u"S", u"GLYPH", RECT{0, 0, 30, 10}, 3, 0, 0);
  PixelBitmap target = Filled(12, 12, kBlank);
  ParentBackground g;
  g.FillColor = 0x00FF00;
  PaintImageItem(target, POINT{1, 1}, 4, g, three);
  EXPECT_EQ(At(target, 1, 1), Coded(20, 0)) << "state 4 shows the third frame";
  EXPECT_EQ(At(target, 10, 10), Coded(29, 9));
  EXPECT_EQ(At(target, 11, 11), kBlank);
  // State 1 selects the frame starting at x 10. Target (3,2) therefore reads source (10 + 2, 1),
  // which is the key pixel set above.
  PaintImageItem(target, POINT{1, 1}, 1, g, three);
  EXPECT_EQ(At(target, 3, 2), 0xFF00FF00u) << "a key pixel takes the fill colour of a parent without image";

  TsMaskData one = test::MakeItem(skin.manager(), u"S", u"GLYPH", RECT{0, 0, 10, 10}, 1, 0, 0);
  // With a single frame, states 0, 1 and 7 all copy the same pixels.
  for (int state : {0, 1, 7}) {
    PixelBitmap t = Filled(10, 10, kBlank);
    PaintImageItem(t, POINT{0, 0}, state, g, one);
    EXPECT_EQ(At(t, 5, 5), Coded(5, 5)) << state;
  }
}

// Drawn at (-3,-2) with state 1, target (0,0) reads source (10 + 3, 0 + 2). Target (6,7) reaches
// the frame's last column 19 and last row 9.
TEST(ImageItemPaintTest, NegativePositionsDrawTheVisiblePartOnly) {
  CraftedSkin skin(30, 10);
  TsMaskData three = test::MakeItem(skin.manager(), u"S", u"GLYPH", RECT{0, 0, 30, 10}, 3, 0, 0);
  PixelBitmap target = Filled(12, 12, kBlank);
  PaintImageItem(target, POINT{-3, -2}, 1, ParentBackground{}, three);
  EXPECT_EQ(At(target, 0, 0), Coded(13, 2)) << "frame 1 still counted from the item's left";
  EXPECT_EQ(At(target, 6, 7), Coded(19, 9));
  // Target column 7 would map to source x 20, the start of frame 2, so it stays blank. Target row
  // 8 would map to source row 10, past the item.
  EXPECT_EQ(At(target, 7, 0), kBlank) << "nothing of the next frame";
  EXPECT_EQ(At(target, 0, 8), kBlank);
}

// Row 0 of the master holds the two pictures and row 1 holds their masks. Frame 0 uses the black
// and white masks, and frame 1 uses the greys.
TEST(ImageItemPaintTest, MaskedGlyphsBlendThroughTheirMask) {
  // Two frames of 2 x 1 over their masks: black, white, grey 100, grey 200.
  CraftedSkin skin(4, 2);
  skin.Set(0, 1, 0x00000000);
  skin.Set(1, 1, 0x00FFFFFF);
  skin.Set(2, 1, 0x00646464);
  skin.Set(3, 1, 0x00C8C8C8);
  TsMaskData item = test::MakeItem(skin.manager(), u"S", u"GLYPH", RECT{0, 0, 4, 2}, 2, 1, 0);
  PixelBitmap target = Filled(4, 4, 0x80102030);
  PaintImageItem(target, POINT{0, 0}, 0, ParentBackground{}, item, kGlyphNormal);
  EXPECT_EQ(At(target, 0, 0), Coded(0, 0) | kAlphaMask) << "black mask: the picture, opaque";
  // The target keeps its own alpha 0x80 under a white mask, not just its colour.
  EXPECT_EQ(At(target, 1, 0), 0x80102030u) << "white mask: pixel and alpha unchanged";

  // Faded mode: mask + 100; 155 and more count as fully transparent in the blend.
  target = Filled(4, 4, 0x00000000);
  PaintImageItem(target, POINT{0, 0}, 1, ParentBackground{}, item, kGlyphFaded);
  const Pixel32 s0 = Coded(2, 0), s1 = Coded(3, 0);
  // This models the blend over a zero target: ((0 - s) * k + s * 256) >> 8. For k = 200 it keeps
  // 56/256 of each source channel.
  auto channel = [](Pixel32 s, int shift, int k) { return static_cast<Pixel32>(((0 - int((s >> shift) & 0xFF)) * k + int((s >> shift) & 0xFF) * 256) >> 8); };
  // Grey mask 100 plus the faded offset of 100 gives weight 200.
  Pixel32 expected0 = channel(s0, 16, 200) << 16 | channel(s0, 8, 200) << 8 | channel(s0, 0, 200);
  // Grey mask 200 plus 100 would be 300, which is taken as 255.
  Pixel32 expected1 = channel(s1, 16, 255) << 16 | channel(s1, 8, 255) << 8 | channel(s1, 0, 255);
  EXPECT_EQ(At(target, 0, 0) & 0xFFFFFF, expected0);
  EXPECT_EQ(At(target, 1, 0) & 0xFFFFFF, expected1);
  // The alpha works out to 155.
  EXPECT_EQ(At(target, 0, 0) >> 24, (255u - 100) * 255 / 255);
}

// Five calls must leave every pixel blank. They draw an item with zero states, an item with no
// owner, an item whose own image is 4 x 4 while the item is 8 x 8, and the same item placed far
// outside the target.
TEST(ImageItemPaintTest, ItemsWithoutPicturesDrawNothing) {
  CraftedSkin skin(8, 8);
  TsMaskData item = test::MakeItem(skin.manager(), u"S", u"GLYPH", RECT{0, 0, 8, 8}, 0, 0, 0);
  PixelBitmap target = Filled(8, 8, kBlank);
  PaintImageItem(target, POINT{0, 0}, 0, ParentBackground{}, item);  // no frames
  item.StateCount = 1;
  item.Owner = nullptr;
  PaintImageItem(target, POINT{0, 0}, 0, ParentBackground{}, item);  // no owner
  item.Image = std::make_unique<PixelBitmap>(4, 4);                 // own image smaller than the item
  PaintImageItem(target, POINT{0, 0}, 0, ParentBackground{}, item);
  PaintImageItem(target, POINT{50, 50}, 0, ParentBackground{}, item);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(At(target, x, y), kBlank);
}

}  // namespace
}  // namespace wt
