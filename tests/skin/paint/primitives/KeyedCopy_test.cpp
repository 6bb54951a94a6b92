/*
 * Checks CopyKeyedPart, CopyKeyedPlain and PutBitmap32 on small hand-worked bitmaps and on
 * thousands of seeded random cases, each compared pixel for pixel with the test::ref models. The
 * hand cases pin down how CopyKeyedPart picks a mode. With the flag set and a ready background
 * that has a bitmap, key pixels show that bitmap. With no ready background, key pixels take the
 * fill colour. With a ready background but the flag clear, key pixels are left alone. The random
 * tests alternate AllowAvx2 between cases so both vector paths run, and allow it again at the end.
 */
#include "skin/paint/primitives/KeyedCopy.h"

#include <gtest/gtest.h>

#include "platform/kernel/CpuFeatures.h"
#include "skin/paint/primitives/PrimitivesTest.h"
#include "skin/paint/primitives/Reference.h"

namespace wt {
namespace {

using test::Bitmap32;
using test::Filled32;
using test::PixelsOf;

constexpr Pixel32 K = kKeyPixel;

// A ready background over image, whose pixel for target (tx, ty) is read at (tx + dx, ty + dy).
ParentBackground WithImage(PixelBitmap* image, int dx, int dy) {
  ParentBackground g;
  g.Bitmap = image;
  g.OffsetX = dx;
  g.OffsetY = dy;
  g.Ready = true;
  return g;
}

// Sets only the fill colour; the test using it relies on the default Ready being clear, which is
// the case where key pixels take this colour.
ParentBackground WithColor(COLORREF color) {
  ParentBackground g;
  g.FillColor = color;
  return g;
}

TEST(CopyKeyedPart, BackgroundModeShowsTheParentImageBehindKeyPixels) {
  PixelBitmap parent = Bitmap32(4, 2, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08});
  PixelBitmap source = Bitmap32(2, 2, {0x00AAAAAAu, K, K, 0x10BBBBBBu});
  PixelBitmap target = Filled32(3, 2, 0x7F000000u);
  // The rectangle's right and bottom are inclusive, so {0, 0, 1, 1} covers the whole 2x2 source,
  // placed at target x = 1. Target column 0 keeps its pixels, and copied pixels get alpha 0xFF, so
  // 0x10BBBBBB becomes 0xFFBBBBBB.
  CopyKeyedPart(target, source, 1, true, WithImage(&parent, 1, 0), K, RECT{0, 0, 1, 1}, 0);
  // Key pixels at target (2, 0) and (1, 1) take parent (3, 0) and (2, 1), opaque.
  EXPECT_EQ(PixelsOf(target), (std::vector<Pixel32>{0x7F000000u, 0xFFAAAAAAu, 0xFF000004u,
                                                    0x7F000000u, 0xFF000007u, 0xFFBBBBBBu}));
}

TEST(CopyKeyedPart, AKeyPixelOutsideTheParentImageEndsItsRow) {
  PixelBitmap parent = Filled32(2, 2, 0x00121212u);
  PixelBitmap source = Bitmap32(4, 2, {0x01, K, 0x02, 0x03, 0x04, 0x05, K, 0x06});
  PixelBitmap target = Filled32(4, 2, 0);
  CopyKeyedPart(target, source, 0, true, WithImage(&parent, 0, 0), K, RECT{0, 0, 3, 1}, 0);
  // Row 0: the key at x = 1 finds the parent. Row 1: the key at x = 2 lies past the parent's
  // width, so x = 2 and x = 3 stay.
  EXPECT_EQ(PixelsOf(target), (std::vector<Pixel32>{0xFF000001u, 0xFF121212u, 0xFF000002u, 0xFF000003u,
                                                    0xFF000004u, 0xFF000005u, 0, 0}));
}

TEST(CopyKeyedPart, WhenTheTargetIsTheParentImageKeyPixelsStay) {
  PixelBitmap target = Bitmap32(2, 2, {0x11, 0x22, 0x33, 0x44});
  PixelBitmap source = Bitmap32(2, 2, {K, 0x0A, 0x0B, K});
  // Offsets 5, 5 would put every lookup outside the 2x2 image, yet row 0 goes on past its key
  // pixel to copy 0x0A. With the target as its own background there is no lookup and no row end.
  CopyKeyedPart(target, source, 0, true, WithImage(&target, 5, 5), K, RECT{0, 0, 1, 1}, 0);
  EXPECT_EQ(PixelsOf(target), (std::vector<Pixel32>{0x11, 0xFF00000Au, 0xFF00000Bu, 0x44}));
}

TEST(CopyKeyedPart, WithoutAReadyBackgroundKeyPixelsTakeTheFillColourEvenWithTheFlagClear) {
  PixelBitmap source = Bitmap32(2, 2, {K, 0x5A010203u, 0xFFFF00FFu, K});
  for (bool flag : {false, true}) {
    PixelBitmap target = Filled32(2, 2, 0);
    // RGB(1, 2, 3) holds red in its low byte. It lands as 0xFF010203, with red moved to bits 16 to
    // 23 and alpha set, whatever the flag.
    CopyKeyedPart(target, source, 0, flag, WithColor(RGB(1, 2, 3)), K, RECT{0, 0, 1, 1}, 0);
    // Other pixels are copied with all four bytes; a key colour with alpha is no key.
    EXPECT_EQ(PixelsOf(target), (std::vector<Pixel32>{0xFF010203u, 0x5A010203u, 0xFFFF00FFu, 0xFF010203u}));
  }
}

TEST(CopyKeyedPart, ReadyBackgroundWithoutTheFlagLeavesKeyPixels) {
  PixelBitmap parent = Filled32(2, 2, 0x00777777u);
  PixelBitmap source = Bitmap32(2, 2, {K, 0x5A010203u, 0x00000001u, K});
  PixelBitmap target = Filled32(2, 2, 0x33333333u);
  // The parent is never read here: key pixels keep the target's 0x33333333, and other pixels keep
  // their own alpha, so 0x00000001 stays 1.
  CopyKeyedPart(target, source, 0, false, WithImage(&parent, 0, 0), K, RECT{0, 0, 1, 1}, 0);
  EXPECT_EQ(PixelsOf(target), (std::vector<Pixel32>{0x33333333u, 0x5A010203u, 1, 0x33333333u}));
}

TEST(CopyKeyedPart, TheRectangleIsCutToTheSourceWithoutMovingTheTarget) {
  PixelBitmap source = Bitmap32(2, 2, {1, 2, 3, 4});
  PixelBitmap target = Filled32(3, 3, 0);
  ParentBackground ready;
  ready.Ready = true;
  // Left and top clamp to 0, right to the source's last column 1, and bottom stays 0. So one row
  // of two pixels lands at target (1, 1) and (2, 1): the copy starts at (x, y) rather than
  // shifting by the 3 pixels cut off. Being ready without the flag, the values are copied with no
  // alpha added.
  CopyKeyedPart(target, source, 1, false, ready, K, RECT{-3, -3, 9, 0}, 1);
  EXPECT_EQ(PixelsOf(target), (std::vector<Pixel32>{0, 0, 0, 0, 1, 2, 0, 0, 0}));
}

TEST(CopyKeyedPlain, ComparesTheKeyAfterConvertingItToAPixel) {
  PixelBitmap source = Bitmap32(2, 2, {0x00030201u, 0x00010203u, 5, 6});
  PixelBitmap target = Filled32(2, 2, 0x99u);
  CopyKeyedPlain(target, source, 0, RGB(3, 2, 1) /* pixel 0x00030201 */, RECT{0, 0, 1, 1}, 0);
  // Only the converted key matches, so target (0, 0) keeps 0x99. 0x00010203, the key's unconverted
  // value, is copied like 5 and 6, with no alpha added.
  EXPECT_EQ(PixelsOf(target), (std::vector<Pixel32>{0x99u, 0x00010203u, 5, 6}));
}

TEST(CopyKeyedPart, MatchesTheReferenceOnRandomCases) {
  test::Random rnd(831);
  for (int n = 0; n < 5000; ++n) {
    AllowAvx2(n % 2 == 0);  // both vector paths
    PixelBitmap t = rnd.Bitmap(rnd.Width(), rnd.Int(1, 9));
    PixelBitmap s = rnd.Bitmap(rnd.Width(), rnd.Int(1, 9));
    PixelBitmap parent = rnd.Bitmap(rnd.Width(), rnd.Int(1, 9));
    ParentBackground g;
    g.Ready = rnd.Chance(70);
    const int pick = rnd.Int(0, 9);
    g.Bitmap = pick < 6 ? &parent : pick < 8 ? &t : nullptr;
    g.OffsetX = rnd.Int(-6, 6);
    g.OffsetY = rnd.Int(-6, 6);
    g.FillColor = rnd.Chance(20) ? KeyColor : rnd.Pixel();
    const bool u = rnd.Chance(60);
    const Pixel32 key = rnd.Chance(90) ? K : rnd.Pixel();
    const RECT r{rnd.Int(-4, 9), rnd.Int(-4, 9), rnd.Int(-4, 40), rnd.Int(-4, 10)};
    const int x = rnd.Int(-6, 9), y = rnd.Int(-6, 9);
    PixelBitmap expected = t;
    ParentBackground ge = g;
    // Redirect to expected so the model, like the real call, sees its own target as the
    // background.
    if (g.Bitmap == &t) ge.Bitmap = &expected;  // the target as its own background
    CopyKeyedPart(t, s, x, u, g, key, r, y);
    test::ref::CopyKeyedPart(expected, s, x, u, ge, key, r, y);
    ASSERT_EQ(test::Difference(t, expected), "") << "case " << n;
  }
  AllowAvx2(true);
}

TEST(PutBitmap32, CopiesNonKeyPixelsOpaqueFromA32BitSource) {
  PixelBitmap source = Bitmap32(2, 2, {K, 0x00010203u, 0x40FF00FFu, 0x00000004u});
  PixelBitmap target = Filled32(3, 3, 0);
  // For a 32-bit source KeyColor is compared in pixel order. The key is skipped, while 0x40FF00FF
  // differs from it in alpha and is copied. Every copied pixel gets alpha 0xFF, with the 2x2
  // source sitting at target (1, 1).
  PutBitmap32(target, source, 1, KeyColor, 1);
  EXPECT_EQ(PixelsOf(target), (std::vector<Pixel32>{0, 0, 0, 0, 0, 0xFF010203u, 0, 0xFFFF00FFu, 0xFF000004u}));
}

TEST(PutBitmap32, A24BitSourceComparesWithTheKeyAsPassed) {
  PixelBitmap source(2, 2, PixelFormat::Bgr24);
  test::Put(source, 0, 0, 0x000000FFu);  // blue 255
  test::Put(source, 1, 0, 0x00FF0000u);  // red 255
  test::Put(source, 0, 1, 0x00FF00FFu);
  test::Put(source, 1, 1, 0x00102030u);
  PixelBitmap target = Filled32(2, 2, 0x11111111u);
  // Put stores the low three bytes, so each 24-bit pixel reads back with alpha 0, and only (0, 0)
  // equals the unconverted key.
  PutBitmap32(target, source, 0, 0x0000FF /* the value as passed: blue in the low byte */, 0);
  EXPECT_EQ(PixelsOf(target), (std::vector<Pixel32>{0x11111111u, 0xFFFF0000u, 0xFFFF00FFu, 0xFF102030u}));
}

TEST(PutBitmap32, APartlyOffTargetPlacementShowsTheRightPartOfTheSource) {
  PixelBitmap source = Bitmap32(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
  PixelBitmap target = Filled32(2, 2, 0);
  // Placed at (-1, -1), source (1, 1) lands on target (0, 0); source pixels falling outside the
  // target are dropped.
  PutBitmap32(target, source, -1, KeyColor, -1);
  EXPECT_EQ(PixelsOf(target), (std::vector<Pixel32>{0xFF000005u, 0xFF000006u, 0xFF000008u, 0xFF000009u}));
}

TEST(PutBitmap32, MatchesTheReferenceOnRandomCases) {
  test::Random rnd(832);
  for (int n = 0; n < 3000; ++n) {
    AllowAvx2(n % 2 == 0);  // both vector paths
    PixelBitmap t = rnd.Bitmap(rnd.Width(), rnd.Int(1, 9));
    PixelBitmap s = rnd.Bitmap(rnd.Int(1, 9), rnd.Int(1, 9),
                               rnd.Chance(50) ? PixelFormat::Bgra32 : PixelFormat::Bgr24);
    PixelBitmap expected = t;
    const COLORREF key = rnd.Chance(80) ? KeyColor : rnd.Pixel();
    const int x = rnd.Int(-9, 9), y = rnd.Int(-9, 9);
    PutBitmap32(t, s, x, key, y);
    test::ref::PutBitmap32(expected, s, x, key, y);
    ASSERT_EQ(test::Difference(t, expected), "") << "case " << n;
  }
  AllowAvx2(true);
}

}  // namespace
}  // namespace wt
