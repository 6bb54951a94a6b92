/*
 * Tests the hue and saturation adjusters on single colours, on pixels and across whole bitmaps.
 * The Color functions take COLORREF (0x00BBGGRR) and the Pixel functions take 0xAARRGGBB, so the
 * same colour appears byte-swapped between them. Greys, the top byte and key pixels pass through
 * unchanged.
 */
#include "skin/paint/primitives/ColorAdjust.h"

#include <gtest/gtest.h>

#include "skin/paint/primitives/PrimitivesTest.h"

namespace wt {
namespace {

using test::Bitmap32;
using test::PixelsOf;

TEST(ColorAdjust, HueShiftTurnsColoursAroundTheWheel) {
  EXPECT_EQ(ShiftHueColor(0x0000FF, 120), 0x00FF00u);  // red -> green
  // COLORREF 0x3264C8 is red 200, green 100, blue 50; a 120-degree turn moves the values on by one
  // channel, giving red 50, green 200, blue 100.
  EXPECT_EQ(ShiftHueColor(0x3264C8, 120), 0x64C832u);  // (200, 100, 50) -> (50, 200, 100)
  EXPECT_EQ(ShiftHuePixel(0x00C86432u, 120), 0x0032C864u);  // the same in pixel order
  EXPECT_EQ(ShiftHueColor(0x0000FF, 240), 0xFF0000u);  // red -> blue
  EXPECT_EQ(ShiftHueColor(0x0000FF, 360), 0x0000FFu);
}

TEST(ColorAdjust, HueShiftKeepsGreysTheTopByteAndOffsetZero) {
  // A grey stays the same whatever the offset, the top byte 0xAB survives the turn, and an offset
  // of 0 returns the pixel untouched.
  EXPECT_EQ(ShiftHueColor(1907997, 77), 1907997u);  // 0x1D1D1D
  EXPECT_EQ(ShiftHueColor(0, 77), 0u);
  EXPECT_EQ(ShiftHueColor(0xAB0000FFu, 120), 0xAB00FF00u);
  EXPECT_EQ(ShiftHuePixel(0x12345678u, 0), 0x12345678u);
}

// A negative offset equals 360 minus its size. The loop checks this on 2000 colours from a fixed
// seed, so any failure repeats.
TEST(ColorAdjust, NegativeHueOffsetsTurnTheOtherWay) {
  EXPECT_EQ(ShiftHueColor(0x0000FF, -120), 0xFF0000u);  // red -> blue, as +240
  EXPECT_EQ(ShiftHueColor(0x0000FF, -30), ShiftHueColor(0x0000FF, 330));
  EXPECT_EQ(ShiftHueColor(0x0000FF, -30), 0x8000FFu);  // red 255, blue 128
  test::Random rnd(851);
  for (int n = 0; n < 2000; ++n) {
    const COLORREF c = rnd.Pixel() & 0xFFFFFF;
    const int h = rnd.Int(1, 359);
    EXPECT_EQ(ShiftHueColor(c, -h), ShiftHueColor(c, 360 - h)) << std::hex << c << " " << std::dec << h;
  }
}

TEST(ColorAdjust, SaturationMovesChannelsAwayFromTheirAverage) {
  // The average of 200, 100 and 50 is 116.67, and +50 moves each channel 1.5 times as far from it:
  // 241.67, 91.67 and 16.67 round to 242, 92 and 17. At -100 every channel becomes the rounded
  // average, 117.
  EXPECT_EQ(ChangeSaturationColor(0x3264C8, 50), 0x115CF2u);  // (242, 92, 17)
  EXPECT_EQ(ChangeSaturationColor(0x3264C8, -100), 0x757575u);  // 116.67 -> 117
  EXPECT_EQ(ChangeSaturationColor(1907997, 80), 1907997u);
  EXPECT_EQ(ChangeSaturationColor(0x7F3264C8u, 0), 0x7F3264C8u);
  EXPECT_EQ(ChangeSaturationPixel(0x40C86432u, 50), 0x40F25C11u);  // alpha kept, same formula
  // 0x00FF80 is red 128, green 255, blue 0, with average 127.67. Doubling each distance gives
  // green 382 and blue -128, which are limited to 255 and 0, so the colour is unchanged.
  EXPECT_EQ(ChangeSaturationColor(0x00FF80, 100), 0x00FF80u);  // 382 and -128 limited to 0..255
}

// Amounts are taken modulo 101 with their sign kept, so 150 gives 49, 101 gives 0 and 100 stays
// 100.
TEST(ColorAdjust, ASaturationSettingActsModulo101WithItsSign) {
  EXPECT_EQ(ReduceSaturationAmount(101), 0);
  EXPECT_EQ(ReduceSaturationAmount(150), 49);
  EXPECT_EQ(ReduceSaturationAmount(-150), -49);
  EXPECT_EQ(ReduceSaturationAmount(100), 100);
}

// The walks skip kKeyPixel exactly and leave greys alone. The neighbour 0x00FF00FE is changed like
// any other colour. Alpha is kept, and full desaturation turns the red 0x00FF0000 into 255 / 3 =
// 0x55 in every channel.
TEST(ColorAdjust, BitmapWalksLeaveKeyPixelsAndGreys) {
  PixelBitmap b = Bitmap32(3, 2, {kKeyPixel, 0x00FF00FEu, 0x801D1D1Du, 0x00FF0000u, 0x7FC86432u, 0xFFFF00FFu});
  PixelBitmap s = b;
  ChangeBitmapHue(&b, 120);
  EXPECT_EQ(PixelsOf(b), (std::vector<Pixel32>{kKeyPixel, ShiftHuePixel(0x00FF00FEu, 120), 0x801D1D1Du,
                                               0x0000FF00u, 0x7F32C864u, 0xFFFFFF00u}));
  EXPECT_NE(PixelsOf(b)[1], 0x00FF00FEu);  // one step from the key is an ordinary colour
  ChangeBitmapSaturation(&s, -100);
  EXPECT_EQ(PixelsOf(s), (std::vector<Pixel32>{kKeyPixel, 0x00AAAAAAu, 0x801D1D1Du, 0x00555555u,
                                               0x7F757575u, 0xFFAAAAAAu}));
  ChangeBitmapHue(nullptr, 30);  // nothing for a missing bitmap
}

// The walk also handles 24-bit pixels and a single-pixel image.
TEST(ColorAdjust, BitmapWalksWorkOn24BitAndOnePixelImages) {
  PixelBitmap b(1, 1, PixelFormat::Bgr24);
  test::Put(b, 0, 0, 0x00FF0000u);
  ChangeBitmapHue(&b, 120);
  EXPECT_EQ(test::Get(b, 0, 0), 0x0000FF00u);
}

}  // namespace
}  // namespace wt
