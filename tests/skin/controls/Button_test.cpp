// The skinned push button with the program's own skin: looks, fades frame by frame, presses
// and releases, and the window shape of the mask's corners.

#include "skin/controls/Button.h"

#include <gtest/gtest.h>

#include "ControlsTestKit.h"
#include "framework/StdCtrls.h"

namespace wt::test {
namespace {

// The colour Pixel must return wherever the panel shows through the button.
constexpr COLORREF kPanelColor = 2434349;

class ButtonTest : public SkinnedControlsTest {
 protected:
  void SetUp() override {
    SkinnedControlsTest::SetUp();
    // The base SetUp skips when no skin is embedded; returning here avoids building controls on a
    // screen that was never set up.
    if (IsSkipped()) return;
    edit_ = new TEdit(form_);  // takes the focus, so the button rests in its normal look
    edit_->SetParent(panel_);
    edit_->SetBounds(200, 80, 100, 21);
    button_ = new TsButton(form_);
    button_->SetParent(panel_);
    button_->SetBounds(20, 20, 83, 25);
    button_->SetCaption(u"Start Convert");
    button_->OnClick = [this](TObject*) { ++clicks_; };
    Show();
    // Focus moves to the edit after Show, since an unshown control cannot take it.
    edit_->SetFocus();
    Application->ProcessMessages();
  }
  // Runs a fade of `steps` frames one 10 ms tick at a time; the frames and the final look.
  std::vector<PixelBitmap> Frames(int steps) {
    std::vector<PixelBitmap> frames;
    // Shot k is taken after k ticks, that is k times 10 ms from the start, so frames[k - 1] is
    // fade frame k.
    for (int k = 1; k <= steps; ++k) {
      Advance(10);
      frames.push_back(Shot(button_));
    }
    return frames;
  }

