// The skinned check box with the program's own skin: size, glyph frames, and the keyboard and
// mouse rules (read-only, the grayed cycle, presses that move away).

#include "skin/controls/CheckBox.h"

#include <gtest/gtest.h>

#include "ControlsTestKit.h"
#include "platform/user/UserConstants.h"

namespace wt::test {
namespace {

class CheckBoxTest : public SkinnedControlsTest {
 protected:
  void SetUp() override {
    SkinnedControlsTest::SetUp();
    // The base SetUp skips when no skin is embedded; the box is then not built.
    if (IsSkipped()) return;
    box_ = new TsCheckBox(form_);
    box_->SetParent(panel_);
    box_->SetBounds(20, 20, 84, 19);
    box_->SetCaption(u"Create .bak");
    box_->OnClick = [this](TObject*) { ++clicks_; };
    Show();
  }
  void ClickBox() {
    // (8, 9) lies inside the glyph, which starts at (2, 2) and is 15 square.
    screen_->Click(At(box_, 8, 9));
    Advance(600);  // no double click, and every fade over
  }

  TsCheckBox* box_ = nullptr;
  int clicks_ = 0;
};

TEST_F(CheckBoxTest, TheSkinGlyphIsFifteenSquareAndAOneLineCaptionGivesNineteenPixels) {
  EXPECT_EQ(box_->GlyphSize().cx, 15);
  EXPECT_EQ(box_->GlyphSize().cy, 15);
  EXPECT_EQ(box_->Height(), 19);  // max(15, 13 + 2 * 2) + 2
  EXPECT_EQ(box_->GlyphRect().left, 2);
  EXPECT_EQ(box_->GlyphRect().top, 2);
}

TEST_F(CheckBoxTest, CustomGlyphStripsGiveFramesOnlyForWholeMultiples) {
  // 48 is three whole multiples of the height 16, so each frame is 16 x 16.
  box_->GlyphChecked.SetSize(48, 16);
  box_->GlyphUnChecked.SetSize(48, 16);
  box_->GlyphsChanged();
  EXPECT_EQ(box_->GlyphSize().cx, 16);
  EXPECT_EQ(box_->GlyphSize().cy, 16);
  // 50 is not a whole multiple of 16, so the strip stays one 50-wide frame and every state uses
  // frame 0.
  box_->GlyphChecked.SetSize(50, 16);
  box_->GlyphUnChecked.SetSize(50, 16);
  box_->GlyphsChanged();
  EXPECT_EQ(box_->GlyphSize().cx, 50);
  EXPECT_EQ(box_->GlyphFrame(1), 0);
  Application->ProcessMessages();  // paints with odd sizes without harm
  box_->GlyphChecked.SetSize(0, 0);
  box_->GlyphsChanged();
  EXPECT_EQ(box_->GlyphSize().cx, 15) << "back to the skin's glyph";
}

TEST_F(CheckBoxTest, ClicksToggleAndWithAllowGrayedCycleThroughThreeStates) {
  ClickBox();
  EXPECT_TRUE(box_->Checked());
  EXPECT_EQ(clicks_, 1);
  ClickBox();
  EXPECT_FALSE(box_->Checked());
  box_->SetAllowGrayed(true);
  std::vector<TCheckBoxState> seen;
  for (int i = 0; i < 3; ++i) {
    // Starting unchecked, each click moves one step: grayed, then checked, then unchecked.
    ClickBox();
    seen.push_back(box_->State());
  }
  EXPECT_EQ(seen, (std::vector<TCheckBoxState>{cbGrayed, cbChecked, cbUnchecked}));
}

TEST_F(CheckBoxTest, AReadOnlyBoxIgnoresClicksAndTheSpaceBarAndShowsNoHotFrame) {
  box_->ReadOnly = true;
  ClickBox();
  // The space bar is ignored as well as the click.
  screen_->Key(VK_SPACE, u' ');
  Advance(300);
  EXPECT_FALSE(box_->Checked());
  EXPECT_EQ(clicks_, 0);
  screen_->MoveMouse(At(box_, 8, 9));
  // With the mouse over a read-only box the frame chosen is still 0, not a hot frame.
  EXPECT_EQ(box_->GlyphFrame(3), 0);
}

TEST_F(CheckBoxTest, TheSpaceBarPressesAndAnyKeysReleaseToggles) {
  box_->SetFocus();
  screen_->KeyDown(VK_SPACE, u' ');
  EXPECT_TRUE(box_->Pressed());
  // While the space bar is held the glyph shows frame 2.
  EXPECT_EQ(box_->GlyphFrame(3), 2);
  screen_->KeyDown('A', u'a');
  screen_->KeyUp('A');
  EXPECT_TRUE(box_->Checked()) << "toggled on the other key's release";
  screen_->KeyUp(VK_SPACE);
  // The release of the space bar itself does not toggle a second time.
  EXPECT_TRUE(box_->Checked());
  // Lets every fade end so TearDown finds no live timer.
  Advance(300);
}

TEST_F(CheckBoxTest, MovingOffWhileHeldClearsThePressSoTheReleaseDoesNotToggle) {
  screen_->MouseDown(At(box_, 8, 9));
  EXPECT_TRUE(box_->Pressed());
  screen_->MoveMouse(At(panel_, 300, 120));
  // Leaving the box while held drops the press, so the release on the panel does nothing.
  EXPECT_FALSE(box_->Pressed());
  screen_->MouseUp(At(panel_, 300, 120));
  screen_->MoveMouse(At(box_, 8, 9));
  // This release on the box has no press behind it and must not toggle.
  screen_->MouseUp(At(box_, 8, 9));
  Advance(300);
  EXPECT_FALSE(box_->Checked());
}

TEST_F(CheckBoxTest, CheckedInCodeRepaintsAtOnceAndDisablingShowsTheDisabledLook) {
  // The glyph's pixels as the screen shows them.
  auto glyph = [&] {
    std::vector<COLORREF> pixels;
    const RECT r = box_->GlyphRect();
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) pixels.push_back(Pixel(box_, x, y));
    return pixels;
  };
  const auto unchecked = glyph();
  box_->SetChecked(true);
  // Changing Checked in code fires OnClick too.
  EXPECT_EQ(clicks_, 1);
  box_->SetChecked(true);
  EXPECT_EQ(clicks_, 1) << "the same value changes nothing";
  const auto checked = glyph();
  EXPECT_NE(checked, unchecked) << "the check mark, at once";
  box_->SetEnabled(false);
  // Disabling alone must change the glyph's pixels from the checked look.
  EXPECT_NE(glyph(), checked) << "the disabled look";
}

}  // namespace
}  // namespace wt::test
