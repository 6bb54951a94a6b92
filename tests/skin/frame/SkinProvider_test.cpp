// A form dressed by the frame provider with the program's own skin in extended-border mode, on
// the headless screen: the border window and its shadow, the caption buttons' hot, pressed and
// click rules, the glow fading in and out, clicks in the shadow, caption double-clicks, the
// system menu and the skin list.

#include <gtest/gtest.h>

#include "InternalSkinScreen.h"

#include <memory>

#include "framework/Application.h"
#include "framework/CustomForm.h"
#include "framework/Exceptions.h"
#include "framework/Menus.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "platform/gdi/Rect.h"
#include "platform/user/Input.h"
#include "platform/user/Message.h"
#include "platform/user/Timer.h"
#include "platform/user/User.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"
#include "skin/data/InternalSkin.h"
#include "skin/common/SkinBroadcast.h"
#include "skin/data/SkinEngineStart.h"
#include "skin/data/SkinManager.h"
#include "skin/common/BackgroundInfo.h"
#include "skin/data/SkinCommands.h"
#include "skin/frame/BorderForm.h"
#include "platform/gdi/RegionHandles.h"
#include "skin/frame/FrameSkinning.h"
#include "skin/frame/ShadowTemplates.h"
#include "skin/frame/SkinProvider.h"
#include "framework/StdCtrls.h"
#include "skin/frame/SystemMenu.h"
#include "skin/frame/TitleButtonFade.h"

