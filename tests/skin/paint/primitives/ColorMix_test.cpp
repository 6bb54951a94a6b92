/*
 * Tests BlendColorRect, LayerOver and TintBitmap, first on hand-worked cases and then against the
 * plain versions in test::ref. The random checks use thousands of bitmaps, rectangles, factors and
 * colours drawn from fixed seeds. test::Difference returns an empty string when two bitmaps match,
 * and otherwise a description that is printed with the case number.
 */
#include "skin/paint/primitives/ColorMix.h"

#include <gtest/gtest.h>

#include "platform/gdi/SysColors.h"
#include "skin/paint/primitives/PrimitivesTest.h"
#include "skin/paint/primitives/Reference.h"

namespace wt {
namespace {

using test::Bitmap32;
using test::Filled32;
using test::PixelsOf;

// keep is the percentage of the bitmap kept: 100 changes nothing, while 0 sets every pixel's
// colour to RGB(1, 2, 3), read as 0x010203, and keeps its alpha.
TEST(BlendColorRect, KeepHundredLeavesTheBitmapAndZeroPaintsTheColour) {
  PixelBitmap b = Bitmap32(2, 2, {0x11223344u, 0x55667788u, 0x99AABBCCu, 0xDDEEFF00u});
  const auto before = PixelsOf(b);
  BlendColorRect(b, RECT{0, 0, 2, 2}, 100, RGB(1, 2, 3));
  EXPECT_EQ(PixelsOf(b), before);
  // Rectangle (0, 0, width, height) covers everything: right and bottom are cut to the last pixel.
  BlendColorRect(b, RECT{0, 0, 2, 2}, 0, RGB(1, 2, 3));
  EXPECT_EQ(PixelsOf(b), (std::vector<Pixel32>{0x11010203u, 0x55010203u, 0x99010203u, 0xDD010203u}));
}

// The rectangle is inclusive: {1, 1, 1, 2} is column 1, rows 1 and 2, mixed half and half with
// black.
TEST(BlendColorRect, MixesTheInclusiveRectangleRoundingHalvesToEven) {
  PixelBitmap b = Filled32(3, 3, 0x40030507u);
  BlendColorRect(b, RECT{1, 1, 1, 2}, 50, RGB(0, 0, 0));  // column 1, rows 1 and 2
  // 0.5 * 7 = 3.5 -> 4, 0.5 * 5 = 2.5 -> 2, 0.5 * 3 = 1.5 -> 2
  const Pixel32 o = 0x40030507u, m = 0x40020204u;
  EXPECT_EQ(PixelsOf(b), (std::vector<Pixel32>{o, o, o, o, m, o, o, m, o}));
}

TEST(BlendColorRect, ResolvesSystemColours) {
  PixelBitmap b = Filled32(2, 2, 0);
  // 0xFF000000 combined with an index marks a system colour, which is looked up before blending.
  BlendColorRect(b, RECT{0, 0, 1, 1}, 0, 0xFF000000u | COLOR_HIGHLIGHT);
  EXPECT_EQ(b.Row32(0)[0], ColorToPixel(GetSysColor(COLOR_HIGHLIGHT)));
}

TEST(BlendColorRect, MatchesTheReferenceOnRandomCases) {
  test::Random rnd(811);
  for (int n = 0; n < 2500; ++n) {
    PixelBitmap b = rnd.Bitmap(rnd.Int(1, 8), rnd.Int(1, 8));
    PixelBitmap expected = b;
    // Coordinates may lie outside the bitmap on either side, and right may be less than left, so
    // clipping is compared with the reference as well.
    const RECT r{rnd.Int(-3, 9), rnd.Int(-3, 9), rnd.Int(-3, 10), rnd.Int(-3, 10)};
    const int keep = rnd.Int(0, 100);
    const COLORREF c = rnd.Pixel() & 0xFFFFFF;
    BlendColorRect(b, r, keep, c);
    test::ref::BlendColorRect(expected, r, keep, c);
    ASSERT_EQ(test::Difference(b, expected), "") << "case " << n;
  }
}

// The source is placed with its corner at (1, 0), and the inclusive rectangle {0, 0, 1, 1} covers
// all 2 x 2 source pixels. Each result is source - (source - target) * 0.4, the target keeps its
// alpha 0x7F, and the key source pixel leaves t(2, 0) as it was.
TEST(LayerOver, MixesNonKeyPixelsAndLeavesAlpha) {
  PixelBitmap t = Filled32(3, 2, 0x7F646464u);  // 100 in every colour channel
  PixelBitmap s = Bitmap32(2, 2, {0x00C8C8C8u, kKeyPixel, 0xFF000000u, 0xFFFF00FFu});
  LayerOver(t, 1, 0, kKeyPixel, 0.4, RECT{0, 0, 1, 1}, s);
  // 200 - (200 - 100) * 0.4 = 160; 0 - (0 - 100) * 0.4 = 40; the key-coloured pixel with alpha
  // is no key pixel: 255 - 155 * 0.4 = 193, 0 + 40 = 40.
  EXPECT_EQ(PixelsOf(t), (std::vector<Pixel32>{0x7F646464u, 0x7FA0A0A0u, 0x7F646464u, 0x7F646464u,
                                               0x7F282828u, 0x7FC128C1u}));
}

TEST(LayerOver, NegativeRectangleTopAndLeftMoveTheTargetPosition) {
  PixelBitmap t = Filled32(3, 3, 0);
  PixelBitmap s = Bitmap32(2, 2, {0x000A0A0Au, 0x00141414u, 0x001E1E1Eu, 0x00282828u});
  // A top and left of -1 move the source one pixel right and down; right and bottom beyond the
  // source are cut. A factor of 0 copies the source unchanged.
  LayerOver(t, 0, 0, kKeyPixel, 0.0, RECT{-1, -1, 5, 5}, s);
  EXPECT_EQ(PixelsOf(t), (std::vector<Pixel32>{0, 0, 0, 0, 0x000A0A0Au, 0x00141414u, 0, 0x001E1E1Eu,
                                               0x00282828u}));
}

TEST(LayerOver, MatchesTheReferenceOnRandomCases) {
  test::Random rnd(812);
  for (int n = 0; n < 2500; ++n) {
    PixelBitmap t = rnd.Bitmap(rnd.Int(1, 8), rnd.Int(1, 8));
    PixelBitmap s = rnd.Bitmap(rnd.Int(1, 8), rnd.Int(1, 8));
    PixelBitmap expected = t;
    // The key is mostly kKeyPixel. f is either a multiple of 0.1 or any real from 0 to 1.
    const Pixel32 key = rnd.Chance(80) ? kKeyPixel : rnd.Pixel();
    const double f = rnd.Chance(30) ? rnd.Int(0, 10) / 10.0 : rnd.Real(0, 1);
    const RECT r{rnd.Int(-4, 8), rnd.Int(-4, 8), rnd.Int(-4, 10), rnd.Int(-4, 10)};
    const int x = rnd.Int(0, 9), y = rnd.Int(0, 9);
    LayerOver(t, x, y, key, f, r, s);
    test::ref::LayerOver(expected, x, y, key, f, r, s);
    ASSERT_EQ(test::Difference(t, expected), "") << "case " << n;
  }
}

TEST(TintBitmap, MovesNonKeyPixelsTowardTheColour) {
  PixelBitmap b = Bitmap32(2, 2, {0x80000000u, kKeyPixel, 0x00FFFFFFu, 0x01FF00FFu});
  TintBitmap(b, RGB(100, 0, 200), 0.5);
  // x -> Round(0.5 * (x - c) + c): red 0 -> 50, blue 0 -> 100; 255 -> 177.5 -> 178 (red),
  // 127.5 -> 128 (green), 227.5 -> 228 (blue).
  EXPECT_EQ(PixelsOf(b), (std::vector<Pixel32>{0x80320064u, kKeyPixel, 0x00B280E4u, 0x01B200E4u}));
  PixelBitmap keep = Bitmap32(2, 2, {1, 2, 3, 4});
  // A factor of 1.0 maps each channel x to x, so every pixel stays the same.
  TintBitmap(keep, RGB(9, 9, 9), 1.0);
  EXPECT_EQ(PixelsOf(keep), (std::vector<Pixel32>{1, 2, 3, 4}));
}

TEST(TintBitmap, MatchesTheReferenceOnRandomCases) {
  test::Random rnd(813);
  for (int n = 0; n < 1000; ++n) {
    PixelBitmap b = rnd.Bitmap(rnd.Int(1, 6), rnd.Int(1, 6));
    PixelBitmap expected = b;
    const COLORREF c = rnd.Pixel() & 0xFFFFFF;
    // Factors from -0.5 to 1.5 are included, beyond the 0..1 range, and each result must match the
    // reference.
    const double f = rnd.Chance(30) ? rnd.Int(0, 4) / 4.0 : rnd.Real(-0.5, 1.5);
    TintBitmap(b, c, f);
    test::ref::TintBitmap(expected, c, f);
    ASSERT_EQ(test::Difference(b, expected), "") << "case " << n;
  }
}

}  // namespace
}  // namespace wt
