/*
 * Tests the skin text helpers on small in-memory bitmaps: dotted focus frames, cutting text to a
 * width with three dots, drawing text through a mask in one opaque colour, outlined text whose
 * colours come from a skin section, and the grey blur behind text glow. Each test prepares a
 * filled bitmap, calls one helper, then reads pixels back with At or CountPixels, masking out
 * alpha where only the colour matters.
 */
#include "skin/paint/SkinText.h"

#include <gtest/gtest.h>

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "skin/paint/PaintFixtures.h"

namespace wt {
namespace {

using test::At;
using test::Filled;

// Compares each pixel with `value` under `mask`: the default compares all 32 bits, 0x00FFFFFF
// ignores alpha, and 0xFF000000 compares alpha alone.
int CountPixels(const PixelBitmap& b, Pixel32 value, Pixel32 mask = 0xFFFFFFFF) {
  int n = 0;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) n += (b.Row32(y)[x] & mask) == (value & mask);
  return n;
}

// Colours are passed as COLORREF (0x0000FF is red, 0x00FF00 green) and read back in pixel order,
// so red appears as 0xFF0000. Along the top edge, x 2, 5, 8 and 11 take colour B, x 1, 4, 7 and 10
// take colour A, and the third pixel of each group, such as x 3, keeps the black background.
TEST(FocusDotsTest, EveryThirdPixelOfTheFrameStays) {
  TBitmap bitmap(14, 14, pf32bit);
  bitmap.Pixels().Fill(0x00000000);
  DrawFocusDots(bitmap.Canvas(), RECT{2, 2, 12, 12}, 0x0000FF, 0x00FF00);
  const PixelBitmap& p = bitmap.Pixels();
  for (int x : {2, 5, 8, 11}) {
    EXPECT_EQ(At(p, x, 2) & 0xFFFFFF, 0x00FF00u) << x;   // colour B, green
    EXPECT_EQ(At(p, x, 11) & 0xFFFFFF, 0x00FF00u) << x;
  }
  for (int x : {1, 4, 7, 10}) EXPECT_EQ(At(p, x, 2) & 0xFFFFFF, 0xFF0000u) << x;  // colour A, red
  EXPECT_EQ(At(p, 3, 2), 0u) << "the third pixel stays";
  EXPECT_EQ(At(p, 2, 5) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(At(p, 11, 4) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(At(p, 5, 5), 0u) << "inside untouched";
}

// With exactly the full width the text comes back unchanged; one pixel less gives a prefix of the
// text ending in "..." that fits the width. Widths too small for "..." itself, zero width and
// empty text all give an empty string.
TEST(CutTextTest, TextsAreShortenedWithThreeDots) {
  TBitmap bitmap(10, 10, pf32bit);
  TCanvas& canvas = bitmap.Canvas();
  const std::u16string text = u"Convert everything";
  const int full = canvas.TextWidth(text);
  EXPECT_EQ(CutTextToWidth(canvas, text, full), text) << "fitting exactly: unchanged";
  std::u16string cut = CutTextToWidth(canvas, text, full - 1);
  ASSERT_GE(cut.size(), 4u);
  EXPECT_EQ(cut.substr(cut.size() - 3), u"...");
  EXPECT_LE(canvas.TextWidth(cut), full - 1);
  // The part before the dots is an unchanged prefix of the original text.
  EXPECT_EQ(text.substr(0, cut.size() - 3), cut.substr(0, cut.size() - 3));
  EXPECT_EQ(CutTextToWidth(canvas, text, canvas.TextWidth(u"...") - 1), u"");
  EXPECT_EQ(CutTextToWidth(canvas, text, 0), u"");
  EXPECT_EQ(CutTextToWidth(canvas, u"", 50), u"");
}

// Text pixels must equal 0xFFFF0000, which is the COLORREF red in pixel order with alpha 255. The
// corners keep the 0x00102030 fill, so the unused parts of the work area do not touch the target.
TEST(TextMaskedTest, TextTakesTheColourWithFullAlphaAndLeavesTheRest) {
  TFont font;
  font.SetName(u"Tahoma");
  font.SetHeight(-16);
  PixelBitmap b = Filled(60, 24, 0x00102030);
  DrawTextMasked(b, font, u"Hello", 0x0000FF, DT_SINGLELINE | DT_NOPREFIX, RECT{2, 2, 58, 22});
  EXPECT_GT(CountPixels(b, 0xFFFF0000), 5) << "solid text pixels are exactly the colour, opaque";
  EXPECT_EQ(At(b, 0, 0), 0x00102030u) << "white work pixels leave the target";
  EXPECT_EQ(At(b, 59, 23), 0x00102030u);
  // Outside the bitmap: nothing written out of bounds.
  DrawTextMasked(b, font, u"Hello", 0x0000FF, DT_SINGLELINE, RECT{-30, -10, 20, 10});
  DrawTextMasked(b, font, u"Hello", 0x0000FF, DT_SINGLELINE, RECT{50, 20, 100, 40});
}

// Both sections share red as FontColor[0]; the second also has green in FontColor[1], and entries
// of -1 give no outline. Green pixels appear only when that section is used and the fourth
// argument asks for outlines, with the red text drawn on top.
TEST(TextMaskedTest, OutlinesDrawOncePerColouredSide) {
  test::CraftedSkin skin;
  TsGeneralData section = test::MakeSection(u"LABEL", 0);
  section.FontColor = {0x0000FF, -1, -1, -1, -1};
  int plain = skin.AddSection(section);
  section.Name = u"OUTLINED";
  section.FontColor = {0x0000FF, 0x00FF00, -1, -1, -1};
  int outlined = skin.AddSection(section);
  TFont font;
  font.SetName(u"Tahoma");
  font.SetHeight(-16);
  PixelBitmap a = Filled(60, 24, 0x00000000);
  WriteOutlinedTextMasked(a, font, u"Hi", true, 0, &skin.manager(), false, plain, DT_SINGLELINE, RECT{4, 2, 60, 24});
  EXPECT_EQ(CountPixels(a, 0x0000FF00, 0x00FFFFFF), 0) << "no outline colour";
  PixelBitmap b = Filled(60, 24, 0x00000000);
  WriteOutlinedTextMasked(b, font, u"Hi", true, 0, &skin.manager(), false, outlined, DT_SINGLELINE, RECT{4, 2, 60, 24});
  EXPECT_GT(CountPixels(b, 0x0000FF00, 0x00FFFFFF), 0) << "the left outline shows in green";
  EXPECT_GT(CountPixels(b, 0x00FF0000, 0x00FFFFFF), 0) << "the text in red on top";
  PixelBitmap c = Filled(60, 24, 0x00000000);
  WriteOutlinedTextMasked(c, font, u"Hi", false, 0, &skin.manager(), false, outlined, DT_SINGLELINE, RECT{4, 2, 60, 24});
  EXPECT_EQ(CountPixels(c, 0x0000FF00, 0x00FFFFFF), 0) << "outlines only when asked";
}

// A single black pixel in a white 21 x 21 buffer is blurred with 3. The centre lightens but stays
// below 255, the darkness reaches (12, 10), the corners stay 255 and the two neighbours of the
// centre match.
TEST(GlowTest, BlurSpreadsAndGlowStaysInsideTheBitmap) {
  GrayBuffer q;
  q.width = 21;
  q.height = 21;
  q.pixels.assign(21 * 21, 255);
  q.At(10, 10) = 0;
  BlurGray8(q, 3);
  EXPECT_GT(q.At(10, 10), 0);
  EXPECT_LT(q.At(10, 10), 255);
  EXPECT_LT(q.At(12, 10), 255) << "the dark spot spreads";
  EXPECT_EQ(q.At(0, 0), 255) << "far corners stay white";
  EXPECT_EQ(q.At(11, 10), q.At(9, 10)) << "symmetric";

  TFont font;
  font.SetName(u"Tahoma");
  font.SetHeight(-12);
  PixelBitmap b = Filled(30, 20, 0x00000000);
  GrayBuffer glow;
  PaintTextGlow(b, font, u"Go", RECT{2, 2, 28, 18}, glow, 0x00FFFF, 3, kGlowAllSides, DT_SINGLELINE);
  // The glow buffer is 14 pixels wider than the 26-pixel text rectangle.
  EXPECT_EQ(glow.width, 26 + 14);
  // The bitmap starts with alpha 0, so pixels that still have alpha 0 were left untouched, while
  // fewer all-zero pixels than 600 shows that the glow painted some.
  EXPECT_GT(CountPixels(b, 0, 0xFF000000), 0) << "some pixels stay untouched";
  EXPECT_LT(CountPixels(b, 0, 0xFFFFFFFF), 30 * 20) << "the glow shows";
}

}  // namespace
}  // namespace wt
