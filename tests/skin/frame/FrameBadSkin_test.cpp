// Skins that lack what the frame draws with: title-button images, glow images, the caption-bar
// section, the frame section itself, a usable shadow; and windows too small for their frame.
// The frame falls back (fewer buttons, the plain hot look, no band, the system's frame), and
// nothing crashes or shows the key colour.

#include <gtest/gtest.h>

#include "InternalSkinScreen.h"

#include <functional>
#include <memory>
#include <string>

#include "framework/Application.h"
#include "framework/CustomForm.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "platform/gdi/Rect.h"
#include "platform/gdi/RegionHandles.h"
#include "platform/user/Input.h"
#include "platform/user/Message.h"
#include "platform/user/Timer.h"
#include "platform/user/User.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"
#include "skin/common/SkinBroadcast.h"
#include "skin/data/InternalSkin.h"
#include "skin/data/SkinCommands.h"
#include "skin/data/SkinEngineStart.h"
#include "skin/data/SkinManager.h"
#include "skin/frame/BorderForm.h"
#include "skin/frame/FrameSkinning.h"
#include "skin/frame/ShadowTemplates.h"
#include "skin/frame/SkinProvider.h"
#include "skin/frame/TitleButtonFade.h"

namespace wt {
namespace {

// rfind starting at position 0 can only match at index 0, so this tests for a prefix.
bool StartsWith(const std::u16string& s, std::u16string_view prefix) { return s.rfind(prefix, 0) == 0; }
bool Contains(const std::u16string& s, std::u16string_view part) { return s.find(part) != std::u16string::npos; }

// Fixture over the internal-skin screen. Each test damages the loaded skin model in place, then
// makes the form's provider read it again.
class FrameBadSkinTest : public test::InternalSkinScreen {
 protected:
  // Builds a shown form with only the system-menu icon. SetBounds moves it to 100,100 while
  // keeping the outer size that the client size produced. The pump lets the skinned frame be built
  // before the test reads it.
  TForm* Form(TFormBorderStyle style = bsSingle, int clientWidth = 395, int clientHeight = 96) {
    auto* form = MakeForm<TForm>(Application);
    form->SetBorderStyle(style);
    form->SetBorderIcons({biSystemMenu});
    form->SetCaption(u"Wendtext Converter");
    form->SetClientSize(clientWidth, clientHeight);
    form->SetBounds(100, 100, form->Width(), form->Height());
    form->Show();
    screen_->Pump();
    return form;
  }
  // Takes items out of the loaded skin (renamed, so no lookup finds them) and lets the form's
  // provider read the skin again.
  void RemoveItems(TForm* form, const std::function<bool(const TsMaskData&)>& which) {
    // Entries are renamed rather than erased, so every entry keeps its position in the table,
    // which the model's Indices fields refer to.
    for (TsMaskData& item : manager_->Model().SkinMaskTable)
      if (which(item)) item.Key = u"REMOVED" + item.Key;
    Reapply(form);
  }
  // SendMessageW delivers RefreshSkin synchronously; the pump then runs the repaints that follow.
  void Reapply(TForm* form) {
    SendMessageW(form->Handle(), SkinCommand, MakeSkinCommandParam(SkinCode::RefreshSkin), 0);
    screen_->Pump();
  }
  // Checks every pixel of the frame image with the alpha byte masked off, failing at the first
  // pixel equal to the key colour.
  static void ExpectNoKeyColour(TsSkinProvider* p) {
    const PixelBitmap& image = p->FrameImage().Pixels();
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x) ASSERT_NE(image.Row32(y)[x] & 0x00FFFFFF, 0x00FF00FFu) << x << "," << y;
  }
  // Frame coordinates are relative to the separate border window, so they are shifted by that
  // window's screen origin.
  POINT OnScreen(TsSkinProvider* p, int x, int y) {
    RECT b{};
    GetWindowRect(p->BorderForm()->BorderWindow(), &b);
    return POINT{b.left + x, b.top + y};
  }

};

// Every GLOBALINFO entry starting with BI, SI or TITLEBUTTON is removed, so no caption button has
// an image. None is shown, yet the row keeps height 21. A click 10 pixels in from the frame's
// right and 8 below its top, where Close would be, leaves no hot code and the form open.
TEST_F(FrameBadSkinTest, WithoutTitleButtonImagesNoButtonIsShownAndTheCaptionStillWorks) {
  TForm* form = Form();
  TsSkinProvider* p = TsSkinProvider::Of(form);
  RemoveItems(form, [](const TsMaskData& i) {
    return i.Section == u"GLOBALINFO" &&
           (StartsWith(i.Key, u"BI") || StartsWith(i.Key, u"SI") || StartsWith(i.Key, u"TITLEBUTTON"));
  });
  for (int i = 0; i < kCaptionButtonCount; ++i) EXPECT_FALSE(p->Buttons()[i].Shown) << i;
  EXPECT_EQ(p->Buttons().Height, 21);
  ExpectNoKeyColour(p);
  // Where Close was, the caption now answers: a press and release there close nothing.
  const POINT corner = OnScreen(p, p->Metrics().FrameRect.right - 10, p->Metrics().FrameRect.top + 8);
  screen_->Click(corner);
  screen_->Pump();
  EXPECT_EQ(p->HotCode(), 0);
  EXPECT_TRUE(form->Visible());
}

// Only GLOW entries go, so Close is still shown. Hovering its centre makes it hot and starts an
// animation whose look rectangle matches the button's bounds in screen coordinates. Once the mouse
// leaves and 300 is advanced, the animation is gone.
TEST_F(FrameBadSkinTest, WithoutGlowImagesTheHotCloseButtonFadesInItsOwnLook) {
  TForm* form = Form();
  TsSkinProvider* p = TsSkinProvider::Of(form);
  RemoveItems(form, [](const TsMaskData& i) { return i.Section == u"GLOBALINFO" && Contains(i.Key, u"GLOW"); });
  const RECT close = p->Buttons()[cbClose].Bounds;
  ASSERT_TRUE(p->Buttons()[cbClose].Shown);
  screen_->MoveMouse(OnScreen(p, (close.left + close.right) / 2, (close.top + close.bottom) / 2));
  screen_->Pump();
  ASSERT_EQ(p->HotCode(), HTCLOSE);
  ASSERT_NE(p->Animation(cbClose), nullptr);
  const RECT look = p->Animation(cbClose)->LookRect();
  EXPECT_EQ(look.left, OnScreen(p, close.left, close.top).x);
  EXPECT_EQ(look.top, OnScreen(p, close.left, close.top).y);
  EXPECT_EQ(RectWidth(look), RectWidth(close));
  EXPECT_EQ(RectHeight(look), RectHeight(close));
  screen_->MoveMouse(POINT{700, 500});
  screen_->Advance(300);
  EXPECT_EQ(p->Animation(cbClose), nullptr);
}

// Renaming FORMTITLE hides the section from lookups. The frame stays extended, the caption row 15
// pixels below the frame top is fully opaque, and the bottom-left frame pixel has alpha below 255.
TEST_F(FrameBadSkinTest, WithoutTheCaptionBarSectionTheFrameSectionShowsUnderTheCaption) {
  TForm* form = Form();
  TsSkinProvider* p = TsSkinProvider::Of(form);
  for (TsGeneralData& s : manager_->Model().SkinSectionTable)
    if (s.Name == u"FORMTITLE") s.Name = u"REMOVEDFORMTITLE";
  Reapply(form);
  ASSERT_TRUE(p->Extended());
  ExpectNoKeyColour(p);
  const PixelBitmap& image = p->FrameImage().Pixels();
  const RECT f = p->Metrics().FrameRect;
  EXPECT_EQ(image.Row32(f.top + 15)[f.left + 100] >> 24, 255u);  // the caption area is opaque
  EXPECT_LT(image.Row32(f.bottom - 1)[f.left] >> 24, 255u);       // the frame's corners stay round
}

// Without the FORM section, the provider drops the extended frame. GetWindowRgn returning 0 means
// no window region is set, and WS_SYSMENU is back in the style. Hovering the caption must leave
// the form visible.
TEST_F(FrameBadSkinTest, WithoutTheFrameSectionTheWindowKeepsTheSystemsFrame) {
  TForm* form = Form();
  TsSkinProvider* p = TsSkinProvider::Of(form);
  ASSERT_TRUE(p->Extended());
  for (TsGeneralData& s : manager_->Model().SkinSectionTable)
    if (s.Name == u"FORM") s.Name = u"REMOVEDFORM";
  Reapply(form);
  EXPECT_FALSE(p->Extended());
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(form->Handle(), region), 0) << "the window is still cut";
  DeleteObject(region);
  // The system's own frame gets its buttons back.
  EXPECT_NE(GetWindowLongPtrW(form->Handle(), GWL_STYLE) & WS_SYSMENU, 0);
  screen_->MoveMouse(POINT{form->Left() + 50, form->Top() + 10});
  screen_->Pump();
  EXPECT_TRUE(form->Visible());
}

