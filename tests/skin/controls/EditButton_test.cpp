// The edits' button and what the edits share with the rest of the skinned controls: the hover
// fade of the button frame by frame, glyphs from GlyphMode's images, printing into a context
// as the screen shows the edit, and the bound label that follows its edit.

#include "skin/controls/EditButton.h"

#include <gtest/gtest.h>

#include "ControlsTestKit.h"
#include "framework/Bitmap.h"
#include "framework/ImageList.h"
#include "framework/StdCtrls.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"
#include "skin/controls/DirectoryEdit.h"
#include "skin/controls/Edit.h"

namespace wt::test {
namespace {

class EditButtonTest : public SkinnedControlsTest {
 protected:
  void SetUp() override {
    SkinnedControlsTest::SetUp();
    if (IsSkipped()) return;
    other_ = new TEdit(form_);  // takes the focus, so the field rests in its normal look
    other_->SetParent(panel_);
    other_->SetBounds(10, 110, 100, 21);
    field_ = new TsDirectoryEdit(form_);
    field_->SetParent(panel_);
    field_->SetBounds(89, 40, 208, 21);
    field_->SetDirectInput(false);
    field_->SetText(u"/srv/music");
  }
  void ShowAtRest() {
    Show();
    other_->SetFocus();
    screen_->MoveMouse(At(panel_, 380, 140));
    Application->ProcessMessages();
  }
  TsEditButton* Button() { return field_->Button(); }
  std::vector<PixelBitmap> Frames(int steps) {
    std::vector<PixelBitmap> frames;
    for (int k = 1; k <= steps; ++k) {
      Advance(10);
      frames.push_back(Shot(Button()));
    }
    return frames;
  }
  // The whole window of a control (frame included) as the screen shows it.
  PixelBitmap WindowShot(TWinControl* c) {
    Application->ProcessMessages();
    screen_->Pump();
    RECT w{};
    GetWindowRect(c->Handle(), &w);
    PixelBitmap out(w.right - w.left, w.bottom - w.top);
    for (int y = 0; y < out.Height(); ++y)
      for (int x = 0; x < out.Width(); ++x) out.Row32(y)[x] = screen_->Screen().Row32(w.top + y)[w.left + x] | 0xFF000000u;
    return out;
  }
  // What the control prints into a context of its size.
  PixelBitmap Printed(TWinControl* c) {
    TBitmap target(c->Width(), c->Height(), pf32bit);
    SendMessageW(c->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(target.Canvas().Handle()),
                 PRF_NONCLIENT | PRF_CLIENT | PRF_CHILDREN | PRF_ERASEBKGND);
    PixelBitmap out = target.Pixels();
    for (int y = 0; y < out.Height(); ++y)
      for (int x = 0; x < out.Width(); ++x) out.Row32(y)[x] |= 0xFF000000u;
    return out;
  }

