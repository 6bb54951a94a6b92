/*
 * Checks StampAlpha, GrayBitmap, GrayBitmapExceptKey and ColorizeByMask on small bitmaps, and
 * ColorizeByMask on random sizes against the test::ref model.
 */
#include "skin/paint/primitives/PixelWalks.h"

#include <gtest/gtest.h>

#include "skin/paint/primitives/PrimitivesTest.h"
#include "skin/paint/primitives/Reference.h"

namespace wt {
namespace {

using test::Bitmap32;
using test::PixelsOf;

TEST(StampAlpha, SetsAlphaInTheRectangleAndCanSkipKeyPixels) {
  PixelBitmap b = Bitmap32(3, 2, {0x00112233u, kKeyPixel, 0x44FF00FFu, 0x00000001u, kKeyPixel, 2});
  PixelBitmap all = b;
  // After clipping, only row 0 and columns 1 and 2 are inside the rectangle, and row 1 is
  // untouched, so bottom is exclusive. The key at (1, 0) is skipped, while 0x44FF00FF, which
  // differs from it in alpha, gets 0x80.
  StampAlpha(b, RECT{1, -5, 9, 1}, 0x80, true);
  EXPECT_EQ(PixelsOf(b), (std::vector<Pixel32>{0x00112233u, kKeyPixel, 0x80FF00FFu, 1, kKeyPixel, 2}));
  // With skipping off, key pixels get the alpha too.
  StampAlpha(all, RECT{0, 0, 3, 2}, 0xFF, false);
  EXPECT_EQ(PixelsOf(all), (std::vector<Pixel32>{0xFF112233u, 0xFFFF00FFu, 0xFFFF00FFu, 0xFF000001u,
                                                 0xFFFF00FFu, 0xFF000002u}));
}

TEST(GrayBitmap, AveragesTheColourChannelsRoundingDown) {
  PixelBitmap b = Bitmap32(2, 2, {0x80FF0000u, 0x00010203u, 0x00FFFFFFu, kKeyPixel});
  PixelBitmap except = b;
  GrayBitmap(b);
  // 255 / 3 = 85; 6 / 3 = 2; 510 / 3 = 170
  EXPECT_EQ(PixelsOf(b), (std::vector<Pixel32>{0x80555555u, 0x00020202u, 0x00FFFFFFu, 0x00AAAAAAu}));
  GrayBitmapExceptKey(except, kKeyPixel);
  // Only the exact key pixel is spared; alpha bytes are kept either way.
  EXPECT_EQ(PixelsOf(except), (std::vector<Pixel32>{0x80555555u, 0x00020202u, 0x00FFFFFFu, kKeyPixel}));
}

TEST(GrayBitmap, LeavesOnePixelWideBitmapsAlone) {
  PixelBitmap b = Bitmap32(1, 3, {0x00FF0000u, 0x00FF0000u, 0x00FF0000u});
  GrayBitmap(b);
  EXPECT_EQ(PixelsOf(b), std::vector<Pixel32>(3, 0x00FF0000u));
}

TEST(ColorizeByMask, BlackPaintsTheColourWhiteKeepsThePixel) {
  PixelBitmap t = Bitmap32(2, 2, {0x11808080u, 0x22808080u, 0x33FFFFFFu, 0x44000000u});
  PixelBitmap m = Bitmap32(2, 2, {0x00000000u, 0x00FFFFFFu, 0x00800000u, 0x00000080u});
  // Each mask channel weighs its own channel: mask 0 paints the colour. Mask 0xFF gives (0x80 *
  // 255 + c) >> 8 = 127 for each c here, and red mask 0x80 gives (239 * 128 + 16 * 256) >> 8 = 135
  // = 0x87. The target's alpha stays.
  ColorizeByMask(t, m, RGB(0x10, 0x20, 0x30));
  // ((x - c) * m + c * 256) >> 8
  EXPECT_EQ(PixelsOf(t), (std::vector<Pixel32>{0x11102030u, 0x227F7F7Fu,
                                               0x33 << 24 | 0x87u << 16 | 0x20u << 8 | 0x30u,
                                               0x44 << 24 | 0x10u << 16 | 0x20u << 8 | 0x18u}));
  PixelBitmap other = Bitmap32(3, 2, {});
  ColorizeByMask(other, m, 0xFFFFFF);  // sizes differ: nothing
  EXPECT_EQ(PixelsOf(other), std::vector<Pixel32>(6, 0));
}

TEST(ColorizeByMask, MatchesTheReferenceOnRandomCases) {
  test::Random rnd(821);
  for (int n = 0; n < 1000; ++n) {
    const int w = rnd.Int(1, 7), h = rnd.Int(1, 7);
    PixelBitmap t = rnd.Bitmap(w, h);
    PixelBitmap m = rnd.Bitmap(w, h);
    PixelBitmap expected = t;
    const COLORREF c = rnd.Pixel() & 0xFFFFFF;
    ColorizeByMask(t, m, c);
    test::ref::ColorizeByMask(expected, m, c);
    ASSERT_EQ(test::Difference(t, expected), "") << "case " << n;
  }
}

}  // namespace
}  // namespace wt
