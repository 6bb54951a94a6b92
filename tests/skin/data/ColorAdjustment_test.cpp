/*
 * Tests the hue and saturation adjustment applied while a packed skin is loaded. LoadPacked passes
 * a hue offset or a saturation setting, and the tests read back section colours, global colours,
 * master-bitmap pixels and glow images. Greys, unset (-1) colours and the master's key-colour
 * pixel stay as they were. The title-button keep setting protects the close and minimise images
 * (and their glows) from a hue change, but not from saturation.
 */
#include "skin/data/ColorAdjustment.h"

#include <gtest/gtest.h>

#include "skin/data/SkinFixtures.h"

namespace wt {
namespace {

using test::BmpBytes;
using test::LoadPacked;
using test::PngBytes;

const TsGeneralData& Section(const SkinModel& m, std::u16string_view name) {
  // GetSkinIndex's result is cast to an index and checked by at(), so a missing section throws
  // instead of reading out of range.
  return m.SkinSectionTable.at(static_cast<std::size_t>(m.GetSkinIndex(name)));
}

// Only three colour values are used across all the colour fields, so each expectation shows how
// one field mapped one value.
constexpr std::u16string_view kColours =
    u"[GLOBALINFO]\nSHADOW1COLOR=255\nBORDERCOLOR=3302600\n"
    u"[RED]\nSTATES=2\nCOLOR=255\nHOTCOLOR=3302600\nFONTCOLOR=1907997\nTCLEFT=255\n"
    u"GRADIENTDATA=255;3302600;50;0;0\nHOTGRADIENTDATA=3302600;255;10;1;0\nGCOL=255\nHGCOL=1907997\n";

TEST(ColorAdjustmentTest, HueTurnsEveryColourButGreysAndUnsetOutlines) {
  SkinModel m;
  // With a hue offset of 120, every field set to 255 reads back 0x00FF00 and every field set to
  // 3302600 reads back 0x64C832.
  LoadPacked(m, kColours, {}, {}, 120);
  const auto& red = Section(m, u"RED");
  EXPECT_EQ(red.Color, 0x00FF00);
  EXPECT_EQ(red.HotColor, 0x64C832);
  EXPECT_EQ(red.FontColor[0], 1907997) << "greys stay";
  EXPECT_EQ(red.FontColor[1], 0x00FF00);
  EXPECT_EQ(red.FontColor[2], -1) << "-1 means no outline and is kept";
  EXPECT_EQ(red.GradientArray[0].FromColor, 0x00FF00);
  EXPECT_EQ(red.GradientArray[0].ToColor, 0x64C832);
  EXPECT_EQ(red.HotGradientArray[0].FromColor, 0x64C832);
  EXPECT_EQ(red.GlowColor, 0x00FF00);
  EXPECT_EQ(red.HotGlowColor, 1907997);
  EXPECT_EQ(red.Props[0].Color, 0x00FF00);
  EXPECT_EQ(red.Props[1].Color, 0x64C832);
  EXPECT_EQ(red.Props[1].GlowColor, 1907997);
  EXPECT_EQ(m.SkinGlobals.Shadow1Color, 0x00FF00);
  EXPECT_EQ(m.SkinGlobals.BorderColor, 0x64C832);
}

TEST(ColorAdjustmentTest, SaturationActsModulo101) {
  struct Case {
    int setting;
    std::int32_t color;
  } cases[] = {{50, 0x115CF2}, {-100, 0x757575}, {101, 3302600}, {0, 3302600}};
  for (const auto& c : cases) {
    SkinModel m;
    LoadPacked(m, kColours, {}, {}, 0, c.setting);
    EXPECT_EQ(Section(m, u"RED").HotColor, c.color) << c.setting;
    EXPECT_EQ(Section(m, u"RED").FontColor[0], 1907997);
  }
  SkinModel a, b;
  LoadPacked(a, kColours, {}, {}, 0, 150);
  LoadPacked(b, kColours, {}, {}, 0, 49);
  EXPECT_EQ(Section(a, u"RED").HotColor, Section(b, u"RED").HotColor);
  EXPECT_EQ(a.SkinGlobals.BorderColor, b.SkinGlobals.BorderColor);
}

// A master bitmap with a red close image at (0,0) and a red minimise image at (10,0), each with
// its own glow image.
void LoadButtons(SkinModel& m, int keep, int hue) {
  PixelBitmap master = test::Solid24(20, 10, 0xFF0000);
  // The master is 24-bit, so a pixel's bytes in a row come in blue, green, red order; these three
  // bytes set pixel (0, 9).
  master.Row(9)[0] = 0xFF;  // one key-colour pixel, FF00FF
  master.Row(9)[1] = 0x00;
  master.Row(9)[2] = 0xFF;
  // The keep value is written as a single digit. The close image takes columns 0 to 9 of the
  // master, and the minimise image takes columns 10 to 19.
  std::u16string options = u"[GLOBALINFO]\nMASTERBITMAP=MASTER.BMP\nBIKEEPHUE=" + std::u16string(1, u'0' + keep) +
                           u"\nBICONCLOSE=@0000@0000@0009@0009@1@0\nBICONMIN=@0010@0000@0019@0009@1@0\n"
                           u"BICONCLOSEGLOW0=!CG.PNG!1!0!4!0000!0000!0000!0000!0\n"
                           u"BICONMINGLOW0=!MG.PNG!1!0!4!0000!0000!0000!0000!0\n";
  auto glow = PngBytes(test::Solid32(6, 6, 0xFFFF0000));
  LoadPacked(m, options, {{u"MASTER.BMP", BmpBytes(master)}, {u"CG.PNG", glow}, {u"MG.PNG", glow}}, {}, hue);
}

TEST(ColorAdjustmentTest, KeepButtonHueProtectsTitleButtons) {
  constexpr std::uint32_t kRed = 0xFFFF0000;
  struct Case {
    int keep;
    bool close_kept, min_kept;
  } cases[] = {{2, true, false}, {1, true, true}, {0, false, false}};
  for (const auto& c : cases) {
    SkinModel m;
    LoadButtons(m, c.keep, 120);
    const PixelBitmap& master = *m.MasterBitmap;
    EXPECT_EQ(master.Row32(2)[2] == kRed, c.close_kept) << "close, keep " << c.keep;
    EXPECT_EQ(master.Row32(2)[12] == kRed, c.min_kept) << "minimise, keep " << c.keep;
    EXPECT_NE(master.Row32(9)[15], kRed) << "outside the button images the master changes";
    EXPECT_EQ(master.Row32(9)[0], 0x00FF00FFu) << "the key colour never changes";
    auto glow = [&](std::u16string_view key) {
      return m.SkinMaskTable[static_cast<std::size_t>(m.FindMaskExact(u"GLOBALINFO", key))].Image->Row32(0)[0];
    };
    EXPECT_EQ(glow(u"BICONCLOSEGLOW0") == kRed, c.close_kept);
    EXPECT_EQ(glow(u"BICONMINGLOW0") == kRed, c.min_kept);
  }
}

TEST(ColorAdjustmentTest, SaturationHasNoKeepList) {
  SkinModel m;
  LoadButtons(m, 1, 0);
  // The keep setting is 1 here, yet a direct saturation pass of -100 still turns the close image's
  // red into grey 0x555555; only the key pixel stays.
  ApplySaturation(m, -100);
  EXPECT_EQ(m.MasterBitmap->Row32(2)[2] & 0xFFFFFF, 0x555555u);
  EXPECT_EQ(m.MasterBitmap->Row32(9)[0], 0x00FF00FFu);
}

}  // namespace
}  // namespace wt
