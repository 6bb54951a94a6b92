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
#include "skin/data/SkinBroadcast.h"
#include "skin/data/SkinManager.h"
#include "skin/frame/AdapterFamily.h"
#include "skin/frame/SectionColors.h"
#include "skin/paint/primitives/PixelColor.h"

namespace wt {
namespace {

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
  void TearDown() override {
    adapter.reset();
    Application->DestroyComponents();
    screen.reset();
    EXPECT_EQ(NextTimerDue(), kNoDeadline);
  }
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

TEST_F(ControlAdapterTest, ClassNamesAreMatchedWithTheirCase) {
  manager->SetThirdParty(tpCheckBoxes, u"TCHECKBOX");
  adapter->Scan();
  EXPECT_EQ(adapter->Count(), 0);
  manager->SetThirdParty(tpCheckBoxes, u"TCheckBox");
  adapter->Scan();
  EXPECT_EQ(adapter->Count(), 1);
}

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
