/*
 * Exercises the GDI text functions by drawing into a PixelBitmap through a device context and
 * reading the pixels back. TextCanvas pairs the bitmap with its DC and fills it with kBackground,
 * so any other pixel value counts as ink. It can also report the ink's bounding box and per-row
 * counts. Each test builds its own canvas, draws or measures, and compares the ink or the returned
 * sizes with font metrics such as the 13-pixel line height. Tests that select a font restore the
 * previous one before deleting theirs.
 */
#include "platform/gdi/Text.h"

#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"

namespace wt {
namespace {

constexpr std::uint32_t kBackground = 0x7FFFFFFF;  // white with alpha 0x7F

// A white bitmap with the program's font selected, black text, transparent background.
struct TextCanvas {
  // Transparent mode keeps glyph cells from painting a background colour, so only glyph pixels
  // differ from kBackground.
  explicit TextCanvas(int w = 200, int h = 60) : pixels(w, h), dc(CreateDCForBitmap(&pixels)) {
    pixels.Fill(kBackground);
    SetBkMode(dc, TRANSPARENT);
  }
  ~TextCanvas() { DeleteDC(dc); }
  // The bounding box of every pixel that is not the background.
  RECT Ink() const {
    // Starts inverted, with left at the width and right at 0, so a canvas without ink yields right
    // <= left, which HasInk tests; one ink pixel at (3, 4) gives {3, 4, 4, 5}, as right and bottom
    // are exclusive.
    RECT box{pixels.Width(), pixels.Height(), 0, 0};
    for (int y = 0; y < pixels.Height(); ++y)
      for (int x = 0; x < pixels.Width(); ++x)
        if (pixels.Row32(y)[x] != kBackground) {
          box.left = std::min<LONG>(box.left, x);
          box.top = std::min<LONG>(box.top, y);
          box.right = std::max<LONG>(box.right, x + 1);
          box.bottom = std::max<LONG>(box.bottom, y + 1);
        }
    return box;
  }
  bool HasInk() const { return Ink().right > Ink().left; }
  // Lets a test find an underline in a row that glyph bodies leave empty.
  int InkInRow(int y) const {
    int n = 0;
    for (int x = 0; x < pixels.Width(); ++x) n += pixels.Row32(y)[x] != kBackground;
    return n;
  }
  // Declared before dc so it is constructed first: the constructor hands its address to
  // CreateDCForBitmap.
  PixelBitmap pixels;
  HDC dc;
};

TEST(Text, ProgramFontHasTheExpectedMetrics) {
  TextCanvas c;
  TEXTMETRICW tm;
  ASSERT_TRUE(GetTextMetricsW(c.dc, &tm));
  EXPECT_EQ(tm.tmHeight, 13);  // Tahoma, 11 pixels character height: 13-pixel lines
  EXPECT_EQ(tm.tmAscent, 11);
  EXPECT_EQ(tm.tmDescent, 2);
  EXPECT_GT(tm.tmAveCharWidth, 3);
  char16_t face[32];
  // 6 is the length of the face name without a terminator.
  EXPECT_EQ(GetTextFaceW(c.dc, 32, face), 6);
  EXPECT_EQ(std::u16string(face), u"Tahoma");
  // A cell height asks for the same font the other way round.
  LOGFONTW lf = MakeLogFont(u"Tahoma", 11);
  // A positive lfHeight is a cell height under the LOGFONT rule; a 13-pixel cell must give the
  // same 13-pixel line as the font built from 11.
  lf.lfHeight = 13;
  HFONT by_cell = CreateFontIndirectW(&lf);
  HGDIOBJ old = SelectObject(c.dc, by_cell);
  TEXTMETRICW tm2;
  GetTextMetricsW(c.dc, &tm2);
  EXPECT_EQ(tm2.tmHeight, 13);
  // The font is deselected before DeleteObject, since a GDI object is not deleted while selected.
  SelectObject(c.dc, old);
  DeleteObject(by_cell);
}

TEST(Text, DrawingWritesColourOnlyAndKeepsAlpha) {
  TextCanvas c;
  SetTextColor(c.dc, RGB(200, 0, 0));
  RECT r{0, 0, 200, 60};
  ASSERT_GT(DrawTextW(c.dc, u"Alpha stays", &r, DT_SINGLELINE), 0);
  ASSERT_TRUE(c.HasInk());
  bool saw_full_colour = false;
  for (int y = 0; y < c.pixels.Height(); ++y)
    for (int x = 0; x < c.pixels.Width(); ++x) {
      std::uint32_t p = c.pixels.Row32(y)[x];
      // Every pixel, inked or not, keeps the 0x7F alpha of kBackground: text drawing changes only
      // the colour bytes.
      ASSERT_EQ(p >> 24, 0x7Fu) << x << "," << y;
      // RGB(200, 0, 0) reads back as 0xC80000; at least one pixel must carry that exact colour,
      // not only edge pixels blended with the background.
      saw_full_colour |= (p & 0xFFFFFF) == 0xC80000;
    }
  EXPECT_TRUE(saw_full_colour);
}

TEST(Text, CalcRectMatchesTheExtentAndDrawsNothing) {
  TextCanvas c;
  SIZE extent;
  ASSERT_TRUE(GetTextExtentPoint32W(c.dc, u"Start Convert", &extent));
  EXPECT_GT(extent.cx, 40);
  EXPECT_EQ(extent.cy, 13);
  // DT_CALCRECT keeps left and top and sets right to 5 plus the extent and bottom to 7 + 13 = 20,
  // the returned height.
  RECT r{5, 7, 5, 7};
  EXPECT_EQ(DrawTextW(c.dc, u"Start Convert", &r, DT_CALCRECT | DT_SINGLELINE), 13);
  EXPECT_EQ(r, (RECT{5, 7, 5 + extent.cx, 20}));
  EXPECT_FALSE(c.HasInk());
  RECT empty{0, 0, 100, 100};
  // An empty string measures zero lines and collapses the rectangle; a single space still takes
  // one 13-pixel line.
  EXPECT_EQ(DrawTextW(c.dc, u"", &empty, DT_CALCRECT), 0);
  EXPECT_EQ(empty, (RECT{0, 0, 0, 0}));
  RECT blank{0, 0, 100, 100};
  EXPECT_EQ(DrawTextW(c.dc, u" ", &blank, DT_CALCRECT), 13);
}

TEST(Text, WordBreakWrapsWithinTheWidth) {
  TextCanvas c(120, 80);
  const char16_t* text = u"Convert every listed file below the folder";
  RECT r{0, 0, 60, 0};
  int h = DrawTextW(c.dc, text, -1, &r, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_GE(h, 3 * 13);
  EXPECT_EQ(h % 13, 0);
  EXPECT_LE(r.right, 60);
  RECT draw{0, 0, 60, 80};
  DrawTextW(c.dc, text, -1, &draw, DT_WORDBREAK);
  RECT ink = c.Ink();
  EXPECT_LE(ink.right, 60);
  EXPECT_GT(ink.bottom, 2 * 13);
}

TEST(Text, MeasuredWordBreakWidthDrawsTheSameLines) {
  TextCanvas c(400, 200);
  const char16_t* texts[] = {
      u"Convert every listed file below the folder",
      u"\u0424\u0430\u0439\u043B \u043D\u0435 \u043D\u0430\u0439\u0434\u0435\u043D: "
      u"\u043F\u0440\u043E\u0432\u0435\u0440\u044C\u0442\u0435 \u043F\u0443\u0442\u044C",
      u"Please select the folder first. Then press Start Convert",
      u"A folder/with/a/very/long/path/that/overflows its line",
      u"\u65E5\u672C\u8A9E\u306E\u30C6\u30AD\u30B9\u30C8\u3092\u6298\u308A\u8FD4\u3059",
  };
  for (const char16_t* text : texts) {
    for (int width = 20; width <= 320; width += 3) {
      RECT measured{0, 0, width, 0};
      int height = DrawTextW(c.dc, text, -1, &measured, DT_CALCRECT | DT_WORDBREAK);
      // Drawn in the measured width (what a dialog sizes its text to), the text needs exactly
      // as many lines: the measurement at that width tells what drawing there lays out.
      RECT again{0, 0, measured.right, 0};
      EXPECT_EQ(DrawTextW(c.dc, text, -1, &again, DT_CALCRECT | DT_WORDBREAK), height) << width;
      // Re-measuring in the measured width keeps that width, so the size a dialog takes from one
      // measurement is stable.
      EXPECT_EQ(again.right, measured.right) << width;
    }
  }
}

TEST(Text, AlignmentPlacesTheInk) {
  struct Case {
    UINT format;
    int expected_centre_x;  // -1: check the edges instead
  } cases[] = {{DT_CENTER | DT_SINGLELINE, 100}, {DT_RIGHT | DT_SINGLELINE, -1}};
  for (const Case& k : cases) {
    TextCanvas c;
    RECT r{0, 0, 200, 60};
    DrawTextW(c.dc, u"Done", &r, k.format | DT_VCENTER);
    RECT ink = c.Ink();
    if (k.expected_centre_x >= 0) {
      // The ink centre lies within 2.5 pixels of x = 100, half the 200-pixel rectangle, allowing
      // for uneven glyph side bearings.
      EXPECT_NEAR((ink.left + ink.right) / 2.0, k.expected_centre_x, 2.5);
    } else {
      // The last glyph's ink may stop up to 4 pixels short of the right edge.
      EXPECT_GE(ink.right, 196);
      EXPECT_LE(ink.right, 200);
    }
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 30, 4);  // vertically centred
  }
  TextCanvas bottom;
  RECT r{0, 0, 200, 60};
  // With DT_BOTTOM the return is the offset from the rectangle's top to the bottom of the text,
  // here all 60 pixels; the 13-pixel line starts at row 47, so ink begins below 45.
  EXPECT_EQ(DrawTextW(bottom.dc, u"Done", &r, DT_SINGLELINE | DT_BOTTOM), 60);
  EXPECT_GT(bottom.Ink().top, 45);
}

TEST(Text, EllipsisAndClippingKeepTextInsideTheRectangle) {
  TextCanvas c;
  RECT r{10, 10, 80, 30};
  // DT_NOCLIP turns clipping off, so ink staying within x 10 to 80 shows the ellipsis shortened
  // the text itself.
  DrawTextW(c.dc, u"A caption far too long for its place", &r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP);
  RECT ink = c.Ink();
  EXPECT_GE(ink.left, 10);
  EXPECT_LE(ink.right, 80);
  RECT calc = r;
  DrawTextW(c.dc, u"A caption far too long for its place", &calc, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
  EXPECT_LE(calc.right, 80);

  // Both draw into the same 30-pixel-wide rectangle; only the one without DT_NOCLIP stops at x =
  // 40, showing the text overflows and clipping cuts it.
  TextCanvas clipped, unclipped;
  RECT small{10, 10, 40, 30};
  DrawTextW(clipped.dc, u"Clipped text here", &small, DT_SINGLELINE);
  EXPECT_LE(clipped.Ink().right, 40);
  DrawTextW(unclipped.dc, u"Clipped text here", &small, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_GT(unclipped.Ink().right, 40);
}

TEST(Text, PrefixUnderlineShowsUnlessHiddenOrDisabled) {
  // The underline sits below the baseline (row 11 + 1) where plain letters leave no ink.
  auto underline_ink = [](UINT format) {
    TextCanvas c;
    RECT r{0, 0, 200, 13};
    DrawTextW(c.dc, u"&mnm", &r, DT_SINGLELINE | format);
    return c.InkInRow(12);
  };
  EXPECT_GE(underline_ink(0), 4);
  EXPECT_EQ(underline_ink(DT_HIDEPREFIX), 0);
  EXPECT_EQ(underline_ink(DT_NOPREFIX), 0);
  TextCanvas only;
  RECT r{0, 0, 200, 13};
  // DT_PREFIXONLY draws the underline alone, so the ink is one row tall.
  DrawTextW(only.dc, u"&mnm", &r, DT_SINGLELINE | DT_PREFIXONLY);
  EXPECT_EQ(only.Ink().bottom - only.Ink().top, 1);
}

TEST(Text, ScriptsWithoutTahomaGlyphsFallBack) {
  // Each sample draws visible, distinct glyphs (not one repeated missing-glyph box).
  const char16_t* samples[][2] = {
      {u"\u0416", u"\u0411"},  // Cyrillic
      {u"\u03A9", u"\u03A3"},  // Greek
      {u"\u05D0", u"\u05E9"},  // Hebrew
      {u"\u0639", u"\u0645"},  // Arabic
      {u"\u4E2D", u"\u6587"},  // CJK
  };
  for (auto& pair : samples) {
    TextCanvas a(40, 20), b(40, 20);
    RECT r{0, 0, 40, 20};
    DrawTextW(a.dc, pair[0], -1, &r, DT_SINGLELINE);
    DrawTextW(b.dc, pair[1], -1, &r, DT_SINGLELINE);
    ASSERT_TRUE(a.HasInk());
    ASSERT_TRUE(b.HasInk());
    // The scan stops at the first differing pixel; identical bitmaps mean both characters came out
    // as the same shape.
    bool differ = false;
    for (int y = 0; y < 20 && !differ; ++y)
      for (int x = 0; x < 40 && !differ; ++x) differ = a.pixels.Row32(y)[x] != b.pixels.Row32(y)[x];
    EXPECT_TRUE(differ) << "same glyph for U+" << std::hex << static_cast<int>(pair[0][0]);
  }
}

TEST(Text, MissingFacesBoldAndItalicStillDraw) {
  TextCanvas c;
  SIZE regular, bold, missing;
  GetTextExtentPoint32W(c.dc, u"Wendtext", &regular);
  LOGFONTW lf = MakeLogFont(u"Tahoma", 11, FW_BOLD);
  HFONT b = CreateFontIndirectW(&lf);
  HGDIOBJ old = SelectObject(c.dc, b);
  GetTextExtentPoint32W(c.dc, u"Wendtext", &bold);
  EXPECT_GT(bold.cx, regular.cx);
  // A face name that is not installed must still resolve to a font that measures and draws.
  lf = MakeLogFont(u"No Such Face 123", 11, FW_NORMAL, true);
  HFONT m = CreateFontIndirectW(&lf);
  SelectObject(c.dc, m);
  GetTextExtentPoint32W(c.dc, u"Wendtext", &missing);
  EXPECT_GT(missing.cx, 0);
  RECT r{0, 0, 200, 60};
  DrawTextW(c.dc, u"Wendtext", &r, DT_SINGLELINE);
  EXPECT_TRUE(c.HasInk());
  SelectObject(c.dc, old);
  DeleteObject(b);
  DeleteObject(m);
}

TEST(Text, AbsurdFontSizesAreLimited) {
  TextCanvas c;
  // The lowest int is written as -2147483647 - 1 because 2147483648 is no int literal; it and the
  // other extremes must be limited to a font more than 100 and at most 1300 pixels tall.
  for (LONG height : {LONG{-2147483647 - 1}, LONG{2147483647}, LONG{-100000}}) {
    LOGFONTW lf = MakeLogFont(u"Tahoma", 11);
    lf.lfHeight = height;
    HFONT f = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(c.dc, f);
    TEXTMETRICW tm;
    ASSERT_TRUE(GetTextMetricsW(c.dc, &tm));
    EXPECT_GT(tm.tmHeight, 100);
    EXPECT_LE(tm.tmHeight, 1300);
    RECT r{0, 0, 200, 60};
    DrawTextW(c.dc, u"W", &r, DT_SINGLELINE);
    SelectObject(c.dc, old);
    DeleteObject(f);
  }
}

TEST(Text, ExtentsPerCharacterAndFit) {
  TextCanvas c;
  // dx receives the cumulative extent after each character and fit the count of characters within
  // 20 pixels; the -1 exposes a fit left unset.
  int dx[5];
  int fit = -1;
  SIZE size;
  ASSERT_TRUE(GetTextExtentExPointW(c.dc, u"abcde", 5, 20, &fit, dx, &size));
  for (int i = 1; i < 5; ++i) EXPECT_GT(dx[i], dx[i - 1]);
  EXPECT_EQ(dx[4], size.cx);
  ASSERT_GT(fit, 0);
  // For example fit = 3 means dx[2] <= 20 < dx[3].
  EXPECT_LE(dx[fit - 1], 20);
  if (fit < 5) {
    EXPECT_GT(dx[fit], 20);
  }
}

TEST(Text, OpaqueModeFillsTheCellWithTheBackgroundColour) {
  TextCanvas c;
  SetBkMode(c.dc, OPAQUE);
  SetBkColor(c.dc, RGB(0, 0, 255));
  ASSERT_TRUE(TextOutW(c.dc, 10, 10, u"x"));
  EXPECT_EQ(c.pixels.Row32(10)[10], 0x000000FFu);  // the cell's corner: background, alpha 0
  SIZE s;
  GetTextExtentPoint32W(c.dc, u"x", &s);
  // In OPAQUE mode the ink box is the whole cell: s.cx wide and one 13-pixel line from y = 10 to
  // 23.
  EXPECT_EQ(c.Ink(), (RECT{10, 10, 10 + s.cx, 23}));
}

TEST(Text, TextOutAlignmentAndViewportOrigin) {
  TextCanvas c;
  // The viewport origin maps logical x = 100 to device x = 120, where TA_RIGHT ends the text; side
  // bearings let ink stop up to 4 pixels earlier.
  SetViewportOrgEx(c.dc, 20, 0, nullptr);
  SetTextAlign(c.dc, TA_RIGHT | TA_BASELINE);
  ASSERT_TRUE(TextOutW(c.dc, 100, 30, u"End"));
  RECT ink = c.Ink();
  EXPECT_LE(ink.right, 120);
  EXPECT_GE(ink.right, 116);
  EXPECT_LE(ink.bottom, 31);  // "End" has no descender: ink stops at the baseline
  // TA_BASELINE puts y = 30 on the baseline, so no ink rises above the 11-pixel ascent.
  EXPECT_GE(ink.top, 30 - 11);
}

TEST(Text, RightToLeftReadingAlignsHebrewRight) {
  TextCanvas c;
  RECT r{0, 0, 200, 20};
  DrawTextW(c.dc, u"\u05E9\u05DC\u05D5\u05DD 12", &r, DT_SINGLELINE | DT_RTLREADING | DT_RIGHT);
  EXPECT_GE(c.Ink().right, 195);
}

TEST(Text, BadHandlesAndArgumentsFailQuietly) {
  RECT r{0, 0, 10, 10};
  // A null DC, a null rectangle, or a null string with a non-zero length returns 0 without
  // drawing; 0x99 is a handle never created.
  EXPECT_EQ(DrawTextW(nullptr, u"x", -1, &r, 0), 0);
  TextCanvas c;
  EXPECT_EQ(DrawTextW(c.dc, u"x", -1, nullptr, 0), 0);
  EXPECT_EQ(DrawTextW(c.dc, nullptr, 3, &r, 0), 0);
  SIZE s;
  EXPECT_FALSE(GetTextExtentPoint32W(reinterpret_cast<HDC>(0x99), u"x", 1, &s));
  EXPECT_FALSE(TextOutW(c.dc, 0, 0, nullptr, 4));
}

}  // namespace
}  // namespace wt
