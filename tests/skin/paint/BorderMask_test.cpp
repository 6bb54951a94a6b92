/*
 * Checks the nine-slice border painter against a per-pixel model built here, then pins single
 * rules down with hand-made skins: frame choice by state, margin shrinking, stretched and tiled
 * parts, corner key pixels, masked blending, refusal of bad input and the shaped painter that also
 * cuts the window region. ReferenceShrink and SourceAlong feed ReferenceBorder, which copies the
 * start bitmap and overwrites it part by part. The random test compares that copy with
 * PaintBorderMask pixel for pixel. The model only turns corner key pixels into the fill colour, so
 * that test passes a ParentBackground with nothing but FillColor set, and corner flag 1.
 */
#include "skin/paint/BorderMask.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/gdi/RegionHandles.h"
#include "skin/paint/PaintFixtures.h"

namespace wt {
namespace {

using test::At;
using test::Coded;
using test::CraftedSkin;
using test::Filled;

// Every target starts in this colour, so a pixel still equal to it was never written.
constexpr Pixel32 kBlank = 0x11223344;

// ---- A straightforward model of nine-slice painting, pixel by pixel --------------------------

struct Margins4 {
  int l, t, r, b;
};

// A margin pair is cut only when it exceeds the size: half the excess comes off each side, one
// more comes off the second when the size is odd, and neither goes below 0. Margins 11/4 on 6 have
// an excess of 9, so d = 4 and the result is 7/0. Margins 4/3 on 6 give d = 0, and the even size
// keeps 4/3, one pixel more than fits.
Margins4 ReferenceShrink(int l, int t, int r, int b, int width, int height) {
  auto one = [](int size, int& first, int& second) {
    if (size < first + second) {
      int d = (first + second - size) / 2;
      first -= d;
      second -= d;
      if (size % 2 == 1) second -= 1;
      if (first < 0) first = 0;
      if (second < 0) second = 0;
    }
  };
  one(width, l, r);
  one(height, t, b);
  return {l, t, r, b};
}

// Source position along one axis of a part: direct for corners, tiled (modulo) or stretched
// (nearest at pixel centres) for sides and centre.
int SourceAlong(int d, int n, int length, bool stretch, bool corner) {
  if (corner) return d;
  // Samples at pixel centres: target pixel d of n reads source (2d + 1) * length / 2n, rounded
  // down. Over 26 rows from 11, row 1 gives 33 / 52 = 0 and row 25 gives 561 / 52 = 10. A
  // zero-length part returns -1, and the caller paints nothing there.
  if (stretch) return length > 0 ? static_cast<int>((2LL * d + 1) * length / (2LL * n)) : -1;
  // Tiling repeats the source every length pixels, so a 2-wide side over 6 pixels reads 0, 1, 0,
  // 1, 0, 1.
  return length > 0 ? d % length : d;
}

// Paints the item's frame for the given state into a copy of start, clipped to both r and the
// bitmap. The copy comes back unchanged in every case where the painter must draw nothing.
PixelBitmap ReferenceBorder(const PixelBitmap& master, const PixelBitmap& start, RECT r, const TsMaskData& item,
                            int state, COLORREF fill) {
  PixelBitmap out = start;
  // FillMode flag 2 leaves the normal state undrawn.
  if (state == 0 && (item.FillMode & 2)) return out;
  if (r.right - r.left < 2 || r.bottom - r.top < 2 || item.StateCount <= 0) return out;
  Margins4 m = ReferenceShrink(item.MarginLeft, item.MarginTop, item.MarginRight, item.MarginBottom, r.right - r.left,
                               r.bottom - r.top);
  int fw = item.FrameWidth(), fh = item.FrameHeight();
  // The source's middle is what remains of the frame once the shrunk margins are taken off.
  // Margins wider than the frame make it negative, and then nothing is drawn.
  int cw = fw - m.l - m.r, ch = fh - m.t - m.b;
  if (cw < 0 || ch < 0) return out;
  // States past the last frame use the last one: state 5 with three frames takes frame 2, at
  // SourceRect.left + 2 * fw.
  int f = std::min(state, item.StateCount - 1);
  int x0 = item.SourceRect.left + f * fw, y0 = item.SourceRect.top;
  // Flag 1 stretches sides and centre; corners are always copied one to one.
  bool stretch = item.FillMode & 1;
  // column zones: 0 left, 1 middle, 2 right; the same for rows.
  int tx[3] = {static_cast<int>(r.left), static_cast<int>(r.left) + m.l, static_cast<int>(r.right) - m.r};
  int tw[3] = {m.l, static_cast<int>(r.right - r.left) - m.l - m.r, m.r};
  int sxs[3] = {x0, x0 + m.l, x0 + m.l + cw};
  int sw[3] = {m.l, cw, m.r};
  int ty[3] = {static_cast<int>(r.top), static_cast<int>(r.top) + m.t, static_cast<int>(r.bottom) - m.b};
  int th[3] = {m.t, static_cast<int>(r.bottom - r.top) - m.t - m.b, m.b};
  // Bottom source rows are counted up from the frame's bottom, so the bottom margin reads the
  // frame's last m.b rows.
  int sys[3] = {y0, y0 + m.t, y0 + fh - m.b};
  int sh[3] = {m.t, ch, m.b};
  // Painting order: TL, left, top, BL, bottom, BR, TR, right, centre.
  const int order[9][2] = {{0, 0}, {0, 1}, {1, 0}, {0, 2}, {1, 2}, {2, 2}, {2, 0}, {2, 1}, {1, 1}};
  for (auto [cz, rz] : order) {
    // Without flag 4 the centre is not painted at all.
    if (cz == 1 && rz == 1 && !(item.FillMode & 4)) continue;
    bool corner = cz != 1 && rz != 1;
    for (int j = 0; j < th[rz]; ++j) {
      for (int i = 0; i < tw[cz]; ++i) {
        int x = tx[cz] + i, y = ty[rz] + j;
        if (x < r.left || y < r.top || x >= r.right || y >= r.bottom || !out.Contains(x, y)) continue;
        int si = SourceAlong(i, tw[cz], sw[cz], stretch && !corner, corner);
        int sj = SourceAlong(j, th[rz], sh[rz], stretch && !corner, corner);
        if (si < 0 || sj < 0) continue;
        int sx = sxs[cz] + si, sy = sys[rz] + sj;
        // Source pixels outside the master are skipped, and the target pixel keeps its value.
        if (!master.Contains(sx, sy)) continue;
        Pixel32 s = master.Row32(sy)[sx];
        // Only corner key pixels become the opaque fill colour; key pixels in sides and centre are
        // copied as they are.
        if (corner && s == kKeyPixel) s = ColorToPixel(fill) | kAlphaMask;
        out.Row32(y)[x] = s;
      }
    }
  }
  return out;
}

TEST(BorderMaskTest, RandomFramesMatchTheNineSliceModel) {
  // A fixed seed draws the same 400 cases on every run, so a failing round can be replayed from
  // its number.
  std::mt19937 random(1515);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  std::uint64_t checksum = 0;
  for (int round = 0; round < 400; ++round) {
    CraftedSkin skin(80, 40);
    // Sixty scattered key pixels land in corners, sides and centres alike, which exercises the
    // corner-only replacement.
    for (int k = 0; k < 60; ++k) skin.Set(pick(0, 79), pick(0, 39), kKeyPixel);  // transparent spots
    int states = pick(1, 3), fw = pick(1, 12), fh = pick(1, 12);
    // Flag 2 is left out, so state 0 is drawn as well; the four values cover tiling and
    // stretching, each with and without a centre.
    int fill = std::array{0, 1, 4, 5}[pick(0, 3)];
    TsMaskData item = test::MakeItem(skin.manager(), u"S", u"BORDERSMASK", RECT{pick(0, 20), pick(0, 20), 0, 0}, states,
                                     0, fill, pick(0, 6), pick(0, 6), pick(0, 6), pick(0, 6));
    // The source is exactly states frames of fw by fh; at most 56 by 32 from the origin, it lies
    // inside the 80 x 40 master.
    item.SourceRect.right = item.SourceRect.left + fw * states;
    item.SourceRect.bottom = item.SourceRect.top + fh;
    int bw = pick(2, 40), bh = pick(2, 40);
    // r can end before it starts, as left 3 on a 2-wide bitmap; the model must then draw nothing.
    RECT r{pick(0, 3), pick(0, 3), 0, 0};
    r.right = std::min(bw, int{r.left} + pick(1, 36));
    r.bottom = std::min(bh, int{r.top} + pick(1, 36));
    // States 3 and 4 lie past every possible frame count, so they test the clamp.
    int state = pick(0, 4);
    COLORREF fill_color = 0x336699;
    PixelBitmap target = Filled(bw, bh, kBlank);
    PixelBitmap expected = ReferenceBorder(skin.Master(), target, r, item, state, fill_color);
    ParentBackground g;
    g.FillColor = fill_color;
    PaintBorderMask(target, r, g, item, state, 1);
    for (int y = 0; y < bh; ++y) {
      for (int x = 0; x < bw; ++x) {
        ASSERT_EQ(At(target, x, y), At(expected, x, y))
            << "round " << round << " at " << x << "," << y << " fill " << fill << " rect " << r.left << "," << r.top
            << "," << r.right << "," << r.bottom << " frame " << fw << "x" << fh;
        checksum = checksum * 31 + At(target, x, y);
      }
    }
  }
  EXPECT_NE(checksum, 0u);
}

TEST(BorderMaskTest, ButtonFrameStretchesItsSidesAndCentre) {
  // The button mask's geometry: three frames of 80 x 26, margins 4/11/4/4, fill 5.
  CraftedSkin skin(240, 26);
  TsMaskData item = test::MakeItem(skin.manager(), u"BUTTON", u"BORDERSMASK", RECT{0, 0, 240, 26}, 3, 0, 5, 4, 11, 4, 4);
  PixelBitmap target = Filled(75, 41, kBlank);
  PaintBorderMask(target, RECT{0, 0, 75, 41}, ParentBackground{}, item, 1, 1);
  // Frame 1 starts at x = 80. The left side (4 wide) stretches source rows 11..21 over rows 11..36.
  EXPECT_EQ(At(target, 0, 11), Coded(80, 11));
  EXPECT_EQ(At(target, 3, 36), Coded(83, 21));
  EXPECT_EQ(At(target, 0, 12), Coded(80, 11)) << "row 1 of 26 samples source row (3 * 11) div 52 = 0";
  // The centre stretches 72 x 11 to 67 x 26.
  EXPECT_EQ(At(target, 4, 11), Coded(84, 11));
  // Column 70 is centre index 66 of 67 and samples (133 * 72) / 134 = 71, giving source 84 + 71.
  // Row 36 is the last of 26 and reads source row 21.
  EXPECT_EQ(At(target, 70, 36), Coded(84 + 71, 21));
  // Corners are copied as they are.
  EXPECT_EQ(At(target, 74, 40), Coded(159, 25));
  EXPECT_EQ(At(target, 0, 0), Coded(80, 0));
}

TEST(BorderMaskTest, MarginsShrinkForSmallRectangles) {
  CraftedSkin skin;
  TsMaskData item = test::MakeItem(skin.manager(), u"BUTTON", u"BORDERSMASK", RECT{0, 0, 240, 26}, 3, 0, 5, 4, 11, 4, 4);
  // In a 6 x 6 rectangle, the width excess of 2 takes 1 from each side, giving 3/3. The height
  // excess of 9 takes 4 from each, giving 7/0.
  BorderMargins m = ShrunkMargins(item, 6, 6);
  EXPECT_EQ(m.left, 3);
  EXPECT_EQ(m.right, 3);
  EXPECT_EQ(m.top, 7);
  EXPECT_EQ(m.bottom, 0);
  m = ShrunkMargins(item, 7, 40);
  EXPECT_EQ(m.left, 4 - 0);
  EXPECT_EQ(m.right, 4 - 1) << "an odd width takes one more from the right";
  // Left -3 plus right 4 fits into width 2, so nothing is shrunk, yet the left margin is still
  // expected to come out as 0.
  item.MarginLeft = -3;
  m = ShrunkMargins(item, 2, 40);
  EXPECT_EQ(m.left, 0) << "no margin goes below 0";
}

TEST(BorderMaskTest, StatesPickTheirFrameAndFlagTwoHidesTheNormalState) {
  CraftedSkin skin(30, 10);
  TsMaskData item = test::MakeItem(skin.manager(), u"S", u"BORDERSMASK", RECT{0, 0, 30, 10}, 3, 0, 4, 2, 2, 2, 2);
  PixelBitmap target = Filled(10, 10, kBlank);
  PaintBorderMask(target, RECT{0, 0, 10, 10}, ParentBackground{}, item, 5, 1);
  EXPECT_EQ(At(target, 0, 0), Coded(20, 0)) << "state 5 of three frames shows frame 2";

  // With flags 2 and 4, state 0 draws nothing and state 1 draws frame 1, which starts at source x
  // 10.
  item.FillMode = 2 | 4;
  target = Filled(10, 10, kBlank);
  PaintBorderMask(target, RECT{0, 0, 10, 10}, ParentBackground{}, item, 0, 1);
  EXPECT_EQ(At(target, 0, 0), kBlank) << "no border in the normal state";
  PaintBorderMask(target, RECT{0, 0, 10, 10}, ParentBackground{}, item, 1, 1);
  EXPECT_EQ(At(target, 0, 0), Coded(10, 0));
}

TEST(BorderMaskTest, CornerKeyPixelsShowTheParentColourOrImage) {
  CraftedSkin skin(8, 8);
  skin.Set(0, 0, kKeyPixel);
  TsMaskData item = test::MakeItem(skin.manager(), u"S", u"BORDERSMASK", RECT{0, 0, 8, 8}, 1, 0, 5, 2, 2, 2, 2);
  PixelBitmap target = Filled(8, 8, kBlank);
  ParentBackground colour;
  // A COLORREF keeps red in its low byte, so the painted pixel is 0xFFFF0000 with alpha set.
  colour.FillColor = 0x0000FF;  // red
  PaintBorderMask(target, RECT{0, 0, 8, 8}, colour, item, 0, 1);
  EXPECT_EQ(At(target, 0, 0), 0xFFFF0000u);

  PixelBitmap parent = Filled(20, 20, 0xFF010203);
  parent.Row32(5)[4] = 0xFF0A0B0C;
  ParentBackground image;
  image.Bitmap = &parent;
  image.Ready = true;
  // These offsets put target 0, 0 over parent pixel 4, 5, the only one that differs from the plain
  // fill.
  image.OffsetX = 4;
  image.OffsetY = 5;
  target = Filled(8, 8, kBlank);
  PaintBorderMask(target, RECT{0, 0, 8, 8}, image, item, 0, 1);
  EXPECT_EQ(At(target, 0, 0), 0xFF0A0B0Cu);
  target = Filled(8, 8, kBlank);
  PaintBorderMask(target, RECT{0, 0, 8, 8}, image, item, 0, 0);
  EXPECT_EQ(At(target, 0, 0), kBlank) << "corner flag 0 leaves key pixels";
}

TEST(BorderMaskTest, MaskedBordersBlendThroughTheirMaskAndAlwaysTile) {
  // One frame 6 x 4 over its mask: black mask (opaque) except one white pixel in the corner.
  CraftedSkin skin(6, 8);
  for (int y = 4; y < 8; ++y)
    for (int x = 0; x < 6; ++x) skin.Set(x, y, 0x00000000);
  skin.Set(0, 4, 0x00FFFFFF);
  // Margins are left 2, top 1, right 2, bottom 1, which leaves a 2-wide top side in the source for
  // the tiling checks.
  TsMaskData item = test::MakeItem(skin.manager(), u"S", u"BORDERSMASK", RECT{0, 0, 6, 8}, 1, 1, 1 | 4, 2, 1, 2, 1);
  PixelBitmap target = Filled(10, 6, 0xFF000000);
  PaintBorderMask(target, RECT{0, 0, 10, 6}, ParentBackground{}, item, 0, 0);
  // White mask: ((t - s) * 255 + s * 256) >> 8 with t = 0: s >> 8 = 0 per channel.
  EXPECT_EQ(At(target, 0, 0) & 0xFFFFFF, 0u);
  EXPECT_EQ(At(target, 1, 0) & 0xFFFFFF, Coded(1, 0) & 0xFFFFFF) << "black mask shows the picture";
  // The top side (2 wide in the source) is tiled, not stretched, although FillMode has flag 1.
  EXPECT_EQ(At(target, 2, 0) & 0xFFFFFF, Coded(2, 0) & 0xFFFFFF);
  // Top-side targets 2 to 7 read tile index 0, 1, 0, 1, 0, 1, so x 4 repeats source 2 and x 5
  // takes source 3.
  EXPECT_EQ(At(target, 4, 0) & 0xFFFFFF, Coded(2, 0) & 0xFFFFFF);
  EXPECT_EQ(At(target, 5, 0) & 0xFFFFFF, Coded(3, 0) & 0xFFFFFF);
}

TEST(BorderMaskTest, BadInputDrawsNothing) {
  CraftedSkin skin(16, 16);
  // A valid 16 x 16 item with margins 3 and fill 5; each case changes one thing.
  auto base = [&] { return test::MakeItem(skin.manager(), u"S", u"BORDERSMASK", RECT{0, 0, 16, 16}, 1, 0, 5, 3, 3, 3, 3); };
  struct Case {
    const char* what;
    int width, height;
    RECT r;
    std::function<void(TsMaskData&)> change;
  } cases[] = {
      {"1 x N", 1, 9, RECT{0, 0, 1, 9}, [](TsMaskData&) {}},
      {"N x 1", 9, 1, RECT{0, 0, 9, 1}, [](TsMaskData&) {}},
      {"0 x 0 bitmap", 0, 0, RECT{0, 0, 5, 5}, [](TsMaskData&) {}},
      {"no frames", 8, 8, RECT{0, 0, 8, 8}, [](TsMaskData& m) { m.StateCount = 0; }},
      {"no owner", 8, 8, RECT{0, 0, 8, 8}, [](TsMaskData& m) { m.Owner = nullptr; }},
      {"margins wider than the frame", 40, 40, RECT{0, 0, 40, 40}, [](TsMaskData& m) { m.MarginLeft = m.MarginRight = 9; }},
      {"rectangle outside the bitmap", 8, 8, RECT{20, 20, 40, 40}, [](TsMaskData&) {}},
      {"source outside the master", 8, 8, RECT{0, 0, 8, 8}, [](TsMaskData& m) { m.SourceRect = RECT{100, 100, 116, 116}; }},
  };
  for (const Case& c : cases) {
    TsMaskData item = base();
    c.change(item);
    PixelBitmap target = Filled(c.width, c.height, kBlank);
    // State 1 with corner flag 1 would draw every part if the input were good.
    PaintBorderMask(target, c.r, ParentBackground{}, item, 1, 1);
    for (int y = 0; y < target.Height(); ++y)
      for (int x = 0; x < target.Width(); ++x) ASSERT_EQ(At(target, x, y), kBlank) << c.what;
  }
  // Partly outside: only the inside is painted, nothing is written past the bitmap.
  TsMaskData item = base();
  PixelBitmap target = Filled(8, 8, kBlank);
  // The rectangle reaches 4 pixels past each edge; target 0, 0 falls in its centre, which fill 5
  // paints.
  PaintBorderMask(target, RECT{-4, -4, 12, 12}, ParentBackground{}, item, 0, 1);
  EXPECT_NE(At(target, 0, 0), kBlank);
}

TEST(BorderMaskShapedTest, CornerKeyRunsAreCutFromTheWindowRegion) {
  CraftedSkin skin(8, 8);
  skin.Set(0, 0, kKeyPixel);
  skin.Set(1, 0, kKeyPixel);
  skin.Set(0, 1, kKeyPixel);
  // Key pixels 0,0, 1,0 and 0,1 lie in the top-left corner. Key pixel 7,0 lies in the top-right
  // corner and lands at target 11, 0 on the 12-wide bitmap.
  skin.Set(7, 0, kKeyPixel);
  TsMaskData item = test::MakeItem(skin.manager(), u"S", u"BORDERSMASK", RECT{0, 0, 8, 8}, 1, 0, 5, 2, 2, 2, 2);
  PixelBitmap target = Filled(12, 10, kBlank);
  HRGN region = CreateRectRgn(0, 0, 12, 10);
  PaintBorderMaskShaped(target, region, true, 0, item);
  EXPECT_EQ(At(target, 0, 0), kBlank) << "key corner pixels keep what is there";
  EXPECT_EQ(At(target, 2, 0), Coded(2, 0));
  EXPECT_EQ(At(target, 11, 0), kBlank);
  EXPECT_FALSE(PtInRegion(region, 0, 0));
  EXPECT_FALSE(PtInRegion(region, 1, 0));
  EXPECT_FALSE(PtInRegion(region, 0, 1));
  EXPECT_FALSE(PtInRegion(region, 11, 0));
  EXPECT_TRUE(PtInRegion(region, 2, 0));
  EXPECT_TRUE(PtInRegion(region, 1, 1));
  DeleteObject(region);

  PixelBitmap tiny = Filled(1, 5, kBlank);
  // A 1-pixel-wide bitmap with no region draws nothing.
  PaintBorderMaskShaped(tiny, nullptr, true, 0, item);
  EXPECT_EQ(At(tiny, 0, 0), kBlank);
}

}  // namespace
}  // namespace wt
