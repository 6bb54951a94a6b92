/*
 * Checks ResampleBitmap, which scales a source bitmap into a target of a given width and height
 * with one of seven filters. It is tested against fixed cases and against the test reference
 * implementation. The cases cover the copy path for equal sizes and the early return for height 0,
 * which comes before the size check. They also cover mirrored sample indexes at the edges, the
 * weights and radii that FilterWeight and FilterRadius return, and use in place. A 24-bit source
 * keeps a 24-bit result, while a 32-bit source turns the target into Bgra32.
 */
#include "skin/paint/primitives/ResampleBitmap.h"

#include <gtest/gtest.h>

#include "skin/paint/primitives/BitmapError.h"
#include "skin/paint/primitives/PrimitivesTest.h"
#include "skin/paint/primitives/Reference.h"

namespace wt {
namespace {

using test::Bitmap32;
using test::PixelsOf;

TEST(ResampleBitmap, TheSameSizeCopies) {
  PixelBitmap s = Bitmap32(2, 2, {1, 2, 3, 4});
  // The target starts as a 7x7 Bgr24 bitmap. An equal-size resample replaces its size and its
  // format with the source's, so the four pixels come out unchanged.
  PixelBitmap t(7, 7, PixelFormat::Bgr24);
  ResampleBitmap(s, t, 2, ResampleFilter::Lanczos, 2);
  EXPECT_EQ(t.Format(), PixelFormat::Bgra32);
  EXPECT_EQ(PixelsOf(t), (std::vector<Pixel32>{1, 2, 3, 4}));
  // Source and target may be the same object, and at equal size the pixels stay as they are.
  ResampleBitmap(s, s, 2, ResampleFilter::Lanczos, 2);
  EXPECT_EQ(PixelsOf(s), (std::vector<Pixel32>{1, 2, 3, 4}));
}

TEST(ResampleBitmap, TooSmallSourcesFailAndHeightZeroDoesNothing) {
  PixelBitmap tiny = Bitmap32(1, 5, {});
  PixelBitmap t = Bitmap32(2, 2, {9, 9, 9, 9});
  try {
    // A width of 1 is below what the resampler accepts, so a nonzero target height throws.
    ResampleBitmap(tiny, t, 4, ResampleFilter::Box, 4);
    FAIL() << "no error";
  } catch (const BitmapError& e) {
    EXPECT_STREQ(e.what(), "Source bitmap is too small");
  }
  // With height 0 the call returns before the size check, so nothing is thrown and the target
  // keeps its 9s.
  ResampleBitmap(tiny, t, 4, ResampleFilter::Box, 0);
  EXPECT_EQ(PixelsOf(t), (std::vector<Pixel32>{9, 9, 9, 9}));
}

TEST(ResampleBitmap, ToWidthOneTheBoxTakesTheContributionsAroundTheCentre) {
  // Old width 4 -> 1: scale 1/4, centre 0; indexes -2..1 weigh 1/4 each (index 2 sits at
  // signed distance -0.5 and is left out), -2 and -1 mirror to 2 and 1.
  PixelBitmap s = Bitmap32(4, 2, {0x00000010u, 0x00000020u, 0x00000040u, 0x000000FFu,
                                  0x00000010u, 0x00000020u, 0x00000040u, 0x000000FFu});
  PixelBitmap t;
  ResampleBitmap(s, t, 1, ResampleFilter::Box, 2);
  ASSERT_EQ(t.Width(), 1);
  ASSERT_EQ(t.Height(), 2);
  // (64 + 32 + 16 + 32) / 4 = 36, that is 0x24. Only the low byte of each source pixel is nonzero,
  // so the other bytes stay 0.
  const Pixel32 v = (0x40 + 0x20 + 0x10 + 0x20) / 4;
  EXPECT_EQ(PixelsOf(t), (std::vector<Pixel32>{v, v}));
}

TEST(ResampleBitmap, FiltersHaveTheirWeightsAtKnownDistances) {
  // Each filter's weight is pinned at a distance where its value is exact, so a changed formula
  // shows up here before the random comparison.
  EXPECT_DOUBLE_EQ(FilterWeight(ResampleFilter::Triangle, 0.25, 0.25), 0.75);
  EXPECT_DOUBLE_EQ(FilterWeight(ResampleFilter::Hermite, 0.5, 0.5), 0.5);
  EXPECT_DOUBLE_EQ(FilterWeight(ResampleFilter::Bell, 1.0, 1.0), 0.125);
  EXPECT_DOUBLE_EQ(FilterWeight(ResampleFilter::BSpline, 0, 0), 2.0 / 3);
  EXPECT_DOUBLE_EQ(FilterWeight(ResampleFilter::Lanczos, 0, 0), 1.0);
  EXPECT_NEAR(FilterWeight(ResampleFilter::Lanczos, 1.0, 1.0), 0.0, 1e-15);
  EXPECT_DOUBLE_EQ(FilterWeight(ResampleFilter::Mitchell, 0, 0), 8.0 / 9);
  // Box keeps +0.5 but drops -0.5, so a sample exactly half way between two pixels counts on one
  // side only. With a radius of 0.51, both half-way points are in reach, and this rule decides
  // between them.
  EXPECT_EQ(FilterWeight(ResampleFilter::Box, 0.5, 0.5), 1.0);
  EXPECT_EQ(FilterWeight(ResampleFilter::Box, 0.5, -0.5), 0.0);
  EXPECT_EQ(FilterRadius(ResampleFilter::Box), 0.51);
  EXPECT_EQ(FilterRadius(ResampleFilter::Lanczos), 3.0);
}

TEST(ResampleBitmap, Keeps24BitSourcesIn24BitAndMayWorkInPlace) {
  PixelBitmap s(3, 3, PixelFormat::Bgr24);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) test::Put(s, x, y, 0x00404040u);
  // Upscales in place, from 3x3 Bgr24 into 6x5 on the same object.
  ResampleBitmap(s, s, 6, ResampleFilter::Triangle, 5);
  EXPECT_EQ(s.Format(), PixelFormat::Bgr24);
  EXPECT_EQ(s.Width(), 6);
  EXPECT_EQ(s.Height(), 5);
  EXPECT_EQ(test::Get(s, 5, 4), 0x00404040u);  // a flat image stays flat
}

TEST(ResampleBitmap, MatchesTheReferenceOnRandomCases) {
  // The seed is fixed, so a failing case number can be reproduced.
  test::Random rnd(861);
  for (int n = 0; n < 1500; ++n) {
    const PixelFormat format = rnd.Chance(70) ? PixelFormat::Bgra32 : PixelFormat::Bgr24;
    PixelBitmap s = rnd.Bitmap(rnd.Int(2, 12), rnd.Int(2, 12), format);
    const int w = rnd.Int(1, 14), h = rnd.Int(1, 14);
    const int filter = rnd.Int(0, 6);
    // Equal sizes take the copy path already checked above, so only real resamples are compared
    // with the reference.
    if (w == s.Width() && h == s.Height()) continue;
    PixelBitmap t, expected;
    ResampleBitmap(s, t, w, static_cast<ResampleFilter>(filter), h);
    // The production call takes the filter as the enum, and the reference takes the same number as
    // an int.
    test::ref::ResampleBitmap(s, expected, w, filter, h);
    ASSERT_EQ(test::Difference(t, expected), "") << "case " << n << " filter " << filter;
  }
}

TEST(ResampleBitmap, StrongShrinksMirrorIndexesMoreThanOnce) {
  // 40 -> 1 with Lanczos: the filter reaches 120 columns to each side of column 0.
  test::Random rnd(862);
  PixelBitmap s = rnd.Bitmap(40, 3);
  PixelBitmap t, expected;
  ResampleBitmap(s, t, 1, ResampleFilter::Lanczos, 3);
  // 5 must be the reference's number for the filter that ResampleFilter::Lanczos names, since both
  // results have to match.
  test::ref::ResampleBitmap(s, expected, 1, 5, 3);
  EXPECT_EQ(test::Difference(t, expected), "");
}

}  // namespace
}  // namespace wt
