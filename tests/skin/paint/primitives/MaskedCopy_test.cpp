/*
 * Checks CopyMaskedPart and CopyAlphaPart with worked cases and with seeded random cases compared
 * against the test::ref models. A masked item keeps its picture in the top half and a mask of the
 * same width in the bottom half. Each colour channel becomes ((t - s) * m + s * 256) >> 8, so a
 * black mask copies the picture, a white one nearly keeps the target, and the target's alpha byte
 * stays. Key pixels follow four modes set by the background's Ready and the flag. CopyAlphaPart
 * blends by each source pixel's own alpha instead.
 */
#include "skin/paint/primitives/MaskedCopy.h"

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

// A masked item 2 wide: picture rows 0..1, mask rows 2..3.
PixelBitmap MaskedItem(Pixel32 p0, Pixel32 p1, Pixel32 p2, Pixel32 p3, Pixel32 mask) {
  // With the 4-row kItem, half the height is 2, so picture row y reads its mask from row y + 2.
  return Bitmap32(2, 4, {p0, p1, p2, p3, mask, mask, mask, mask});
}
constexpr RECT kItem{0, 0, 2, 4};
constexpr RECT kPicture{0, 0, 2, 2};

TEST(CopyMaskedPart, ABlackMaskCopiesThePictureExactly) {
  PixelBitmap item = MaskedItem(0x00102030u, 0x00405060u, 0x00708090u, 0x00A0B0C0u, 0x00000000u);
  PixelBitmap target = Filled32(2, 2, 0x33FFFFFFu);
  // Mask 0 gives (s * 256) >> 8 = s in each colour channel, and the target's alpha 0x33 is kept.
  CopyMaskedPart(RECT{0, 0, 2, 2}, kPicture, target, kItem, false, ParentBackground{}, item);
  EXPECT_EQ(PixelsOf(target), (std::vector<Pixel32>{0x33102030u, 0x33405060u, 0x33708090u, 0x33A0B0C0u}));
}

TEST(CopyMaskedPart, AWhiteMaskGivesTheTargetTimes255PlusThePictureOver256) {
  PixelBitmap item = MaskedItem(0x00FFFFFFu, 0x00000000u, 0x00FF0000u, 0x00808080u, 0x00FFFFFFu);
  PixelBitmap target = Filled32(2, 2, 0x00FFFFFFu);
  CopyMaskedPart(RECT{0, 0, 2, 2}, kPicture, target, kItem, false, ParentBackground{}, item);
  // (t * 255 + s) >> 8 with t = 255: s = 255 -> 255, s = 0 -> 254, s = 128 -> 254.
  EXPECT_EQ(PixelsOf(target), (std::vector<Pixel32>{0x00FFFFFFu, 0x00FEFEFEu, 0x00FFFEFEu, 0x00FEFEFEu}));
}

TEST(CopyMaskedPart, KeyPixelsFollowTheFourModes) {
  PixelBitmap item = MaskedItem(K, 0x00204060u, 0x00000000u, K, 0x00000000u);
  PixelBitmap parent = Bitmap32(2, 2, {0x00010101u, 0x00020202u, 0x00030303u, 0x00040404u});
  ParentBackground ready;
  ready.Ready = true;
  ready.Bitmap = &parent;
  ParentBackground fill;
  fill.FillColor = RGB(9, 8, 7);
  const Pixel32 t0 = 0x11555555u;
  struct Case {
    const char* name;
    bool flag;
    const ParentBackground* g;
    std::vector<Pixel32> expected;
  } cases[] = {
      {"ready+flag", true, &ready, {0xFF010101u, 0xFF204060u, 0xFF000000u, 0xFF040404u}},
      {"ready", false, &ready, {0x11FF00FFu, 0x11204060u, 0x11000000u, 0x11FF00FFu}},
      {"fill+flag", true, &fill, {0x00090807u, 0x11204060u, 0x11000000u, 0x00090807u}},
      {"fill", false, &fill, {t0, 0x11204060u, 0x11000000u, t0}},
  };
  // Ready with the flag: all output is opaque and key pixels show the parent. Ready without it:
  // key pixels are blended like any picture pixel and keep the target's alpha 0x11. Fill with the
  // flag: key pixels take the fill colour, including its top byte 0x00. Fill without it: key
  // pixels leave the target.
  for (const Case& c : cases) {
    PixelBitmap target = Filled32(2, 2, t0);
    CopyMaskedPart(RECT{0, 0, 2, 2}, kPicture, target, kItem, c.flag, *c.g, item);
    EXPECT_EQ(PixelsOf(target), c.expected) << c.name;
  }
}