namespace wt {
namespace {

class SkinProviderTest : public test::InternalSkinScreen {
 protected:
  // The main window's shape: bsSingle, system menu only, client 395 x 96, at (100, 100).
  TForm* MainLikeForm(TBorderIcons icons = {biSystemMenu}, TFormBorderStyle style = bsSingle) {
    auto* form = MakeForm<TForm>(Application);
    form->SetBorderStyle(style);
    form->SetBorderIcons(icons);
    form->SetCaption(u"Wendtext Converter");
    form->SetClientSize(395, 96);
    form->SetBounds(100, 100, form->Width(), form->Height());
    form->Show();
    screen_->Pump();
    return form;
  }
  TsSkinProvider* ProviderOf(TForm* form) { return TsSkinProvider::Of(form); }
  // A point of the frame image on the screen.
  POINT OnScreen(TsSkinProvider* p, int x, int y) {
    RECT b{};
    GetWindowRect(p->BorderForm()->BorderWindow(), &b);
    return POINT{b.left + x, b.top + y};
  }
  POINT CloseCentre(TsSkinProvider* p) {
    const RECT& r = p->Buttons()[cbClose].Bounds;
    return OnScreen(p, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }

};

TEST_F(SkinProviderTest, PlainCheckBoxOnTheFormIsDressedByTheProvidersAdapter) {
  manager_->SetThirdParty(tpCheckBoxes, u" \nTCheckBox");
  auto* form = MakeForm<TForm>(Application);
  auto* box = new TCheckBox(form);
  box->SetParent(form);
  box->SetBounds(10, 10, 120, 21);
  box->SetText(u"Ansi to Utf-8");
  form->SetBounds(100, 100, 300, 150);
  form->Show();
  screen_->Pump();
  TsSkinProvider* p = ProviderOf(form);
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->Adapter(), nullptr);
  EXPECT_EQ(p->Adapter()->Count(), 1);
  EXPECT_TRUE(AskSkinned(box->Handle()));
}

TEST_F(SkinProviderTest, FormsGetADeferredProviderWithABorderWindowBelowThem) {
  TForm* form = MainLikeForm();
  TsSkinProvider* p = ProviderOf(form);
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(p->Extended());
  HWND border = p->BorderForm()->BorderWindow();
  ASSERT_NE(border, nullptr);
  EXPECT_TRUE(IsWindowVisible(border));
  EXPECT_TRUE(IsEngineWindow(border));
  EXPECT_EQ(GetWindow(form->Handle(), GW_HWNDNEXT), border);  // directly below the form
  EXPECT_EQ(GetWindowLongPtrW(border, GWL_EXSTYLE) & 0x08080080, 0x08080080);
  // The frame image: 4 / 30 frame with the 11, 10, 11, 12 shadow band.
  RECT b{}, f{};
  GetWindowRect(border, &b);
  GetWindowRect(form->Handle(), &f);
  EXPECT_EQ(RectWidth(b), RectWidth(f) + 2 + 22);
  EXPECT_EQ(RectHeight(b), RectHeight(f) + 1 + 4 + 22);
  EXPECT_EQ(f.left - b.left, 12);
  EXPECT_EQ(f.top - b.top, 14);
  // The system menu style is gone from the window; the skinned menu knows the form has one.
  EXPECT_EQ(GetWindowLongPtrW(form->Handle(), GWL_STYLE) & WS_SYSMENU, 0);
  EXPECT_TRUE(p->SystemMenu()->VisibleClose());
}

TEST_F(SkinProviderTest, ShadowFallsOffOutwardsAndTheFrameIsOpaque) {
  TForm* form = MainLikeForm();
  TsSkinProvider* p = ProviderOf(form);
  const PixelBitmap& image = p->FrameImage().Pixels();
  auto alpha = [&](int x, int y) { return static_cast<int>(image.Row32(y)[x] >> 24); };
  const int mid = image.Height() / 2;
  EXPECT_EQ(alpha(11, mid), 255);   // the frame's left edge
  EXPECT_EQ(alpha(413, mid), 255);  // its right edge
  // Outside it the shadow grows fainter with the distance, and is nearly gone at the edge.
  EXPECT_GT(alpha(10, mid), alpha(5, mid));
  EXPECT_GT(alpha(5, mid), alpha(0, mid));
  EXPECT_GT(alpha(10, mid), 0);
  EXPECT_LT(alpha(0, mid), 40);
  EXPECT_GT(alpha(200, image.Height() - 10), alpha(200, image.Height() - 1));
}

TEST_F(SkinProviderTest, RoundedCornersShowTheShadowAndTheEdgesAreOpaque) {
  TForm* form = MainLikeForm();
  TsSkinProvider* p = ProviderOf(form);
  const PixelBitmap& image = p->FrameImage().Pixels();
  const RECT f = p->Metrics().FrameRect;
  auto pixel = [&](int x, int y) { return image.Row32(y)[x]; };
  const struct {
    int x, y;
  } corners[] = {{f.left, f.top}, {f.right - 1, f.top}, {f.left, f.bottom - 1}, {f.right - 1, f.bottom - 1}};
  for (const auto& c : corners) {
    // The outermost corner pixel is a key pixel of the masks: the (premultiplied, black)
    // shadow shows there, never the key colour the painters fill it with.
    const std::uint32_t p0 = pixel(c.x, c.y);
    EXPECT_LT(p0 >> 24, 255u) << c.x << "," << c.y;
    EXPECT_GT(p0 >> 24, 0u) << c.x << "," << c.y;
    EXPECT_EQ(p0 & 0x00FFFFFF, 0u) << c.x << "," << c.y;
  }
  // The edges between the corners and the caption bar are opaque.
  const int midX = (f.left + f.right) / 2, midY = (f.top + f.bottom) / 2;
  for (POINT e : {POINT{midX, f.top}, POINT{midX, f.bottom - 1}, POINT{f.left, midY}, POINT{f.right - 1, midY}})
    EXPECT_EQ(pixel(e.x, e.y) >> 24, 255u) << e.x << "," << e.y;
  // No key colour is left anywhere in the image.
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) ASSERT_NE(pixel(x, y) & 0x00FFFFFF, 0x00FF00FFu) << x << "," << y;
}

TEST_F(SkinProviderTest, InFrameFormsCutTheCornersOutOfTheirRegion) {
  manager_->SetExtendedBorders(false);
  TForm* form = MainLikeForm();
  TsSkinProvider* p = ProviderOf(form);
  ASSERT_FALSE(p->Extended());
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(form->Handle(), region), 0);
  RECT w{};
  GetWindowRect(form->Handle(), &w);
  const int width = RectWidth(w), height = RectHeight(w);
  EXPECT_FALSE(PtInRegion(region, 0, 0));
  EXPECT_FALSE(PtInRegion(region, width - 1, 0));
  EXPECT_FALSE(PtInRegion(region, 0, height - 1));
  EXPECT_FALSE(PtInRegion(region, width - 1, height - 1));
  EXPECT_TRUE(PtInRegion(region, width / 2, 0));
  EXPECT_TRUE(PtInRegion(region, 0, height / 2));
  EXPECT_TRUE(PtInRegion(region, 6, 6));
  DeleteObject(region);
}

