/*
 * Exercises the GDI-style drawing layer by drawing through device contexts into small in-memory
 * bitmaps and reading the raw 32-bit pixels back. Canvas pairs a Bgra32 PixelBitmap with a context
 * made by CreateDCForBitmap, and the tests compare pixel words in which blue is the low byte and
 * alpha the high byte. Colours given as COLORREF arrive with alpha 0, while blits copy or combine
 * all four bytes. System colours are process-wide state, so the test that overrides one must reset
 * them, or later lookups of the defaults would see the override.
 */
#include "platform/gdi/Drawing.h"

#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"

namespace wt {
namespace {

// A small 32-bit bitmap with a context drawing on it; pixels are read back directly.
struct Canvas {
  // pixels is declared before dc, so it is built first and its address is ready when
  // CreateDCForBitmap runs; swapping the two fields would hand the context an unconstructed
  // bitmap.
  explicit Canvas(int w = 8, int h = 6, RowOrder order = RowOrder::TopDown)
      : pixels(w, h, PixelFormat::Bgra32, order), dc(CreateDCForBitmap(&pixels)) {}
  // The context is deleted in the destructor body, before pixels is destroyed, so it never
  // outlives the memory it draws on.
  ~Canvas() { DeleteDC(dc); }
  // There is no bounds check, so x and y must lie inside the bitmap.
  std::uint32_t At(int x, int y) const { return pixels.Row32(y)[x]; }
  PixelBitmap pixels;
  HDC dc;
};

// A COLORREF keeps red in its low byte (RGB(255,0,0) is 0x000000FF), but a pixel keeps red in byte
// 2, so the same red reads back as 0x00FF0000.
constexpr std::uint32_t kRedPixel = 0x00FF0000;  // COLORREF RGB(255,0,0) as a pixel, alpha 0

// The rectangle is clipped to the 8 x 6 bitmap, leaving columns 0-1 and rows 4-5. Right and bottom
// edges are exclusive, so column 2 and row 3 keep the background, and the written pixels lose its
// 0xFF alpha. FillRect returns 1 on success.
TEST(Drawing, FillRectWritesColourWithAlphaZeroAndIsClippedToTheBitmap) {
  Canvas c;
  c.pixels.Fill(0xFF112233);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  RECT r{-5, 4, 2, 100};
  EXPECT_EQ(FillRect(c.dc, &r, red), 1);
  EXPECT_EQ(c.At(0, 4), kRedPixel);
  EXPECT_EQ(c.At(1, 5), kRedPixel);
  EXPECT_EQ(c.At(2, 5), 0xFF112233u);
  EXPECT_EQ(c.At(0, 3), 0xFF112233u);
  DeleteObject(red);
}

// A brush handle whose value is a system colour index plus one is read as that system colour; the
// highlight default RGB(0,120,215) lands as R 0x00, G 0x78, B 0xD7.
TEST(Drawing, FillRectTakesSystemColourIndexPlusOne) {
  Canvas c;
  RECT r{0, 0, 1, 1};
  FillRect(c.dc, &r, reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_HIGHLIGHT + 1)));
  EXPECT_EQ(c.At(0, 0), 0x000078D7u);  // 0,120,215
}

// SetSysColors changes shared state that brushes from GetSysColorBrush follow at fill time;
// ResetSysColors puts the defaults back, and an index outside the table reads as 0.
TEST(Drawing, SystemColourOverridesAreSeenBySystemBrushes) {
  Canvas c;
  int index = COLOR_BTNFACE;
  COLORREF green = RGB(0, 255, 0);
  ASSERT_TRUE(SetSysColors(1, &index, &green));
  RECT r{0, 0, 1, 1};
  FillRect(c.dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  EXPECT_EQ(c.At(0, 0), 0x0000FF00u);
  ResetSysColors();
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(240, 240, 240));
  EXPECT_EQ(GetSysColor(COLOR_INFOBK), RGB(255, 255, 225));
  EXPECT_EQ(GetSysColor(99), 0u);
}

