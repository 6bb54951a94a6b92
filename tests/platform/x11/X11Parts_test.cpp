// The X11 presenter's pure parts: file URIs, layer pixels and shapes, key symbols.

#include <gtest/gtest.h>

#include "platform/display/x11/DropTarget.h"
#include "platform/display/x11/Keyboard.h"
#include "platform/display/x11/SurfacePixels.h"
#include "platform/gdi/Rect.h"
#include "platform/user/UserConstants.h"

#include <X11/keysym.h>

namespace wt::x11 {
namespace {

// Each case pairs a whole text/uri-list payload with the paths it must yield, in order; an empty
// vector means every entry in that payload is rejected.
TEST(UriList, FileUrisBecomePaths) {
  struct Case {
    const char* list;
    std::vector<std::u16string> paths;
  };
  // The cases cover both CRLF and bare LF line ends, comment and blank lines, hosts, schemes,
  // escapes and text encoding. In the last case, %25 decodes to a literal percent sign, and no
  // second decoding pass runs on it.
  const Case cases[] = {
      {"file:///tmp/a%20b\r\n", {u"/tmp/a b"}},
      {"file:///x\nfile:///y", {u"/x", u"/y"}},                                   // LF only, no final end
      {"# comment\r\nfile:///x\r\n\r\n", {u"/x"}},                               // comments, empty lines
      {"FILE:///Up%2fper", {u"/Up/per"}},                                        // scheme case, %2f
      {"file://localhost/l", {u"/l"}},                                           // the local host
      {"file://elsewhere.invalid/r", {}},                                        // another machine
      {"file:/short", {u"/short"}},                                              // no authority
      {"http://h/x\r\nftp://h/y", {}},                                           // other schemes
      {"file:///bad%zz\r\nfile:///cut%4", {}},                                   // broken escapes
      {"file:///nul%00byte", {}},                                                // no NUL in paths
      {"file:///%D0%B6", {u"/\u0436"}},                                          // UTF-8
      {"file:///caf%E9", {u"/caf\xDCE9"}},                                       // not UTF-8: escaped
      {"file:///with%25percent", {u"/with%percent"}},
  };
  // The raw list is streamed into the failure message, so a failing case shows which payload
  // produced it.
  for (const Case& c : cases) {
    EXPECT_EQ(ParseUriList(c.list), c.paths) << c.list;
  }
}

// The bounds are placed at (10,20) rather than the origin, so the checks below show that pixel and
// shape coordinates are relative to the layer. The layer only points at the bitmap, which must
// outlive it.
SurfaceLayer LayerOf(const PixelBitmap& pixels) {
  SurfaceLayer l;
  l.bounds = RECT{10, 20, 10 + pixels.Width(), 20 + pixels.Height()};
  l.pixels = &pixels;
  return l;
}

// The same three pixels are converted under four layer setups, and each setup changes only the
// flags it needs.
TEST(SurfacePixels, ConvertsForCompositedAndOpaqueSurfaces) {
  PixelBitmap px(3, 1);
  px.Row32(0)[0] = 0x80402010u;  // premultiplied half alpha
  px.Row32(0)[1] = 0x00FF00FFu;  // colour key (magenta) with alpha 0
  px.Row32(0)[2] = 0xFF112233u;
  SurfaceLayer layer = LayerOf(px);
  std::uint32_t out[3] = {};
  RECT all{0, 0, 3, 1};

  // An ordinary window: opaque whatever its alpha bytes say (text leaves them alone).
  ConvertLayerArea(layer, SurfaceMode::Composited, all, out, 3);
  // Without per-pixel alpha, only the alpha byte is forced to FF. The colour bytes 402010 pass
  // through unchanged.
  EXPECT_EQ(out[0], 0xFF402010u);
  EXPECT_EQ(out[1], 0xFFFF00FFu);

  layer.perPixelAlpha = true;
  ConvertLayerArea(layer, SurfaceMode::Composited, all, out, 3);
  // With per-pixel alpha on a composited surface, the premultiplied pixel is copied as it is.
  EXPECT_EQ(out[0], 0x80402010u);
  EXPECT_EQ(out[1], 0u) << "colour above alpha is clamped: premultiplied alpha 0 is black nothing";
  ConvertLayerArea(layer, SurfaceMode::Opaque, all, out, 3);
  // For the opaque visual, colours are unpremultiplied: 40, 20 and 10 at alpha 80 become 80, 40
  // and 20, and the alpha byte is dropped to 0.
  EXPECT_EQ(out[0], 0x00804020u) << "straight colour for the default visual";
  EXPECT_EQ(out[2], 0x00112233u);

  layer.perPixelAlpha = false;
  layer.useColorKey = true;
  layer.colorKey = RGB(255, 0, 255);
  layer.constantAlpha = 128;
  // The pixel matching the colour key becomes fully transparent. The others take the constant
  // alpha and are premultiplied by it with rounding: blue 0x33 gives (51*128+127)/255 = 26.
  ConvertLayerArea(layer, SurfaceMode::Composited, all, out, 3);
  EXPECT_EQ(out[1], 0u);
  EXPECT_EQ(out[2] >> 24, 128u);
  EXPECT_EQ(out[2] & 0xFF, (0x33u * 128 + 127) / 255);
}

// Shape rectangles are horizontal runs of qualifying pixels, and runs that repeat on consecutive
// rows are merged into one band.
TEST(SurfacePixels, ShapesFollowAlphaKeyAndRegion) {
  // Rows 0-1: alpha 255, 100, 255, 255; row 2: all 255 -> bands merge where the runs agree.
  PixelBitmap px(4, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) px.Row32(y)[x] = (y < 2 && x == 1) ? 0x64000000u : 0xFF000000u;
  }
  SurfaceLayer layer = LayerOf(px);
  layer.perPixelAlpha = true;
  // Per-pixel alpha needs a shape only on an opaque surface, because a composited one can show the
  // alpha itself.
  EXPECT_TRUE(NeedsShape(layer, SurfaceMode::Opaque));
  EXPECT_FALSE(NeedsShape(layer, SurfaceMode::Composited));
  // With the opaque threshold, the alpha-100 column at x=1 is cut from rows 0-1. This leaves two
  // rectangles on either side, and row 2 forms a full-width band.
  std::vector<RECT> rects = ShapeRects(layer, kOpaqueAlpha);
  std::vector<RECT> want{{0, 0, 1, 2}, {2, 0, 4, 2}, {0, 2, 4, 3}};
  ASSERT_EQ(rects.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(EqualRect(&rects[i], &want[i])) << i;
  // Any alpha counts for the input shape.
  EXPECT_EQ(ShapeRects(layer, 1).size(), 1u);
  // A window region cuts as well.
  Region region(RECT{0, 0, 2, 3});
  layer.shape = &region;
  // The region {0,0,2,3} clips each rectangle: {2,0,4,2} disappears and {0,2,4,3} shrinks to
  // {0,2,2,3}.
  rects = ShapeRects(layer, kOpaqueAlpha);
  want = {{0, 0, 1, 2}, {0, 2, 2, 3}};
  ASSERT_EQ(rects.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(EqualRect(&rects[i], &want[i])) << i;
  // Pixel lookups also respect the region: (3,2) lies outside it and reads as 0, even though the
  // bitmap holds FF000000 there.
  EXPECT_EQ(LayerPixel(layer, 3, 2), 0u);
  EXPECT_EQ(LayerPixel(layer, 0, 2), 0xFF000000u);
}

TEST(Keys, SymbolsAndPlacesGiveVirtualKeys) {
  struct Case {
    KeySym sym;
    UINT vk;
  };
  const Case cases[] = {{XK_a, 'A'}, {XK_Z, 'Z'}, {XK_5, '5'}, {XK_F1, VK_F1}, {XK_F12, VK_F12},
                        {XK_Return, VK_RETURN}, {XK_KP_Enter, VK_RETURN}, {XK_Left, VK_LEFT},
                        {XK_Shift_L, VK_LSHIFT}, {XK_Control_R, VK_RCONTROL}, {XK_Alt_L, VK_LMENU},
                        {XK_BackSpace, VK_BACK}, {XK_Delete, VK_DELETE}, {XK_space, VK_SPACE},
                        {XK_KP_0, VK_NUMPAD0}, {XK_Cyrillic_ze, 0}, {XK_dead_acute, 0}};
  // Letters map to their uppercase character whatever their case, and keysyms with no virtual key,
  // such as a Cyrillic letter or a dead key, give 0.
  for (const Case& c : cases) EXPECT_EQ(VirtualKeyForKeysym(c.sym), c.vk) << std::hex << c.sym;
  // Keycodes are mapped on their own, apart from any keysym, and keycode 9 gives 0.
  EXPECT_EQ(VirtualKeyForKeycode(24), static_cast<UINT>('Q'));
  EXPECT_EQ(VirtualKeyForKeycode(58), static_cast<UINT>('M'));
  EXPECT_EQ(VirtualKeyForKeycode(19), static_cast<UINT>('0'));
  EXPECT_EQ(VirtualKeyForKeycode(9), 0u);
}

}  // namespace
}  // namespace wt::x11
