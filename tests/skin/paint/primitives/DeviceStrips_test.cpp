#include "skin/paint/primitives/DeviceStrips.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/SysColors.h"
#include "skin/paint/primitives/PrimitivesTest.h"

namespace wt {
namespace {

// A bitmap with a memory device context drawing on it.
struct Canvas {
  Canvas(int w, int h, Pixel32 fill) : pixels(test::Filled32(w, h, fill)), dc(CreateDCForBitmap(&pixels)) {}
  ~Canvas() { DeleteDC(dc); }
  // One character per pixel: '.' for `background`, else the letter of the colour.
  std::string Picture(Pixel32 background, Pixel32 a, char letter) const {
    std::string out;
    for (int y = 0; y < pixels.Height(); ++y) {
      for (int x = 0; x < pixels.Width(); ++x) {
        const Pixel32 p = pixels.Row32(y)[x] & 0x00FFFFFFu;
        out += p == (background & 0x00FFFFFFu) ? '.' : p == (a & 0x00FFFFFFu) ? letter : '?';
      }
      out += '\n';
    }
    return out;
  }
  PixelBitmap pixels;
  HDC dc;
};

TEST(FillRectColor, FillsWithTheResolvedColourAndKeepsTheContextState) {
  Canvas c(4, 3, 0);
  SetTextColor(c.dc, RGB(1, 2, 3));
  FillRectColor(c.dc, RECT{1, 1, 3, 3}, 0xFF000000u | COLOR_HIGHLIGHT);
  EXPECT_EQ(c.Picture(0, ColorToPixel(GetSysColor(COLOR_HIGHLIGHT)), 'h'), "....\n.hh.\n.hh.\n");
  EXPECT_EQ(GetTextColor(c.dc), RGB(1, 2, 3));
}

TEST(FillFrameColor, FillsTheFourStripsInsideTheRectangle) {
  Canvas c(7, 6, 0);
  FillFrameColor(c.dc, RECT{1, 0, 7, 6}, 1, 2, 2, 1, RGB(255, 0, 0));
  EXPECT_EQ(c.Picture(0, 0x00FF0000u, 'r'),
            ".rrrrrr\n"
            ".rrrrrr\n"
            ".r...rr\n"
            ".r...rr\n"
            ".r...rr\n"
            ".rrrrrr\n");
}

TEST(CopyFrameStrips, CopiesTheFourBorderBlocks) {
  Canvas source(8, 8, 0x00FFFFFFu);
  Canvas target(8, 8, 0);
  CopyFrameStrips(target.dc, 1, 1, 6, 6, source.dc, 1, 1, 1);
  // Left 1 x 6 at (1, 1); top 6 x 1 at (2, 1); right 1 x 6 at (6, 2); bottom 5 x 6 at (2, 6),
  // reaching past the frame to the bitmap's edge.
  EXPECT_EQ(target.Picture(0, 0x00FFFFFFu, 'w'),
            "........\n"
            ".wwwwwww\n"
            ".w....w.\n"
            ".w....w.\n"
            ".w....w.\n"
            ".w....w.\n"
            ".wwwwww.\n"
            "..wwwww.\n");
}

TEST(ClipOutGraphicChildren, ExcludesVisibleWindowlessChildrenOnly) {
  Canvas c(6, 2, 0);
  const std::vector<ChildControlFacts> children = {
      {0, 0, 1, 1, true, true},    // excluded, moved by (1, 0)
      {3, 0, 1, 2, true, false},   // a windowed child: painted by itself, not clipped here
      {4, 0, 1, 2, false, true},   // hidden
  };
  ClipOutGraphicChildren(c.dc, children, 1, 0);
  FillRectColor(c.dc, RECT{0, 0, 6, 2}, RGB(0, 0, 255));
  EXPECT_EQ(c.Picture(0, 0x000000FFu, 'b'), "b.bbbb\nbbbbbb\n");
}

}  // namespace
}  // namespace wt
