// The main window's client in the program's own skin: the panel and label colours, and each
// button's hover, press and release fades frame by frame against the blend of the looks before
// and after, with the window's behaviour unchanged.

#include <gtest/gtest.h>

#include <cstring>

#include "MainWindowTestSupport.h"
#include "support/VirtualClock.h"
#include "platform/user/HostInput.h"
#include "skin/paint/Fade.h"
#include "skin/paint/primitives/TacFastSum32.h"

namespace wt {
namespace {

constexpr COLORREF kPanelColor = 2434349;  // [PANEL] COLOR

class MainWindowSkinTest : public MainWindowTest {
 protected:
  void Advance(std::int64_t ms) { test::AdvanceApplication(*screen_, ms); }
  PixelBitmap Shot(TControl* c) {
    Application->ProcessMessages();
    screen_->Pump();
    const POINT o = c->ClientToScreen(POINT{0, 0});
    PixelBitmap out(c->Width(), c->Height());
    for (int y = 0; y < c->Height(); ++y)
      for (int x = 0; x < c->Width(); ++x) out.Row32(y)[x] = screen_->Screen().Row32(o.y + y)[o.x + x] & 0xFFFFFF;
    return out;
  }
  static bool IsBlend(const PixelBitmap& shown, const PixelBitmap& from, const PixelBitmap& to, int weight) {
    PixelBitmap expected = from;
    BlendBitmaps(expected, to, weight);
    for (int y = 0; y < shown.Height(); ++y)
      for (int x = 0; x < shown.Width(); ++x)
        if ((shown.Row32(y)[x] & 0xFFFFFF) != (expected.Row32(y)[x] & 0xFFFFFF)) return false;
    return true;
  }
  static bool Same(const PixelBitmap& a, const PixelBitmap& b) {
    return std::memcmp(a.Row(0), b.Row(0), static_cast<size_t>(a.Width()) * a.Height() * 4) == 0;
  }
  // Frames of a fade of `steps` shown by the timer, then the look it ends on.
  std::vector<PixelBitmap> Frames(TControl* c, int steps, PixelBitmap* end) {
    std::vector<PixelBitmap> frames;
    for (int k = 0; k < steps; ++k) {
      Advance(10);
      frames.push_back(Shot(c));
    }
    Advance(50);
    *end = Shot(c);
    return frames;
  }
  void CheckFade(const std::vector<PixelBitmap>& frames, const PixelBitmap& from, const PixelBitmap& to, int steps,
                 int first_step) {
    for (size_t i = 0; i < frames.size(); ++i) {
      const int k = first_step + static_cast<int>(i);
      EXPECT_TRUE(IsBlend(frames[i], from, to, FadeWeight(k, steps))) << "frame " << k << " of " << steps;
    }
  }
};

TEST_F(MainWindowSkinTest, ThePanelAndTheLabelsShowTheSkinsColours) {
  EXPECT_EQ(screen_->PixelAt(Centre(form_).x, form_->ClientToScreen(POINT{0, 28}).y), kPanelColor);
  EXPECT_EQ(form_->slabel1->Font().Color(), static_cast<TColor>(9013657));
  EXPECT_EQ(form_->lblProgress->Font().Color(), static_cast<TColor>(9013657));
  EXPECT_TRUE(form_->bg->SkinData().IsSkinned(true));
  EXPECT_TRUE(form_->btnConvert->SkinData().IsSkinned(true));
  EXPECT_TRUE(form_->chkBak->SkinData().IsSkinned(true));
}

TEST_F(MainWindowSkinTest, EachButtonFadesOnHoverPressAndReleaseAndStillWorks) {
  form_->Filter->SetFocus();  // the buttons rest in their normal look
  Advance(100);
  for (TsButton* button : {form_->btnConvert, form_->btnSpecific}) {
    SCOPED_TRACE(Utf16ToUtf8(button->Name()));
    const PixelBitmap normal = Shot(button);
    ASSERT_EQ(button->ButtonState(), 0);
    screen_->MoveMouse(Centre(button));
    PixelBitmap hot;
    std::vector<PixelBitmap> enter = Frames(button, 20, &hot);
    EXPECT_FALSE(Same(normal, hot));
    CheckFade(enter, normal, hot, 20, 1);
    // The press focuses the button, which shows the first frame at once.
    screen_->MouseDown(Centre(button));
    const PixelBitmap first = Shot(button);
    PixelBitmap pressed;
    std::vector<PixelBitmap> down = Frames(button, 9, &pressed);
    EXPECT_TRUE(IsBlend(first, hot, pressed, FadeWeight(1, 10)));
    CheckFade(down, hot, pressed, 10, 2);
    boxes_.clear();
    // The click: a message box, or the open-file dialog, which the Escape key queued with the
    // release closes.
    QueueMouseButton(MouseButton::Left, false, Centre(button));
    if (button == form_->btnSpecific) {
      QueueKey(VK_ESCAPE, true, 0);
      QueueKey(VK_ESCAPE, false, 0);
    }
    screen_->Pump();
    if (button == form_->btnConvert) {
      ASSERT_EQ(boxes_.size(), 1u);
      EXPECT_EQ(boxes_[0].text, u"Please select the folder first.");
    }
    PixelBitmap released;
    std::vector<PixelBitmap> up = Frames(button, 10, &released);
    EXPECT_FALSE(Same(pressed, released));
    screen_->MoveMouse(Centre(form_->lblProgress));
    Advance(300);
    EXPECT_EQ(LiveAnimationTimers(), 0);
  }
}

TEST_F(MainWindowSkinTest, TheBackupBoxTogglesByMouseAndKeyboard) {
  ASSERT_TRUE(form_->chkBak->Checked());
  Click(form_->chkBak);
  Advance(300);
  EXPECT_FALSE(form_->chkBak->Checked());
  form_->chkBak->SetFocus();
  screen_->Key(VK_SPACE, u' ');
  Advance(300);
  EXPECT_TRUE(form_->chkBak->Checked());
  EXPECT_EQ(LiveAnimationTimers(), 0);
}

}  // namespace
}  // namespace wt
