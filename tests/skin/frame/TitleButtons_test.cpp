// The form's own title buttons: placed left of the system buttons, drawn on the skin's
// "TITLEBUTTON" image with their glyph, hot with a hint, pressed and released with events; a
// disabled one is dimmed and answers nothing; hiding one moves the others.

#include <gtest/gtest.h>

#include "InternalSkinScreen.h"

#include <vector>

#include "framework/CustomForm.h"
#include "platform/gdi/Rect.h"
#include "platform/user/HintWindow.h"
#include "platform/user/User.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"
#include "skin/frame/BorderForm.h"
#include "skin/frame/SkinProvider.h"
#include "skin/frame/TitleButtonFade.h"
#include "skin/frame/TitleButtons.h"
#include "skin/frame/TitleHint.h"

namespace wt {
namespace {

class TitleButtonsTest : public test::InternalSkinScreen {
 protected:
  void SetUp() override {
    InternalSkinScreen::SetUp();
    if (IsSkipped()) return;
    form_ = MakeForm<TForm>(Application);
    form_->SetBorderStyle(bsSingle);
    form_->SetBorderIcons({biSystemMenu});
    form_->SetCaption(u"Wendtext Converter");
    form_->SetClientSize(395, 96);
    form_->SetBounds(100, 100, form_->Width(), form_->Height());
    form_->Show();
    screen_->Pump();
    p_ = TsSkinProvider::Of(form_);
    ASSERT_NE(p_, nullptr);
    pin_ = p_->TitleButtons.Add();
    pin_->Hint = u"Keep on top";
    pin_->Glyph().SetPixelFormat(pf32bit);
    pin_->Glyph().SetSize(10, 10);
    pin_->Glyph().Pixels().Fill(0xFF0000FFu);  // opaque blue
    pin_->OnMouseDown = [this](TObject* sender, TMouseButton, TShiftState, int, int) { events_.push_back({sender, 'd'}); };
    pin_->OnMouseUp = [this](TObject* sender, TMouseButton, TShiftState, int, int) { events_.push_back({sender, 'u'}); };
    off_ = p_->TitleButtons.Add();
    off_->Glyph().SetPixelFormat(pf32bit);
    off_->Glyph().SetSize(8, 8);
    off_->Glyph().Pixels().Fill(0xFFFFFFFFu);  // opaque white
    off_->SetEnabled(false);
    off_->OnMouseDown = [this](TObject* sender, TMouseButton, TShiftState, int, int) { events_.push_back({sender, 'd'}); };
    screen_->Pump();
  }
  POINT Centre(const RECT& r) {
    RECT b{};
    GetWindowRect(p_->BorderForm()->BorderWindow(), &b);
    return POINT{b.left + (r.left + r.right) / 2, b.top + (r.top + r.bottom) / 2};
  }
  const RECT& UserBounds(int i) { return p_->Buttons().User[static_cast<size_t>(i)].Bounds; }