// GetSysColor and DefaultSysColor must agree for each index, which holds only while no override
// from an earlier test is left in place.
TEST(Drawing, SystemColourDefaultsAreTheWindowsTenOnes) {
  struct Case {
    int index;
    COLORREF color;
  } cases[] = {
      {COLOR_BTNFACE, RGB(240, 240, 240)},   {COLOR_WINDOW, RGB(255, 255, 255)},
      {COLOR_WINDOWTEXT, RGB(0, 0, 0)},      {COLOR_HIGHLIGHT, RGB(0, 120, 215)},
      {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)}, {COLOR_BTNSHADOW, RGB(160, 160, 160)},
      {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)}, {COLOR_APPWORKSPACE, RGB(171, 171, 171)},
      {COLOR_INFOBK, RGB(255, 255, 225)},    {COLOR_GRAYTEXT, RGB(109, 109, 109)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetSysColor(c.index), c.color) << c.index;
    EXPECT_EQ(DefaultSysColor(c.index), c.color) << c.index;
  }
  EXPECT_EQ(GetSysColorBrush(-1), nullptr);
  // DeleteObject reports success on a shared system brush but leaves it alive, so the same handle
  // still reports OBJ_BRUSH.
  EXPECT_TRUE(DeleteObject(GetSysColorBrush(COLOR_WINDOW)));  // shared: survives
  EXPECT_EQ(GetObjectType(GetSysColorBrush(COLOR_WINDOW)), OBJ_BRUSH);
}

