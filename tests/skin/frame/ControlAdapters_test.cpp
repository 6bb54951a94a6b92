// Standard controls on a skinned form, dressed by the control adapter of its frame provider.

#include "skin/frame/CtrlAdapter.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/Application.h"
#include "framework/CustomForm.h"
#include "framework/StdCtrls.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "platform/user/Input.h"
#include "platform/user/Timer.h"
#include "platform/user/User.h"
#include "skin/data/InternalSkin.h"
#include "skin/common/SkinBroadcast.h"
#include "skin/data/SkinManager.h"
#include "skin/frame/AdapterFamily.h"
#include "skin/frame/SectionColors.h"
#include "skin/paint/primitives/PixelColor.h"
#include "support/Snapshots.h"

namespace wt {
namespace {

// Fixture setup: a headless screen, the framework skin host, and a manager using the internal skin
// with TCheckBox in the check-box list. It also shows a form with one 120 x 21 check box on a dark
// background. The adapter is created last, after the form is shown and the screen pumped. Each
// test calls Scan itself.
class ControlAdapterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen = std::make_unique<HeadlessScreen>();
    InstallFrameworkSkinHost();
    Application->Initialize();
    manager = new TsSkinManager(Application);
    ASSERT_TRUE(AddInternalSkin(*manager));
    manager->SetSkinName(kInternalSkinName);
    manager->SetThirdParty(tpCheckBoxes, u"TCheckBox");
    form = MakeForm<TForm>(Application);
    form->SetBounds(100, 100, 300, 160);
    form->SetColor(static_cast<TColor>(RGB(45, 37, 37)));
    box = new TCheckBox(form);
    box->SetParent(form);
    box->SetBounds(20, 20, 120, 21);
    box->SetText(u"Ansi to Utf-8");
    form->Show();
    screen->Pump();
    adapter = std::make_unique<TacCtrlAdapter>(form, manager);
  }
  // The adapter is released before the application's components and the screen last. Afterwards no
  // timer may be pending, so an animation left running fails the test.
  void TearDown() override {
    adapter.reset();
    Application->DestroyComponents();
    screen.reset();
    EXPECT_EQ(NextTimerDue(), kNoDeadline);
  }
  // Pumps first so pending paints land, then maps box client coordinates to screen coordinates
  // before sampling.
  COLORREF BoxPixel(int x, int y) {
    screen->Pump();
    POINT p = box->ClientToScreen(POINT{x, y});
    return screen->PixelAt(p.x, p.y);
  }
  const TsMaskData& Glyph(int index) { return manager->Model().SkinMaskTable[static_cast<size_t>(index)]; }

  std::unique_ptr<HeadlessScreen> screen;
  TsSkinManager* manager = nullptr;
  TForm* form = nullptr;
  TCheckBox* box = nullptr;
  std::unique_ptr<TacCtrlAdapter> adapter;
};

// Scan finds the single check box, because TCheckBox is on the check-box list, and gives it the
// CHECKBOX section. The glyph's top row is (21 - gh) / 2; a 15-pixel-high glyph, for example,
// would start at row 3.
TEST_F(ControlAdapterTest, CheckBoxIsDrawnWithTheCheckboxSectionGlyphLeftCaptionAtGlyphWidthPlusFour) {
  adapter->Scan();
  ASSERT_EQ(adapter->Count(), 1);
  EXPECT_EQ(adapter->Item(0)->Adapter->Kind(), TacAdapterKind::CheckBoxWnd);
  EXPECT_EQ(adapter->Item(0)->ItemData->SkinSection, u"CHECKBOX");
  COLORREF back = RGB(45, 37, 37);
  const TsMaskData& glyph = Glyph(manager->Model().Indices.CheckBoxUnchecked);
  int gw = glyph.FrameWidth(), gh = glyph.FrameHeight();
  ASSERT_EQ(gw, 15);
  SetFocus(form->Handle());  // no focus frame round the caption
  // The glyph sits at the left edge, centred; nothing of the caption before glyph width + 4.
  int top = (21 - gh) / 2;
  bool glyph_drawn = false, outside = false;
  for (int x = 0; x < gw; ++x)
    for (int y = 0; y < 21; ++y) {
      bool lit = BoxPixel(x, y) != back;
      if (y >= top && y < top + gh) glyph_drawn = glyph_drawn || lit;
      else outside = outside || lit;
    }
  EXPECT_TRUE(glyph_drawn);
  EXPECT_FALSE(outside) << "the glyph is centred vertically";
  // Columns gw to gw + 3, that is 15 to 18, must hold only background: this is the gap between
  // glyph and caption.
  for (int y = 0; y < 21; ++y)
    for (int x = gw; x < gw + 4; ++x) EXPECT_EQ(BoxPixel(x, y), back) << x << "," << y;
  bool at_start = false;
  // The caption's first ink may fall in column 19 or 20, so either one counts.
  for (int y = 0; y < 21; ++y) at_start = at_start || BoxPixel(gw + 4, y) != back || BoxPixel(gw + 5, y) != back;
  EXPECT_TRUE(at_start) << "the caption starts at glyph width + 4";
  EXPECT_EQ(screen->SaveWindowPng(form->Handle(), test::SnapshotPath("skin-checkbox.png")), u"");
  SectionColors colors = ReadSectionColors(manager, u"CHECKBOX");
  bool caption = false;
  for (int x = gw + 4; x < 110; ++x)
    for (int y = 0; y < 21; ++y) caption = caption || BoxPixel(x, y) == colors.font;
  EXPECT_TRUE(caption) << "the caption in the section's font colour";
  EXPECT_EQ(BoxPixel(115, 10), back) << "the section is transparent over the form";
}

