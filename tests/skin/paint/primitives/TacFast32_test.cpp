/*
 * Tests TacFast32 and the free function FillRect32 against fixed cases and against the test
 * reference, with and without AVX2. TacFast32 binds to a 32-bit PixelBitmap of at least 2x2 and
 * gives pixel access and area fills. Values read and written through TacFast32 are in colour
 * order, so bytes 0 and 2 are swapped against the stored pixel. Fills force alpha to 255.
 */
#include "skin/paint/primitives/TacFast32.h"

#include <gtest/gtest.h>

#include "skin/paint/primitives/BitmapError.h"
#include "platform/kernel/CpuFeatures.h"
#include "skin/paint/primitives/PrimitivesTest.h"
#include "skin/paint/primitives/Reference.h"

namespace wt {
namespace {

using test::Bitmap32;
using test::PixelsOf;

TEST(TacFast32, MakeBitmap32IsWhiteWithAlphaZero) {
  PixelBitmap b = MakeBitmap32(3, 2);
  EXPECT_EQ(b.Format(), PixelFormat::Bgra32);
  EXPECT_EQ(PixelsOf(b), std::vector<Pixel32>(6, 0x00FFFFFFu));
}

TEST(TacFast32, BindingRefusesBitmapsBelowTwoByTwo) {
  // Every size below 2x2 in either direction is refused with false rather than an exception, and
  // no bitmap is left bound.
  for (auto [w, h] : {std::pair{1, 5}, {5, 1}, {0, 0}, {1, 1}}) {
    PixelBitmap b(w, h);
    TacFast32 fast;
    EXPECT_FALSE(fast.BindBitmap(b)) << w << "x" << h;
    EXPECT_EQ(fast.Bitmap(), nullptr);
  }
  PixelBitmap ok(2, 2);
  TacFast32 fast;
  EXPECT_TRUE(fast.BindBitmap(ok));
}

TEST(TacFast32, BindingA24BitBitmapFailsWithTheFormatMessage) {
  PixelBitmap b(4, 4, PixelFormat::Bgr24);
  TacFast32 fast;
  try {
    fast.BindBitmap(b);
    FAIL() << "no error";
  } catch (const BitmapError& e) {
    EXPECT_STREQ(e.what(), "Bitmap format is not supported");
  }
  PixelBitmap tiny(1, 1, PixelFormat::Bgr24);  // the size test comes first
  EXPECT_FALSE(fast.BindBitmap(tiny));
}

TEST(TacFast32, PixelAccessConvertsBetweenColourAndPixelOrder) {
  for (RowOrder order : {RowOrder::TopDown, RowOrder::BottomUp}) {
    PixelBitmap b = Bitmap32(2, 2, {0x11223344u, 0x55667788u, 0x99AABBCCu, 0xDDEEFF00u}, order);
    TacFast32 fast;
    ASSERT_TRUE(fast.BindBitmap(b));
    // The stored 0x55667788 reads back as 0x55887766: the alpha byte stays and bytes 0 and 2 trade
    // places. The result is the same for both row orders, so y counts logical rows.
    EXPECT_EQ(fast.PixelAt(1, 0), 0x55887766u);
    fast.SetPixelAt(0, 1, 0x00102030u);
    // The write swaps the same way, so 0x00102030 is stored as 0x00302010 in logical row 1.
    EXPECT_EQ(b.Row32(1)[0], 0x00302010u);
    EXPECT_EQ(fast.Stride(), b.Stride());
  }
}

TEST(TacFast32, FillRect32IsOpaqueAndCoversTheExclusiveRectangle) {
  PixelBitmap b = Bitmap32(4, 3, {});
  FillRect32(b, RECT{1, 1, 3, 3}, RGB(0x10, 0x20, 0x30));
  // RGB(0x10, 0x20, 0x30) is the COLORREF 0x00302010, which FillRect32 swaps into pixel order with
  // alpha set, giving 0xFF102030. Right and bottom are exclusive, so only columns and rows 1 and 2
  // are filled.
  const Pixel32 f = 0xFF102030u;
  EXPECT_EQ(PixelsOf(b), (std::vector<Pixel32>{0, 0, 0, 0, 0, f, f, 0, 0, f, f, 0}));
}

TEST(TacFast32, FillAreaSetsAlpha255AndAWidthBelowZeroFillsNothing) {
  PixelBitmap b = Bitmap32(3, 2, {});
  TacFast32 fast;
  ASSERT_TRUE(fast.BindBitmap(b));
  // Right 1 lies left of left 2, so the width is negative and nothing is written.
  fast.FillArea(RECT{2, 0, 1, 2}, 0x00ABCDEFu);
  EXPECT_EQ(PixelsOf(b), std::vector<Pixel32>(6, 0));
  fast.FillArea(RECT{0, 1, 1, 2}, 0x00ABCDEFu);
  // Alpha is forced to 255 even though the colour's top byte is 0.
  EXPECT_EQ(b.Row32(1)[0], 0xFFABCDEFu);
}

TEST(TacFast32, FillRect32LeavesTinyBitmapsAndOutsideRectanglesAlone) {
  PixelBitmap line = Bitmap32(5, 1, {1, 2, 3, 4, 5});
  // A 5x1 bitmap is below 2x2, so the fill leaves it alone.
  FillRect32(line, RECT{0, 0, 5, 1}, 0);
  EXPECT_EQ(PixelsOf(line), (std::vector<Pixel32>{1, 2, 3, 4, 5}));
  // Far outside: clipped, never written past the bitmap.
  PixelBitmap b = Bitmap32(2, 2, {});
  FillRect32(b, RECT{-100, -100, 100000, 100000}, RGB(1, 2, 3));
  EXPECT_EQ(PixelsOf(b), std::vector<Pixel32>(4, 0xFF010203u));
  PixelBitmap c = Bitmap32(2, 2, {});
  FillRect32(c, RECT{5, 5, 9, 9}, 0);
  EXPECT_EQ(PixelsOf(c), std::vector<Pixel32>(4, 0));
}

TEST(TacFast32, FillRect32MatchesTheReferenceOnRandomRectangles) {
  test::Random rnd(801);
  for (int n = 0; n < 3000; ++n) {
    AllowAvx2(n % 2 == 0);  // both vector paths
    PixelBitmap b = rnd.Bitmap(rnd.Int(1, 9), rnd.Int(1, 9));
    PixelBitmap expected = b;
    const RECT r{rnd.Int(-4, 10), rnd.Int(-4, 10), rnd.Int(-4, 12), rnd.Int(-4, 12)};
    // One case in five uses a COLORREF with its top byte set, so the fast path must treat that
    // byte the way the reference does.
    const COLORREF c = rnd.Chance(20) ? 0xFF000000u | rnd.Int(0, 30) : rnd.Pixel();
    FillRect32(b, r, c);
    test::ref::FillRect32(expected, r, c);
    ASSERT_EQ(test::Difference(b, expected), "") << "case " << n;
  }
  // Turns AVX2 back on so the switch does not carry into later tests.
  AllowAvx2(true);
}

}  // namespace
}  // namespace wt