// With the viewport origin at (2,1), the logical clip (0,0)-(3,3) covers device columns 2-4 and
// rows 1-3; excluding logical column 1 removes device column 3, splitting the clip in two and
// making it COMPLEXREGION.
TEST(Drawing, ViewportOriginAndClipRegionShapeTheFill) {
  Canvas c;
  SetViewportOrgEx(c.dc, 2, 1, nullptr);
  // Logical (0,0)-(4,4) lands at device (2,1)-(6,5); the clip excludes logical column 1.
  EXPECT_EQ(IntersectClipRect(c.dc, 0, 0, 3, 3), SIMPLEREGION);
  EXPECT_EQ(ExcludeClipRect(c.dc, 1, 0, 2, 3), COMPLEXREGION);
  RECT r{0, 0, 4, 4};
  // This first fill is wiped by the white Fill below; only the second fill is checked.
  FillRect(c.dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  c.pixels.Fill(0xFFFFFFFF);
  FillRect(c.dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  const char* expected[] = {
      "........",
      "..X.X...",
      "..X.X...",
      "..X.X...",
      "........",
      "........",
  };
  // Black is 0, so an X marks a pixel the fill reached.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(c.At(x, y) == 0, expected[y][x] == 'X') << x << "," << y;
  // GetClipBox reports logical coordinates: the device bounds (2,1)-(5,4) minus the origin give
  // (0,0,3,3), and the hole keeps the region complex.
  RECT box;
  EXPECT_EQ(GetClipBox(c.dc, &box), COMPLEXREGION);
  EXPECT_EQ(box, (RECT{0, 0, 3, 3}));
}

// The exclusion made while the default 1 x 1 bitmap is selected still cuts (0,0)-(2,2) out of the
// 4 x 4 bitmap selected later, so (1,1) keeps its initial 0 while (3,3) and (3,0) turn white.
TEST(Drawing, ClipMadeBeforeTheBitmapStillAppliesToIt) {
  HDC dc = CreateCompatibleDC(nullptr);
  ExcludeClipRect(dc, 0, 0, 2, 2);  // while the 1 x 1 default bitmap is selected
  PixelBitmap pixels(4, 4);
  // The context draws into pixels through this handle, so results are read straight from pixels.
  HBITMAP bmp = WrapPixelBitmap(&pixels);
  HGDIOBJ old = SelectObject(dc, bmp);
  RECT all{0, 0, 4, 4};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(pixels.Row32(1)[1], 0u);
  EXPECT_EQ(pixels.Row32(3)[3], 0x00FFFFFFu);
  EXPECT_EQ(pixels.Row32(0)[3], 0x00FFFFFFu);
  // The wrapped bitmap is deselected before it is deleted, and the context is deleted last.
  SelectObject(dc, old);
  DeleteObject(bmp);
  DeleteDC(dc);
}

// The first SaveDC returns depth 1 and the second pushes depth 2; RestoreDC to depth 1 pops both,
// bringing back the full 8 x 6 clip, origin (0,0) and text colour RGB(1,2,3). The stack is then
// empty, so RestoreDC(-1) fails.
TEST(Drawing, SaveAndRestoreBringBackClipOriginAndColours) {
  Canvas c;
  SetTextColor(c.dc, RGB(1, 2, 3));
  int depth = SaveDC(c.dc);
  EXPECT_EQ(depth, 1);
  IntersectClipRect(c.dc, 0, 0, 1, 1);
  SetViewportOrgEx(c.dc, 5, 5, nullptr);
  SetTextColor(c.dc, RGB(9, 9, 9));
  SaveDC(c.dc);
  EXPECT_TRUE(RestoreDC(c.dc, depth));
  POINT org;
  GetViewportOrgEx(c.dc, &org);
  EXPECT_EQ(org, (POINT{0, 0}));
  EXPECT_EQ(GetTextColor(c.dc), RGB(1, 2, 3));
  RECT box;
  EXPECT_EQ(GetClipBox(c.dc, &box), SIMPLEREGION);
  EXPECT_EQ(box, (RECT{0, 0, 8, 6}));
  EXPECT_FALSE(RestoreDC(c.dc, -1));  // nothing left to restore
}

// Without a clip, RGN_DIFF starts from the whole 8 x 6 bitmap: (0,0,8,6) minus (0,0,4,6) leaves
// (4,0,8,6). ORing the top band (0,0,8,2) makes an L shape, so (0,1) is visible and (0,3) is not,
// until SelectClipRgn with null drops the clip.
TEST(Drawing, ExtSelectClipRgnModes) {
  Canvas c;
  HRGN left = CreateRectRgn(0, 0, 4, 6);
  HRGN top = CreateRectRgn(0, 0, 8, 2);
  EXPECT_EQ(ExtSelectClipRgn(c.dc, left, RGN_DIFF), SIMPLEREGION);  // no clip yet: all minus left
  RECT box;
  GetClipBox(c.dc, &box);
  EXPECT_EQ(box, (RECT{4, 0, 8, 6}));
  EXPECT_EQ(ExtSelectClipRgn(c.dc, top, RGN_OR), COMPLEXREGION);
  EXPECT_TRUE(PtVisible(c.dc, 0, 1));
  EXPECT_FALSE(PtVisible(c.dc, 0, 3));
  EXPECT_EQ(SelectClipRgn(c.dc, nullptr), SIMPLEREGION);
  EXPECT_TRUE(PtVisible(c.dc, 0, 3));
  DeleteObject(left);
  DeleteObject(top);
}

// The visible region is given in context coordinates, and the origin (4,5) places it at surface
// columns 4-6 and rows 5-7, so the oversized fill touches exactly 9 pixels.
TEST(Drawing, SurfaceContextDrawsThroughOriginAndVisibleRegion) {
  PixelBitmap surface(10, 10);
  Region visible(RECT{0, 0, 3, 3});
  HDC dc = CreateDCForSurface(&surface, POINT{4, 5}, &visible);
  EXPECT_EQ(GetObjectType(dc), OBJ_DC);
  RECT r{-10, -10, 20, 20};
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  int filled = 0;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) filled += surface.Row32(y)[x] != 0;
  EXPECT_EQ(filled, 9);
  EXPECT_EQ(surface.Row32(5)[4], 0x00FFFFFFu);
  EXPECT_EQ(surface.Row32(7)[6], 0x00FFFFFFu);
  // The window layer narrows the visible part for a paint.
  Region update(RECT{1, 1, 2, 2});
  // The update region (1,1,2,2) lands at surface pixel (5,6), so after clearing only that pixel
  // turns white and (4,5) stays 0.
  ASSERT_TRUE(SetDCVisibleRegion(dc, &update));
  surface.Fill(0);
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(surface.Row32(6)[5], 0x00FFFFFFu);
  EXPECT_EQ(surface.Row32(5)[4], 0u);
  // A resized surface: the context follows it.
  PixelBitmap bigger(20, 20);
  // After switching to the 20 x 20 surface with origin (0,0) and no visible region, the whole
  // surface is drawable, and the fill up to 20 reaches (19,19).
  ASSERT_TRUE(SetDCSurface(dc, &bigger, POINT{0, 0}));
  ASSERT_TRUE(SetDCVisibleRegion(dc, nullptr));
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(bigger.Row32(19)[19], 0x00FFFFFFu);
  // Bitmaps cannot be selected into it.
  HBITMAP bmp = CreateCompatibleBitmap(dc, 2, 2);
  // A surface context refuses bitmap selection and returns null.
  EXPECT_EQ(SelectObject(dc, bmp), nullptr);
  DeleteObject(bmp);
  DeleteDC(dc);
}

// Source pixels hold x in the low byte, y in the next and alpha 0x80, so each copied value shows
// where it came from: destination (1,1) gets source (2,2) as 0x80000202. From (2,2) the source has
// only columns and rows 2-3, so the 5 x 5 request writes just (1,1)-(2,2) and the rest keeps the
// fill.
TEST(Drawing, BitBltCopiesAllFourBytesAndClipsToTheSource) {
  Canvas src(4, 4), dst(6, 6);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) src.pixels.Row32(y)[x] = 0x80000000u | (y << 8) | x;
  dst.pixels.Fill(0xDEADBEEF);
  ASSERT_TRUE(BitBlt(dst.dc, 1, 1, 5, 5, src.dc, 2, 2, SRCCOPY));
  EXPECT_EQ(dst.At(1, 1), 0x80000202u);
  EXPECT_EQ(dst.At(2, 2), 0x80000303u);
  EXPECT_EQ(dst.At(3, 3), 0xDEADBEEFu);  // the source ended at column/row 3
  EXPECT_EQ(dst.At(0, 0), 0xDEADBEEFu);
}

