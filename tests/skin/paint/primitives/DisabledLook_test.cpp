/*
 * Tests ApplyDisabledLook. dkGrayed turns the image grey. dkBlended mixes it with what lies behind
 * the control: the parent image at the control's position when the background has one, otherwise
 * the parent's fill colour, and when that is KeyColor, a colour returned by the callback. Alpha is
 * kept in every case shown.
 */
#include "skin/paint/primitives/DisabledLook.h"

#include <gtest/gtest.h>

#include "skin/paint/primitives/PrimitivesTest.h"

namespace wt {
namespace {

using test::Bitmap32;
using test::Filled32;
using test::PixelsOf;

TEST(ApplyDisabledLook, GreyedGreysTheImage) {
  PixelBitmap b = Filled32(2, 2, 0x10FF0000u);
  // Red 255 becomes 255 / 3 = 0x55 in every channel, and alpha 0x10 is kept.
  ApplyDisabledLook(b, dkGrayed, nullptr, POINT{}, ParentBackground{});
  EXPECT_EQ(PixelsOf(b), std::vector<Pixel32>(4, 0x10555555u));
}

TEST(ApplyDisabledLook, BlendedOverTheParentImageKeepsFortyPercentOfTheControl) {
  PixelBitmap parent = Bitmap32(4, 3, {0, 0, 0, 0,
                                       0, 0x00C8C8C8u, kKeyPixel, 0,
                                       0, 0x00000000u, 0x00C8C8C8u, 0});
  ParentBackground g;
  g.Ready = true;
  g.Bitmap = &parent;
  g.OffsetX = 1;
  g.OffsetY = 0;
  PixelBitmap b = Filled32(2, 2, 0x33646464u);  // 100 everywhere
  // Offset (1, 0) plus the control's position (0, 1) place the 2 x 2 control over parent pixels
  // (1..2, 1..2). Where the parent holds kKeyPixel, the control pixel stays as it was.
  ApplyDisabledLook(b, dkBlended, nullptr, POINT{0, 1}, g);
  // Under the control: parent (1..2, 1..2). 200 - 100 * 0.4 = 160; 0 + 40 = 40; key: unchanged.
  EXPECT_EQ(PixelsOf(b), (std::vector<Pixel32>{0x33A0A0A0u, 0x33646464u, 0x33282828u, 0x33A0A0A0u}));
}

TEST(ApplyDisabledLook, WithoutAParentImageItMixesHalfOfTheParentColour) {
  PixelBitmap b = Filled32(2, 2, 0x00646464u);
  ParentBackground g;
  g.FillColor = RGB(200, 0, 0);
  // Half of grey 100 and half of the fill colour: red (100 + 200) / 2 = 150, green and blue 100 /
  // 2 = 50.
  ApplyDisabledLook(b, dkBlended, nullptr, POINT{}, g);
  EXPECT_EQ(PixelsOf(b), std::vector<Pixel32>(4, 0x00963232u));  // 150, 50, 50
}

TEST(ApplyDisabledLook, WithNoParentColourItAsksTheControl) {
  PixelBitmap b = Filled32(2, 2, 0x00646464u);
  ParentBackground g;  // FillColor is KeyColor
  int asked = 0;
  // The callback is asked exactly once. Mixing 100 half and half with RGB(0, 0, 200) gives red 50,
  // green 50 and blue 150.
  ApplyDisabledLook(b, dkBlended | dkGrayed, [&] { ++asked; return RGB(0, 0, 200); }, POINT{}, g);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(PixelsOf(b), std::vector<Pixel32>(4, 0x00323296u));  // red 50, green 50, blue 150
}

}  // namespace
}  // namespace wt
