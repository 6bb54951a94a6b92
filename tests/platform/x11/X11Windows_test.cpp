// The scene's windows as native X windows: kinds, titles, classes, sizes, stacking, pixels.

#include <gmock/gmock.h>

#include "platform/x11/X11Scene.h"

#include <X11/extensions/shape.h>

namespace wt::test {
namespace {

bool Has(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// The attributes start zeroed, so if the query fails they come back as zeros rather than garbage.
XWindowAttributes AttributesOf(::Display* d, ::Window w) {
  XWindowAttributes a{};
  XGetWindowAttributes(d, w, &a);
  return a;
}

TEST_P(X11SceneTest, EveryShownTopLevelWindowHasANativeWindowOfItsKind) {
  struct Expect {
    HWND* hwnd;
    const char* type;
    bool overrideRedirect;
    bool taskbar;
    RECT rect;
  };
  // The normal and dialog windows are left to the window manager. The shadow and tool popups are
  // override-redirect and are kept off the taskbar.
  const Expect table[] = {
      {&main, "_NET_WM_WINDOW_TYPE_NORMAL", false, true, {100, 100, 500, 400}},
      {&dialog, "_NET_WM_WINDOW_TYPE_DIALOG", false, false, {600, 120, 840, 280}},
      {&shadow, "_NET_WM_WINDOW_TYPE_POPUP_MENU", true, false, {80, 80, 520, 420}},
      {&tool, "_NET_WM_WINDOW_TYPE_POPUP_MENU", true, false, {600, 400, 720, 480}},
  };
  for (const Expect& e : table) {
    ::Window w = Xid(*e.hwnd);
    // Each table row is identified by its title length and left edge.
    SCOPED_TRACE(testing::Message() << "window " << GetWindowTextString(*e.hwnd).size() << " rect.left " << e.rect.left);
    ASSERT_NE(w, 0u);
    XWindowAttributes a = AttributesOf(probe, w);
    EXPECT_EQ(a.map_state, IsViewable);
    EXPECT_EQ(a.x, e.rect.left);
    EXPECT_EQ(a.y, e.rect.top);
    EXPECT_EQ(a.width, e.rect.right - e.rect.left);
    EXPECT_EQ(a.height, e.rect.bottom - e.rect.top);
    EXPECT_EQ(a.override_redirect != 0, e.overrideRedirect);
    // Windows get a 32-bit depth (with an alpha channel) only when a compositing manager runs, and
    // 24 otherwise.
    EXPECT_EQ(a.depth, GetParam() ? 32 : 24);  // alpha surfaces only with a compositing manager
    EXPECT_EQ(AtomProperty(probe, w, "_NET_WM_WINDOW_TYPE"), std::vector<std::string>{e.type});
    EXPECT_EQ(Has(AtomProperty(probe, w, "_NET_WM_STATE"), "_NET_WM_STATE_SKIP_TASKBAR"), !e.taskbar);
    // WM_CLASS holds the instance and class names, each NUL-terminated: 8+1+8+1 = 18 bytes.
    EXPECT_EQ(StringProperty(probe, w, "WM_CLASS"), std::string("wendtext\0Wendtext\0", 18));
    // No decorations from a window manager: the skin draws the frame.
    std::vector<long> motif = LongProperty(probe, w, "_MOTIF_WM_HINTS");
    // The Motif hints are five longs. Flag bit 2 marks the decorations field (the third long) as
    // valid, and a value of 0 there asks for no decorations.
    ASSERT_EQ(motif.size(), 5u);
    EXPECT_EQ(motif[0] & 2, 2);
    EXPECT_EQ(motif[2], 0);
    // Listing WM_DELETE_WINDOW asks for closes to arrive as client messages instead of the
    // connection being killed.
    EXPECT_THAT(LongProperty(probe, w, "WM_PROTOCOLS"), testing::Contains(static_cast<long>(XInternAtom(probe, "WM_DELETE_WINDOW", False))));
  }
  // The expected value is kMainTitle encoded as UTF-8.
  EXPECT_EQ(StringProperty(probe, Xid(main), "_NET_WM_NAME"), "Wendtext \xE2\x80\x94 \xD0\x9F\xD1\x80\xD0\xBE\xD0\xB1\xD0\xB0");
  EXPECT_EQ(StringProperty(probe, Xid(dialog), "_NET_WM_NAME"), "Dialog \xCE\xA9");
  ::Window transient = 0;
  // The dialog's transient-for hint names its owner's native window.
  ASSERT_TRUE(XGetTransientForHint(probe, Xid(dialog), &transient));
  EXPECT_EQ(transient, Xid(main));
  // An icon: width, height, then that many pixels.
  std::vector<long> icon = LongProperty(probe, Xid(main), "_NET_WM_ICON");
  ASSERT_GE(icon.size(), 2u);
  // For example, a 16x16 icon takes 2 + 256 = 258 longs.
  EXPECT_EQ(icon.size(), 2u + static_cast<size_t>(icon[0] * icon[1]));
}

TEST_P(X11SceneTest, TitleChangesReachTheNativeWindow) {
  SetWindowTextW(main, u"Gr\u00FC\u00DFe \u4F60\u597D");
  screen->Pump();
  XSync(probe, False);
  EXPECT_EQ(StringProperty(probe, Xid(main), "_NET_WM_NAME"), "Gr\xC3\xBC\xC3\x9F" "e \xE4\xBD\xA0\xE5\xA5\xBD");
}

// Our native windows in X stacking order, bottom first.
std::vector<::Window> NativeOrder(::Display* d, const std::vector<::Window>& ours) {
  ::Window root = 0, parent = 0, *children = nullptr;
  unsigned n = 0;
  std::vector<::Window> order;
  // XQueryTree lists the root's children from bottom to top, and only our windows are kept, in
  // that order.
  if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) return order;
  for (unsigned i = 0; i < n; ++i) {
    if (std::find(ours.begin(), ours.end(), children[i]) != ours.end()) order.push_back(children[i]);
  }
  XFree(children);
  return order;
}

TEST_P(X11SceneTest, NativeStackingFollowsTheWindowSystem) {
  auto expected = [&] {
    std::vector<::Window> order;
    // The window system's surface layers give the expected bottom-first order. It is recomputed
    // after every change.
    for (const SurfaceLayer& layer : GetSurfaceLayers()) order.push_back(Xid(layer.window));
    return order;
  };
  std::vector<::Window> want = expected();
  ASSERT_EQ(want.size(), 4u);
  EXPECT_EQ(NativeOrder(probe, want), want);
  // Raising the tool window, then the main window (its dialog and shadow come along).
  for (HWND raise : {tool, main}) {
    SetWindowPos(raise, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    screen->Pump();
    XSync(probe, False);
    want = expected();
    EXPECT_EQ(NativeOrder(probe, want), want);
  }
  // After main is raised, its owned dialog is expected at the very top.
  EXPECT_EQ(want.back(), Xid(dialog)) << "owned windows stay above their owner";
}

TEST_P(X11SceneTest, ScreenshotShowsTheScene) {
  PixelBitmap shot = SaveScreenshot(GetParam() ? "x11-scene-composited" : "x11-scene-plain");
  ASSERT_FALSE(shot.Empty());
  POINT m = ScreenPointOf(main, 300, 200), p = ScreenPointOf(pad, 80, 30), d = ScreenPointOf(dialog, 120, 60);
  EXPECT_PRED3(Near, RgbAt(shot, m.x, m.y), Rgb(kMainColor), 8);
  EXPECT_PRED3(Near, RgbAt(shot, p.x, p.y), Rgb(kPadColor), 8);
  EXPECT_PRED3(Near, RgbAt(shot, d.x, d.y), Rgb(kDialogColor), 8);
  // (660,440) lies inside the tool's rectangle {600,400,720,480}, and (1000,740) lies outside
  // every scene window.
  EXPECT_PRED3(Near, RgbAt(shot, 660, 440), Rgb(kToolColor), 8);
  EXPECT_PRED3(Near, RgbAt(shot, 1000, 740), kDesktopRgb, 8);
  // The shadow's strip left of the main window: half-dark desktop when blended, the plain
  // desktop when it is cut away (never black).
  std::uint32_t shade = RgbAt(shot, 90, 250);
  // Halving each desktop channel: 3A, 6E and A5 become 1D, 37 and 52.
  std::uint32_t halfDesktop = ((0x3A / 2) << 16) | ((0x6E / 2) << 8) | (0xA5 / 2);
  if (GetParam()) {
    EXPECT_PRED3(Near, shade, halfDesktop, 10);
  } else {
    EXPECT_PRED3(Near, shade, kDesktopRgb, 8);
  }
}

TEST_P(X11SceneTest, WithoutCompositorAlphaSurfacesAreCutToTheirOpaquePixels) {
  int count = 0, ordering = 0;
  // Every shadow pixel has alpha 128, so without a compositor none count as opaque and the
  // bounding shape is empty.
  XRectangle* rects = XShapeGetRectangles(probe, Xid(shadow), ShapeBounding, &count, &ordering);
  if (rects) XFree(rects);
  if (GetParam()) {
    EXPECT_EQ(count, 1) << "with a compositor the alpha surface keeps its rectangle";
  } else {
    EXPECT_EQ(count, 0) << "half-transparent pixels are not shown without a compositor";
  }
  // Click-through: the pointer is never delivered to the shadow's native window.
  rects = XShapeGetRectangles(probe, Xid(shadow), ShapeInput, &count, &ordering);
  if (rects) XFree(rects);
  EXPECT_EQ(count, 0);
}

TEST_P(X11SceneTest, HiddenWindowsAreUnmappedAndDestroyedOnesGo) {
  ::Window tw = Xid(tool);
  ShowWindow(tool, SW_HIDE);
  screen->Pump();
  XSync(probe, False);
  XWindowAttributes a{};
  ASSERT_TRUE(XGetWindowAttributes(probe, tw, &a));
  EXPECT_EQ(a.map_state, IsUnmapped);
  DestroyWindow(tool);
  tool = nullptr;
  screen->Pump();
  XSync(probe, False);
  ::Window root = 0, parent = 0, *children = nullptr;
  unsigned n = 0;
  ASSERT_TRUE(XQueryTree(probe, DefaultRootWindow(probe), &root, &parent, &children, &n));
  std::vector<::Window> order(children, children + n);
  XFree(children);
  // The window no longer being among the root's children shows it was destroyed, not just
  // unmapped.
  EXPECT_EQ(std::count(order.begin(), order.end(), tw), 0);
}

// Each X11SceneTest runs twice, with suffixes Plain and Composited, once without a compositing
// manager and once with one.
INSTANTIATE_TEST_SUITE_P(Compositor, X11SceneTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Composited" : "Plain"; });

}  // namespace
}  // namespace wt::test
