/*
 * Tests the graphics wrappers on bitmaps and canvases without a screen. It covers system colour
 * resolution, font size and height at 96 dpi, filling and reading pixels, resizing and
 * pixel-format changes, and loading PNG and BMP streams. It also covers transparent drawing,
 * putting a borrowed context's objects back, image lists and icons. At reads a pixel's bytes
 * straight from ScanLine, so the tests check the stored channel values, alpha included, rather
 * than what Pixel reports.
 */
#include <gtest/gtest.h>

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/Exceptions.h"
#include "framework/Icon.h"
#include "framework/ImageList.h"
#include "framework/Stream.h"
#include "platform/gdi/ImageCodecs.h"

namespace wt {
namespace {

// B, G, R, A of a 32-bit pixel.
std::array<int, 4> At(TBitmap& b, int x, int y) {
  // Steps 4 bytes per pixel for pf32bit and 3 otherwise; ScanLine checks the row, but x is not
  // checked here.
  const std::uint8_t* p = b.ScanLine(y) + x * (b.PixelFormat() == pf32bit ? 4 : 3);
  // A 24-bit row has no alpha byte, so 255 is reported for it.
  return {p[0], p[1], p[2], b.PixelFormat() == pf32bit ? p[3] : 255};
}

TEST(Graphics, ColorToRgbResolvesSystemColours) {
  EXPECT_EQ(ColorToRGB(clBtnFace), RGB(240, 240, 240));
  EXPECT_EQ(ColorToRGB(clHighlight), RGB(0, 120, 215));
  EXPECT_EQ(ColorToRGB(static_cast<TColor>(9013657)), 9013657u);
  EXPECT_EQ(static_cast<std::uint32_t>(clWindowText), 0xFF000008u);
}

TEST(Graphics, FontSizeAndHeightAtNinetySixDpi) {
  TFont font;
  EXPECT_EQ(font.Name(), u"Tahoma");
  // At 96 dpi the height is -(size * 96 / 72) rounded to the nearest whole number: 8 pt gives -11
  // and 10 pt gives -13.
  EXPECT_EQ(font.Height(), -11);
  EXPECT_EQ(font.Size(), 8);
  font.SetSize(10);
  EXPECT_EQ(font.Height(), -13);
  int changes = 0;
  font.OnChange = [&](TObject*) { ++changes; };
  font.SetStyle({fsBold});
  font.SetStyle({fsBold});  // unchanged: no event
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(font.LogFont().lfWeight, FW_BOLD);
  EXPECT_NE(font.Handle(), nullptr);
  TFont copy;
  copy.Assign(&font);
  EXPECT_TRUE(copy.Equals(font));
  TBrush brush;
  EXPECT_THROW(copy.Assign(&brush), EConvertError);
}

TEST(Graphics, BitmapCanvasFillsPixelsAndScanLineSeesThem) {
  TBitmap bmp(4, 3);
  EXPECT_EQ(bmp.PixelFormat(), pf32bit);
  bmp.Canvas().Brush().SetColor(clRed);
  bmp.Canvas().FillRect(RECT{1, 0, 3, 2});
  // Stored bytes are B, G, R, A, so red reads {0, 0, 255, 0}. FillRect leaves alpha at 0 and
  // leaves out the right and bottom edges, covering x 1 to 2 and y 0 to 1.
  EXPECT_EQ(At(bmp, 1, 0), (std::array<int, 4>{0, 0, 255, 0}));
  EXPECT_EQ(At(bmp, 0, 0), (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_EQ(bmp.Canvas().Pixel(2, 1), clRed);
  // A point outside the bitmap gives clNone from Pixel, while ScanLine throws for a bad row.
  EXPECT_EQ(bmp.Canvas().Pixel(9, 9), clNone);
  EXPECT_THROW(bmp.ScanLine(3), EInvalidGraphic);
  EXPECT_THROW(bmp.ScanLine(-1), EInvalidGraphic);
}

TEST(Graphics, ResizeKeepsTheOverlapAndDropsTheOldContext) {
  TBitmap bmp(2, 2);
  bmp.Canvas().Brush().SetColor(clBlue);
  bmp.Canvas().FillRect(RECT{0, 0, 2, 2});
  // Shrinking to 3 by 1 keeps the 2 by 1 overlap blue, {255, 0, 0, 0}, and leaves the new column
  // zeroed.
  bmp.SetSize(3, 1);
  EXPECT_EQ(At(bmp, 1, 0), (std::array<int, 4>{255, 0, 0, 0}));
  EXPECT_EQ(At(bmp, 2, 0), (std::array<int, 4>{0, 0, 0, 0}));
  // The canvas works on the new pixels (a context on the freed ones would show in the sanitizer).
  bmp.Canvas().FillRect(RECT{2, 0, 3, 1});
  EXPECT_EQ(At(bmp, 2, 0)[0], 255);
  // Converting to 24 bits keeps the colour, but 8 bits is refused with EInvalidGraphic.
  bmp.SetPixelFormat(pf24bit);
  EXPECT_EQ(At(bmp, 2, 0)[0], 255);
  EXPECT_THROW(bmp.SetPixelFormat(pf8bit), EInvalidGraphic);
  bmp.SetSize(-5, 0);
  EXPECT_TRUE(bmp.Empty());
}

TEST(Graphics, LoadsPngAndBmpStreamsAndRefusesCorruptData) {
  PixelBitmap source(2, 1, PixelFormat::Bgra32);
  source.Row32(0)[0] = 0xFF102030;
  source.Row32(0)[1] = 0x80FFFFFF;
  std::vector<std::uint8_t> png;
  // An empty result from EncodePng marks success.
  ASSERT_TRUE(EncodePng(source, &png).empty());
  TBitmap bmp;
  TMemoryStream stream(png);
  bmp.LoadFromStream(stream);
  EXPECT_EQ(bmp.Width(), 2);
  EXPECT_EQ(bmp.AlphaFormat(), afDefined);
  // 0xFF102030 holds A 0xFF, R 0x10, G 0x20 and B 0x30, so the bytes read back in B, G, R, A order
  // as 0x30, 0x20, 0x10, 0xFF.
  EXPECT_EQ(At(bmp, 0, 0), (std::array<int, 4>{0x30, 0x20, 0x10, 0xFF}));

  TMemoryStream saved;
  bmp.SaveToStream(saved);
  TBitmap again;
  saved.SetPosition(0);
  again.LoadFromStream(saved);
  EXPECT_EQ(again.Width(), 2);

  // Half a PNG, three bytes of text and an empty stream must each throw, and each must leave the
  // earlier 2-pixel-wide picture in place.
  std::vector<std::uint8_t> broken(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
  for (auto bytes : {broken, std::vector<std::uint8_t>{'x', 'y', 'z'}, std::vector<std::uint8_t>{}}) {
    TMemoryStream bad(bytes);
    EXPECT_THROW(bmp.LoadFromStream(bad), EInvalidGraphic);
    EXPECT_EQ(bmp.Width(), 2) << "a failed load leaves the picture as it was";
  }
}

TEST(Graphics, TransparentDrawLeavesOutTheBottomLeftColour) {
  TBitmap glyph(2, 2, pf24bit);
  glyph.Canvas().Brush().SetColor(clFuchsia);
  glyph.Canvas().FillRect(RECT{0, 0, 2, 2});
  glyph.Canvas().SetPixel(1, 0, clLime);
  glyph.SetTransparent(true);
  // The bottom-left pixel, (0, 1), is fuchsia, so fuchsia is left out when drawing, while the lime
  // pixel at (1, 0) is drawn.
  EXPECT_EQ(glyph.TransparentColor(), clFuchsia);

  TBitmap target(2, 2);
  target.Canvas().Brush().SetColor(clWhite);
  target.Canvas().FillRect(RECT{0, 0, 2, 2});
  target.Canvas().Draw(0, 0, glyph);
  EXPECT_EQ(target.Canvas().Pixel(0, 0), clWhite);
  EXPECT_EQ(target.Canvas().Pixel(1, 0), clLime);
}

TEST(Graphics, CanvasLentToAContextPutsTheContextsObjectsBack) {
  TBitmap bmp(8, 8);
  // A second canvas borrows the bitmap canvas's context and selects a bold font; it must restore
  // the context's original font when it is destroyed at the end of the block.
  HDC dc = bmp.Canvas().Handle();
  HGDIOBJ font_before = GetCurrentObject(dc, OBJ_FONT);
  {
    TCanvas lent;
    lent.SetHandle(dc);
    lent.Font().SetStyle({fsBold});
    EXPECT_GT(lent.TextWidth(u"Wg"), 0);
    EXPECT_NE(GetCurrentObject(dc, OBJ_FONT), font_before);
  }
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font_before);
}

TEST(Graphics, ImageListMasksAndSplitsWideBitmaps) {
  TImageList list(nullptr, 2, 2);
  TBitmap strip(4, 2, pf24bit);
  strip.Canvas().Brush().SetColor(clFuchsia);
  strip.Canvas().FillRect(RECT{0, 0, 4, 2});
  strip.Canvas().SetPixel(0, 0, clRed);
  strip.Canvas().SetPixel(3, 1, clBlue);
  // The 4-wide strip splits into two 2 by 2 images, and AddMasked returns 0, the index of the
  // first. Fuchsia becomes the mask, so only the red and blue pixels are drawn.
  EXPECT_EQ(list.AddMasked(strip, clFuchsia), 0);
  EXPECT_EQ(list.Count(), 2);

  TBitmap target(4, 2);
  target.Canvas().Brush().SetColor(clWhite);
  target.Canvas().FillRect(RECT{0, 0, 4, 2});
  list.Draw(target.Canvas(), 0, 0, 0);
  list.Draw(target.Canvas(), 2, 0, 1);
  list.Draw(target.Canvas(), 0, 0, 7);  // out of range: nothing
  EXPECT_EQ(target.Canvas().Pixel(0, 0), clRed);
  EXPECT_EQ(target.Canvas().Pixel(1, 0), clWhite);
  EXPECT_EQ(target.Canvas().Pixel(3, 1), clBlue);
  EXPECT_THROW(list.Delete(2), EListError);
  TBitmap out;
  ASSERT_TRUE(list.GetBitmap(1, out));
  // GetBitmap returns the masked image with alpha: the blue pixel from (3, 1) sits at (1, 1) and
  // is opaque, while the masked corner has alpha 0.
  EXPECT_EQ(At(out, 1, 1), (std::array<int, 4>{255, 0, 0, 255}));
  EXPECT_EQ(At(out, 0, 0)[3], 0);
}

TEST(Graphics, IconLoadsFromPngAndRefusesGarbage) {
  PixelBitmap px(16, 16, PixelFormat::Bgra32);
  px.Fill(0xFF00FF00);
  std::vector<std::uint8_t> png;
  ASSERT_TRUE(EncodePng(px, &png).empty());
  TIcon icon;
  icon.LoadFromBytes(png);
  EXPECT_EQ(icon.Width(), 16);
  TIcon copy;
  copy.Assign(&icon);
  EXPECT_EQ(copy.Height(), 16);
  // The copy gets a handle of its own rather than sharing the source's handle.
  EXPECT_NE(copy.Handle(), icon.Handle());
  std::vector<std::uint8_t> junk = {1, 2, 3};
  EXPECT_THROW(icon.LoadFromBytes(junk), EInvalidGraphic);
  // The failed load keeps the earlier 16-pixel icon.
  EXPECT_EQ(icon.Width(), 16);
}

}  // namespace
}  // namespace wt
