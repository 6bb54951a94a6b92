/*
 * Tests the blending in TacFastSum32. BlendBitmaps mixes two equal-size 32-bit bitmaps, and
 * BlendBitmapRect mixes a source rectangle into a target at a position. BlendArea works on
 * rectangles set directly on a bound pair. For weight w, each byte, alpha included, becomes (t * w
 * + s * (255 - w) + 127) >> 8, which is why full bytes lose one step. The cases cover clipping at
 * negative positions, refused sizes and formats, and a bitmap blended into itself. They also
 * compare random cases with the test reference on both vector paths.
 */
#include "skin/paint/primitives/TacFastSum32.h"

#include <gtest/gtest.h>

#include "skin/paint/primitives/BitmapError.h"
#include "platform/kernel/CpuFeatures.h"
#include "skin/paint/primitives/PrimitivesTest.h"
#include "skin/paint/primitives/Reference.h"

namespace wt {
namespace {

using test::Bitmap32;
using test::Filled32;
using test::PixelsOf;

TEST(TacFastSum32, BlendFormulaEdgesLoseOneStepAtFullBytes) {
  // Weight 0 takes the source, but 255 becomes (255 * 255 + 127) >> 8 = 254.
  PixelBitmap t = Filled32(2, 2, 0x00000000u);
  BlendBitmaps(t, Filled32(2, 2, 0xFFFFFFFFu), 0);
  EXPECT_EQ(PixelsOf(t), std::vector<Pixel32>(4, 0xFEFEFEFEu));
  // Weight 255 keeps the target, again with 255 turning into 254 after one pass.
  PixelBitmap k = Filled32(2, 2, 0xFF00FF80u);
  BlendBitmaps(k, Filled32(2, 2, 0xFFFFFFFFu), 255);
  EXPECT_EQ(PixelsOf(k), std::vector<Pixel32>(4, 0xFE00FE7Fu));  // 128 -> 127 as well
}

TEST(TacFastSum32, BlendMixesEveryByteIncludingAlpha) {
  PixelBitmap t = Bitmap32(2, 2, {0x10203040u, 0, 0xFFFFFFFFu, 0x80808080u});
  PixelBitmap s = Bitmap32(2, 2, {0x50607080u, 0xFFFFFFFFu, 0, 0x80808080u});
  BlendBitmaps(t, s, 128);
  // (t * 128 + s * 127 + 127) >> 8 per byte.
  auto mix = [](int tb, int sb) { return static_cast<Pixel32>((tb * 128 + sb * 127 + 127) >> 8); };
  auto px = [&](Pixel32 a, Pixel32 b) {
    Pixel32 r = 0;
    for (int i = 0; i < 4; ++i) r |= mix(test::Byte(a, i), test::Byte(b, i)) << (8 * i);
    return r;
  };
  EXPECT_EQ(PixelsOf(t), (std::vector<Pixel32>{px(0x10203040u, 0x50607080u), px(0, 0xFFFFFFFFu),
                                               px(0xFFFFFFFFu, 0), px(0x80808080u, 0x80808080u)}));
  // With target 0 and source 0xFF: (255 * 127 + 127) >> 8 = 32512 >> 8 = 127 in every byte.
  EXPECT_EQ(PixelsOf(t)[1], 0x7F7F7F7Fu);
}

TEST(TacFastSum32, BlendBitmapsNeedsEqualSizesOfAtLeastTwoByTwo) {
  PixelBitmap t = Filled32(3, 2, 0);
  // 3x2 against 2x3: unequal sizes make the call return without writing.
  BlendBitmaps(t, Filled32(2, 3, 0xFFFFFFFFu), 0);
  EXPECT_EQ(PixelsOf(t), std::vector<Pixel32>(6, 0));
  PixelBitmap line = Filled32(4, 1, 0);
  // The sizes are equal but there is only one row, below the 2x2 minimum, so nothing changes
  // either.
  BlendBitmaps(line, Filled32(4, 1, 0xFFFFFFFFu), 0);
  EXPECT_EQ(PixelsOf(line), std::vector<Pixel32>(4, 0));
  PixelBitmap b24(2, 2, PixelFormat::Bgr24);
  // 24-bit bitmaps throw instead of being skipped.
  EXPECT_THROW(BlendBitmaps(b24, PixelBitmap(2, 2, PixelFormat::Bgr24), 0), BitmapError);
}

TEST(TacFastSum32, NegativePositionMovesTheSourceRectangleInstead) {
  PixelBitmap t = Filled32(3, 3, 0);
  PixelBitmap s = Bitmap32(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) s.Row32(y)[x] *= 0x01010101u * 16;  // distinct bytes
  BlendBitmapRect(t, s, 0, POINT{-1, -2}, RECT{0, 0, 3, 3});
  // Source (1, 2) and (2, 2) land at (0, 0) and (1, 0); nothing else changes.
  auto taken = [](Pixel32 p) { return ((test::Byte(p, 0) * 255u + 127) >> 8) * 0x01010101u; };
  // Weight 0 takes the source. Pixel 8 (0x80) gives (128 * 255 + 127) >> 8 = 127 = 0x7F, and pixel
  // 9 (0x90) gives (144 * 255 + 127) >> 8 = 143 = 0x8F.
  EXPECT_EQ(PixelsOf(t), (std::vector<Pixel32>{taken(s.Row32(2)[1]), taken(s.Row32(2)[2]), 0, 0, 0, 0, 0, 0, 0}));
}

TEST(TacFastSum32, BlendAreaRefusesRectanglesOutsideEitherBitmap) {
  PixelBitmap t = Filled32(3, 3, 0);
  PixelBitmap s = Filled32(2, 2, 0xFFFFFFFFu);
  TacFastSum32 sum;
  // BindPair takes the source first. The clip size is the smaller of the two bitmaps in each
  // direction, 2x2 here.
  ASSERT_TRUE(sum.BindPair(s, t));
  EXPECT_EQ(sum.ClipWidth, 2);
  EXPECT_EQ(sum.ClipHeight, 2);
  sum.TargetLeft = 1;
  sum.TargetTop = 1;
  sum.TargetRight = 4;  // past the target
  sum.TargetBottom = 3;
  sum.SourceRight = sum.SourceBottom = 2;
  // A target rectangle that reaches past the target's width is refused as a whole, not clipped, so
  // nothing changes.
  sum.BlendArea();
  EXPECT_EQ(PixelsOf(t), std::vector<Pixel32>(9, 0));
  sum.TargetRight = 3;  // now 2 x 2, inside both
  sum.BlendArea();
  // The 2x2 area from (1, 1) takes the 0xFF source, which comes out as 0xFE, while (0, 0) lies
  // outside it and stays 0.
  EXPECT_EQ(t.Row32(2)[2], 0xFEFEFEFEu);
  EXPECT_EQ(t.Row32(0)[0], 0u);
}

TEST(TacFastSum32, BlendingABitmapIntoItselfWalksRowsUpAndBytesBackward) {
  // Source rows below the target rows: walking from the bottom reads rows not yet blended.
  PixelBitmap b = Bitmap32(2, 3, {0, 0, 0x02020202u, 0x04040404u, 0xFFFFFFFFu, 0xFFFFFFFFu});
  // Target and source are the same bitmap: the rectangle's rows 1 and 2 are blended into rows 0
  // and 1 at weight 0.
  BlendBitmapRect(b, b, 0, POINT{0, 0}, RECT{0, 1, 2, 3});
  // Row 1 takes row 2 (254), then row 0 takes the already blended row 1: (254 * 255 + 127) >> 8.
  EXPECT_EQ(PixelsOf(b), (std::vector<Pixel32>{0xFDFDFDFDu, 0xFDFDFDFDu, 0xFEFEFEFEu, 0xFEFEFEFEu,
                                               0xFFFFFFFFu, 0xFFFFFFFFu}));
}

TEST(TacFastSum32, BlendBitmapRectMatchesTheReferenceOnRandomCases) {
  test::Random rnd(802);
  for (int n = 0; n < 4000; ++n) {
    PixelBitmap t = rnd.Bitmap(rnd.Int(1, 10), rnd.Int(1, 10));
    PixelBitmap s = rnd.Bitmap(rnd.Int(1, 10), rnd.Int(1, 10));
    PixelBitmap expected = t;
    // One case in ten uses the edge weights 0 or 255.
    const int w = rnd.Chance(10) ? 255 * rnd.Int(0, 1) : rnd.Int(0, 255);
    // Positions and rectangles go past every side, negative values included, to exercise the
    // clipping on both bitmaps.
    const POINT p{rnd.Int(-12, 12), rnd.Int(-12, 12)};
    const RECT r{rnd.Int(-12, 12), rnd.Int(-12, 12), rnd.Int(-12, 14), rnd.Int(-12, 14)};
    BlendBitmapRect(t, s, w, p, r);
    test::ref::BlendBitmapRect(expected, s, w, p, r);
    ASSERT_EQ(test::Difference(t, expected), "") << "case " << n;
  }
}

TEST(TacFastSum32, BlendBitmapsMatchesTheReferenceOnRandomCases) {
  test::Random rnd(803);
  for (int n = 0; n < 1500; ++n) {
    AllowAvx2(n % 2 == 0);  // both vector paths
    const int width = rnd.Int(1, 40), height = rnd.Int(1, 6);
    PixelBitmap t = rnd.Bitmap(width, height);
    PixelBitmap s = rnd.Bitmap(width, height);
    PixelBitmap expected = t;
    const int w = rnd.Int(0, 255);
    BlendBitmaps(t, s, w);
    // BlendBitmaps must give the same result as BlendBitmapRect over the whole bitmap at the
    // origin.
    test::ref::BlendBitmapRect(expected, s, w, POINT{0, 0}, RECT{0, 0, width, height});
    ASSERT_EQ(test::Difference(t, expected), "") << "case " << n;
  }
  // Restores AVX2 so the switch does not carry into later tests.
  AllowAvx2(true);
}

}  // namespace
}  // namespace wt