  struct Event {
    TObject* sender;
    char kind;
  };
  TForm* form_ = nullptr;
  TsSkinProvider* p_ = nullptr;
  TsTitleButton* pin_ = nullptr;
  TsTitleButton* off_ = nullptr;
  std::vector<Event> events_;
};

TEST_F(TitleButtonsTest, UserButtonsLieLeftOfCloseAndTheCaptionTextMakesRoom) {
  const RECT close = p_->Buttons()[cbClose].Bounds;
  // BISPACE -1, then 8 more: the first user button ends 7 pixels left of Close.
  EXPECT_EQ(UserBounds(0).right, close.left + 1 - 8);
  EXPECT_EQ(RectWidth(UserBounds(0)), 27);  // one frame of the 81-pixel "TITLEBUTTON"
  EXPECT_EQ(RectHeight(UserBounds(0)), 17);
  EXPECT_EQ(UserBounds(0).top, close.top);
  EXPECT_EQ(UserBounds(1).right, UserBounds(0).left + 1);
  EXPECT_EQ(p_->ButtonsWidth(), 1 + 27 + 8 + 2 * (27 - 1));
  // The glyph is drawn centred on the button.
  const RECT& r = UserBounds(0);
  const std::uint32_t centre = p_->FrameImage().Pixels().Row32((r.top + r.bottom) / 2)[(r.left + r.right) / 2];
  EXPECT_EQ(centre & 0x00FFFFFF, 0x000000FFu);
  // Hiding the first moves the second into its place.
  pin_->SetVisible(false);
  EXPECT_EQ(RectWidth(UserBounds(0)), 0);
  EXPECT_EQ(UserBounds(1).right, close.left + 1 - 8);
}

TEST_F(TitleButtonsTest, HoverShowsTheHintAndAClickRaisesDownAndUp) {
  const POINT at = Centre(UserBounds(0));
  screen_->MoveMouse(at);
  screen_->Pump();
  EXPECT_EQ(p_->HotCode(), kUserButtonHitBase);
  ASSERT_NE(HintWindowHandle(), nullptr);
  EXPECT_TRUE(IsWindowVisible(HintWindowHandle()));
  RECT hint{};
  GetWindowRect(HintWindowHandle(), &hint);
  EXPECT_EQ(hint.left, at.x + 8);
  EXPECT_EQ(hint.top, at.y + 16);
  screen_->MouseDown(at);
  screen_->Pump();
  EXPECT_EQ(p_->Buttons().User[0].State, 2);
  screen_->MouseUp(at);
  screen_->Pump();
  ASSERT_EQ(events_.size(), 2u);
  EXPECT_EQ(events_[0].sender, pin_);
  EXPECT_EQ(events_[0].kind, 'd');
  EXPECT_EQ(events_[1].kind, 'u');
  EXPECT_TRUE(form_->Visible());
  // Leaving takes the hint away.
  screen_->MoveMouse(POINT{700, 500});
  screen_->Pump();
  EXPECT_EQ(p_->HotCode(), 0);
  EXPECT_FALSE(IsWindowVisible(HintWindowHandle()));
}

TEST_F(TitleButtonsTest, AHoveredButtonFadesInItsHotLookAndOutAgain) {
  const RECT r = UserBounds(0);
  const int user = kCaptionButtonCount;  // the first user button's index
  const PixelBitmap before = p_->FrameImage().Pixels();
  const POINT at = Centre(r);
  screen_->MoveMouse(at);
  screen_->Pump();
  ASSERT_EQ(p_->HotCode(), kUserButtonHitBase);
  const TacSBAnimation* fade = p_->Animation(user);
  ASSERT_NE(fade, nullptr);
  EXPECT_LT(fade->Alpha(), 255);
  // The look lies exactly over the button; the frame image keeps the normal look below it.
  RECT look = r;
  OffsetRect(&look, at.x - (r.left + r.right) / 2, at.y - (r.top + r.bottom) / 2);
  EXPECT_TRUE(EqualRect(&fade->LookRect(), &look));
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      ASSERT_EQ(p_->FrameImage().Pixels().Row32(y)[x], before.Row32(y)[x]) << x << "," << y;
  screen_->Advance(200);
  EXPECT_EQ(fade->Alpha(), 255);
  // Fully in: the screen shows the glyph (opaque blue) on the hot look.
  EXPECT_EQ(screen_->PixelAt(at.x, at.y), 0x00FF0000u);
  // Leaving: it fades out and its window goes; the other buttons never had one.
  screen_->MoveMouse(POINT{700, 500});
  screen_->Pump();
  screen_->Advance(300);
  EXPECT_EQ(p_->HotCode(), 0);
  EXPECT_EQ(p_->Animation(user), nullptr);
  EXPECT_EQ(p_->Animation(user + 1), nullptr);
}

// The hint window's opacity: 255 when it is not a layered window at all.
int HintAlpha() {
  HWND h = HintWindowHandle();
  if (!h || !(GetWindowLongPtrW(h, GWL_EXSTYLE) & WS_EX_LAYERED)) return 255;
  BYTE alpha = 255;
  COLORREF key = 0;
  DWORD flags = 0;
  return GetLayeredWindowAttributes(h, &key, &alpha, &flags) ? alpha : 255;
}

TEST_F(TitleButtonsTest, AShortHintFadesInAndALongOneShowsAtOnce) {
  struct Case {
    size_t length;
    bool fades;
  };
  for (const Case c : {Case{1, true}, Case{99, true}, Case{100, false}, Case{250, false}}) {
    SCOPED_TRACE(c.length);
    pin_->Hint = std::u16string(c.length, u'h');
    EXPECT_EQ(TitleHintFades(pin_->Hint), c.fades);
    screen_->MoveMouse(Centre(UserBounds(0)));
    screen_->Pump();
    ASSERT_EQ(p_->HotCode(), kUserButtonHitBase);
    ASSERT_NE(HintWindowHandle(), nullptr);
    EXPECT_TRUE(IsWindowVisible(HintWindowHandle()));
    if (c.fades) {
      EXPECT_LT(HintAlpha(), 128);
      screen_->Advance(100);
      EXPECT_GT(HintAlpha(), 0);
      EXPECT_LT(HintAlpha(), 255);
    } else {
      EXPECT_EQ(HintAlpha(), 255);
    }
    screen_->Advance(kTitleHintFadeMs);
    EXPECT_EQ(HintAlpha(), 255);
    screen_->MoveMouse(POINT{700, 500});
    screen_->Pump();
    screen_->Advance(300);
    EXPECT_FALSE(IsWindowVisible(HintWindowHandle()));
  }
}

TEST_F(TitleButtonsTest, AHintHiddenWhileFadingLeavesTheSharedHintWindowOpaque) {
  screen_->MoveMouse(Centre(UserBounds(0)));
  screen_->Pump();
  ASSERT_LT(HintAlpha(), 255);
  p_->SetHot(0);  // as when the pointer leaves the caption
  EXPECT_FALSE(IsWindowVisible(HintWindowHandle()));
  EXPECT_EQ(HintAlpha(), 255);
  // Another control's hint in the same window is not left see-through.
  ShowHint(u"Another control", POINT{10, 10});
  EXPECT_EQ(HintAlpha(), 255);
  HideHint();
}

TEST_F(TitleButtonsTest, ADisabledButtonIsDimmedAndAnswersNothing) {
  const RECT r = UserBounds(1);  // a copy: changes lay the buttons out anew
  const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;  // on the glyph
  const std::uint32_t dimmed = p_->FrameImage().Pixels().Row32(y)[x];
  off_->SetEnabled(true);
  const std::uint32_t plain = p_->FrameImage().Pixels().Row32(y)[x];
  EXPECT_EQ(plain & 0x00FFFFFF, 0x00FFFFFFu);
  EXPECT_LT(dimmed & 0xFF, 0xC0u);  // half way to the caption bar
  off_->SetEnabled(false);
  const POINT at = Centre(UserBounds(1));
  screen_->MoveMouse(at);
  screen_->Pump();
  EXPECT_NE(p_->HotCode(), kUserButtonHitBase + 1);
  screen_->Click(at);
  screen_->Pump();
  EXPECT_TRUE(events_.empty());
}

TEST_F(TitleButtonsTest, AFormDestroyedWhileAButtonIsHotTakesItsHintAlong) {
  screen_->MoveMouse(Centre(UserBounds(0)));
  screen_->Pump();
  ASSERT_NE(HintWindowHandle(), nullptr);
  ASSERT_TRUE(IsWindowVisible(HintWindowHandle()));
  delete form_;
  screen_->Pump();
  EXPECT_FALSE(IsWindow(HintWindowHandle()) && IsWindowVisible(HintWindowHandle()));
}

}  // namespace
}  // namespace wt
