// The weights of fade frames, when a control's event may fade, and the timer of windowless
// controls.

#include "skin/paint/Fade.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/CustomForm.h"
#include "framework/Application.h"  // after CustomForm.h: it needs the complete form class
#include "framework/GraphicControl.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "skin/common/CommonData.h"
#include "skin/data/SkinCommands.h"
#include "skin/data/SkinManager.h"
#include "skin/paint/primitives/TacFastSum32.h"
#include "support/VirtualClock.h"

namespace wt {
namespace {

std::vector<int> Weights(int steps) {
  std::vector<int> w;
  for (int k = 1; k <= steps; ++k) w.push_back(FadeWeight(k, steps));
  return w;
}

TEST(Fade, TwentyStepsFadeTheOldLookOutLinearly) {
  EXPECT_EQ(Weights(20), (std::vector<int>{243, 230, 217, 204, 191, 179, 166, 153, 140, 127, 115, 102, 89, 76, 63, 51,
                                           38, 25, 12, 0}));
}

TEST(Fade, PressesAndReleasesHalveTheSteps) {
  EXPECT_EQ(Weights(20 / 2), (std::vector<int>{230, 204, 179, 153, 127, 102, 76, 51, 25, 0}));
}

TEST(Fade, OneStepShowsTheNewLookAndNoStepsNothing) {
  EXPECT_EQ(Weights(1), (std::vector<int>{0}));
  EXPECT_EQ(FadeWeight(1, 0), 0);
  EXPECT_EQ(FadeWeight(0, 20), 255);  // frame 0 would be the old look; it is never shown
  EXPECT_EQ(FadeWeight(25, 20), 0);   // past the end stays at the new look
}

TEST(Fade, EventsFadeWhenListedOrWhenTheManagerAllowsThemForButtons) {
  TsSkinManager manager(nullptr);
  manager.AnimEffects.Buttons.Events = {beMouseEnter, beMouseUp};
  struct Case {
    TacAnimatEvent event;
    TacAnimatEvents events;
    bool allowed;
  } cases[] = {
      {aeMouseEnter, {aeGlobalDef}, true},  {aeMouseLeave, {aeGlobalDef}, false},
      {aeMouseDown, {aeGlobalDef}, false},  {aeMouseUp, {aeGlobalDef}, true},
      {aeMouseLeave, {aeMouseLeave}, true}, {aeMouseEnter, {}, false},
      {aeMouseDown, {aeMouseUp}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FadeAllowed(c.event, c.events, &manager), c.allowed) << int(c.event);
  }
  EXPECT_FALSE(FadeAllowed(aeMouseEnter, {aeGlobalDef}, nullptr));
}

// A windowless control that shows StepImage while its animation runs, as speed buttons do.
class AnimatedGraphic : public TGraphicControl {
 public:
  explicit AnimatedGraphic(TComponent* owner) : TGraphicControl(owner), data(this, 92, true) {}
  TsCtrlSkinData data;
  std::unique_ptr<TsAnimTimer> anim;
  int repaints = 0;
  int stops = 0;

 protected:
  void WndProc(TMessage& msg) override {
    if (msg.Msg == SkinCommand && SkinCommandCode(msg.WParam) == SkinCode::AppActivated) ++repaints;
    if (msg.Msg == SkinCommand && SkinCommandCode(msg.WParam) == SkinCode::StopFading) {
      ++stops;
      anim.reset();
      return;
    }
    if (data.CommonWndProc(msg)) return;
    TGraphicControl::WndProc(msg);
  }
};

class AnimTimerTest : public test::HeadlessApplicationTest {
 protected:
  void TearDown() override {
    HeadlessApplicationTest::TearDown();
    EXPECT_EQ(LiveAnimationTimers(), 0);
  }
};

TEST_F(AnimTimerTest, EachStepBlendsTheOldLookIntoTheCacheAndTheEndStopsTheTimer) {
  auto* control = new AnimatedGraphic(Application);
  control->SetBounds(0, 0, 4, 2);
  control->data.PrepareCache();
  PixelBitmap& cache = control->data.CacheBitmap->Pixels();
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) cache.Row32(y)[x] = 0xFF204060u;  // the new look
  control->anim = std::make_unique<TsAnimTimer>(control->data);
  TsAnimTimer& anim = *control->anim;
  anim.FromImage.SetPixelFormat(pf32bit);
  anim.FromImage.SetSize(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) anim.FromImage.Pixels().Row32(y)[x] = 0xFFC0A080u;  // the old look
  anim.StepCount = 4;
  anim.Step = 1;
  anim.Run();  // the first step at once
  EXPECT_EQ(anim.Step, 2);
  EXPECT_EQ(control->repaints, 1);
  PixelBitmap expected = anim.FromImage.Pixels();
  BlendBitmaps(expected, cache, FadeWeight(1, 4));
  EXPECT_EQ(anim.StepImage.Pixels().Row32(1)[3], expected.Row32(1)[3]);
  Advance(30);  // steps 2, 3 and 4
  EXPECT_EQ(control->repaints, 4);
  EXPECT_EQ(control->stops, 0);
  Advance(10);  // past the last step: the control stops the timer
  EXPECT_EQ(control->stops, 1);
  EXPECT_EQ(control->anim, nullptr);
}

}  // namespace
}  // namespace wt