TEST(CopyMaskedPart, NegativeRectanglesMoveTheOtherRectangleAndTheCounts) {
  PixelBitmap item = MaskedItem(0x00000001u, 0x00000002u, 0x00000003u, 0x00000004u, 0);
  PixelBitmap target = Filled32(2, 2, 0);
  // The target rectangle starting at -1 pairs target (-1 + i, -1 + j) with source (i, j). Only i =
  // j = 1 lands inside the target, so picture pixel 4, under a black mask in row 3, reaches target
  // (0, 0).
  CopyMaskedPart(RECT{-1, -1, 1, 1}, kPicture, target, kItem, false, ParentBackground{}, item);
  EXPECT_EQ(PixelsOf(target), (std::vector<Pixel32>{4, 0, 0, 0}));
}

TEST(CopyMaskedPart, MaskRowsStayInsideTheSource) {
  // The item claims 6 rows, so its mask would start at row 3 + j: rows past 3 use the last row.
  PixelBitmap source = Bitmap32(2, 4, {0x00F0F0F0u, 0x00F0F0F0u, 0x00F0F0F0u, 0x00F0F0F0u,
                                       0x00F0F0F0u, 0x00F0F0F0u, 0, 0});
  PixelBitmap target = Filled32(2, 2, 0x00101010u);
  // Row 1's mask row, 1 + 3 = 4, is past the 4-row source and clamps to row 3, whose mask is 0. So
  // the picture 0x00F0F0F0 is copied, and the target's alpha 0 stays.
  CopyMaskedPart(RECT{0, 0, 2, 2}, RECT{0, 0, 2, 2}, target, RECT{0, 0, 2, 6}, false, ParentBackground{}, source);
  EXPECT_EQ(PixelsOf(target), std::vector<Pixel32>(4, 0x00F0F0F0u));
}

TEST(CopyMaskedPart, MatchesTheReferenceOnRandomCases) {
  test::Random rnd(841);
  for (int n = 0; n < 6000; ++n) {
    AllowAvx2(n % 2 == 0);  // both vector paths
    PixelBitmap t = rnd.Bitmap(rnd.Width(), rnd.Int(1, 9));
    PixelBitmap s = rnd.Bitmap(rnd.Width(), rnd.Int(1, 12));
    PixelBitmap parent = rnd.Bitmap(rnd.Width(), rnd.Int(1, 9));
    ParentBackground g;
    g.Ready = rnd.Chance(60);
    // In 15 % of cases there is no bitmap, so a ready background with the flag leaves key pixels
    // as they are.
    g.Bitmap = rnd.Chance(85) ? &parent : nullptr;
    g.OffsetX = rnd.Int(-6, 6);
    g.OffsetY = rnd.Int(-6, 6);
    g.FillColor = rnd.Pixel();
    const bool u = rnd.Chance(60);
    const RECT tr{rnd.Int(-4, 9), rnd.Int(-4, 9), rnd.Int(-4, 40), rnd.Int(-4, 11)};
    const RECT sr{rnd.Int(-4, 9), rnd.Int(-4, 9), rnd.Int(-4, 40), rnd.Int(-4, 11)};
    // Only the item's top and bottom matter, since they set the mask offset; their difference can
    // be negative.
    const RECT item{0, rnd.Int(-3, 4), 0, rnd.Int(-3, 14)};
    PixelBitmap expected = t;
    CopyMaskedPart(tr, sr, t, item, u, g, s);
    test::ref::CopyMaskedPart(tr, sr, expected, item, u, g, s);
    ASSERT_EQ(test::Difference(t, expected), "") << "case " << n;
  }
  AllowAvx2(true);
}

