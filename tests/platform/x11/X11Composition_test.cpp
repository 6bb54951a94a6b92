// A compositing manager coming and going while the program runs.

#include "platform/user/SystemMetrics.h"
#include "platform/x11/X11Scene.h"

#include <X11/extensions/shape.h>

namespace wt::test {
namespace {

// Returns 0 for a null window or a failed query, so the polling conditions below just stay false.
int Depth(::Display* d, ::Window w) {
  XWindowAttributes a{};
  if (!w || !XGetWindowAttributes(d, w, &a)) return 0;
  return a.depth;
}

TEST_P(X11PlainSceneTest, SwitchingTheCompositorKeepsTheSceneRight) {
  BOOL on = TRUE;
  DwmIsCompositionEnabled(&on);
  EXPECT_FALSE(on);
  EXPECT_EQ(Depth(probe, Xid(shadow)), 24);

  ASSERT_TRUE(server->StartCompositor());
  // Once a compositor runs, both windows must be recreated with 32-bit depth.
  ASSERT_TRUE(PumpUntil([&] { return Depth(probe, Xid(shadow)) == 32 && Depth(probe, Xid(main)) == 32; }));
  DwmIsCompositionEnabled(&on);
  EXPECT_TRUE(on);
  EXPECT_GT(Count(main, WM_DWMCOMPOSITIONCHANGED), 0);
  PixelBitmap blended = Screenshot();
  // Each channel of the desktop color is halved and packed as 0xRRGGBB; for example, 0xA5 / 2
  // gives 0x52.
  std::uint32_t halfDesktop = ((0x3A / 2) << 16) | ((0x6E / 2) << 8) | (0xA5 / 2);
  EXPECT_PRED3(Near, RgbAt(blended, 90, 250), halfDesktop, 10);
  POINT m = ScreenPointOf(main, 300, 200);
  // The main window's own pixels keep their color while blending is in effect.
  EXPECT_PRED3(Near, RgbAt(blended, m.x, m.y), Rgb(kMainColor), 8);

  server->StopCompositor();
  // Stopping the compositor brings the window back to 24-bit depth.
  ASSERT_TRUE(PumpUntil([&] { return Depth(probe, Xid(shadow)) == 24; }));
  DwmIsCompositionEnabled(&on);
  EXPECT_FALSE(on);
  PixelBitmap cut = Screenshot();
  // Without composition, the same point shows the desktop color unblended.
  EXPECT_PRED3(Near, RgbAt(cut, 90, 250), kDesktopRgb, 8);
  EXPECT_PRED3(Near, RgbAt(cut, m.x, m.y), Rgb(kMainColor), 8);
}

}  // namespace
}  // namespace wt::test
