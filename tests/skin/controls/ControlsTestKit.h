#pragma once
// The skinned controls on the headless screen with the program's own skin: a form whose client
// is a TsPanel on "PANEL", the virtual clock moved as the application's loop moves it, and
// pixels read from the form's window as the screen shows it.

#include <gtest/gtest.h>

#include <memory>

#include "framework/CustomForm.h"
#include "framework/Application.h"  // after CustomForm.h: it needs the complete form class
#include "platform/display/headless/HeadlessScreen.h"
#include "support/VirtualClock.h"
#include "platform/user/Timer.h"
#include "skin/controls/Panel.h"
#include "skin/data/InternalSkin.h"
#include "skin/data/SkinManager.h"
#include "skin/paint/Fade.h"
#include "skin/paint/primitives/TacFastSum32.h"

namespace wt::test {

// Whether two shots agree in every colour (alpha aside).
inline bool SameColours(const PixelBitmap& a, const PixelBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if ((a.Row32(y)[x] & 0xFFFFFF) != (b.Row32(y)[x] & 0xFFFFFF)) return false;
  return true;
}

// The pixels of a shown fade frame that are not the blend of the two looks with the old look's
// weight (colour bytes only).
inline int FadeDifferences(const PixelBitmap& shown, const PixelBitmap& from, const PixelBitmap& to, int weight) {
  PixelBitmap expected = from;
  BlendBitmaps(expected, to, weight);
  int differences = 0;
  for (int y = 0; y < shown.Height(); ++y)
    for (int x = 0; x < shown.Width(); ++x)
      differences += (shown.Row32(y)[x] & 0xFFFFFF) != (expected.Row32(y)[x] & 0xFFFFFF);
  return differences;
}

class SkinnedControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen_ = std::make_unique<HeadlessScreen>();
    Application->Initialize();
    form_ = new TForm(Application);
    manager_ = new TsSkinManager(form_);
    manager_->BeginFormLoading();
    if (!AddInternalSkin(*manager_)) GTEST_SKIP() << "the build embeds no skin";
    manager_->SetSkinName(kInternalSkinName);
    manager_->Loaded();
    form_->SetBounds(100, 100, 420, 160);
    panel_ = new TsPanel(form_);
    panel_->SetParent(form_);
    panel_->SetAlign(alClient);
    panel_->SetBevelOuter(bvNone);
    panel_->SetShowCaption(false);
    panel_->SkinData().SetSkinSection(u"PANEL");
  }
  void TearDown() override {
    Application->DestroyComponents();
    screen_.reset();
    EXPECT_EQ(NextTimerDue(), kNoDeadline) << "a timer outlived the test";
    EXPECT_EQ(LiveAnimationTimers(), 0);
  }
  void Show() {
    form_->Show();
    screen_->Pump();
    Application->ProcessMessages();
  }
  // The clock moved on as the program's loop moves it.
  void Advance(std::int64_t ms) { test::AdvanceApplication(*screen_, ms); }
  POINT At(TControl* c, int x, int y) { return c->ClientToScreen(POINT{x, y}); }
  // The pixels of a control's area as the screen shows them (straight 0x00RRGGBB per pixel).
  PixelBitmap Shot(TControl* c) {
    Application->ProcessMessages();
    screen_->Pump();
    const POINT o = At(c, 0, 0);
    PixelBitmap out(c->Width(), c->Height());
    for (int y = 0; y < c->Height(); ++y)
      for (int x = 0; x < c->Width(); ++x) out.Row32(y)[x] = screen_->Screen().Row32(o.y + y)[o.x + x] | 0xFF000000u;
    return out;
  }
  COLORREF Pixel(TControl* c, int x, int y) {
    Application->ProcessMessages();
    screen_->Pump();
    const POINT p = At(c, x, y);
    return screen_->PixelAt(p.x, p.y);
  }

  std::unique_ptr<HeadlessScreen> screen_;
  TForm* form_ = nullptr;
  TsSkinManager* manager_ = nullptr;
  TsPanel* panel_ = nullptr;
};

}  // namespace wt::test
