// The painters that work on a control's skin data: its whole image with the background asked
// from the parent, the non-client border copied to the window, the corners refreshed from the
// parent, and the caption in skin colours.

#include <gtest/gtest.h>

#include "framework/Application.h"
#include "framework/Canvas.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "platform/gdi/DeviceContext.h"
#include "skin/common/ControlKinds.h"
#include "skin/paint/BorderMask.h"
#include "skin/paint/PaintFixtures.h"
#include "skin/paint/SectionBackground.h"
#include "skin/paint/SkinText.h"

namespace wt {
namespace {

using test::At;
using test::Coded;
using test::CraftedSkin;
using test::Filled;
using test::MakeSection;
using test::SkinnedWindowed;

// The opaque pixel for a COLORREF, the form that painted section colours are compared in.
Pixel32 Px(COLORREF c) { return ColorToPixel(c) | kAlphaMask; }

// form > parent panel (gradient, so it answers with its cached image) > box (border with a
// transparent top-left pixel).
class ControlPaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The border source's top-left pixel is the key, so the control's corner there shows its
    // parent.
    skin.Set(0, 0, kKeyPixel);
    TsGeneralData back = MakeSection(u"BACK", 0x102030);
    back.GradientPercent = 100;
    back.GradientArray = {{0x405060, 0x405060, 100, 0, 0}};
    skin.AddSection(back);
    int box = skin.AddSection(MakeSection(u"BOX", 0x0000FF));
    // The border is 6 x 6 with one state, fill 1 and margins 2: the sides stretch and no centre is
    // drawn, so the middle keeps the BOX colour.
    border = skin.AddItem(test::MakeItem(skin.manager(), u"BOX", u"BORDERSMASK", RECT{0, 0, 6, 6}, 1, 0, 1, 2, 2, 2, 2));
    skin.Section(box).BorderMaskIndex = border;
    form = new test::PlainForm(Application);
    form->SetBounds(0, 0, 100, 80);
    parent = new SkinnedWindowed(form, kKindPanel);
    parent->SetBounds(0, 0, 60, 50);
    parent->SetParent(form);
    parent->data.SetSkinSection(u"BACK");
    control = new SkinnedWindowed(form, kKindButton);
    // At 7, 9 inside the parent, the control's pixel 0, 0 lies over the parent's pixel 7, 9.
    control->SetBounds(7, 9, 12, 10);
    control->SetParent(parent);
    control->data.SetSkinSection(u"BOX");
    form->HandleNeeded();
    parent->HandleNeeded();
    control->HandleNeeded();
    // The parent's cached image: every pixel names its place.
    parent->data.PrepareCache();
    PixelBitmap& cache = parent->data.CacheBitmap->Pixels();
    for (int y = 0; y < cache.Height(); ++y)
      for (int x = 0; x < cache.Width(); ++x) cache.Row32(y)[x] = Coded(x, y, 99);
    parent->data.BackgroundChanged = false;
  }
  void TearDown() override { form->Free(); }

  HeadlessScreen screen;
  CraftedSkin skin{16, 16};
  int border = -1;
  TCustomForm* form = nullptr;
  SkinnedWindowed* parent = nullptr;
  SkinnedWindowed* control = nullptr;
};

TEST_F(ControlPaintTest, ImageFromParentShowsTheParentInTheKeyCorner) {
  control->data.PrepareCache();
  PixelBitmap& image = control->data.CacheBitmap->Pixels();
  PaintControlImageFromParent(control->data, parent, 0, 1, image, POINT{control->Left(), control->Top()},
                              RECT{0, 0, 12, 10});
  EXPECT_EQ(At(image, 0, 0), Coded(7, 9, 99)) << "the parent's pixel under the control";
  EXPECT_EQ(At(image, 1, 0), Coded(1, 0));
  EXPECT_EQ(At(image, 5, 5), Px(0x0000FF));

  // The parent changes behind the control: only the key corner pixels follow.
  PixelBitmap& cache = parent->data.CacheBitmap->Pixels();
  cache.Row32(9)[7] = 0xFF777777;
  cache.Row32(9)[8] = 0xFF888888;
  // Only parent pixel 7, 9 lies under a key pixel. Pixel 8, 9 changes too, but image pixel 1, 0
  // comes from the skin and stays.
  RefreshCorners(control->data, 0);
  EXPECT_EQ(At(image, 0, 0) & 0xFFFFFF, 0x777777u);
  EXPECT_EQ(At(image, 1, 0), Coded(1, 0));

  PixelBitmap small = Filled(4, 4, 0x12345678);
  PaintControlImage(control->data, ParentBackground{}, 0, 1, small, POINT{}, RECT{0, 0, 12, 10});
  EXPECT_EQ(At(small, 0, 0), 0x12345678u) << "a rectangle that does not fit: nothing";
}

TEST_F(ControlPaintTest, NonClientBorderGoesToTheCacheAndTheWindowStrips) {
  control->data.PrepareCache();
  PixelBitmap window = Filled(12, 10, 0xFF000000);
  HDC dc = CreateDCForBitmap(&window);
  RECT client{};
  // A border width of 3 insets the client rectangle by 3 on each side: 3, 3 to 9, 7 for 12 x 10.
  PaintNonClientBorder(dc, RECT{0, 0, 12, 10}, 3, client, 0, control->data);
  DeleteDC(dc);
  EXPECT_EQ(client.left, 3);
  EXPECT_EQ(client.top, 3);
  EXPECT_EQ(client.right, 9);
  EXPECT_EQ(client.bottom, 7);
  PixelBitmap& cache = control->data.CacheBitmap->Pixels();
  EXPECT_EQ(At(cache, 1, 0), Coded(1, 0));
  EXPECT_EQ(At(cache, 2, 2) & 0xFFFFFF, 0xFF0000u) << "the band inside the mask's margins: the section colour";
  EXPECT_EQ(At(window, 1, 0), Coded(1, 0)) << "strips copied to the window";
  EXPECT_EQ(At(window, 0, 0), Coded(7, 9, 99)) << "the key corner shows the parent behind the control";
  EXPECT_EQ(At(window, 5, 5), 0xFF000000u) << "the client area is left";
}

TEST_F(ControlPaintTest, DisabledCaptionTakesTheWeighedColour) {
  skin.Section(1).FontColor = {9013657, -1, -1, -1, -1};
  FillStateView(skin.Section(1));
  TsGeneralData global = MakeSection(u"GLOBALINFO", 1907997);
  skin.AddSection(global);
  TBitmap bitmap(80, 24, pf32bit);
  bitmap.Pixels().Fill(0xFF000000);
  bitmap.Canvas().Font().SetName(u"Tahoma");
  bitmap.Canvas().Font().SetHeight(-16);
  // Disabled text on black; the thick stems of "III" hold pixels of the exact blended colour, not
  // just edges smoothed into the background.
  WriteTextInSkin(bitmap.Canvas(), u"III", false, false, control->data, DT_SINGLELINE | DT_NOPREFIX, RECT{2, 2, 78, 22});
  const Pixel32 expected = ColorToPixel(WeighColors(9013657, 1907997, 0.4));
  bool found = false;
  // One exact match is enough, since smoothing changes the edge pixels.
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 80; ++x) found |= (At(bitmap.Pixels(), x, y) & 0xFFFFFF) == (expected & 0xFFFFFF);
  EXPECT_TRUE(found) << "solid stems of the text in WeighColors(text, global colour, 0.4)";
}

}  // namespace
}  // namespace wt
