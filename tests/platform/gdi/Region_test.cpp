/*
 * Checks Region set operations against a brute-force pixel model on a 24 x 24 grid, and checks
 * that results keep the canonical band form of their rectangle list. Regions are built from RECTs,
 * combined with Union, Intersect, Subtract and Xor, which return new regions, and compared with
 * ==, which the tests expect to give equal results for equal areas. The handle functions,
 * CreateRectRgn, CombineRgn and their queries, are tested by the same rules, including failures on
 * deleted handles.
 */
#include "platform/gdi/Region.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/gdi/PixelBitmap.h"
#include "platform/gdi/RegionHandles.h"
#include "platform/gdi/GdiObjects.h"

namespace wt {
namespace {

// A straightforward model: a set of pixels on a small grid.
constexpr int kGrid = 24;
using PixelSet = std::vector<bool>;

// Random regions use coordinates 0 to 24, so sampling every grid pixel with Contains sees the
// whole region.
PixelSet Pixels(const Region& r) {
  PixelSet s(kGrid * kGrid);
  for (int y = 0; y < kGrid; ++y)
    for (int x = 0; x < kGrid; ++x) s[y * kGrid + x] = r.Contains(x, y);
  return s;
}

// Checks the band invariants that make the list canonical.
void ExpectCanonical(const Region& r) {
  const auto& rects = r.Rects();
  for (size_t i = 0; i < rects.size(); ++i) {
    ASSERT_LT(rects[i].left, rects[i].right);
    ASSERT_LT(rects[i].top, rects[i].bottom);
    if (i == 0) continue;
    const RECT& p = rects[i - 1];
    const RECT& c = rects[i];
    if (p.top == c.top) {
      ASSERT_EQ(p.bottom, c.bottom);
      ASSERT_LT(p.right, c.left) << "spans in a band touch or overlap";
    } else {
      ASSERT_GE(c.top, p.bottom) << "bands overlap";
    }
  }
}

// Zero to five rectangles; a == b or c == d gives an empty rectangle, and zero rectangles give the
// empty region.
Region RandomRegion(std::mt19937& rng) {
  std::uniform_int_distribution<int> coord(0, kGrid), count(0, 5);
  Region r;
  for (int i = count(rng); i > 0; --i) {
    int a = coord(rng), b = coord(rng), c = coord(rng), d = coord(rng);
    r = r.Union(RECT{std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d)});
  }
  return r;
}

TEST(Region, SeededOperationsMatchAPixelModel) {
  std::mt19937 rng(1234);
  for (int round = 0; round < 300; ++round) {
    Region a = RandomRegion(rng), b = RandomRegion(rng);
    PixelSet pa = Pixels(a), pb = Pixels(b);
    // Each result is checked pixel by pixel against the boolean form of its operation, then for
    // canonical form.
    Region u = a.Union(b), i = a.Intersect(b), d = a.Subtract(b), x = a.Xor(b);
    PixelSet pu = Pixels(u), pi = Pixels(i), pd = Pixels(d), px = Pixels(x);
    for (int k = 0; k < kGrid * kGrid; ++k) {
      ASSERT_EQ(pu[k], pa[k] || pb[k]) << "round " << round;
      ASSERT_EQ(pi[k], pa[k] && pb[k]) << "round " << round;
      ASSERT_EQ(pd[k], pa[k] && !pb[k]) << "round " << round;
      ASSERT_EQ(px[k], pa[k] != pb[k]) << "round " << round;
    }
    ExpectCanonical(u);
    ExpectCanonical(i);
    ExpectCanonical(d);
    ExpectCanonical(x);
    // Canonical lists make equal areas compare equal however they were built.
    EXPECT_EQ(a.Subtract(b).Union(a.Intersect(b)), a);
  }
}

TEST(Region, FromRectsAcceptsOverlapsInAnyOrder) {
  // The list overlaps and repeats {0,0,6,6} out of order; FromRects must equal unioning them one
  // by one.
  std::vector<RECT> rects = {{5, 5, 10, 10}, {0, 0, 6, 6}, {8, 0, 12, 3}, {0, 0, 6, 6}};
  Region r = Region::FromRects(rects);
  Region expected;
  for (const RECT& q : rects) expected = expected.Union(q);
  EXPECT_EQ(r, expected);
  ExpectCanonical(r);
}

TEST(Region, AdjacentRectanglesMergeIntoOne) {
  // The first two rectangles stack into one 10-wide block over rows 0-9, and the third touches its
  // right edge over the same rows, so all three collapse to (0,0,20,9).
  Region r = Region(RECT{0, 0, 10, 5}).Union(RECT{0, 5, 10, 9}).Union(RECT{10, 0, 20, 9});
  ASSERT_EQ(r.Rects().size(), 1u);
  EXPECT_EQ(r.Rects()[0], (RECT{0, 0, 20, 9}));
  EXPECT_EQ(r.Complexity(), SIMPLEREGION);
}

TEST(Region, BoundsHitTestsAndEmptyInputs) {
  Region r = Region(RECT{0, 0, 4, 4}).Union(RECT{10, 2, 12, 8});
  EXPECT_EQ(r.Bounds(), (RECT{0, 0, 12, 8}));
  EXPECT_TRUE(r.Contains(3, 3));
  EXPECT_FALSE(r.Contains(4, 3));   // right edge is exclusive
  EXPECT_FALSE(r.Contains(6, 3));
  EXPECT_TRUE(r.Intersects(RECT{3, 3, 11, 4}));
  // (4,0,10,10) lies in the gap between the two rectangles and touches only the first one's
  // exclusive right edge.
  EXPECT_FALSE(r.Intersects(RECT{4, 0, 10, 10}));
  EXPECT_TRUE(r.ContainsRect(RECT{10, 2, 12, 8}));
  EXPECT_FALSE(r.ContainsRect(RECT{0, 0, 5, 4}));
  // Zero-width and inverted rectangles are empty.
  EXPECT_TRUE(Region(RECT{5, 5, 5, 9}).IsEmpty());
  EXPECT_TRUE(Region(RECT{5, 9, 8, 2}).IsEmpty());
  EXPECT_EQ(Region().Complexity(), NULLREGION);
  EXPECT_EQ(Region().Bounds(), RECT{});
}

TEST(Region, OffsetMovesAndHugeValuesAreClamped) {
  Region r(RECT{0, 0, 2, 2});
  r.Offset(5, -3);
  EXPECT_EQ(r.Rects()[0], (RECT{5, -3, 7, -1}));
  // Edges beyond kRegionLimit are clamped to it when the region is built, and Offset clamps the
  // moved right edge rather than letting it pass the int range.
  Region huge(RECT{-2000000000, -2000000000, 2000000000, 2000000000});
  EXPECT_EQ(huge.Bounds(), (RECT{-kRegionLimit, -kRegionLimit, kRegionLimit, kRegionLimit}));
  huge.Offset(2000000000, 0);  // no overflow: the moved edges stop at the limit
  EXPECT_EQ(huge.Bounds(), (RECT{0, -kRegionLimit, kRegionLimit, kRegionLimit}));
}

TEST(Region, FromBitmapByKeyColourAndByAlpha) {
  PixelBitmap b(4, 3);
  b.Fill(0x00FF00FF);        // key colour, alpha 0
  b.Row32(0)[1] = 0xFF000000;  // opaque black
  b.Row32(0)[2] = 0x80FFFFFF;
  b.Row32(1)[1] = 0x01123456;
  b.Row32(1)[2] = 0xFF000000;
  Region by_key = RegionFromBitmap(b);
  // The default options drop the filled background and keep the four pixels set afterwards,
  // including the one with alpha 0x01.
  EXPECT_EQ(by_key, Region(RECT{1, 0, 3, 2}));
  ShapeOptions opaque;
  opaque.rule = ShapeRule::OpaqueAlpha;
  // The threshold is inclusive: alpha 0x80 at (2,0) counts as opaque, while 0x01 at (1,1) does
  // not.
  opaque.alphaThreshold = 0x80;
  EXPECT_EQ(RegionFromBitmap(b, opaque),
            Region(RECT{1, 0, 3, 1}).Union(RECT{2, 1, 3, 2}));
}

TEST(RegionHandles, CombineOffsetAndQueries) {
  HRGN a = CreateRectRgn(0, 0, 10, 10);
  HRGN b = CreateRectRgn(5, 5, 15, 15);
  HRGN d = CreateRectRgn(0, 0, 0, 0);
  // (0,0,10,10) AND (5,5,15,15) is the square (5,5,10,10).
  EXPECT_EQ(CombineRgn(d, a, b, RGN_AND), SIMPLEREGION);
  RECT box;
  EXPECT_EQ(GetRgnBox(d, &box), SIMPLEREGION);
  EXPECT_EQ(box, (RECT{5, 5, 10, 10}));
  // a minus b is an L shape, so (7,7) is gone and (2,7) remains.
  EXPECT_EQ(CombineRgn(d, a, b, RGN_DIFF), COMPLEXREGION);
  EXPECT_FALSE(PtInRegion(d, 7, 7));
  EXPECT_TRUE(PtInRegion(d, 2, 7));
  EXPECT_EQ(CombineRgn(a, a, b, RGN_OR), COMPLEXREGION);  // the target may be a source
  EXPECT_TRUE(PtInRegion(a, 14, 14));
  // RGN_COPY uses only the first source, so the second may be null.
  EXPECT_EQ(CombineRgn(d, b, nullptr, RGN_COPY), SIMPLEREGION);
  EXPECT_TRUE(EqualRgn(d, b));
  EXPECT_EQ(OffsetRgn(d, -5, -5), SIMPLEREGION);
  // After the -5 shift d is (0,0,10,10), and the probe overlaps it only at pixel (9,9), which is
  // enough for RectInRegion.
  RECT probe{9, 9, 20, 20};
  EXPECT_TRUE(RectInRegion(d, &probe));
  // 99 is not a combine mode.
  EXPECT_EQ(CombineRgn(d, a, b, 99), RGN_ERROR);
  for (HRGN h : {a, b, d}) EXPECT_TRUE(DeleteObject(h));
  // Deleted handles fail cleanly.
  EXPECT_EQ(CombineRgn(d, a, b, RGN_OR), RGN_ERROR);
  EXPECT_FALSE(PtInRegion(a, 1, 1));
  EXPECT_EQ(GetRgnBox(a, &box), RGN_ERROR);
}

}  // namespace
}  // namespace wt