TEST_F(SkinProviderTest, ChildrenAreGivenTheFrameImageAtTheClientOffsets) {
  TForm* form = MainLikeForm();
  TsSkinProvider* p = ProviderOf(form);
  BackgroundInfo info;
  SendMessageW(form->Handle(), SkinCommand, MakeSkinCommandParam(SkinCode::GetBackground), reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.FillKind, bfImage);
  EXPECT_EQ(info.Image, &p->FrameImage().Pixels());
  EXPECT_EQ(info.OffsetX, p->Metrics().ClientOffsetX);
  EXPECT_EQ(info.OffsetY, p->Metrics().ClientOffsetY);
}

TEST_F(SkinProviderTest, WhatTheFormPaintsLandsInTheFrameImage) {
  auto* form = MakeForm<TForm>(Application);
  form->SetBorderStyle(bsSingle);
  form->SetBorderIcons({biSystemMenu});
  form->SetClientSize(200, 100);
  form->SetBounds(100, 100, form->Width(), form->Height());
  form->OnPaint = [form](TObject*) {
    form->Canvas().Brush().SetColor(static_cast<TColor>(0x0000FF));  // red
    form->Canvas().FillRect(RECT{0, 0, 10, 10});
  };
  form->Show();
  screen_->Pump();
  TsSkinProvider* p = ProviderOf(form);
  p->MarkChanged();
  p->PaintFrameImage();
  const FrameMetrics m = p->Metrics();
  const PixelBitmap& image = p->FrameImage().Pixels();
  EXPECT_EQ(image.Row32(m.ClientOffsetY + 5)[m.ClientOffsetX + 5] & 0x00FFFFFF, 0x00FF0000u);
  EXPECT_NE(image.Row32(m.ClientOffsetY + 15)[m.ClientOffsetX + 15] & 0x00FFFFFF, 0x00FF0000u);
}

// The first and last columns of the frame image in [x0, x1) with a pixel (0xRRGGBB) in rows
// [y0, y1) that `match` accepts; (-1, -1) when none has.
template <class Match>
std::pair<int, int> MatchingColumns(TsSkinProvider* p, int x0, int x1, int y0, int y1, Match match) {
  const PixelBitmap& image = p->FrameImage().Pixels();
  int first = -1, last = -1;
  for (int x = x0; x < x1; ++x)
    for (int y = y0; y < y1; ++y)
      if (match(image.Row32(y)[x] & 0x00FFFFFF)) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return {first, last};
}

// The caption text's columns in the frame image: where its colour differs from the bar's.
std::pair<int, int> CaptionTextColumns(TsSkinProvider* p) {
  const FrameMetrics m = p->Metrics();
  const RECT icon = p->IconRect();
  const int y0 = m.TitleRect.top + 8, y1 = m.TitleRect.bottom - 6;
  const std::uint32_t bar = p->FrameImage().Pixels().Row32((y0 + y1) / 2)[icon.right + 3] & 0x00FFFFFF;
  return MatchingColumns(p, icon.right + 2, m.TitleRect.right - p->ButtonsWidth() - 4, y0, y1,
                         [bar](std::uint32_t rgb) { return rgb != bar; });
}

TEST_F(SkinProviderTest, ARightToLeftFormShowsItsLeftAlignedCaptionOnTheRight) {
  TForm* form = MainLikeForm();
  TsSkinProvider* p = ProviderOf(form);
  const auto [ltrFirst, ltrLast] = CaptionTextColumns(p);
  ASSERT_GT(ltrFirst, 0);
  form->SetBiDiMode(bdRightToLeft);
  p->MarkChanged();
  p->PaintFrameImage();
  const auto [rtlFirst, rtlLast] = CaptionTextColumns(p);
  EXPECT_GT(rtlFirst, ltrFirst + 100);
  EXPECT_GT(rtlLast, ltrLast + 100);
  // Only the text swaps sides: the title buttons keep their places, and so do their hit tests.
  const RECT close = p->Buttons()[cbClose].Bounds;
  EXPECT_EQ(close.right, p->Metrics().Width - p->Metrics().Shadow.right - 4 - 1);
  const POINT centre{(close.left + close.right) / 2, (close.top + close.bottom) / 2};
  EXPECT_EQ(p->CaptionButtonHit(centre, -1), HTCLOSE);
}