// Source and destination overlap in one row shifted right by one; a plain left-to-right copy would
// spread pixel 0 over the whole row, so each x must end up holding x - 1.
TEST(Drawing, BitBltHandlesOverlapWithinOneBitmapAndBottomUpRows) {
  Canvas c(6, 1, RowOrder::BottomUp);
  for (int x = 0; x < 6; ++x) c.pixels.Row32(0)[x] = x;
  ASSERT_TRUE(BitBlt(c.dc, 1, 0, 5, 1, c.dc, 0, 0, SRCCOPY));
  for (int x = 1; x < 6; ++x) EXPECT_EQ(c.At(x, 0), static_cast<std::uint32_t>(x - 1));
}

// Each operation combines all 32 bits, alpha included: with source 0x0F0F00F0 and destination
// 0xFF000F00, SRCAND gives 0x0F000000 and DSTINVERT gives 0x00FFF0FF, while BLACKNESS and
// WHITENESS leave alpha 0.
TEST(Drawing, BitBltRasterOperationsTable) {
  struct Case {
    DWORD rop;
    std::uint32_t expected;
  } cases[] = {
      {SRCCOPY, 0x0F0F00F0}, {SRCAND, 0x0F000000}, {SRCPAINT, 0xFF0F0FF0},
      {SRCINVERT, 0xF00F0FF0}, {NOTSRCCOPY, 0xF0F0FF0F}, {DSTINVERT, 0x00FFF0FF},
      {BLACKNESS, 0x00000000}, {WHITENESS, 0x00FFFFFF},
  };
  for (const Case& k : cases) {
    // Fresh 1 x 1 canvases for each case keep one operation's result from feeding the next.
    Canvas src(1, 1), dst(1, 1);
    src.pixels.Fill(0x0F0F00F0);
    dst.pixels.Fill(0xFF000F00);
    ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, k.rop));
    EXPECT_EQ(dst.At(0, 0), k.expected) << std::hex << k.rop;
  }
}

// The 24-bit source holds B=1, G=2, R=3 at pixel 0; copied into 32 bits they become 0x00030201,
// replacing the destination's 0xFF alpha with 0.
TEST(Drawing, TwentyFourBitSourceGivesAlphaZero) {
  PixelBitmap src24(2, 1, PixelFormat::Bgr24);
  src24.Row(0)[0] = 1;
  src24.Row(0)[1] = 2;
  src24.Row(0)[2] = 3;
  HDC s = CreateDCForBitmap(&src24);
  Canvas dst(2, 1);
  dst.pixels.Fill(0xFFFFFFFF);
  BitBlt(dst.dc, 0, 0, 2, 1, s, 0, 0, SRCCOPY);
  EXPECT_EQ(dst.At(0, 0), 0x00030201u);
  DeleteDC(s);
}

// COLORONCOLOR picks the nearest source pixel: doubling 2 x 1 to 4 x 2 repeats each pixel twice
// across and copies the row down.
TEST(Drawing, StretchBltNearestAndMirrored) {
  Canvas src(2, 1), dst(4, 2);
  src.pixels.Row32(0)[0] = 0xA;
  src.pixels.Row32(0)[1] = 0xB;
  SetStretchBltMode(dst.dc, COLORONCOLOR);
  ASSERT_TRUE(StretchBlt(dst.dc, 0, 0, 4, 2, src.dc, 0, 0, 2, 1, SRCCOPY));
  std::uint32_t row0[] = {0xA, 0xA, 0xB, 0xB};
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(dst.At(x, 0), row0[x]);
    EXPECT_EQ(dst.At(x, 1), row0[x]);
  }
  // A negative width from x = 3 runs leftward over columns 3 to 0, so the first source pixel lands
  // at the right end.
  ASSERT_TRUE(StretchBlt(dst.dc, 3, 0, -4, 1, src.dc, 0, 0, 2, 1, SRCCOPY));
  EXPECT_EQ(dst.At(0, 0), 0xBu);
  EXPECT_EQ(dst.At(3, 0), 0xAu);
}

