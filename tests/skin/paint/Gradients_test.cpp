/*
 * Tests PaintGradient and PaintGradientOverTexture on small bitmaps. The cases cover vertical
 * (kind 0), horizontal (kind 1) and triangle (kind 2) bands of a TsGradArray, as well as empty
 * input, unknown kinds and clipping. Random vertical gradients are then compared pixel for pixel
 * with ReferenceVertical, a plain model of band ends and single-precision ramps. Each entry lists
 * its from colour, its to colour, its percent and its kind, in that order.
 */
#include "skin/paint/Gradients.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "skin/paint/PaintFixtures.h"

namespace wt {
namespace {

using test::At;
using test::Filled;

// Alpha is zero here while Px always sets kAlphaMask, so an untouched pixel can never equal a
// painted one.
constexpr Pixel32 kBlank = 0x00ABCDEF;

// The opaque pixel that the painters are expected to write for a COLORREF.
Pixel32 Px(COLORREF c) { return ColorToPixel(c) | kAlphaMask; }

// Band ends follow ReferenceVertical: the first band covers rows 0..63 and the second covers
// 63..97, since 63 + 100 * 34 / 100 = 97. The last band covers rows 97..99. Rows 63 and 97 are
// painted twice, and the later band wins.
TEST(GradientPaintTest, ThreeVerticalBandsOverwriteEachOthersLastRow) {
  // 2434349 flat for 63 %, a ramp to 2829117 for 34 %, the rest flat.
  TsGradArray g = {{2434349, 2434349, 63, 0, 0}, {2434349, 2829117, 34, 0, 0}, {2829117, 2829117, 0, 0, 0}};
  PixelBitmap b = Filled(3, 100, kBlank);
  PaintGradient(b, RECT{0, 0, 3, 100}, g, 0);
  for (int y = 0; y <= 63; ++y) ASSERT_EQ(At(b, 1, y), Px(2434349)) << y;
  for (int y = 97; y < 100; ++y) ASSERT_EQ(At(b, 1, y), Px(2829117)) << y;
  // The ramp: rows 64..96 keep the second band; each channel grows by (to - from) / 34 per row.
  for (int y = 64; y <= 96; ++y) {
    // At row 64, t is 1/34, and at row 96 it is 33/34. The 0.51 tolerance allows rounding to the
    // nearest channel value.
    double t = (y - 63) / 34.0;
    for (int shift : {0, 8, 16}) {
      double from = (2434349 >> shift) & 0xFF, to = (2829117 >> shift) & 0xFF;
      double expected = from + (to - from) * t;
      double got = (PixelToColor(At(b, 1, y)) >> shift) & 0xFF;
      ASSERT_NEAR(got, expected, 0.51) << y;
    }
  }
}

// The second band starts on column 6 and overwrites the first band's last column. Its ramp then
// ends at column 10 with the to colour.
TEST(GradientPaintTest, HorizontalBandsEndAtTheRoundedShareOfTheWidth) {
  TsGradArray g = {{0x0000FF, 0x0000FF, 50, 1, 0}, {0x00FF00, 0xFF0000, 0, 1, 0}};
  PixelBitmap b = Filled(11, 3, kBlank);
  PaintGradient(b, RECT{0, 0, 11, 3}, g, 0);
  // 50 % of 11 is 5.5, rounded to even: 6. Columns 0..6 red, then a ramp from green to blue.
  for (int y = 0; y < 3; ++y) {
    EXPECT_EQ(At(b, 0, y), Px(0x0000FF));
    EXPECT_EQ(At(b, 5, y), Px(0x0000FF));
    EXPECT_EQ(At(b, 6, y), Px(0x00FF00)) << "the next band starts on the last column of the one before";
    EXPECT_EQ(At(b, 10, y), Px(0xFF0000));
  }
}

// Only two entries are given. The centre (10,10) and the far corner (20,20) come out white, and
// only the black corner near (0,0) is dark. Masking with 0xFFFFFF ignores alpha.
TEST(GradientPaintTest, TrianglesMeetAtTheCentreColour) {
  TsGradArray g = {{0x000000, 0, 0, 2, 0}, {0xFFFFFF, 0, 0, 2, 0}};  // missing corners repeat white
  PixelBitmap b = Filled(21, 21, kBlank);
  PaintGradient(b, RECT{0, 0, 21, 21}, g, 0);
  EXPECT_EQ(At(b, 10, 10) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_LT(At(b, 0, 0) & 0xFF, 0x40u) << "near the black corner";
  EXPECT_EQ(At(b, 20, 20) & 0xFFFFFF, 0xFFFFFFu);
}

// None of the first three calls may touch the bitmap: one has an empty array, one a zero-width
// rectangle and one kind 7. The last call uses a rectangle far larger than the bitmap, which must
// be clipped while still filling the corner (3,3).
TEST(GradientPaintTest, EmptyInputPaintsNothingAndNothingOutsideTheBitmap) {
  PixelBitmap b = Filled(4, 4, kBlank);
  PaintGradient(b, RECT{0, 0, 4, 4}, TsGradArray{}, 0);
  PaintGradient(b, RECT{2, 2, 2, 9}, TsGradArray{{0, 0, 100, 0, 0}}, 0);
  PaintGradient(b, RECT{0, 0, 4, 4}, TsGradArray{{0, 0, 100, 7, 0}}, 0);  // unknown kind
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) ASSERT_EQ(At(b, x, y), kBlank);
  PaintGradient(b, RECT{-5, -5, 40, 40}, TsGradArray{{0x112233, 0x112233, 100, 0, 0}}, 0);
  EXPECT_EQ(At(b, 3, 3), Px(0x112233));
}

// Vertical bands by a plain model: band ends, ramps in single precision, ties to even.
PixelBitmap ReferenceVertical(int w, int h, const TsGradArray& g) {
  PixelBitmap b = Filled(w, h, kBlank);
  int y = 0;
  for (std::size_t i = 0; i < g.size(); ++i) {
    // Each band starts on the previous band's end row and runs h * Percent / 100 rows further,
    // using integer division. The last band always reaches h - 1. For example, with h = 100 and
    // Percent 63 the band ends at row 63.
    int y0 = y, y1 = i + 1 == g.size() ? h - 1 : y0 + h * g[i].Percent / 100;
    // Percents that add up to more than 100 are clamped to the last row.
    y1 = std::min(y1, h - 1);
    // A band of zero height paints nothing, but y still moves on to y1.
    if (y1 - y0 > 0) {
      float c[3];
      double d[3];
      for (int k = 0; k < 3; ++k) {
        int from = (g[i].FromColor >> (8 * k)) & 0xFF, to = (g[i].ToColor >> (8 * k)) & 0xFF;
        c[k] = static_cast<float>(from);
        d[k] = (to - from) / static_cast<double>(y1 - y0);
      }
      for (int row = y0; row <= y1; ++row) {
        COLORREF color = 0;
        for (int k = 0; k < 3; ++k) {
          // When both colours are equal, the exact channel is used instead of the ramp. Otherwise
          // std::nearbyint rounds ties to even under the default rounding mode.
          int v = g[i].FromColor == g[i].ToColor ? (g[i].FromColor >> (8 * k)) & 0xFF : static_cast<int>(std::nearbyint(c[k]));
          color |= static_cast<COLORREF>(v) << (8 * k);
          // The sum is kept in float, so the drift matches single-precision accumulation.
          c[k] = static_cast<float>(c[k] + d[k]);
        }
        for (int x = 0; x < w; ++x) b.Row32(row)[x] = Px(color);
      }
    }
    // The next band starts on this band's last row and repaints it.
    y = y1;
  }
  return b;
}

// Uses 300 rounds with a fixed seed, so a failing round repeats. Each round has 1 to 4 bands with
// percents 0..100, widths 1..5 and heights 1..120. Only column 0 is compared, because vertical
// bands fill whole rows.
TEST(GradientPaintTest, RandomVerticalGradientsMatchThePlainModel) {
  std::mt19937 random(2323);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (int round = 0; round < 300; ++round) {
    TsGradArray g(static_cast<std::size_t>(pick(1, 4)));
    for (auto& e : g) e = {pick(0, 0xFFFFFF), pick(0, 0xFFFFFF), static_cast<std::uint8_t>(pick(0, 100)), 0, 0};
    int w = pick(1, 5), h = pick(1, 120);
    PixelBitmap b = Filled(w, h, kBlank);
    PaintGradient(b, RECT{0, 0, w, h}, g, 0);
    PixelBitmap expected = ReferenceVertical(w, h, g);
    for (int y = 0; y < h; ++y) ASSERT_EQ(At(b, 0, y), At(expected, 0, y)) << "round " << round << " row " << y;
  }
}

// The 2 x 2 texture is black except for white at (1,0). A grey gradient is mixed over it with
// weight 128.
TEST(GradientPaintTest, GradientOverTextureMixesByTheTextureWeight) {
  PixelBitmap texture = Filled(2, 2, 0xFF000000);
  texture.Row32(0)[1] = 0xFFFFFFFF;
  TsGradArray g = {{0x808080, 0x808080, 100, 1, 0}};
  PixelBitmap b = Filled(4, 3, kBlank);
  PaintGradientOverTexture(b, RECT{0, 0, 4, 3}, g, 128, RECT{0, 0, 0, 0}, texture);
  // (w * (x - g) + g * 256) >> 8 with g = 128: black gives 64, white (255) gives 191.
  EXPECT_EQ(At(b, 0, 0), 0xFF404040u);
  // White works out as (128 * (255 - 128) + 128 * 256) >> 8 = 49024 >> 8 = 191, which is 0xBF.
  EXPECT_EQ(At(b, 1, 0), 0xFFBFBFBFu);
  // Pixel (3,2) maps to texture pixel (3 mod 2, 2 mod 2) = (1,0), the white one.
  EXPECT_EQ(At(b, 3, 2), 0xFFBFBFBFu) << "the texture tiles from the bitmap's origin";
  PixelBitmap untouched = Filled(4, 3, kBlank);
  PaintGradientOverTexture(untouched, RECT{0, 0, 4, 3}, TsGradArray{{0, 0, 100, 2, 0}}, 128, RECT{}, texture);
  EXPECT_EQ(At(untouched, 0, 0), kBlank) << "only kinds 0 and 1";
}

}  // namespace
}  // namespace wt
