// The frame's arithmetic with exact numbers: metrics of both modes, icon and caption text
// placement, title-button placement and hit tests, the border window's offsets, hit tests,
// shadow band and snapping.

#include <gtest/gtest.h>

#include "platform/gdi/Rect.h"
#include "platform/user/UserConstants.h"
#include "skin/frame/BorderGeometry.h"
#include "skin/frame/FrameMetrics.h"
#include "skin/frame/TitleButtonLayout.h"

namespace wt {
namespace {

// Compares all four edges, because RECT has no equality operator of its own.
bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// On failure, prints the actual rectangle as left,top,right,bottom.
#define EXPECT_RECT(r, l, t, rr, b) EXPECT_TRUE(Same((r), RECT{(l), (t), (rr), (b)})) \
    << (r).left << "," << (r).top << "," << (r).right << "," << (r).bottom

// The internal skin's values: no BORDERWIDTH / TITLEHEIGHT keys, BIRIGHT 1, BISPACE -1, BIVALIGN 1.
FrameSkinValues InternalSkin() {
  FrameSkinValues s;
  s.ButtonRight = 1;
  s.ButtonSpace = -1;
  s.ButtonVAlign = 1;
  return s;
}

// The main window: bsSingle with a caption and a system menu, client 395 x 96.
FrameWindowFacts MainWindow() {
  // The outer size is the client plus a 3-pixel system border on each side, plus a 23-pixel
  // caption. That gives 395 + 6 = 401 wide and 96 + 6 + 23 = 125 high.
  FrameWindowFacts w;
  w.BorderStyle = bsSingle;
  w.Style = WS_CAPTION | WS_SYSMENU | WS_POPUP;
  w.ClientWidth = 395;
  w.ClientHeight = 96;
  w.WindowWidth = 395 + 2 * 3;
  w.WindowHeight = 96 + 2 * 3 + 23;
  return w;
}

// Extended mode with the default shadow margins; the composition flag picks the wider set.
FrameMode Extended(bool composition) {
  FrameMode mode;
  mode.Extended = true;
  mode.Shadow = DefaultShadowMargins(composition);
  return mode;
}

// Trace: the skin frame is 395 + 2 * 4 = 403 wide and 30 + 96 + 4 = 130 high. Shadow margins 11,
// 10, 11, 12 bring this to 425 x 152, and FrameRect starts at 11,10. ExtraWidth is 4 - 3 = 1 and
// ExtraTitle is 30 - (23 + 3) = 4, the growth over the system frame. The client sits at 11 + 4 =
// 15 and 10 + 30 = 40.
TEST(FrameMetrics, InternalSkinExtendedGivesAFourPixelFrameAndThirtyPixelCaption) {
  FrameMetrics m = ComputeFrameMetrics(InternalSkin(), MainWindow(), Extended(false));
  EXPECT_TRUE(m.HasFrame);
  EXPECT_EQ(m.SysBorderWidth, 3);
  EXPECT_EQ(m.FrameBorderXExt, 4);
  EXPECT_EQ(m.FrameBorderXPlain, 3);
  EXPECT_EQ(m.FrameBorderYExt, 0);
  EXPECT_EQ(m.CaptionHeightExt, 30);
  EXPECT_EQ(m.CaptionHeightPlain, 23);
  EXPECT_EQ(m.ExtraWidth, 1);
  EXPECT_EQ(m.ExtraTitle, 4);
  EXPECT_EQ(m.Width, 425);
  EXPECT_EQ(m.Height, 152);
  EXPECT_RECT(m.FrameRect, 11, 10, 414, 140);
  EXPECT_RECT(m.TitleRect, 11, 10, 414, 40);
  EXPECT_EQ(m.ClientOffsetX, 15);
  EXPECT_EQ(m.ClientOffsetY, 40);
  // The frame around the client: 4 pixels left, right and below, 30 above.
  EXPECT_EQ(m.ClientOffsetX - m.FrameRect.left, 4);
  EXPECT_EQ(m.FrameRect.right - (m.ClientOffsetX + 395), 4);
  EXPECT_EQ(m.FrameRect.bottom - (m.ClientOffsetY + 96), 4);
  EXPECT_EQ(m.ClientOffsetY - m.FrameRect.top, 30);
}

// Composition margins are 12, 11, 12, 13, one more than 11, 10, 11, 12 on each side. The window
// therefore grows by 2 each way, to 427 x 154, and the client offsets by 1, to 16 and 41.
TEST(FrameMetrics, CompositionWidensTheShadowBandByOnePixelEachSide) {
  FrameMetrics m = ComputeFrameMetrics(InternalSkin(), MainWindow(), Extended(true));
  EXPECT_RECT(m.Shadow, 12, 11, 12, 13);
  EXPECT_EQ(m.Width, 427);
  EXPECT_EQ(m.Height, 154);
  EXPECT_EQ(m.ClientOffsetX, 16);
  EXPECT_EQ(m.ClientOffsetY, 41);
  EXPECT_RECT(DefaultShadowMargins(false), 11, 10, 11, 12);
}

// The form lies inside the border window at (left, top), and its client sits 3 pixels right and 26
// pixels down inside it. Without composition that gives 15 - 3 = 12 and 40 - 26 = 14, and
// composition adds 1 to each. The form region is the client in form coordinates: 3..398 across,
// 26..122 down.
TEST(FrameMetrics, BorderWindowOffsetsPutTheHoleOverTheClientArea) {
  for (bool composition : {false, true}) {
    FrameSkinValues skin = InternalSkin();
    FrameMetrics m = ComputeFrameMetrics(skin, MainWindow(), Extended(composition));
    const int left = BorderLeftOffset(skin, m), top = BorderTopOffset(skin, m, false);
    EXPECT_EQ(left, composition ? 13 : 12);
    EXPECT_EQ(top, composition ? 15 : 14);
    // The client starts 3 pixels right of and 26 below the form's origin.
    EXPECT_EQ(left + 3, m.ClientOffsetX);
    EXPECT_EQ(top + 26, m.ClientOffsetY);
    BorderRegionInput in{m, skin, false, 395, 96};
    RECT hole = BorderClientHole(in);
    EXPECT_RECT(hole, m.ClientOffsetX, m.ClientOffsetY, m.ClientOffsetX + 395, m.ClientOffsetY + 96);
    RECT form = ExtendedFormRegion(m, MainWindow(), false);
    EXPECT_RECT(form, 3, 26, 398, 122);
  }
}

// FrameMode{} is not extended, so the system's sizes stand. A 4-pixel sizing border gives 403 x
// 127 with no shadow, and since the skin frame also measures 4, there are no extras. The client
// lies 4 pixels in and 127 - 96 - 4 = 27 down.
TEST(FrameMetrics, PlainModeUsesTheSystemFrame) {
  FrameWindowFacts w = MainWindow();
  w.BorderStyle = bsSizeable;
  w.Style = WS_OVERLAPPEDWINDOW;
  w.WindowWidth = 395 + 8;
  w.WindowHeight = 96 + 8 + 23;
  FrameMetrics m = ComputeFrameMetrics(InternalSkin(), w, FrameMode{});
  EXPECT_EQ(m.SysBorderWidth, 4);
  EXPECT_EQ(m.FrameBorderXExt, 4);
  EXPECT_EQ(m.FrameBorderYPlain, 4);
  EXPECT_EQ(m.CaptionHeightExt, 23);
  EXPECT_EQ(m.ExtraWidth, 0);
  EXPECT_EQ(m.ExtraTitle, 0);
  EXPECT_EQ(m.Width, 403);
  EXPECT_EQ(m.Height, 127);
  EXPECT_EQ(m.ClientOffsetX, 4);
  EXPECT_EQ(m.ClientOffsetY, 127 - 96 - 4);
}

// A bsNone popup has no frame and no caption. A minimised window that is not the main form is 3 +
// 23 + 2 = 28 high, and its title rectangle runs to the bottom.
TEST(FrameMetrics, FormsWithoutFrameOrCaption) {
  FrameWindowFacts w = MainWindow();
  w.BorderStyle = bsNone;
  w.Style = WS_POPUP;
  FrameMetrics m = ComputeFrameMetrics(InternalSkin(), w, Extended(false));
  EXPECT_FALSE(m.HasFrame);
  EXPECT_EQ(m.CaptionHeightExt, 0);
  EXPECT_EQ(m.CaptionHeightPlain, 0);
  // A minimised window that is not the main form: only its caption plus 2 pixels.
  FrameWindowFacts iconic = MainWindow();
  iconic.Minimized = true;
  iconic.MainForm = false;
  FrameMetrics mi = ComputeFrameMetrics(InternalSkin(), iconic, FrameMode{});
  EXPECT_EQ(mi.Height, 3 + 23 + 2);
  EXPECT_EQ(mi.TitleRect.bottom, mi.Height);
}

// Only with the third argument true does a MaxHeight of 20 ask for the system caption height. With
// UseSysCaptionHeight set, the extended caption is 27 despite TitleHeight 20. BorderTopOffset,
// with its flag, is then the shadow top 10 plus ExtraTitle plus 4.
TEST(FrameMetrics, SysCaptionHeightWhenTheSkinsMaximisedCaptionIsLow) {
  FrameSkinValues skin = InternalSkin();
  skin.MaxHeight = 20;
  EXPECT_TRUE(NeedsSysCaptionHeight(skin, true, true, 23));
  EXPECT_FALSE(NeedsSysCaptionHeight(skin, true, false, 23));
  EXPECT_FALSE(NeedsSysCaptionHeight(InternalSkin(), true, true, 23));  // 30 >= 27
  FrameMode mode = Extended(false);
  mode.UseSysCaptionHeight = true;
  skin.TitleHeight = 20;
  FrameMetrics m = ComputeFrameMetrics(skin, MainWindow(), mode);
  EXPECT_EQ(m.CaptionHeightExt, 27);
  EXPECT_EQ(BorderTopOffset(skin, m, true), 10 + m.ExtraTitle + 4);
}

// The available space maps to icon sizes in steps: up to 8 gives 1, 9 to 16 gives 8, and 17 to 30
// gives 16.
TEST(FrameMetrics, IconSizeRule) {
  const struct {
    int available, size;
  } cases[] = {{-100, 1}, {0, 1}, {8, 1}, {9, 8}, {16, 8}, {17, 16}, {30, 16}};
  for (const auto& c : cases) EXPECT_EQ(IconSizeRule(c.available), c.size) << c.available;
}

// The icon's left, 15, is the frame left 11 plus the 4-pixel border. The caption 10..40 has its
// centre at 25, so a 16-pixel icon spans 17..33. CenterOffset 2 moves it down to 19.
TEST(FrameMetrics, IconSitsAfterTheBorderCentredInTheCaption) {
  FrameSkinValues skin = InternalSkin();
  FrameWindowFacts w = MainWindow();
  FrameMetrics m = ComputeFrameMetrics(skin, w, Extended(false));
  RECT icon = CaptionIconRect(m, skin, w, true, 16, 16);
  EXPECT_RECT(icon, 15, 17, 31, 33);
  EXPECT_EQ((icon.top + icon.bottom) / 2, (m.TitleRect.top + m.TitleRect.bottom) / 2);
  skin.CenterOffset = 2;
  EXPECT_EQ(CaptionIconRect(m, skin, w, true, 16, 16).top, 19);
}

// Passing 28 pixels of buttons gives the area 35..374 by 12..40, which is 339 wide. Text 14 high
// centred in 28 rows sits at 19..33. Right alignment uses 104, 4 more than the text width: 374 -
// 104 = 270. Centre alignment gives 35 + 235 / 2 = 152. Text wider than the area is clamped to it.
TEST(FrameMetrics, CaptionTextAreaAndAlignment) {
  FrameSkinValues skin = InternalSkin();
  FrameWindowFacts w = MainWindow();
  FrameMetrics m = ComputeFrameMetrics(skin, w, Extended(false));
  RECT area = CaptionTextArea(m, skin, w, true, 16, false, 28);
  EXPECT_RECT(area, 35, 12, 425 - 28 - 11 - 12, 40);
  // Left: unchanged but centred vertically.
  EXPECT_RECT(AlignCaptionText(area, 100, 14, 0, CaptionAlign::Left), 35, 19, 374, 33);
  // Right: pushed to the right edge when it fits.
  EXPECT_RECT(AlignCaptionText(area, 100, 14, 0, CaptionAlign::Right), 374 - 104, 19, 374, 33);
  // Centre: in the middle; never left of the area when wider than it.
  EXPECT_RECT(AlignCaptionText(area, 100, 14, 0, CaptionAlign::Center), 35 + (339 - 104) / 2, 19,
              35 + (339 - 104) / 2 + 100, 33);
  RECT wide = AlignCaptionText(area, 600, 14, 0, CaptionAlign::Center);
  EXPECT_EQ(wide.left, 35);
  EXPECT_EQ(wide.right, 374);
  RECT wideRight = AlignCaptionText(area, 600, 14, 0, CaptionAlign::Right);
  EXPECT_EQ(wideRight.left, 35);
}

// ---- Title buttons

CaptionButtons MainWindowButtons() {
  // A single aligned Close button, 27 x 17, using image 1; the other slots keep their defaults.
  CaptionButtons b;
  b.Height = 17;
  b[cbClose].ImageIndex = 1;
  b[cbClose].Width = 27;
  b[cbClose].Aligned = true;
  b[cbClose].HitCode = HTCLOSE;
  return b;
}

// A bsSingle form that has a system menu but only biSystemMenu among its icons.
SystemMenuRules MainWindowRules() {
  SystemMenuFacts f;
  f.HasSystemMenu = true;
  f.BorderStyle = bsSingle;
  f.BorderIcons = {biSystemMenu};
  return ComputeSystemMenuRules(f);
}

// Placement input for the main window; the composition flag changes only the shadow margins inside
// the metrics.
TitleButtonPlace MainWindowPlace(bool composition = false) {
  TitleButtonPlace p;
  p.Skin = InternalSkin();
  p.Metrics = ComputeFrameMetrics(p.Skin, MainWindow(), Extended(composition));
  p.BorderStyle = bsSingle;
  p.Extended = true;
  p.Composition = composition;
  return p;
}

// EffectiveCaptionAlign swaps Left and Right on right-to-left forms and leaves Center as it is.
TEST(FrameMetrics, RightToLeftFormsSwapLeftAndRightAlignment) {
  const struct {
    CaptionAlign asked;
    bool rightToLeft;
    CaptionAlign shown;
  } cases[] = {
      {CaptionAlign::Left, false, CaptionAlign::Left},   {CaptionAlign::Right, false, CaptionAlign::Right},
      {CaptionAlign::Left, true, CaptionAlign::Right},   {CaptionAlign::Right, true, CaptionAlign::Left},
      {CaptionAlign::Center, true, CaptionAlign::Center},
  };
  for (const auto& c : cases) EXPECT_EQ(EffectiveCaptionAlign(c.asked, c.rightToLeft), c.shown);
  // taRightJustify on a right-to-left form: the text starts at the area's left.
  const RECT area{35, 12, 374, 40};
  const RECT text = AlignCaptionText(area, 100, 14, 0, EffectiveCaptionAlign(CaptionAlign::Right, true));
  EXPECT_EQ(text.left, 35);
}

// The frame right is 414; minus 5 this gives a right edge of 409, so Close spans 382..409 from the
// frame top at 10. ButtonsWidth is the button's 27 plus 1.
TEST(TitleButtonLayout, TheMainWindowShowsOnlyCloseAtTheFramesTopRight) {
  CaptionButtons b = MainWindowButtons();
  SystemMenuRules rules = MainWindowRules();
  DecideShownButtons(b, rules);
  EXPECT_TRUE(b[cbClose].Shown);
  EXPECT_FALSE(b[cbMax].Shown);
  EXPECT_FALSE(b[cbMin].Shown);
  TitleButtonPlace p = MainWindowPlace();
  PlaceTitleButtons(b, p);
  // 27 x 17, top on the frame's top edge, right edge 1 + 4 inside the frame's right edge.
  EXPECT_RECT(b[cbClose].Bounds, 382, 10, 409, 27);
  EXPECT_EQ(p.Metrics.FrameRect.top, b[cbClose].Bounds.top);
  EXPECT_EQ(p.Metrics.FrameRect.right - b[cbClose].Bounds.right, 5);
  EXPECT_EQ(ButtonsWidth(b, p, rules.VisibleClose), 28);
}

// has reports every image as present. With the second argument true, BICLOSEALONE is chosen when
// the lookup finds it, and BICONCLOSE otherwise.
TEST(TitleButtonLayout, CloseAloneImageWhenNoMinOrMaxShows) {
  auto has = [](const char16_t*) { return true; };
  EXPECT_EQ(std::u16string(ChooseButtonImages(bsSingle, true, has).Name[cbClose]), u"BICLOSEALONE");
  EXPECT_EQ(std::u16string(ChooseButtonImages(bsSingle, false, has).Name[cbClose]), u"BICONCLOSE");
  auto noAlone = [](const char16_t* n) { return std::u16string(n) != u"BICLOSEALONE"; };
  EXPECT_EQ(std::u16string(ChooseButtonImages(bsSingle, true, noAlone).Name[cbClose]), u"BICONCLOSE");
  // Dialog styles use the S images; without SICONCLOSE the B images, all aligned (Help too).
  ButtonImageNames dialog = ChooseButtonImages(bsDialog, true, has);
  EXPECT_EQ(std::u16string(dialog.Name[cbClose]), u"SICONCLOSE");
  EXPECT_FALSE(dialog.Aligned[cbClose]);
  auto noS = [](const char16_t* n) { return n[0] != u'S'; };
  // noS rejects every name starting with S, so the tool window falls back to the B images, all
  // aligned including Help.
  ButtonImageNames big = ChooseButtonImages(bsToolWindow, true, noS);
  EXPECT_EQ(std::u16string(big.Name[cbClose]), u"BICONCLOSE");
  EXPECT_EQ(std::u16string(big.Name[cbHelp]), u"BICONHELP");
  EXPECT_TRUE(big.Aligned[cbHelp]);
  EXPECT_FALSE(ChooseButtonImages(bsSizeable, false, has).Aligned[cbHelp]);
}

// With BISPACE -1 each button overlaps its right-hand neighbour by one pixel. Close is 382..409.
// Max is 383 - 23 = 360..383, and Min is 361 - 24 = 337..361. Help stays hidden.
TEST(TitleButtonLayout, NegativeSpacingOverlapsNeighboursByOnePixel) {
  CaptionButtons b = MainWindowButtons();
  const int widths[] = {24, 23, 27, 21};
  for (int i = 0; i < kCaptionButtonCount; ++i) {
    b[i].ImageIndex = i;
    b[i].Width = widths[i];
    b[i].Aligned = i != cbHelp;
  }
  SystemMenuFacts f;
  f.HasSystemMenu = true;
  f.BorderStyle = bsSizeable;
  SystemMenuRules rules = ComputeSystemMenuRules(f);
  DecideShownButtons(b, rules);
  TitleButtonPlace p = MainWindowPlace();
  p.BorderStyle = bsSizeable;
  PlaceTitleButtons(b, p);
  EXPECT_RECT(b[cbClose].Bounds, 382, 10, 409, 27);
  EXPECT_RECT(b[cbMax].Bounds, 360, 10, 383, 27);
  EXPECT_RECT(b[cbMin].Bounds, 337, 10, 361, 27);
  EXPECT_FALSE(b[cbHelp].Shown);
  EXPECT_EQ(ButtonsWidth(b, p, true), 1 + 27 + (23 - 1) + (24 - 1));
  // Hit codes by the ordinal of the shown button; the overlapping pixel belongs to Close.
  EXPECT_EQ(CaptionButtonHit(b, POINT{382, 15}, rules, -1), HTCLOSE);
  EXPECT_EQ(CaptionButtonHit(b, POINT{370, 15}, rules, -1), HTMAXBUTTON);
  EXPECT_EQ(CaptionButtonHit(b, POINT{340, 15}, rules, -1), HTMINBUTTON);
  EXPECT_EQ(CaptionButtonHit(b, POINT{300, 15}, rules, -1), -1);
  // y 27 is the buttons' exclusive bottom edge, so the fallback code passed in comes back.
  EXPECT_EQ(CaptionButtonHit(b, POINT{370, 27}, rules, HTCLIENT), HTCLIENT);
  // A maximised form: Max restores; without biMaximize the Max slot is caption.
  f.BorderIcons = {biSystemMenu, biMinimize};
  rules = ComputeSystemMenuRules(f);
  EXPECT_FALSE(rules.VisibleMax);
  DecideShownButtons(b, rules);
  PlaceTitleButtons(b, p);
  EXPECT_EQ(CaptionButtonHit(b, POINT{370, 15}, rules, -1), HTMINBUTTON);
}

// An unaligned 17-pixel button is centred in the 30-pixel caption below the frame top: (30 - 17) /
// 2 + 10 = 16. A 14-pixel button gives (30 - 14) / 2 + 10 + 2 = 20.
TEST(TitleButtonLayout, UnalignedButtonsAreCentredInTheCaption) {
  CaptionButtons b = MainWindowButtons();
  b[cbClose].Aligned = false;
  DecideShownButtons(b, MainWindowRules());
  TitleButtonPlace p = MainWindowPlace();
  PlaceTitleButtons(b, p);
  EXPECT_EQ(b[cbClose].Bounds.top, (0 + 30 - 17) / 2 + 10);
  b.Height = 14;  // a low button of a bsSingle form sits 2 pixels lower
  PlaceTitleButtons(b, p);
  EXPECT_EQ(b[cbClose].Bounds.top, (30 - 14) / 2 + 10 + 2);
}

// On the bsSingle main window, Restore and Size are visible but disabled while Move is enabled. A
// maximised window with a system menu enables Restore but disables Max and Move. Without a system
// menu, Close is not visible.
TEST(SystemMenuRules, TheMainWindowsItems) {
  SystemMenuRules r = MainWindowRules();
  EXPECT_TRUE(r.VisibleClose);
  EXPECT_FALSE(r.VisibleMax);
  EXPECT_FALSE(r.VisibleMin);
  EXPECT_TRUE(r.RestoreVisible);
  EXPECT_FALSE(r.EnabledRestore);
  EXPECT_TRUE(r.MoveEnabled);
  EXPECT_TRUE(r.SizeVisible);
  EXPECT_FALSE(r.SizeEnabled);
  SystemMenuFacts none;
  EXPECT_FALSE(ComputeSystemMenuRules(none).VisibleClose);
  SystemMenuFacts zoomed;
  zoomed.HasSystemMenu = true;
  zoomed.WindowState = wsMaximized;
  SystemMenuRules z = ComputeSystemMenuRules(zoomed);
  EXPECT_TRUE(z.EnabledRestore);
  EXPECT_FALSE(z.EnabledMax);
  EXPECT_FALSE(z.MoveEnabled);
}

// ---- The border window

BorderHitInput MainWindowHit(bool thick = false) {
  // Extended main-window metrics together with the icon rectangle from the caption icon test.
  BorderHitInput in;
  in.Metrics = ComputeFrameMetrics(InternalSkin(), MainWindow(), Extended(false));
  in.IconRect = RECT{15, 17, 31, 33};
  in.ThickFrame = thick;
  return in;
}

// Without a thick frame the borders give -1 instead of sizing codes. Rows 0 to 40, including the
// shadow row 0, answer HTCAPTION, and the icon answers HTSYSMENU. A ButtonHit code is returned
// over the caption.
TEST(BorderGeometry, HitTestOfCaptionIconAndBorders) {
  BorderHitInput in = MainWindowHit();
  EXPECT_EQ(BorderHitTest(POINT{200, 20}, in), HTCAPTION);
  EXPECT_EQ(BorderHitTest(POINT{200, 0}, in), HTCAPTION);
  EXPECT_EQ(BorderHitTest(POINT{200, 40}, in), HTCAPTION);
  EXPECT_EQ(BorderHitTest(POINT{20, 20}, in), HTSYSMENU);
  EXPECT_EQ(BorderHitTest(POINT{12, 100}, in), -1);  // a bsSingle form does not size
  in.ButtonHit = HTCLOSE;
  EXPECT_EQ(BorderHitTest(POINT{390, 15}, in), HTCLOSE);

  BorderHitInput thick = MainWindowHit(true);
  // With a thick frame and a system border of 4, the sizing bands are x 11..15 and 410..414, and y
  // 10..14 and 136..140. Corners combine two bands, and y 15 in the middle is caption again.
  thick.Metrics.SysBorderWidth = 4;
  const struct {
    int x, y, code;
  } cases[] = {{11, 100, HTLEFT}, {15, 100, HTLEFT}, {16, 100, -1}, {414, 100, HTRIGHT}, {410, 100, HTRIGHT},
               {200, 10, HTTOP},  {200, 14, HTTOP},  {11, 10, HTTOPLEFT}, {414, 140, HTBOTTOMRIGHT},
               {200, 136, HTBOTTOM}, {11, 140, HTBOTTOMLEFT}, {414, 12, HTTOPRIGHT}, {200, 15, HTCAPTION}};
  for (const auto& c : cases) EXPECT_EQ(BorderHitTest(POINT{c.x, c.y}, thick), c.code) << c.x << "," << c.y;
}

// For a 425 x 152 window with margins 11, 10, 11, 12, shadow means x below 11 or above 414, or y
// below 10 or above 140. With the last argument true, no point is shadow.
TEST(BorderGeometry, ShadowBandIsOutsideTheFrame) {
  const RECT sh = DefaultShadowMargins(false);
  const struct {
    int x, y;
    bool inShadow;
  } cases[] = {{10, 50, true}, {11, 50, false}, {414, 50, false}, {415, 50, true},
               {100, 9, true}, {100, 10, false}, {100, 140, false}, {100, 141, true}};
  for (const auto& c : cases) EXPECT_EQ(PointInShadow(POINT{c.x, c.y}, 425, 152, sh, false), c.inShadow) << c.x << "," << c.y;
  EXPECT_FALSE(PointInShadow(POINT{0, 0}, 425, 152, sh, true));
}

// Maximised, the outer rectangle is inset by the shadow plus 4 on every side: 15, 14, 410 and 136.
// Otherwise it is the whole window.
TEST(BorderGeometry, MaximisedRegionKeepsOnlyTheInnerFrame) {
  BorderRegionInput in{ComputeFrameMetrics(InternalSkin(), MainWindow(), Extended(false)), InternalSkin(), true, 395, 96};
  EXPECT_RECT(BorderOuterRect(in, 425, 152), 15, 14, 425 - 4 - 11, 152 - 4 - 12);
  in.Maximized = false;
  EXPECT_RECT(BorderOuterRect(in, 425, 152), 0, 0, 425, 152);
}

// Each case snaps when the window lies within the 10-pixel buffer of the snapped place. x 8 goes
// to t = 1, but x 12 is 11 away and stays. y 10 goes to u = 4. On the right, 1515 snaps to 1920 -
// 1 - 401 = 1518. At the bottom, 905 snaps to 1040 - 4 - 125 = 911.
TEST(BorderGeometry, SnappingPutsTheSkinFrameFlushWithTheWorkArea) {
  const RECT work{0, 0, 1920, 1040};
  // t = ExtraWidth (1), u = ExtraTitle (4), buffer 10.
  EXPECT_EQ(SnapToWorkArea(POINT{8, 300}, 401, 125, work, 1, 4, 10).x, 1);
  EXPECT_EQ(SnapToWorkArea(POINT{12, 300}, 401, 125, work, 1, 4, 10).x, 12);
  EXPECT_EQ(SnapToWorkArea(POINT{500, 10}, 401, 125, work, 1, 4, 10).y, 4);
  EXPECT_EQ(SnapToWorkArea(POINT{1515, 300}, 401, 125, work, 1, 4, 10).x, 1920 - 1 - 401);
  EXPECT_EQ(SnapToWorkArea(POINT{500, 905}, 401, 125, work, 1, 4, 10).y, 1040 - 4 - 125);
  EXPECT_EQ(SnapToWorkArea(POINT{500, 500}, 401, 125, work, 1, 4, 10).x, 500);
}

}  // namespace
}  // namespace wt