// The columns of the caption bar (between its top and bottom 6 pixels) that hold a colour
// (0xRRGGBB); (-1, -1) when none does.
std::pair<int, int> ColumnsOfColour(TsSkinProvider* p, std::uint32_t rgb) {
  const FrameMetrics m = p->Metrics();
  return MatchingColumns(p, m.TitleRect.left, m.TitleRect.right, m.TitleRect.top + 6, m.TitleRect.bottom - 6,
                         [rgb](std::uint32_t pixel) { return pixel == rgb; });
}

TEST_F(SkinProviderTest, ASkinsCaptionSectionLiesBehindTheCaptionTextAndColoursIt) {
  TForm* form = MainLikeForm();
  TsSkinProvider* p = ProviderOf(form);
  const auto [plainFirst, plainLast] = CaptionTextColumns(p);
  ASSERT_GT(plainFirst, 0);
  ASSERT_EQ(ColumnsOfColour(p, 0xFF0000).first, -1);
  // A plain red "CAPTION" section with green text.
  TsGeneralData caption;
  caption.Name = u"CAPTION";
  caption.States = 1;
  caption.Color = 0x0000FF;                   // red
  caption.FontColor = {0x00FF00, -1, -1, -1, -1};  // green
  FillStateView(caption);
  manager_->Model().SkinSectionTable.push_back(caption);
  SendMessageW(form->Handle(), SkinCommand, MakeSkinCommandParam(SkinCode::RefreshSkin), 0);
  screen_->Pump();
  p->MarkChanged();
  p->PaintFrameImage();
  // The section covers the text rectangle grown by 4 pixels; the text moves 2 pixels right.
  const int textLeft = p->IconRect().right + 2 + 4;
  const auto [redFirst, redLast] = ColumnsOfColour(p, 0xFF0000);
  EXPECT_EQ(redFirst, textLeft - 4);
  EXPECT_EQ(redLast, p->Metrics().Width - p->ButtonsWidth() - p->Metrics().Shadow.right - 12 + 4 - 1);
  const auto [greenFirst, greenLast] = ColumnsOfColour(p, 0x00FF00);
  EXPECT_GE(greenFirst, textLeft);
  EXPECT_EQ(greenFirst - plainFirst, 2);
  EXPECT_EQ(greenLast - plainLast, 2);
}

TEST_F(SkinProviderTest, AnAddedTitleFollowsTheCaptionOrTakesItsPlace) {
  TForm* form = MainLikeForm();
  TsSkinProvider* p = ProviderOf(form);
  const auto [mainFirst, mainLast] = CaptionTextColumns(p);
  ASSERT_GT(mainFirst, 0);
  p->AddedTitle.Text = u"(2 files)";
  p->AddedTitle.Font.SetColor(0xFF0000);  // blue
  p->MarkChanged();
  p->PaintFrameImage();
  const auto [blueFirst, blueLast] = ColumnsOfColour(p, 0x0000FF);
  EXPECT_GT(blueFirst, mainLast);
  EXPECT_LE(blueFirst, mainLast + 4 + 3);
  EXPECT_EQ(CaptionTextColumns(p).first, mainFirst);
  // Inactive, its own colour goes half-way to the bar's text colour: no pure blue is left.
  SendMessageW(form->Handle(), WM_NCACTIVATE, FALSE, 0);
  p->MarkChanged();
  p->PaintFrameImage();
  ASSERT_EQ(p->ActiveLook(), 0);
  EXPECT_EQ(ColumnsOfColour(p, 0x0000FF).first, -1);
  SendMessageW(form->Handle(), WM_NCACTIVATE, TRUE, 0);
  // Without the main caption the added text starts where the caption did.
  p->AddedTitle.ShowMainCaption = false;
  p->MarkChanged();
  p->PaintFrameImage();
  const auto [aloneFirst, aloneLast] = ColumnsOfColour(p, 0x0000FF);
  EXPECT_GE(aloneFirst, mainFirst - 1);
  EXPECT_LE(aloneFirst, mainFirst + 3);
  EXPECT_EQ(CaptionTextColumns(p).first, aloneFirst);
  EXPECT_EQ(aloneLast - aloneFirst, blueLast - blueFirst);
}