// A hand-made EXBORDER mask, whose source rectangle lies far outside any image, is appended and
// made the model's ExBorder. The shadow templates are then rebuilt from it. All four margins come
// out 0, and the top-left frame pixel is fully zero.
TEST_F(FrameBadSkinTest, AnUnusableShadowImageGivesNoBand) {
  TForm* form = Form();
  TsSkinProvider* p = TsSkinProvider::Of(form);
  // An "EXBORDER" whose picture lies outside every image.
  SkinModel& model = manager_->Model();
  TsMaskData broken;
  broken.Section = u"GLOBALINFO";
  broken.Key = u"EXBORDER";
  broken.SourceRect = RECT{5000, 5000, 5040, 5040};
  broken.StateCount = 2;
  broken.MarginLeft = broken.MarginTop = broken.MarginRight = broken.MarginBottom = 20;
  broken.Owner = manager_;
  model.SkinMaskTable.push_back(std::move(broken));
  model.Indices.ExBorder = static_cast<int>(model.SkinMaskTable.size()) - 1;
  CurrentSkinManagerHost().BuildShadowTemplates(*manager_);
  Reapply(form);
  const RECT sh = CurrentShadowTemplates().Margins;
  EXPECT_EQ(sh.left + sh.top + sh.right + sh.bottom, 0);
  RECT b{}, f{};
  GetWindowRect(p->BorderForm()->BorderWindow(), &b);
  GetWindowRect(form->Handle(), &f);
  EXPECT_EQ(RectWidth(b), RectWidth(f) + 2);  // the skin's frame alone
  ExpectNoKeyColour(p);
  // Its rounded corners show what lies behind the window.
  EXPECT_EQ(p->FrameImage().Pixels().Row32(0)[0], 0u);
}

