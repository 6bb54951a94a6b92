// Composition: exact pixels on tiny screens, and seeded random layers against a straightforward
// floating-point model of "premultiplied over".

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/display/Compositor.h"

namespace wt {
namespace {

// Desktop colour shown wherever no layer covers the damaged area.
constexpr COLORREF kDesk = RGB(10, 20, 30);

// Packs a pixel as ARGB with alpha in the top byte, opaque by default.
std::uint32_t Px(int r, int g, int b, int a = 255) {
  return (std::uint32_t(a) << 24) | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b);
}

// The layer stores the bitmap's address, so the bitmap must outlive it, and its bounds are the
// bitmap size placed at x, y.
SurfaceLayer Layer(const PixelBitmap& pixels, int x, int y) {
  SurfaceLayer l;
  l.pixels = &pixels;
  l.bounds = RECT{x, y, x + pixels.Width(), y + pixels.Height()};
  return l;
}

TEST(Compositor, OpaqueWindowsCoverTheDesktopAndEachOther) {
  PixelBitmap screen(8, 4);
  PixelBitmap a(4, 4), b(2, 2);
  a.Fill(Px(200, 0, 0, 0));  // painted surfaces carry alpha 0: opaque windows ignore it
  b.Fill(Px(0, 200, 0, 0));
  // Later layers are drawn over earlier ones: pixel (3,1) lies in both and comes out green.
  SurfaceLayer layers[] = {Layer(a, 0, 0), Layer(b, 3, 1)};
  ComposeScreen(screen, layers, Region(RECT{0, 0, 8, 4}), kDesk);
  // The screen pixel comes out with alpha 255 even though the source alpha was 0.
  EXPECT_EQ(screen.Row32(0)[0], Px(200, 0, 0));
  EXPECT_EQ(screen.Row32(1)[3], Px(0, 200, 0));
  EXPECT_EQ(screen.Row32(1)[4], Px(0, 200, 0));
  EXPECT_EQ(screen.Row32(0)[4], Px(10, 20, 30));
  EXPECT_EQ(screen.Row32(3)[7], Px(10, 20, 30));
}

TEST(Compositor, OnlyTheDamagedAreaIsTouched) {
  PixelBitmap screen(4, 4);
  screen.Fill(Px(1, 2, 3));
  PixelBitmap a(4, 4);
  a.Fill(Px(200, 0, 0));
  SurfaceLayer layers[] = {Layer(a, 0, 0)};
  // The damage is the single pixel (1,1), so only it is rewritten and the rest keeps its prior
  // fill.
  ComposeScreen(screen, layers, Region(RECT{1, 1, 2, 2}), kDesk);
  EXPECT_EQ(screen.Row32(1)[1], Px(200, 0, 0));
  EXPECT_EQ(screen.Row32(0)[0], Px(1, 2, 3));
  EXPECT_EQ(screen.Row32(2)[2], Px(1, 2, 3));
}

TEST(Compositor, WindowRegionsCutTheWindow) {
  PixelBitmap screen(4, 4);
  PixelBitmap a(4, 4);
  a.Fill(Px(200, 0, 0));
  Region shape(RECT{1, 1, 3, 3});
  SurfaceLayer l = Layer(a, 0, 0);
  l.shape = &shape;
  ComposeScreen(screen, std::span(&l, 1), Region(RECT{0, 0, 4, 4}), kDesk);
  EXPECT_EQ(screen.Row32(0)[0], Px(10, 20, 30));
  EXPECT_EQ(screen.Row32(1)[1], Px(200, 0, 0));
  EXPECT_EQ(screen.Row32(3)[3], Px(10, 20, 30));
}

TEST(Compositor, PerPixelAndConstantAlphaAndColorKey) {
  PixelBitmap screen(3, 1);
  PixelBitmap a(3, 1);
  a.Row32(0)[0] = Px(100, 0, 0, 128);  // premultiplied: half-transparent red
  a.Row32(0)[1] = Px(0, 0, 0, 0);      // fully transparent
  a.Row32(0)[2] = Px(255, 0, 255, 255);
  SurfaceLayer l = Layer(a, 0, 0);
  l.perPixelAlpha = true;
  ComposeScreen(screen, std::span(&l, 1), Region(RECT{0, 0, 3, 1}), RGB(0, 0, 200));
  EXPECT_EQ(screen.Row32(0)[0], Px(100, 0, 100));  // 200 * (255 - 128) / 255 = 99.6 -> 100
  // A fully transparent premultiplied pixel leaves the background unchanged.
  EXPECT_EQ(screen.Row32(0)[1], Px(0, 0, 200));
  // Constant alpha halves an opaque window.
  l.perPixelAlpha = false;
  l.constantAlpha = 128;
  ComposeScreen(screen, std::span(&l, 1), Region(RECT{0, 0, 3, 1}), RGB(0, 0, 200));
  // Red is 255 * 128 / 255 = 128. Blue is 128 + 200 * 127 / 255 = 128 + 99.6, giving 228.
  EXPECT_EQ(screen.Row32(0)[2], Px(128, 0, 228));
  // A colour key leaves those pixels out.
  l.constantAlpha = 255;
  l.useColorKey = true;
  l.colorKey = RGB(255, 0, 255);
  ComposeScreen(screen, std::span(&l, 1), Region(RECT{0, 0, 3, 1}), RGB(0, 0, 200));
  // The pixel matching the key is skipped, so the blue background shows.
  EXPECT_EQ(screen.Row32(0)[2], Px(0, 0, 200));
}

TEST(Compositor, RandomLayersMatchTheReferenceModel) {
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> byte(0, 255);
  double worst = 0;
  for (int trial = 0; trial < 200; ++trial) {
    PixelBitmap screen(1, 1);
    PixelBitmap a(1, 1), b(1, 1);
    double ref[3] = {30, 20, 10};  // desktop r, g, b
    SurfaceLayer layers[2];
    PixelBitmap* bitmaps[2] = {&a, &b};
    for (int i = 0; i < 2; ++i) {
      int alpha = byte(rng);
      // Each channel is scaled by alpha so no channel exceeds alpha, keeping the pixel validly
      // premultiplied.
      int r = byte(rng) * alpha / 255, g = byte(rng) * alpha / 255, bl = byte(rng) * alpha / 255;
      bitmaps[i]->Row32(0)[0] = Px(r, g, bl, alpha);
      layers[i] = Layer(*bitmaps[i], 0, 0);
      layers[i].perPixelAlpha = true;
      layers[i].constantAlpha = static_cast<BYTE>(byte(rng));
      // In the model, constant alpha k scales both the premultiplied colour and the pixel alpha
      // before a plain "over": result = src + dst * (1 - sa), capped at 255.
      double k = layers[i].constantAlpha / 255.0;
      double sa = alpha / 255.0 * k;
      double src[3] = {r * k, g * k, bl * k};
      for (int c = 0; c < 3; ++c) ref[c] = std::min(255.0, src[c] + ref[c] * (1 - sa));
    }
    ComposeScreen(screen, layers, Region(RECT{0, 0, 1, 1}), RGB(30, 20, 10));
    std::uint32_t p = screen.Row32(0)[0];
    // Unpacks red, green and blue from the ARGB value.
    double got[3] = {double((p >> 16) & 255), double((p >> 8) & 255), double(p & 255)};
    for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(got[c] - ref[c]));
  }
  EXPECT_LE(worst, 2.0);  // two rounded blends
}

TEST(Compositor, RenderLayerGivesStraightAlphaInsideTheShape) {
  PixelBitmap a(2, 1);
  a.Row32(0)[0] = Px(100, 50, 0, 128);
  a.Row32(0)[1] = Px(9, 9, 9, 255);
  SurfaceLayer l = Layer(a, 40, 40);
  l.perPixelAlpha = true;
  PixelBitmap out = RenderLayer(l);
  // Colours are converted back to straight alpha: 100 * 255 / 128 = 199.2 gives 199, and 50 * 255
  // / 128 = 99.6 gives 100, with alpha kept at 128. The output is indexed from the layer's own
  // origin, not its position at 40,40.
  EXPECT_EQ(out.Row32(0)[0], Px(199, 100, 0, 128));
  EXPECT_EQ(out.Row32(0)[1], Px(9, 9, 9, 255));
  Region shape(RECT{1, 0, 2, 1});
  l.shape = &shape;
  out = RenderLayer(l);
  // A pixel outside the shape becomes all zero, alpha included.
  EXPECT_EQ(out.Row32(0)[0], 0u);
}

}  // namespace
}  // namespace wt