// Press and release of Space are queued as separate events. The glyph area must change at each
// step: the pressed frame at key-down, then the checked glyph once Checked flips at key-up.
TEST_F(ControlAdapterTest, SpaceRepaintsAtKeyDownAndKeyUp) {
  adapter->Scan();
  box->SetFocus();
  screen->Pump();
  const TsMaskData& glyph = Glyph(manager->Model().Indices.CheckBoxUnchecked);
  int top = (21 - glyph.FrameHeight()) / 2;
  auto glyph_pixels = [&] {
    std::vector<COLORREF> px;
    for (int x = 0; x < glyph.FrameWidth(); ++x)
      for (int y = top; y < top + glyph.FrameHeight(); ++y) px.push_back(BoxPixel(x, y));
    return px;
  };
  auto focused = glyph_pixels();
  QueueKey(VK_SPACE, true, u' ');
  screen->Pump();
  auto pressed = glyph_pixels();
  EXPECT_NE(pressed, focused) << "the pressed frame shows at key-down";
  QueueKey(VK_SPACE, false);
  screen->Pump();
  EXPECT_TRUE(box->Checked());
  auto checked = glyph_pixels();
  EXPECT_NE(checked, pressed) << "the checked glyph shows at key-up";
}

// Records every non-background pixel of the enabled box. After disabling, each must equal
// WeighColors(c, back, 0.6) within 1 per channel, allowing for rounding.
TEST_F(ControlAdapterTest, DisabledCheckBoxIsFadedFortyPercentIntoTheBackground) {
  adapter->Scan();
  SetFocus(form->Handle());  // the same look but for the fade
  COLORREF back = RGB(45, 37, 37);
  std::vector<std::pair<POINT, COLORREF>> lit;
  for (int x = 0; x < 110; ++x)
    for (int y = 0; y < 21; ++y)
      if (COLORREF c = BoxPixel(x, y); c != back) lit.push_back({POINT{x, y}, c});
  ASSERT_FALSE(lit.empty());
  box->SetEnabled(false);
  screen->Pump();
  for (auto& [p, c] : lit) {
    COLORREF expected = WeighColors(c, back, 0.6);
    COLORREF got = BoxPixel(p.x, p.y);
    EXPECT_NEAR(GetRValue(got), GetRValue(expected), 1) << p.x << "," << p.y;
    EXPECT_NEAR(GetGValue(got), GetGValue(expected), 1) << p.x << "," << p.y;
    EXPECT_NEAR(GetBValue(got), GetBValue(expected), 1) << p.x << "," << p.y;
  }
}

// Each Scan rereads the list: TCHECKBOX does not match the TCheckBox class, and the box is only
// dressed after the correct case is restored.
TEST_F(ControlAdapterTest, ClassNamesAreMatchedWithTheirCase) {
  manager->SetThirdParty(tpCheckBoxes, u"TCHECKBOX");
  adapter->Scan();
  EXPECT_EQ(adapter->Count(), 0);
  manager->SetThirdParty(tpCheckBoxes, u"TCheckBox");
  adapter->Scan();
  EXPECT_EQ(adapter->Count(), 1);
}

// OnSkinItem runs for each candidate during Scan. Clearing can leaves the box undressed and
// unskinned. Replacing the section string makes the item use that section and the manager's index
// for it.
TEST_F(ControlAdapterTest, OnSkinItemVetoesOrChangesTheSection) {
  adapter->OnSkinItem = [](TComponent*, bool& can, std::u16string&) { can = false; };
  adapter->Scan();
  EXPECT_EQ(adapter->Count(), 0);
  EXPECT_FALSE(AskSkinned(box->Handle()));
  adapter->OnSkinItem = [](TComponent*, bool&, std::u16string& section) { section = u"RADIOBUTTON"; };
  adapter->Scan();
  ASSERT_EQ(adapter->Count(), 1);
  EXPECT_EQ(adapter->Item(0)->ItemData->SkinSection, u"RADIOBUTTON");
  EXPECT_EQ(adapter->Item(0)->ItemData->SkinIndex, manager->GetSkinIndex(u"RADIOBUTTON"));
}

// Tag -98 keeps the box out of the scan. Labels are still changed: an ordinary label becomes
// transparent with the manager's global font colour, while tag 98 keeps its own black font.
TEST_F(ControlAdapterTest, EngineTagIsNeverDressedAndTagNinetyEightKeepsALabelsLook) {
  box->SetTag(-98);
  adapter->Scan();
  EXPECT_EQ(adapter->Count(), 0);
  auto* label = new TLabel(form);
  label->SetParent(form);
  label->SetText(u"Folder");
  auto* kept = new TLabel(form);
  kept->SetParent(form);
  kept->SetTag(98);
  kept->Font().SetColor(clBlack);
  adapter->Scan();
  EXPECT_TRUE(label->Transparent());
  EXPECT_EQ(static_cast<COLORREF>(label->Font().Color()), manager->GlobalFontColor());
  EXPECT_EQ(kept->Font().Color(), clBlack);
}

// Deactivating the manager unskins the box at once. Purge then drops the items, and the plain
// check box still toggles.
TEST_F(ControlAdapterTest, RemovingTheSkinGivesTheControlItsOwnLookBack) {
  adapter->Scan();
  ASSERT_TRUE(AskSkinned(box->Handle()));
  manager->SetActive(false);
  EXPECT_FALSE(AskSkinned(box->Handle()));
  adapter->Purge();
  EXPECT_EQ(adapter->Count(), 0);
  box->SetChecked(true);  // still a working check box
  EXPECT_TRUE(box->Checked());
}

}  // namespace
}  // namespace wt
