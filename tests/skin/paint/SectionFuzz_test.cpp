// Broken skins, odd rectangles and odd parents through the section painters: nothing is read or
// written outside a bitmap (the sanitizers watch), nothing outside the rectangle changes, and
// the same call paints the same pixels twice.

#include <gtest/gtest.h>

#include <random>

#include "skin/paint/PaintFixtures.h"
#include "skin/paint/SectionBackground.h"

namespace wt {
namespace {

using test::CraftedSkin;
using test::Filled;

// Uses 300 rounds from a fixed seed, so a failing round can be replayed.
TEST(SectionFuzzTest, BrokenSectionsPaintInsideTheirRectangleOnly) {
  std::mt19937 random(1234);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (int round = 0; round < 300; ++round) {
    CraftedSkin skin(24, 24);
    // Forty random key pixels scatter transparency over the 24 x 24 master.
    for (int k = 0; k < 40; ++k) skin.Set(pick(0, 23), pick(0, 23), kKeyPixel);
    auto random_item = [&](std::u16string key, std::uint8_t kind) {
      // Source origins from -4 to 30 can lie outside the master, and widths and heights from -2 to
      // 30 can be zero or negative. The state count and the other fields are random too, and one
      // item in six gets its own small image.
      TsMaskData item = test::MakeItem(skin.manager(), u"FUZZ", key, RECT{pick(-4, 30), pick(-4, 30), 0, 0}, pick(0, 3),
                                       pick(-1, 2), pick(0, 12), pick(-5, 30), pick(-5, 30), pick(-5, 30), pick(-5, 30));
      item.SourceRect.right = item.SourceRect.left + pick(-2, 30);
      item.SourceRect.bottom = item.SourceRect.top + pick(-2, 30);
      item.Kind = kind;
      if (pick(0, 5) == 0) item.Image = std::make_unique<PixelBitmap>(Filled(pick(1, 8), pick(1, 8), 0xFF123456));
      return skin.AddItem(std::move(item));
    };
    // Transparency is picked from 0, 0, 40, 100 or a random value from -10 to 120, so out-of-range
    // values occur.
    TsGeneralData s = test::MakeSection(u"FUZZ", pick(0, 0xFFFFFF), std::array{0, 0, 40, 100, pick(-10, 120)}[pick(0, 4)],
                                        pick(0, 3));
    s.HotColor = pick(0, 0xFFFFFF);
    s.HotTransparency = pick(0, 100);
    // Image and gradient shares can exceed 100, up to 120.
    s.ImagePercent = pick(0, 3) == 0 ? 0 : pick(0, 120);
    s.HotImagePercent = pick(0, 100);
    s.GradientPercent = pick(0, 2) == 0 ? 0 : pick(0, 120);
    s.HotGradientPercent = pick(0, 100);
    for (int k = pick(0, 5); k > 0; --k) {
      // Kinds from -1 to 3 include values the gradient painter does not know.
      s.GradientArray.push_back({pick(0, 0xFFFFFF), pick(0, 0xFFFFFF), static_cast<std::uint8_t>(pick(0, 100)), pick(-1, 3), 0});
    }
    s.HotGradientArray = s.GradientArray;
    s.BorderMaskIndex = pick(0, 1) ? random_item(u"BORDERSMASK", kItemBorderMask) : -1;
    s.ImgTopLeft = pick(0, 1) ? random_item(u"IMGTOPLEFT", kItemImage) : -1;
    s.ImgBottomRight = pick(0, 1) ? random_item(u"IMGBTMRIGHT", kItemImage) : -1;
    // Both textures are added on every round, whether or not the section's shares use them.
    random_item(u"PATTERN", kItemTexture);
    random_item(u"HOTPATTERN", kItemTexture);
    int index = skin.AddSection(s);

    // Targets can be 0 wide or high. The rectangle can be inverted or reach past the target.
    int w = pick(0, 30), h = pick(0, 30);
    RECT r{pick(-5, 20), pick(-5, 20), 0, 0};
    r.right = r.left + pick(-3, 35);
    r.bottom = r.top + pick(-3, 35);
    // The parent bitmap is 1..20 on each side and is read at offsets from -10 to 10, so it is
    // often smaller than the area painted.
    PixelBitmap parent = Filled(pick(1, 20), pick(1, 20), 0xFF0A0B0C);
    ParentBackground g;
    if (pick(0, 1)) {
      g.Bitmap = &parent;
      g.Ready = true;
      g.OffsetX = pick(-10, 10);
      g.OffsetY = pick(-10, 10);
    } else {
      // Without a bitmap, the parent gets either KeyColor or a random fill colour.
      g.FillColor = pick(0, 1) ? KeyColor : static_cast<COLORREF>(pick(0, 0xFFFFFF));
    }
    const int state = pick(0, 4);
    const POINT offset{pick(-5, 5), pick(-5, 5)};
    const int hot = pick(-1, 4), normal = pick(-1, 4);
    // All three targets start with the same value, so any change outside the rectangle shows.
    PixelBitmap first = Filled(w, h, 0x5A5A5A5A), second = Filled(w, h, 0x5A5A5A5A);
    const int corner_flag = pick(0, 1);
    PaintSectionItem(index, u"FUZZ", g, hot, normal, &skin.manager(), first, offset, r, state, corner_flag);
    // Both calls get identical inputs, so the results must match pixel for pixel.
    PaintSectionItem(index, u"FUZZ", g, hot, normal, &skin.manager(), second, offset, r, state, corner_flag);
    PixelBitmap third = Filled(w, h, 0x5A5A5A5A);
    PaintSectionBackground(index, u"FUZZ", g, KeyColor, hot, normal, &skin.manager(), third, offset, r, state);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // Only the background painter's output is checked for staying inside r. The two item
        // results are compared with each other everywhere.
        bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        if (!inside) {
          ASSERT_EQ(third.Row32(y)[x], 0x5A5A5A5Au) << "round " << round << " at " << x << "," << y;
        }
        ASSERT_EQ(first.Row32(y)[x], second.Row32(y)[x]) << "round " << round << " at " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace wt