TEST(CopyAlphaPart, ComposesBySourceAlpha) {
  PixelBitmap source = Bitmap32(2, 2, {0xFF102030u, 0x00FFFFFFu, 0x80FF0000u, K});
  PixelBitmap target = Filled32(2, 2, 0x40000080u);
  // With no ready background the key pixel gets no special handling and goes through the same
  // alpha blend.
  CopyAlphaPart(RECT{0, 0, 2, 2}, RECT{0, 0, 2, 2}, target, false, ParentBackground{}, source);
  // a = 255: ((s - t) * 255 + t * 256) >> 8; alpha 64 + 255 * 191 / 255 = 255.
  // a = 0: unchanged. a = 128: red (255 * 128 + 0) >> 8 = 127, blue (0 * 128 + 128 * 128) >> 8 = 64,
  // alpha 64 + 128 * 191 / 255 = 64 + 95 = 159.
  const Pixel32 p0 = 0xFF000000u | ((0x10 * 255 + 0 * 1) >> 8) << 16 | ((0x20 * 255) >> 8) << 8 |
                     ((0x30 * 255 + 0x80 * 1) >> 8);
  EXPECT_EQ(PixelsOf(target), (std::vector<Pixel32>{p0, 0x40000080u, 0x9F7F0040u, 0x40000080u}));
}

TEST(CopyAlphaPart, WithAReadyBackgroundKeyPixelsAreSkippedOrShowTheBackground) {
  PixelBitmap source = Bitmap32(2, 2, {K, 0xFF000001u, 0xFF000002u, K});
  PixelBitmap parent = Filled32(2, 2, 0x00ABABABu);
  ParentBackground g;
  g.Ready = true;
  g.Bitmap = &parent;
  PixelBitmap skipped = Filled32(2, 2, 0x12121212u), shown = skipped;
  CopyAlphaPart(RECT{0, 0, 2, 2}, RECT{0, 0, 2, 2}, skipped, false, g, source);
  // Without the flag, key pixels leave the target; with it, they show the parent, forced opaque.
  CopyAlphaPart(RECT{0, 0, 2, 2}, RECT{0, 0, 2, 2}, shown, true, g, source);
  EXPECT_EQ(PixelsOf(skipped), (std::vector<Pixel32>{0x12121212u, 0xFF000001u, 0xFF000002u, 0x12121212u}));
  EXPECT_EQ(PixelsOf(shown), (std::vector<Pixel32>{0xFFABABABu, 0xFF000001u, 0xFF000002u, 0xFFABABABu}));
}

TEST(CopyAlphaPart, MatchesTheReferenceOnRandomCases) {
  test::Random rnd(842);
  for (int n = 0; n < 4000; ++n) {
    PixelBitmap t = rnd.Bitmap(rnd.Width(), rnd.Int(1, 9));
    PixelBitmap s = rnd.Bitmap(rnd.Width(), rnd.Int(1, 9));
    PixelBitmap parent = rnd.Bitmap(rnd.Width(), rnd.Int(1, 9));
    ParentBackground g;
    g.Ready = rnd.Chance(60);
    g.Bitmap = rnd.Chance(85) ? &parent : nullptr;
    g.OffsetX = rnd.Int(-6, 6);
    g.OffsetY = rnd.Int(-6, 6);
    const bool u = rnd.Chance(60);
    const RECT tr{rnd.Int(-4, 9), rnd.Int(-4, 9), rnd.Int(-4, 40), rnd.Int(-4, 11)};
    const RECT sr{rnd.Int(-4, 9), rnd.Int(-4, 9), rnd.Int(-4, 40), rnd.Int(-4, 11)};
    PixelBitmap expected = t;
    CopyAlphaPart(tr, sr, t, u, g, s);
    test::ref::CopyAlphaPart(tr, sr, expected, u, g, s);
    ASSERT_EQ(test::Difference(t, expected), "") << "case " << n;
  }
}

}  // namespace
}  // namespace wt