  TEdit* edit_ = nullptr;
  TsButton* button_ = nullptr;
  int clicks_ = 0;
};

TEST_F(ButtonTest, AtRestTheNormalFrameLiesOverThePanelWithCutCorners) {
  // State 0 is the normal look, 1 hot and 2 pressed, as the tests below use them.
  EXPECT_EQ(button_->ButtonState(), 0);
  EXPECT_EQ(Pixel(button_, 0, 0), kPanelColor) << "a key-coloured corner shows the panel";
  EXPECT_NE(Pixel(button_, 1, 12), kPanelColor) << "the border";
}

TEST_F(ButtonTest, HoverFadesOverTwentyFramesOfTheBlendAndStopsItsTimer) {
  PixelBitmap before = Shot(button_);
  screen_->MoveMouse(At(button_, 40, 12));
  EXPECT_EQ(button_->ButtonState(), 1);
  ASSERT_NE(button_->Fade(), nullptr);
  std::vector<PixelBitmap> frames = Frames(20);
  Advance(30);  // the fade ends and the window shows the look itself
  EXPECT_EQ(button_->Fade(), nullptr);
  EXPECT_EQ(LiveAnimationTimers(), 0);
  PixelBitmap after = Shot(button_);
  EXPECT_FALSE(SameColours(after, before)) << "the hot look differs";
  // Frame k must equal the blend of the two looks with FadeWeight(k, 20) for the old look, in
  // every colour byte.
  for (int k = 1; k <= 20; ++k)
    EXPECT_EQ(FadeDifferences(frames[k - 1], before, after, FadeWeight(k, 20)), 0) << "frame " << k;
  // Leaving fades back.
  screen_->MoveMouse(At(panel_, 300, 120));
  std::vector<PixelBitmap> back = Frames(20);
  Advance(30);
  // Only frames 1 and 20 are checked on the way back.
  for (int k = 1; k <= 20; k += 19)
    EXPECT_EQ(FadeDifferences(back[k - 1], after, before, FadeWeight(k, 20)), 0) << "frame " << k;
  EXPECT_TRUE(SameColours(Shot(button_), before));
}

TEST_F(ButtonTest, PressAndReleaseFadeInTenStepsAndTheReleaseClicks) {
  screen_->MoveMouse(At(button_, 40, 12));
  // 250 ms outlasts the 20-frame hover fade of 200 ms, so the hot look is final.
  Advance(250);
  PixelBitmap hot = Shot(button_);
  screen_->MouseDown(At(button_, 40, 12));
  EXPECT_EQ(button_->ButtonState(), 2);
  ASSERT_NE(button_->Fade(), nullptr);
  EXPECT_EQ(button_->Fade()->StepCount, 10);
  // Gaining the focus shows the first frame at once; the timer shows the others.
  PixelBitmap first = Shot(button_);
  // Nine frames, since the first was shown at once; frames[k - 2] is then fade frame k for k from
  // 2 to 10.
  std::vector<PixelBitmap> frames = Frames(9);
  Advance(20);
  PixelBitmap pressed = Shot(button_);
  EXPECT_EQ(FadeDifferences(first, hot, pressed, FadeWeight(1, 10)), 0);
  for (int k = 2; k <= 10; ++k) EXPECT_EQ(FadeDifferences(frames[k - 2], hot, pressed, FadeWeight(k, 10)), 0) << k;
  EXPECT_EQ(clicks_, 0);
  screen_->MouseUp(At(button_, 40, 12));
  // The click fires on the release, not the press.
  EXPECT_EQ(clicks_, 1);
  std::vector<PixelBitmap> release = Frames(10);
  Advance(20);
  PixelBitmap focused_hot = Shot(button_);
  EXPECT_EQ(FadeDifferences(release[0], pressed, focused_hot, FadeWeight(1, 10)), 0);
  // Weight 0 means the tenth release frame already shows only the final focused hot look.
  EXPECT_EQ(FadeDifferences(release[9], pressed, focused_hot, 0), 0);
  EXPECT_EQ(LiveAnimationTimers(), 0);
}

TEST_F(ButtonTest, AReleaseDuringThePressFadeHoldsThePressedLookThirtyMilliseconds) {
  screen_->MoveMouse(At(button_, 40, 12));
  Advance(250);
  screen_->MouseDown(At(button_, 40, 12));
  // 20 ms is two of the ten press frames, so the release comes mid fade.
  Advance(20);
  screen_->MouseUp(At(button_, 40, 12));
  EXPECT_EQ(clicks_, 1);
  PixelBitmap held = Shot(button_);
  Advance(20);
  EXPECT_TRUE(SameColours(Shot(button_), held)) << "still the pressed look";
  // At 30 ms the release fade starts; its first frame comes one tick later.
  Advance(10);
  Advance(10);
  EXPECT_FALSE(SameColours(Shot(button_), held));
  // 200 ms is enough for the whole ten-frame release fade.
  Advance(200);
  EXPECT_EQ(button_->Fade(), nullptr);
}

TEST_F(ButtonTest, AReleaseWithoutAPressOnTheButtonDoesNotClick) {
  // A press on the panel and a release on the button, then the reverse: neither pairs a press with
  // a release on the button.
  screen_->MouseDown(At(panel_, 300, 120));
  screen_->MouseUp(At(button_, 40, 12));
  screen_->MouseDown(At(button_, 40, 12));
  screen_->MouseUp(At(panel_, 300, 120));
  Advance(300);
  EXPECT_EQ(clicks_, 0);
}

TEST_F(ButtonTest, ClicksInTheCutCornersReachThePanel) {
  int panel_presses = 0;
  panel_->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++panel_presses; };
  // Pixel (0, 0) is a cut corner, so the press goes to the panel beneath and the button does not
  // click.
  screen_->Click(At(button_, 0, 0));
  Advance(300);
  EXPECT_EQ(clicks_, 0);
  EXPECT_EQ(panel_presses, 1);
  // (41, 12) lies inside the mask, so this click reaches the button.
  screen_->Click(At(button_, 41, 12));
  Advance(300);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(ButtonTest, ShrinkingRepaintsThePanelUnderTheOldCorners) {
  // From 83 x 25 to 60 x 20; the points below are the old corners, e.g. (20 + 82, 20 + 24) bottom
  // right, now outside the button.
  button_->SetBounds(20, 20, 60, 20);
  Application->ProcessMessages();
  for (POINT p : {POINT{20 + 82, 20 + 24}, POINT{20 + 82, 20}, POINT{20, 20 + 24}}) {
    EXPECT_EQ(Pixel(panel_, p.x, p.y), kPanelColor) << p.x << "," << p.y;
  }
}

TEST_F(ButtonTest, DisablingDuringAFadeStopsItAndShowsTheDisabledLook) {
  PixelBitmap normal = Shot(button_);
  screen_->MoveMouse(At(button_, 40, 12));
  Advance(30);
  // 30 ms is three frames into the 20-frame hover fade, so a fade is still running.
  button_->SetEnabled(false);
  EXPECT_EQ(button_->Fade(), nullptr);
  Advance(100);
  EXPECT_FALSE(SameColours(Shot(button_), normal));
  EXPECT_EQ(LiveAnimationTimers(), 0);
}

TEST_F(ButtonTest, DestroyingTheButtonOrTheFormDuringAFadeLeavesNoTimer) {
  screen_->MoveMouse(At(button_, 40, 12));
  Advance(30);
  ASSERT_NE(button_->Fade(), nullptr);
  // Freeing mid fade must remove its timer at once, not on the next tick.
  button_->Free();
  EXPECT_EQ(LiveAnimationTimers(), 0);
  auto* second = new TsButton(form_);
  second->SetParent(panel_);
  second->SetBounds(20, 60, 83, 25);
  Application->ProcessMessages();
  screen_->MoveMouse(At(second, 40, 12));
  Advance(30);
  form_->Free();  // TearDown checks that no timer is left
}

TEST_F(ButtonTest, WithoutItsSectionTheButtonIsAPlainButtonThatStillClicks) {
  // A name the skin lacks leaves the button unskinned, so no fade starts and the platform paints
  // it.
  button_->SkinData().SetSkinSection(u"NO SUCH SECTION");
  EXPECT_FALSE(button_->SkinData().IsSkinned());
  screen_->MoveMouse(At(button_, 40, 12));
  Advance(100);
  EXPECT_EQ(button_->Fade(), nullptr);
  EXPECT_EQ(Pixel(button_, 40, 1), GetSysColor(COLOR_BTNFACE)) << "the platform's look";
  screen_->Click(At(button_, 40, 12));
  Advance(100);
  EXPECT_EQ(clicks_, 1);
  // Setting the section back must skin it again without recreating the button.
  button_->SkinData().SetSkinSection(u"BUTTON");
  EXPECT_TRUE(button_->SkinData().IsSkinned());
  EXPECT_EQ(Pixel(button_, 0, 0), kPanelColor) << "skinned again, with its corners cut";
}

}  // namespace
}  // namespace wt::test
