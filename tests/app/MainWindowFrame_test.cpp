// The main window in its skinned frame, in process on a small headless screen: the looks that
// the docs show (inactive, close button pressed) and what a user meets on the frame.

#include "MainWindowTestSupport.h"

#include "platform/gdi/Rect.h"
#include "platform/user/HostInput.h"
#include "platform/user/Input.h"
#include "platform/user/Window.h"
#include "skin/common/SkinBroadcast.h"
#include "skin/data/SkinEngineStart.h"
#include "skin/frame/BorderForm.h"
#include "skin/frame/CtrlAdapter.h"
#include "skin/frame/FrameSkinning.h"
#include "skin/frame/SkinProvider.h"
#include "support/Snapshots.h"

namespace wt {
namespace {

class MainWindowFrameTest : public MainWindowTest {
 protected:
  void SetUp() override {
    StartSkinEngine();
    InstallFrameworkSkinHost();
    InstallFrameSkinning();
    testing::WriteBytes(dir_ / "config.ini", "[General]\nLeft=40\nTop=40\n");
    Start(HeadlessOptions{.width = 520, .height = 240});
  }
  TsSkinProvider* Provider() { return TsSkinProvider::Of(form_); }
  POINT CloseCentre() {
    TsSkinProvider* p = Provider();
    RECT b{};
    GetWindowRect(p->BorderForm()->BorderWindow(), &b);
    const RECT& r = p->Buttons()[cbClose].Bounds;
    return POINT{b.left + (r.left + r.right) / 2, b.top + (r.top + r.bottom) / 2};
  }
  void Save(const char* name) { EXPECT_EQ(screen_->SaveScreenPng(test::SnapshotPath(name)), u""); }
};

TEST_F(MainWindowFrameTest, TheMainWindowWearsTheSkinsFrameWithOneCloseButton) {
  TsSkinProvider* p = Provider();
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(p->Extended());
  EXPECT_TRUE(p->Buttons()[cbClose].Shown);
  EXPECT_FALSE(p->Buttons()[cbMax].Shown);
  EXPECT_FALSE(p->Buttons()[cbMin].Shown);
  // The client area stays where the layout puts it: the frame lies around it.
  RECT b{};
  GetWindowRect(p->BorderForm()->BorderWindow(), &b);
  const POINT client = form_->ClientToScreen(POINT{0, 0});
  EXPECT_EQ(client.x - b.left, 15);
  EXPECT_EQ(client.y - b.top, 40);
}

TEST_F(MainWindowFrameTest, InactiveAndPressedLooksForTheDocs) {
  QueueAppActivation(false, nullptr);
  screen_->Pump();
  EXPECT_EQ(Provider()->ActiveLook(), 0);
  Save("frame-inactive.png");
  QueueAppActivation(true, form_->Handle());
  screen_->Pump();
  EXPECT_EQ(Provider()->ActiveLook(), 1);
  const POINT close = CloseCentre();
  screen_->MoveMouse(close);
  screen_->MouseDown(close);
  screen_->Advance(50);
  EXPECT_EQ(Provider()->Buttons()[cbClose].State, 2);
  Save("frame-close-pressed.png");
  // Moving off before the release keeps the window open.
  screen_->MoveMouse(POINT{300, 200});
  screen_->MouseUp(POINT{300, 200});
  screen_->Advance(300);
  EXPECT_TRUE(form_->Visible());
}

// The plain direction check box is dressed by the frame's adapter: the CHECKBOX section over
// the panel (no face colour, no white box), its caption in the section's font colour.
TEST_F(MainWindowFrameTest, ThePlainDirectionCheckBoxWearsTheSkin) {
  TsSkinProvider* p = Provider();
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->Adapter(), nullptr);
  EXPECT_EQ(p->Adapter()->IndexOf(form_->chka2u), 0);
  form_->Filter->SetFocus();  // the box rests in its normal look
  screen_->Advance(300);
  TCheckBox* box = form_->chka2u;
  const POINT o = box->ClientToScreen(POINT{0, 0});
  constexpr COLORREF kFontColor = 9013657;  // [CHECKBOX] FONTCOLOR
  constexpr COLORREF kPlainFace = RGB(240, 240, 240);
  int font_pixels = 0, plain_pixels = 0, glyph_pixels = 0;
  for (int y = 0; y < box->Height(); ++y) {
    for (int x = 0; x < box->Width(); ++x) {
      const COLORREF c = screen_->PixelAt(o.x + x, o.y + y);
      const COLORREF panel = screen_->PixelAt(o.x - 1, o.y + y);  // the panel just left of the box
      if (c == kFontColor) ++font_pixels;
      if (c == kPlainFace || c == RGB(255, 255, 255)) ++plain_pixels;
      if (x < 15 && c != panel) ++glyph_pixels;
    }
  }
  EXPECT_EQ(plain_pixels, 0);
  EXPECT_GT(font_pixels, 0);
  EXPECT_GT(glyph_pixels, 15 * 15 / 4);
  // Past the caption the panel shows through: the section is fully transparent there.
  for (int y = 0; y < box->Height(); ++y)
    EXPECT_EQ(screen_->PixelAt(o.x + box->Width() - 1, o.y + y), screen_->PixelAt(o.x - 1, o.y + y)) << y;
}

}  // namespace
}  // namespace wt