// Each case sizes a form below its frame, down to 0 x 0. It then hovers and clicks near the
// corner, deactivates the form and deletes it. A bsNone form must have no caption and no extended
// frame, and any non-empty frame image must be free of the key colour.
TEST_F(FrameBadSkinTest, WindowsSmallerThanTheirFrameAndWithoutCaption) {
  const struct {
    TFormBorderStyle style;
    int width, height;
  } cases[] = {{bsSingle, 1, 1}, {bsSizeable, 0, 0}, {bsNone, 5, 5}, {bsDialog, 2, 40}, {bsToolWindow, 3, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.style) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
    TForm* form = Form(c.style, c.width, c.height);
    TsSkinProvider* p = TsSkinProvider::Of(form);
    ASSERT_NE(p, nullptr);
    // Form set the client size, which adds the frame, so the raw sizes are applied again as the
    // outer bounds.
    form->SetBounds(100, 100, c.width, c.height);
    screen_->Pump();
    if (c.style == bsNone) {
      EXPECT_EQ(p->Metrics().CaptionHeightExt, 0);
      EXPECT_FALSE(p->Extended());
    }
    if (!p->FrameImage().Pixels().Empty()) ExpectNoKeyColour(p);
    screen_->MoveMouse(POINT{102, 101});
    screen_->Click(POINT{102, 101});
    SendMessageW(form->Handle(), WM_NCACTIVATE, FALSE, 0);
    screen_->Pump();
    delete form;
    screen_->Pump();
  }
}

}  // namespace
}  // namespace wt