// Shrinking 4 x 2 to 2 x 1 makes each destination pixel the average of a 2 x 2 block; the two
// source rows are equal, so each block averages two columns.
TEST(Drawing, StretchBltHalftoneAveragesWhenShrinking) {
  Canvas src(4, 2), dst(2, 1);
  std::uint32_t values[] = {0x00000000, 0x00000064, 0x00C8C8C8, 0xFFFFFFFF};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) src.pixels.Row32(y)[x] = values[x];
  SetStretchBltMode(dst.dc, HALFTONE);
  ASSERT_TRUE(StretchBlt(dst.dc, 0, 0, 2, 1, src.dc, 0, 0, 4, 2, SRCCOPY));
  EXPECT_EQ(dst.At(0, 0), 0x00000032u);  // (0 + 100) / 2 in blue
  EXPECT_EQ(dst.At(1, 0), 0x80E4E4E4u);  // (200 + 255) / 2 rounded, alpha (0 + 255) / 2
}

// Source-over with premultiplied colour gives source + destination * (255 - source alpha) / 255.
// With alpha 0x80 the destination keeps 127/255, so blue 0xFF becomes 0x7F, red stays 0x40 and
// alpha is 0x80 + 0x7F = 0xFF.
TEST(Drawing, AlphaBlendPremultipliedAndConstant) {
  Canvas src(1, 1), dst(1, 1);
  src.pixels.Fill(0x80400000);  // half-transparent red 0x80 premultiplied to 0x40
  dst.pixels.Fill(0xFF0000FF);  // opaque blue
  BLENDFUNCTION per_pixel{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  ASSERT_TRUE(AlphaBlend(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, 1, 1, per_pixel));
  EXPECT_EQ(dst.At(0, 0), 0xFF40007Fu);
  dst.pixels.Fill(0x00000000);
  src.pixels.Fill(0x00FFFFFF);
  // Without AC_SRC_ALPHA the constant 51 scales the source: 255 * 51 / 255 = 51 = 0x33 per colour
  // channel, while source alpha 0 leaves the result's alpha at 0.
  BLENDFUNCTION constant{AC_SRC_OVER, 0, 51, 0};
  ASSERT_TRUE(AlphaBlend(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, 1, 1, constant));
  EXPECT_EQ(dst.At(0, 0), 0x00333333u);
}

// The key RGB(255,0,255) matches pixel 0x00FF00FF, so that pixel is skipped and the destination
// keeps 7; the other pixel is copied as it is.
TEST(Drawing, TransparentBltSkipsTheKey) {
  Canvas src(2, 1), dst(2, 1);
  src.pixels.Row32(0)[0] = 0x00FF00FF;
  src.pixels.Row32(0)[1] = 0x00123456;
  dst.pixels.Fill(7);
  ASSERT_TRUE(TransparentBlt(dst.dc, 0, 0, 2, 1, src.dc, 0, 0, 2, 1, RGB(255, 0, 255)));
  EXPECT_EQ(dst.At(0, 0), 7u);
  EXPECT_EQ(dst.At(1, 0), 0x00123456u);
}

// FrameRect draws a one-pixel border just inside the exclusive right and bottom edges, at column 4
// and row 3.
TEST(Drawing, FrameRectRectangleAndLines) {
  Canvas c(5, 4);
  c.pixels.Fill(0xFFFFFFFF);
  RECT r{0, 0, 5, 4};
  FrameRect(c.dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  const char* frame[] = {"XXXXX", "X...X", "X...X", "XXXXX"};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(c.At(x, y) == 0, frame[y][x] == 'X') << x << "," << y;

  c.pixels.Fill(0xFFFFFFFF);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HGDIOBJ old_pen = SelectObject(c.dc, pen);
  HGDIOBJ old_brush = SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
  // The red pen outlines (0,0)-(3,2) and the black brush fills inside it; column 4 lies past the
  // exclusive right edge and stays white.
  Rectangle(c.dc, 0, 0, 4, 3);
  EXPECT_EQ(c.At(0, 0), kRedPixel);
  EXPECT_EQ(c.At(3, 2), kRedPixel);
  EXPECT_EQ(c.At(1, 1), 0u);
  EXPECT_EQ(c.At(4, 0), 0xFFFFFFFFu);

  c.pixels.Fill(0xFFFFFFFF);
  // The diagonal covers (0,3), (1,2) and (2,1) and stops before (3,0).
  MoveToEx(c.dc, 0, 3, nullptr);
  LineTo(c.dc, 3, 0);  // the end point is left out
  EXPECT_EQ(c.At(0, 3), kRedPixel);
  EXPECT_EQ(c.At(2, 1), kRedPixel);
  EXPECT_EQ(c.At(3, 0), 0xFFFFFFFFu);
  SelectObject(c.dc, old_pen);
  SelectObject(c.dc, old_brush);
  // The pen is deselected before DeleteObject, which then reports success.
  EXPECT_TRUE(DeleteObject(pen));
}

// Only the colour bytes of alternate border pixels are inverted, so 0x80000000 becomes 0x80FFFFFF
// with its alpha kept. A second call inverts the same pixels again and restores the bitmap.
TEST(Drawing, FocusRectInvertsEveryOtherPixelAndUndoesItself) {
  Canvas c(4, 3);
  c.pixels.Fill(0x80000000);
  RECT r{0, 0, 4, 3};
  DrawFocusRect(c.dc, &r);
  EXPECT_EQ(c.At(0, 0), 0x80FFFFFFu);
  EXPECT_EQ(c.At(1, 0), 0x80000000u);
  EXPECT_EQ(c.At(1, 1), 0x80000000u);  // inside untouched
  EXPECT_EQ(c.At(3, 1), 0x80FFFFFFu);
  DrawFocusRect(c.dc, &r);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(c.At(x, y), 0x80000000u);
}

// Vertex channels are 16-bit with the colour in the high byte. Between v[0] (black) and v[1] (red
// 0x80, blue 0xFF) over four columns, column 2 is half way, giving red 0x40 and blue 0x7F, with
// alpha 0xFF from both ends.
TEST(Drawing, GradientRectangleAndTriangles) {
  Canvas c(5, 2);
  TRIVERTEX v[2] = {{0, 0, 0, 0, 0, 0xFF00}, {4, 2, 0x8000, 0, 0xFF00, 0xFF00}};
  GRADIENT_RECT gr{0, 1};
  ASSERT_TRUE(GradientFill(c.dc, v, 2, &gr, 1, GRADIENT_FILL_RECT_H));
  EXPECT_EQ(c.At(0, 0), 0xFF000000u);
  EXPECT_EQ(c.At(2, 1), 0xFF40007Fu);  // half way: red 0x40, blue 0x7F
  EXPECT_EQ(c.At(4, 0), 0u);          // right edge exclusive
  // Index 5 names a vertex beyond the two passed, so the call fails.
  GRADIENT_RECT bad{0, 5};
  EXPECT_FALSE(GradientFill(c.dc, v, 2, &bad, 1, GRADIENT_FILL_RECT_H));

  // Two triangles sharing a diagonal cover a square exactly once.
  Canvas t(6, 6);
  TRIVERTEX q[4] = {{0, 0, 0xFF00, 0xFF00, 0xFF00, 0xFF00}, {6, 0, 0xFF00, 0xFF00, 0xFF00, 0xFF00},
                    {6, 6, 0xFF00, 0xFF00, 0xFF00, 0xFF00}, {0, 6, 0xFF00, 0xFF00, 0xFF00, 0xFF00}};
  // Both triangles use the same white, so any gap along the diagonal or the edges would leave a 0
  // pixel.
  GRADIENT_TRIANGLE tris[2] = {{0, 1, 2}, {0, 2, 3}};
  ASSERT_TRUE(GradientFill(t.dc, q, 4, tris, 2, GRADIENT_FILL_TRIANGLE));
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(t.At(x, y), 0xFFFFFFFFu) << x << "," << y;
}

// The icon's colour is blended by its own alpha but the canvas alpha 0x40 stays, so the opaque red
// pixel gives 0x40FF0000 and the transparent one leaves 0x400000FF.
TEST(Drawing, IconBlendsColourAndKeepsTargetAlpha) {
  PixelBitmap image(2, 1);
  image.Row32(0)[0] = 0xFFFF0000;  // opaque red
  image.Row32(0)[1] = 0x00FFFFFF;  // transparent
  HICON icon = CreateIconFromPixels(image);
  Canvas c(4, 2);
  c.pixels.Fill(0x400000FF);
  ASSERT_TRUE(DrawIconEx(c.dc, 1, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
  EXPECT_EQ(c.At(1, 0), 0x40FF0000u);
  EXPECT_EQ(c.At(2, 0), 0x400000FFu);
  // Scaled to 4 x 2, each icon pixel covers two columns: (1,1) comes from the red pixel and (3,1)
  // from the transparent one.
  ASSERT_TRUE(DrawIconEx(c.dc, 0, 0, icon, 4, 2, 0, nullptr, DI_NORMAL));  // scaled
  EXPECT_EQ(c.At(1, 1), 0x40FF0000u);
  EXPECT_EQ(c.At(3, 1), 0x400000FFu);
  EXPECT_TRUE(DestroyIcon(icon));
  // The destroyed icon handle is stale, so drawing with it fails.
  EXPECT_FALSE(DrawIconEx(c.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
}

TEST(Drawing, PixelsAndStaleHandles) {
  Canvas c(2, 2);
  // SetPixel returns the colour it set; (2,1) lies past the 2 x 2 bitmap, so GetPixel returns
  // CLR_INVALID.
  EXPECT_EQ(SetPixel(c.dc, 1, 1, RGB(1, 2, 3)), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(c.dc, 1, 1), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(c.dc, 2, 1), CLR_INVALID);
  HBRUSH brush = CreateSolidBrush(0);
  DeleteObject(brush);
  RECT r{0, 0, 2, 2};
  // Deleted and never-created handles make the calls fail with 0 or false instead of drawing.
  EXPECT_EQ(FillRect(c.dc, &r, brush), 0);
  EXPECT_EQ(FillRect(reinterpret_cast<HDC>(0x12345), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
  EXPECT_FALSE(BitBlt(nullptr, 0, 0, 1, 1, c.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(GetObjectType(brush), 0u);
  // A font deleted while selected stays usable by the context until it is replaced.
  LOGFONTW lf = MakeLogFont(u"Tahoma", 11);
  HFONT font = CreateFontIndirectW(&lf);
  HGDIOBJ old = SelectObject(c.dc, font);
  // Deleting the selected font reports success, yet the handle stays the current font until
  // another is selected.
  EXPECT_TRUE(DeleteObject(font));
  EXPECT_EQ(GetCurrentObject(c.dc, OBJ_FONT), font);
  SelectObject(c.dc, old);
}

TEST(Drawing, ExtremeCoordinatesAreClippedWithoutOverflow) {
  // INT_MIN is written as -2147483647 - 1 because 2147483648 does not fit an int literal. Each
  // call below is expected to succeed on these edge values.
  constexpr int kMin = -2147483647 - 1, kMax = 2147483647;
  Canvas c(6, 4), src(3, 3);
  src.pixels.Fill(0x11223344);
  RECT all{kMin, kMin, kMax, kMax};
  FillRect(c.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(c.At(x, y), 0u);
  EXPECT_TRUE(BitBlt(c.dc, kMin, kMin, kMax, kMax, src.dc, kMax, kMax, SRCCOPY));
  // Stretching 3 x 3 over kMax x kMax makes each source pixel cover far more than the 6 x 4
  // canvas, so every visible pixel comes from source (0,0).
  EXPECT_TRUE(StretchBlt(c.dc, 0, 0, kMax, kMax, src.dc, 0, 0, 3, 3, SRCCOPY));
  EXPECT_EQ(c.At(5, 3), 0x11223344u);  // the source's first pixel, stretched over everything
  EXPECT_TRUE(StretchBlt(c.dc, kMax, 0, kMin, 4, src.dc, kMin, 0, kMax, 3, SRCCOPY));
  SetStretchBltMode(c.dc, HALFTONE);
  EXPECT_TRUE(StretchBlt(c.dc, 0, 0, 6, 4, src.dc, kMin, kMin, kMax, kMax, SRCCOPY));
  EXPECT_TRUE(PatBlt(c.dc, kMax, kMax, kMin, kMin, PATCOPY));
  EXPECT_TRUE(Rectangle(c.dc, kMin, kMin, kMax, kMax));
  MoveToEx(c.dc, kMin, kMin, nullptr);
  EXPECT_TRUE(LineTo(c.dc, kMax, kMax));  // cut to the bitmap, so it finishes at once
  // SetViewportOrgEx and a zero offset both accept the extreme origin.
  EXPECT_TRUE(SetViewportOrgEx(c.dc, kMax, kMin, nullptr));
  EXPECT_TRUE(OffsetViewportOrgEx(c.dc, 0, 0, nullptr));
  // The origin pushed everything far off the bitmap: nothing can be drawn any more.
  EXPECT_EQ(IntersectClipRect(c.dc, kMin, kMin, kMax, kMax), NULLREGION);
  EXPECT_TRUE(TextOutW(c.dc, kMax, kMax, u"x"));
  RECT text_rect{kMin, kMin, kMax, kMax};
  EXPECT_GT(DrawTextW(c.dc, u"Centred", &text_rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE), 0);
  EXPECT_GT(DrawTextW(c.dc, u"Right", &text_rect, DT_RIGHT | DT_WORDBREAK), 0);
  EXPECT_GT(DrawTextW(c.dc, u"Calc", &text_rect, DT_CALCRECT), 0);
  // Each advance is kMax, so a summed pen position would pass the int range after the first
  // character.
  int dx[2] = {kMax, kMax};
  EXPECT_TRUE(ExtTextOutW(c.dc, 0, 0, 0, nullptr, u"ab", 2, dx));
  TRIVERTEX v[3] = {{kMin, kMin, 0, 0, 0, 0}, {kMax, 0, 0, 0, 0, 0}, {0, kMax, 0, 0, 0, 0}};
  GRADIENT_TRIANGLE t{0, 1, 2};
  EXPECT_TRUE(GradientFill(c.dc, v, 3, &t, 1, GRADIENT_FILL_TRIANGLE));
  GRADIENT_RECT gr{0, 1};
  EXPECT_TRUE(GradientFill(c.dc, v, 3, &gr, 1, GRADIENT_FILL_RECT_V));
  PixelBitmap image(2, 2);
  image.Fill(0xFFFFFFFF);
  HICON icon = CreateIconFromPixels(image);
  EXPECT_TRUE(DrawIconEx(c.dc, kMin, kMin, icon, kMax, kMax, 0, nullptr, DI_NORMAL));
  DestroyIcon(icon);
}

TEST(Drawing, BitmapObjectsDescribeThemselves) {
  BITMAPINFO info;
  info.bmiHeader.biWidth = 3;
  // A negative height asks for a top-down DIB; GetObject reports the height as 2, and a row of 3
  // pixels at 4 bytes each is 12 bytes.
  info.bmiHeader.biHeight = -2;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits);
  ASSERT_NE(dib, nullptr);
  BITMAP bm;
  ASSERT_EQ(GetObject(dib, sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 3);
  EXPECT_EQ(bm.bmHeight, 2);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  EXPECT_EQ(bm.bmWidthBytes, 12);
  EXPECT_EQ(bm.bmBits, bits);
  EXPECT_EQ(GetBitmapPixels(dib)->Order(), RowOrder::TopDown);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, dib);
  EXPECT_NE(old, nullptr);
  // In the top-down layout (2,1) is index 1 * 3 + 2 = 5 of bits, and RGB(9,8,7) is stored there as
  // 0x00090807.
  SetPixel(dc, 2, 1, RGB(9, 8, 7));
  EXPECT_EQ(static_cast<std::uint32_t*>(bits)[5], 0x00090807u);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(dib);
  info.bmiHeader.biBitCount = 16;
  // A 16-bit DIB, a zero width and a 10000 x 10000 bitmap are all rejected with null.
  EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits), nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(nullptr, 0, 5), nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(nullptr, 10000, 10000), nullptr);

  // Format conversions keep row order and colours; 24 to 32 bits gives alpha 0.
  PixelBitmap rgb(2, 2, PixelFormat::Bgr24, RowOrder::BottomUp);
  // In the 24-bit bitmap, bytes 3-5 of row 1 are pixel 1's B, G and R, which convert to
  // 0x00090807.
  rgb.Row(1)[3] = 7;
  rgb.Row(1)[4] = 8;
  rgb.Row(1)[5] = 9;
  PixelBitmap wide = rgb.ConvertedTo(PixelFormat::Bgra32);
  EXPECT_EQ(wide.Order(), RowOrder::BottomUp);
  EXPECT_EQ(wide.Row32(1)[1], 0x00090807u);
  wide.Row32(1)[1] = 0xFF010203;
  // Converting back to 24 bits keeps B, G and R and drops alpha, so byte 3 is pixel 1's blue, 3.
  EXPECT_EQ(wide.ConvertedTo(PixelFormat::Bgr24).Row(1)[3], 3);
  EXPECT_TRUE(wide.Contains(1, 1));
  // Width is 2, so x = 2 is outside.
  EXPECT_FALSE(wide.Contains(2, 0));
}

}  // namespace
}  // namespace wt