TEST_F(SkinProviderTest, ACaptionSectionWithAGlowSizeGlowsBehindTheText) {
  TForm* form = MainLikeForm();
  TsSkinProvider* p = ProviderOf(form);
  const PixelBitmap& image = p->FrameImage().Pixels();
  const auto [first, last] = CaptionTextColumns(p);
  ASSERT_GT(first, 0);
  // Just above the text's middle: the bar's own colour before, reddened by the glow after.
  const int x = (first + last) / 2, y = p->Metrics().TitleRect.top + 6;
  const std::uint32_t plain = image.Row32(y)[x];
  for (TsGeneralData& s : manager_->Model().SkinSectionTable) {
    if (s.Name != u"FORMTITLE") continue;
    for (TsGenState& state : s.Props) {
      state.GlowSize = 6;
      state.GlowColor = 0x0000FF;  // red
    }
  }
  p->DropCaptionGlow();
  p->MarkChanged();
  p->PaintFrameImage();
  const std::uint32_t glowing = image.Row32(y)[x];
  EXPECT_GT((glowing >> 16) & 0xFF, ((plain >> 16) & 0xFF) + 10);
  EXPECT_EQ(glowing >> 24, 255u);
}

TEST_F(SkinProviderTest, CloseGlowsWhenHoveredAndFadesOutWhenLeft) {
  TForm* form = MainLikeForm();
  TsSkinProvider* p = ProviderOf(form);
  const RECT close = p->Buttons()[cbClose].Bounds;
  EXPECT_EQ(RectWidth(close), 27);
  EXPECT_EQ(RectHeight(close), 17);
  screen_->MoveMouse(CloseCentre(p));
  screen_->Pump();
  EXPECT_EQ(p->HotCode(), HTCLOSE);
  const TacSBAnimation* glow = p->Animation(cbClose);
  ASSERT_NE(glow, nullptr);
  // The 47 x 37 glow image, 10 pixels left of and above the button.
  const POINT topLeft = OnScreen(p, close.left - 10, close.top - 10);
  EXPECT_EQ(glow->LookRect().left, topLeft.x);
  EXPECT_EQ(glow->LookRect().top, topLeft.y);
  EXPECT_EQ(RectWidth(glow->LookRect()), 47);
  EXPECT_EQ(RectHeight(glow->LookRect()), 37);
  EXPECT_LT(glow->Alpha(), 255);
  screen_->Advance(200);
  EXPECT_EQ(glow->Alpha(), 255);
  // Leaving: the glow fades and its window goes.
  screen_->MoveMouse(POINT{700, 500});
  screen_->Pump();
  screen_->Advance(300);
  EXPECT_EQ(p->HotCode(), 0);
  EXPECT_EQ(p->Animation(cbClose), nullptr);
}

TEST_F(SkinProviderTest, PressMoveOffAndBackReleaseDoesNothing) {
  TForm* form = MainLikeForm();
  TsSkinProvider* p = ProviderOf(form);
  const POINT close = CloseCentre(p);
  screen_->MoveMouse(close);
  screen_->MouseDown(close);
  screen_->Pump();
  EXPECT_TRUE(TsSkinProvider::PressedOnButton());
  EXPECT_EQ(p->Buttons()[cbClose].State, 2);
  screen_->MoveMouse(OnScreen(p, 200, 20));
  screen_->MoveMouse(close);
  screen_->MouseUp(close);
  screen_->Pump();
  EXPECT_TRUE(IsWindow(form->Handle()));
  EXPECT_TRUE(form->Visible());
  // A clean press and release closes.
  screen_->MouseDown(close);
  screen_->MouseUp(close);
  screen_->Pump();
  EXPECT_FALSE(form->Visible());
  EXPECT_EQ(p->BorderForm() ? p->BorderForm()->BorderWindow() : nullptr, nullptr);
}

