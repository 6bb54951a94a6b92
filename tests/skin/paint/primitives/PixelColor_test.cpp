/*
 * Checks conversion between COLORREF and pixel byte order, system colour lookup, WeighColors and
 * RoundToByte.
 */
#include "skin/paint/primitives/PixelColor.h"

#include <gtest/gtest.h>

#include "platform/gdi/SysColors.h"

namespace wt {
namespace {

TEST(PixelColor, ColorToPixelSwapsRedAndBlueAndKeepsTheTopByte) {
  EXPECT_EQ(ColorToPixel(0x00112233u), 0x00332211u);
  EXPECT_EQ(ColorToPixel(0xAB112233u), 0xAB332211u);
  EXPECT_EQ(PixelToColor(0x80332211u), 0x80112233u);
  EXPECT_EQ(ColorToPixel(KeyColor), kKeyPixel);
  // The swap is its own inverse, so any value, top byte included, survives the round trip.
  for (Pixel32 p : {0u, 0xFFFFFFFFu, 0x12345678u, 0xFF00FF00u}) EXPECT_EQ(PixelToColor(ColorToPixel(p)), p);
}

TEST(PixelColor, ResolveColorLooksUpSystemColoursOnly) {
  // A top byte of 0xFF marks a system colour index in the low bits; any other value, KeyColor too,
  // is returned as is.
  EXPECT_EQ(ResolveColor(0xFF000000u | COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(ResolveColor(0xFF000000u | COLOR_HIGHLIGHT), RGB(0, 120, 215));
  EXPECT_EQ(ResolveColor(0x00123456u), 0x00123456u);
  EXPECT_EQ(ResolveColor(KeyColor), KeyColor);
}

TEST(PixelColor, WeighColorsRoundsEachChannelTiesToEvenAndKeepsTheTopByteOfTheFirst) {
  // A disabled control's text colour: 40 % of the font colour, 60 % of the global colour.
  EXPECT_EQ(WeighColors(9013657, 1907997, 0.4), RGB(79, 72, 72));
  EXPECT_EQ(WeighColors(RGB(1, 3, 5), 0, 0.5), RGB(0, 2, 2));  // 0.5 -> 0, 1.5 -> 2, 2.5 -> 2
  // Weight 1.0 returns the first colour, its top byte 0x7F included, ignoring the second.
  EXPECT_EQ(WeighColors(0x7F000000u | RGB(10, 20, 30), 0xFF000000u, 1.0), 0x7F000000u | RGB(10, 20, 30));
  EXPECT_EQ(WeighColors(RGB(255, 255, 255), RGB(0, 0, 0), 2.0), RGB(255, 255, 255));  // limited
}

TEST(PixelColor, RoundToByteRoundsHalvesToEvenAndLimits) {
  const struct { double in; int out; } cases[] = {
      {0.5, 0}, {1.5, 2}, {2.5, 2}, {254.5, 254}, {254.51, 255}, {-3, 0}, {300, 255}, {117.0 - 1e-9, 117}};
  for (const auto& c : cases) EXPECT_EQ(RoundToByte(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace wt