  TEdit* other_ = nullptr;
  TsDirectoryEdit* field_ = nullptr;
};

TEST_F(EditButtonTest, HoverFadesTheButtonOverTwentyFramesAndBack) {
  ShowAtRest();
  PixelBitmap before = Shot(Button());
  screen_->MoveMouse(At(Button(), 8, 8));
  EXPECT_EQ(Button()->ButtonState(), 1);
  ASSERT_NE(Button()->Fade(), nullptr);
  std::vector<PixelBitmap> frames = Frames(20);
  Advance(30);  // the fade ends, its timer goes, and the window shows the look itself
  EXPECT_EQ(Button()->Fade(), nullptr);
  EXPECT_EQ(LiveAnimationTimers(), 0);
  PixelBitmap after = Shot(Button());
  EXPECT_FALSE(SameColours(after, before)) << "the hot look differs";
  for (int k = 1; k <= 20; ++k)
    EXPECT_EQ(FadeDifferences(frames[k - 1], before, after, FadeWeight(k, 20)), 0) << "frame " << k;
  // Leaving fades back to the look at rest.
  screen_->MoveMouse(At(panel_, 380, 140));
  ASSERT_NE(Button()->Fade(), nullptr);
  std::vector<PixelBitmap> back = Frames(20);
  Advance(30);
  for (int k = 1; k <= 20; ++k)
    EXPECT_EQ(FadeDifferences(back[k - 1], after, before, FadeWeight(k, 20)), 0) << "frame " << k;
  EXPECT_TRUE(SameColours(Shot(Button()), before));
}

TEST_F(EditButtonTest, APressShowsAtOnceAndLeavingTheFieldDuringAFadeLeavesNoTimer) {
  ShowAtRest();
  screen_->MoveMouse(At(Button(), 8, 8));
  Advance(50);
  PixelBitmap hot = Shot(Button());
  screen_->MouseDown(At(Button(), 8, 8));
  EXPECT_EQ(Button()->Fade(), nullptr);
  EXPECT_EQ(Button()->ButtonState(), 2);
  EXPECT_FALSE(SameColours(Shot(Button()), hot));
  screen_->MouseUp(At(panel_, 380, 140));  // released elsewhere: no click
  // The field goes while its button fades: no timer is left behind.
  screen_->MoveMouse(At(Button(), 8, 8));
  ASSERT_NE(Button()->Fade(), nullptr);
  Advance(30);
  field_->Free();
  field_ = nullptr;
  Advance(300);
  EXPECT_EQ(LiveAnimationTimers(), 0);
}

TEST_F(EditButtonTest, GlyphsComeFromGlyphModeImagesWithTheirWidthAndStates) {
  auto* images = new TImageList(form_, 20, 20);
  for (TColor c : {clRed, clLime, clBlue}) {
    TBitmap square(20, 20, pf32bit);
    square.Canvas().Brush().SetColor(c);
    RECT r{0, 0, 20, 20};
    square.Canvas().FillRect(r);
    images->Add(square);
  }
  field_->GlyphMode.Images = images;
  field_->GlyphMode.ImageIndex = 0;
  field_->GlyphMode.ImageIndexHot = 2;
  field_->GlyphMode.ImageIndexPressed = 7;  // outside the list: the normal image
  field_->GlyphMode.Hint = u"Choose a folder";
  field_->GlyphModeChanged();
  ShowAtRest();
  EXPECT_EQ(field_->ButtonWidth(), 22);  // glyph width + 2
  EXPECT_EQ(Button()->Width(), 22);
  EXPECT_EQ(Button()->Hint(), u"Choose a folder");
  const int cy = Button()->Height() / 2;
  EXPECT_EQ(Pixel(Button(), 11, cy), RGB(255, 0, 0));
  screen_->MoveMouse(At(Button(), 11, cy));
  Advance(300);
  EXPECT_EQ(Pixel(Button(), 11, cy), RGB(0, 0, 255));
  screen_->MouseDown(At(Button(), 11, cy));
  EXPECT_EQ(Pixel(Button(), 11, cy), RGB(255, 0, 0));
  screen_->MouseUp(At(panel_, 380, 140));
  // A list that does not hold ImageIndex leaves the program's folder glyph, 16 wide.
  field_->GlyphMode.ImageIndex = 5;
  field_->GlyphModeChanged();
  EXPECT_EQ(field_->ButtonWidth(), 18);
}

TEST_F(EditButtonTest, GlyphModeFramesSplitAWideImage) {
  TsGlyphMode mode;
  TImageList images(nullptr, 48, 16);  // three 16 x 16 frames per image
  TBitmap strip(48, 16, pf32bit);
  for (int f = 0; f < 3; ++f) {
    strip.Canvas().Brush().SetColor(f == 0 ? clRed : f == 1 ? clLime : clBlue);
    RECT r{f * 16, 0, f * 16 + 16, 16};
    strip.Canvas().FillRect(r);
  }
  images.Add(strip);
  mode.Images = &images;
  mode.ImageIndex = 0;
  EXPECT_EQ(GlyphWidth(mode), 16);
  for (int state = 0; state < 3; ++state) {
    PixelBitmap glyph = GlyphFor(mode, 1, state);
    ASSERT_EQ(glyph.Width(), 16);
    const std::uint32_t expected[] = {0xFF0000u, 0x00FF00u, 0x0000FFu};
    EXPECT_EQ(glyph.Row32(8)[8] & 0xFFFFFF, expected[state]) << state;
  }
  mode.Images = nullptr;  // the program's list: 16 wide, three frames
  EXPECT_EQ(GlyphWidth(mode), 16);
  EXPECT_EQ(GlyphFor(mode, kEditGlyphFolder, 1).Width(), 16);
  EXPECT_TRUE(GlyphFor(mode, 9, 0).Empty());
}

TEST_F(EditButtonTest, EditsPrintWhatTheScreenShows) {
  auto* filter = new TsEdit(form_);
  filter->SetParent(panel_);
  filter->SetBounds(89, 75, 208, 21);
  filter->SetText(u".txt;.html;");
  ShowAtRest();
  EXPECT_TRUE(SameColours(Printed(filter), WindowShot(filter)));
  EXPECT_TRUE(SameColours(Printed(field_), WindowShot(field_)));
  field_->SetEnabled(false);
  filter->SetEnabled(false);
  EXPECT_TRUE(SameColours(Printed(filter), WindowShot(filter)));
  EXPECT_TRUE(SameColours(Printed(field_), WindowShot(field_)));
}

TEST_F(EditButtonTest, TheBoundLabelFollowsItsEdit) {
  auto* filter = new TsEdit(form_);
  filter->SetParent(panel_);
  filter->SetName(u"Filter");
  filter->SetBounds(89, 75, 208, 21);
  filter->BoundLabel().SetCaption(u"Filter :");
  filter->BoundLabel().SetActive(true);
  TsEditLabel* label = filter->BoundLabel().Label();
  ASSERT_NE(label, nullptr);
  ShowAtRest();
  EXPECT_EQ(label->Parent(), panel_);
  EXPECT_EQ(label->Left() + label->Width() + 4, 89);
  filter->SetBounds(120, 20, 208, 21);
  EXPECT_EQ(label->Left() + label->Width() + 4, 120);
  EXPECT_EQ(label->Top(), 20 + (21 - label->Height()) / 2 - 1);
  filter->SetVisible(false);
  EXPECT_FALSE(label->Visible());
  filter->SetVisible(true);
  EXPECT_TRUE(label->Visible());
  filter->SetEnabled(false);
  EXPECT_FALSE(label->Enabled());
  filter->SetEnabled(true);
  filter->SetDisabledKind(0);  // a disabled look that is not blended keeps the label enabled
  filter->SetEnabled(false);
  EXPECT_TRUE(label->Enabled());
  filter->SetBiDiMode(bdRightToLeft);
  filter->SetLeft(100);
  EXPECT_EQ(label->BiDiMode(), bdRightToLeft);
  // The directory edit has one too.
  field_->BoundLabel().SetCaption(u"Folder :");
  field_->BoundLabel().SetActive(true);
  ASSERT_NE(field_->BoundLabel().Label(), nullptr);
  field_->SetLeft(150);
  EXPECT_EQ(field_->BoundLabel().Label()->Left() + field_->BoundLabel().Label()->Width() + 4, 150);
}

}  // namespace
}  // namespace wt::test