TEST_F(SkinProviderTest, InactiveFormsShowNormalButtonsAtHalfStrength) {
  TForm* form = MainLikeForm();
  TsSkinProvider* p = ProviderOf(form);
  const RECT r = p->Buttons()[cbClose].Bounds;
  const int x = (r.left + r.right) / 2, y = r.top + 3;
  const std::uint32_t active = p->FrameImage().Pixels().Row32(y)[x];
  SendMessageW(form->Handle(), WM_NCACTIVATE, FALSE, 0);
  EXPECT_EQ(p->ActiveLook(), 0);
  const std::uint32_t inactive = p->FrameImage().Pixels().Row32(y)[x];
  EXPECT_NE(active, inactive);
  // Half way between the button's colour and the caption bar's behind it.
  const int red = static_cast<int>((inactive >> 16) & 0xFF), redActive = static_cast<int>((active >> 16) & 0xFF);
  EXPECT_LT(red, redActive);
  EXPECT_GT(red, 29);
}

TEST_F(SkinProviderTest, AClickInTheShadowReachesTheWindowBelow) {
  auto* below = MakeForm<TForm>(Application);
  below->SetBounds(20, 20, 300, 300);
  int clicks = 0;
  below->OnClick = [&](TObject*) { ++clicks; };
  below->Show();
  TForm* form = MainLikeForm();
  TsSkinProvider* p = ProviderOf(form);
  const POINT shadow = OnScreen(p, 4, 60);  // left shadow band, over `below`
  screen_->Click(shadow);
  screen_->Pump();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(IsWindow(form->Handle()));
}

TEST_F(SkinProviderTest, CaptionDoubleClickOfASingleFormWithoutMaximiseDoesNothing) {
  TForm* form = MainLikeForm();
  TsSkinProvider* p = ProviderOf(form);
  RECT before{};
  GetWindowRect(form->Handle(), &before);
  screen_->DoubleClick(OnScreen(p, 200, 20));
  screen_->Pump();
  RECT after{};
  GetWindowRect(form->Handle(), &after);
  EXPECT_TRUE(EqualRect(&before, &after));
  EXPECT_FALSE(IsZoomed(form->Handle()));
  // With biMaximize it maximises, and the border window keeps only its inner frame.
  TForm* big = MainLikeForm({biSystemMenu, biMaximize, biMinimize}, bsSizeable);
  TsSkinProvider* q = ProviderOf(big);
  screen_->DoubleClick(OnScreen(q, 150, 20));
  screen_->Pump();
  EXPECT_TRUE(IsZoomed(big->Handle()));
}

TEST_F(SkinProviderTest, MaximisedTheFrameLeavesTheScreenAndRestoringBringsItBack) {
  TForm* form = MainLikeForm({biSystemMenu, biMaximize, biMinimize}, bsSizeable);
  TsSkinProvider* p = ProviderOf(form);
  RECT before{}, b{};
  GetWindowRect(form->Handle(), &before);
  GetWindowRect(p->BorderForm()->BorderWindow(), &b);
  const POINT offset{before.left - b.left, before.top - b.top};
  SendMessageW(form->Handle(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  screen_->Pump();
  ASSERT_TRUE(IsZoomed(form->Handle()));
  // The system border off the screen; the internal skin's caption (30) is 3 pixels above the
  // system's + 4, which the window gives back at the top.
  RECT f{};
  GetWindowRect(form->Handle(), &f);
  EXPECT_EQ(f.left, -4);
  EXPECT_EQ(f.top, -1);
  EXPECT_EQ(RectWidth(f), 800 + 8);
  EXPECT_EQ(RectHeight(f), 600 + 8 - 3);
  EXPECT_EQ(form->ClientToScreen(POINT{0, 0}).x, 0);
  // The border window shows only the caption bar: its shadow and the frame's borders would lie
  // beyond the screen's edges.
  HWND border = p->BorderForm()->BorderWindow();
  ASSERT_NE(border, nullptr);
  GetWindowRect(border, &b);
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(border, region), 0);
  RECT box{};
  GetRgnBox(region, &box);
  DeleteObject(region);
  OffsetRect(&box, b.left, b.top);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.right, 800);
  EXPECT_EQ(box.top, 0);
  EXPECT_EQ(box.bottom, form->ClientToScreen(POINT{0, 0}).y);
  // Restoring brings back the window, its frame and its shadow.
  SendMessageW(form->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
  screen_->Pump();
  RECT after{};
  GetWindowRect(form->Handle(), &after);
  EXPECT_TRUE(EqualRect(&before, &after));
  border = p->BorderForm()->BorderWindow();
  GetWindowRect(border, &b);
  EXPECT_EQ(before.left - b.left, offset.x);
  EXPECT_EQ(before.top - b.top, offset.y);
  region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(border, region), 0);
  GetRgnBox(region, &box);
  DeleteObject(region);
  EXPECT_EQ(box.left, 0);  // the shadow band is shown again
  EXPECT_EQ(box.top, 0);
}

TEST_F(SkinProviderTest, DoubleClickOnTheIconCloses) {
  TForm* form = MainLikeForm();
  TsSkinProvider* p = ProviderOf(form);
  const RECT icon = p->IconRect();
  screen_->DoubleClick(OnScreen(p, (icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2));
  screen_->Pump();
  EXPECT_FALSE(form->Visible());
}

TEST_F(SkinProviderTest, DraggingTheCaptionMovesFormAndFrameTogether) {
  TForm* form = MainLikeForm();
  TsSkinProvider* p = ProviderOf(form);
  const POINT from = OnScreen(p, 200, 20);
  screen_->Drag(from, POINT{from.x + 50, from.y + 30});
  screen_->Pump();
  RECT f{}, b{};
  GetWindowRect(form->Handle(), &f);
  GetWindowRect(p->BorderForm()->BorderWindow(), &b);
  EXPECT_EQ(f.left, 150);
  EXPECT_EQ(f.top, 130);
  EXPECT_EQ(f.left - b.left, 12);
  EXPECT_EQ(f.top - b.top, 14);
}

TEST_F(SkinProviderTest, SystemMenuItemsAndSkinListColumns) {
  TForm* form = MainLikeForm();
  TsSkinProvider* p = ProviderOf(form);
  TsSystemMenu* menu = p->SystemMenu();
  const struct {
    const char16_t* name;
    bool visible, enabled;
  } items[] = {{u"acIR", true, false}, {u"acIM", true, true},  {u"acIS", true, false},
               {u"acIN", false, false}, {u"acIX", false, false}, {u"acIC", true, true}};
  for (const auto& i : items) {
    TMenuItem* item = menu->ItemNamed(i.name);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Visible(), i.visible) << std::string(i.name, i.name + 4);
    EXPECT_EQ(item->Enabled(), i.enabled) << std::string(i.name, i.name + 4);
  }
  EXPECT_EQ(menu->ItemNamed(u"acIC")->ShortCutText(), u"Alt+F4");
  // The skin list: one radio item per skin, the current one checked, a new column every 20.
  for (int i = 0; i < 24; ++i) {
    TsStoredSkin* s = manager_->InternalSkins.Add();
    s->Name = u"Extra " + std::u16string(1, static_cast<char16_t>(u'A' + i));
  }
  menu->UpdateSkinList(manager_, true);
  TMenuItem* list = menu->Items()->Items(0);
  ASSERT_EQ(list->Name(), u"SkinSelectItem");
  EXPECT_EQ(list->Caption(), u"Available skins");
  EXPECT_TRUE(menu->Items()->Items(1)->IsLine());
  ASSERT_GE(list->Count(), 21);
  EXPECT_EQ(list->Items(20)->Break(), mbBreak);
  EXPECT_EQ(list->Items(19)->Break(), mbNone);
  int checked = 0;
  for (int i = 0; i < list->Count(); ++i) checked += list->Items(i)->Checked() ? 1 : 0;
  EXPECT_EQ(checked, 1);
  menu->UpdateSkinList(manager_, false);
  EXPECT_EQ(menu->Items()->Items(0)->Name(), u"acIR");
}

TEST_F(SkinProviderTest, AFormDestroyedWhileItsGlowFadesLeavesNoWindowsBehind) {
  TForm* form = MainLikeForm();
  TsSkinProvider* p = ProviderOf(form);
  screen_->MoveMouse(CloseCentre(p));
  screen_->Pump();
  ASSERT_NE(p->Animation(cbClose), nullptr);
  HWND glow = p->Animation(cbClose)->Window();
  HWND border = p->BorderForm()->BorderWindow();
  delete form;
  screen_->Advance(100);
  EXPECT_FALSE(IsWindow(glow));
  EXPECT_FALSE(IsWindow(border));
}

TEST_F(SkinProviderTest, ProviderOnANonFormIsRefused) {
  auto* plain = new TComponent(Application);
  EXPECT_THROW(new TsSkinProvider(plain), EAbort);
}

}  // namespace
}  // namespace wt
