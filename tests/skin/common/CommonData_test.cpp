/*
 * Tests for the shared skin data of controls: how a control binds its section by name, which
 * default section each control kind gets, and how transparent sections blend with or see through
 * their parents. It also covers how backgrounds are requested and answered along the parent chain,
 * how skin commands set and read the shared state, and how manager broadcasts, hot and active
 * state, and font-giving parents behave. Each fixture test builds its own section table in a fresh
 * manager and uses a 200 × 120 form. Skinned windowed controls are parented into a tree, and their
 * handles are created from the form downwards before anything is asked.
 */
#include "skin/common/CommonData.h"

#include <gtest/gtest.h>

#include "framework/Application.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/SysColors.h"
#include "skin/common/ControlKinds.h"
#include "skin/common/SectionInfo.h"
#include "skin/common/SkinBroadcast.h"
#include "skin/common/SkinTestKit.h"
#include "skin/data/InternalSkin.h"
#include "skin/paint/primitives/TacFast32.h"

namespace wt {
namespace {

using test::MakeSection;
using test::SkinnedGraphic;
using test::SkinnedWindowed;

// A screen, a form and a manager with a skin built by the test (the manager is the default).
class CommonDataTest : public ::testing::Test {
 protected:
  // A new manager per test, so section tables and loaded state never carry over from one test to
  // the next.
  void SetUp() override {
    manager = MakeComponent<TsSkinManager>(nullptr);
    form = new test::PlainForm(Application);
    form->SetBounds(0, 0, 200, 120);
  }
  void TearDown() override {
    form->Free();
    manager.reset();
  }
  // Adds a section and returns its index.
  int AddSection(TsGeneralData section) {
    // The manager is marked loaded after every addition. The index returned is the table position,
    // e.g. the second call in a test returns 1.
    auto& table = manager->Model().SkinSectionTable;
    table.push_back(std::move(section));
    test::MarkLoaded(*manager);
    return static_cast<int>(table.size()) - 1;
  }
  // The RECT is converted to position and size, e.g. {10, 10, 50, 40} gives a 40 × 30 control at
  // (10, 10). The section is bound only after the parent is set.
  SkinnedWindowed* AddWindowed(TWinControl* parent, int kind, std::u16string_view section, RECT bounds) {
    auto* c = new SkinnedWindowed(form, kind);
    c->SetBounds(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
    c->SetParent(parent);
    c->data.SetSkinSection(section);
    return c;
  }

  HeadlessScreen screen;
  ComponentPtr<TsSkinManager> manager;
  TCustomForm* form = nullptr;
};

// "button" is upper-cased and matches BUTTON at index 1. An empty name becomes UNKNOWN, which no
// section here matches, so the index is -1 and the control counts as unskinned.
TEST_F(CommonDataTest, SectionNamesAreStoredUpperCasedAndBound) {
  AddSection(MakeSection(u"PANEL", 0x112233));
  int button = AddSection(MakeSection(u"BUTTON", 0x445566));
  TsCommonData data(static_cast<TControl*>(nullptr), kKindButton);
  data.SetSkinSection(u"button");
  EXPECT_EQ(data.SkinSection(), u"BUTTON");
  EXPECT_EQ(data.SectionIndex, button);
  EXPECT_TRUE(data.BackgroundChanged);
  data.SetSkinSection(u"");
  EXPECT_EQ(data.SkinSection(), u"UNKNOWN");
  EXPECT_EQ(data.SectionIndex, -1);
  EXPECT_FALSE(data.IsSkinned());
}

// Each case pairs a kind with its expected default section. Kinds without a default of their own
// fall back to the class name passed in, here "TMyControl".
TEST(ControlKindsTest, DefaultSectionsAndKindSets) {
  struct Case {
    int kind;
    const char16_t* section;
  } cases[] = {{3, u"EDIT"}, {131, u"EDIT"}, {134, u"TMyControl"}, {227, u"EDIT"}, {93, u"BUTTON"}, {32, u"CHECKBOX"},
               {51, u"PANEL"}, {52, u"PANEL_LOW"}, {74, u"GROUPBOX"}, {161, u"GAUGE"}, {9, u"TMyControl"}};
  for (const Case& c : cases) EXPECT_EQ(DefaultSectionOfKind(c.kind, u"TMyControl"), c.section) << c.kind;
  EXPECT_TRUE(IsEditLikeKind(3));
  EXPECT_TRUE(IsEditLikeKind(134));
  EXPECT_FALSE(IsEditLikeKind(93));
  EXPECT_TRUE(IsContainerKind(51));
  EXPECT_FALSE(IsContainerKind(93));
  EXPECT_TRUE(IsKindWithoutGlow(93));
  EXPECT_FALSE(IsKindWithoutGlow(3));
}

// GLASS is 0x0000FF, red in COLORREF order, and PARENT is 0xFF0000, blue. At transparency 40 the
// child keeps 60 %, so its red is 255 × 0.6 = 153 and its blue is 255 × 0.4 = 102.
TEST_F(CommonDataTest, TransparentSectionMixesWithTheParentColour) {
  // Own colour red over a blue parent: the parent keeps 40 %.
  AddSection(MakeSection(u"PARENT", 0xFF0000));
  AddSection(MakeSection(u"GLASS", 0x0000FF, 40));
  auto* parent = AddWindowed(form, kKindPanel, u"PARENT", {0, 0, 100, 100});
  auto* child = AddWindowed(parent, kKindButton, u"GLASS", {10, 10, 50, 40});
  form->HandleNeeded();
  parent->HandleNeeded();
  child->HandleNeeded();
  COLORREF expected = 153 | (0 << 8) | (102 << 16);
  EXPECT_EQ(child->data.SectionColor(0), expected);
  // The GetColor skin command must give the same blended colour as asking the data directly.
  EXPECT_EQ(static_cast<COLORREF>(SendSkinCommand(child, SkinCode::GetColor)), expected);
}

// GHOST is fully transparent and has no parent to see through, so its background answer is a plain
// colour fill with GLOBALINFO's colour.
TEST_F(CommonDataTest, FullyTransparentSectionWithoutParentAnswersTheGlobalColour) {
  TsGeneralData global = MakeSection(u"GLOBALINFO", 0x0A0B0C);
  AddSection(global);
  AddSection(MakeSection(u"GHOST", 0x123456, 100));
  SkinnedWindowed lone(nullptr, kKindPanel);
  lone.data.SetSkinSection(u"GHOST");
  BackgroundInfo info;
  lone.data.AnswerBackground(info, 0);
  EXPECT_EQ(info.FillKind, bfColor);
  EXPECT_EQ(info.Color, 0x0A0B0Cu);
}

// The panel's section is opaque and has no gradient, so it reports a plain background. The child's
// background request is then answered by filling the target with the panel colour.
TEST_F(CommonDataTest, PlainPanelFillsTheAreaOfAChildThatAsksForDrawing) {
  AddSection(MakeSection(u"PANEL", 2434349));
  AddSection(MakeSection(u"GLASS", 0x000000, 100));
  auto* panel = AddWindowed(form, kKindPanel, u"PANEL", {0, 0, 100, 80});
  auto* child = AddWindowed(panel, kKindButton, u"GLASS", {5, 5, 25, 15});
  form->HandleNeeded();
  panel->HandleNeeded();
  EXPECT_EQ(SendSkinCommand(panel, SkinCode::GetStateFlags) & kStatePlainBackground, kStatePlainBackground)
      << "opaque, no gradient, small margins: plain";

  // A 20 × 10 target is filled through its DC; the corner pixels (0, 0) and (19, 9) prove the
  // whole area was painted.
  PixelBitmap target = MakeBitmap32(20, 10);
  HDC dc = CreateDCForBitmap(&target);
  BackgroundInfo info;
  info.TargetDC = dc;
  info.Area = RECT{0, 0, 20, 10};
  child->data.RequestBackground(info, panel, nullptr, true);
  DeleteDC(dc);
  EXPECT_EQ(info.FillKind, bfColor);
  EXPECT_EQ(info.Color, 2434349u);
  EXPECT_EQ(target.Row32(0)[0] & 0xFFFFFF, ColorToPixel(2434349));
  EXPECT_EQ(target.Row32(9)[19] & 0xFFFFFF, ColorToPixel(2434349));
}

TEST_F(CommonDataTest, ImageAnswersPassThroughTransparentParentsWithTheirPositions) {
  // form > outer (gradient: answers with its image) > middle (transparency 100) > asker
  TsGeneralData outer_section = MakeSection(u"OUTER", 0x203040);
  // A full gradient makes OUTER answer with an image rather than a colour, so the asker gets
  // OUTER's cached bitmap.
  outer_section.GradientPercent = 100;
  outer_section.GradientArray = {{0x101010, 0x909090, 100, 0, 0}};
  FillStateView(outer_section);
  AddSection(outer_section);
  AddSection(MakeSection(u"MIDDLE", 0, 100));
  AddSection(MakeSection(u"ASKER", 0x00FF00));
  auto* outer = AddWindowed(form, kKindPanel, u"OUTER", {0, 0, 150, 100});
  auto* middle = AddWindowed(outer, kKindPanel, u"MIDDLE", {20, 30, 120, 90});
  auto* asker = AddWindowed(middle, kKindButton, u"ASKER", {5, 6, 40, 30});
  form->HandleNeeded();
  for (auto* c : {outer, middle, asker}) c->HandleNeeded();
  // The cache is built and the changed flag is cleared before asking, so OUTER's cached bitmap is
  // the image that is handed down.
  outer->data.PrepareCache();
  outer->data.BackgroundChanged = false;

  ParentBackground g = asker->data.GetParentBackground();
  EXPECT_TRUE(g.Ready);
  EXPECT_EQ(g.Bitmap, &outer->data.CacheBitmap->Pixels());
  // Only MIDDLE's position (20, 30) inside OUTER is added. The asker's own position (5, 6) inside
  // MIDDLE is not part of the offset.
  EXPECT_EQ(g.OffsetX, 20) << "the middle panel's position is added";
  EXPECT_EQ(g.OffsetY, 30);
  EXPECT_EQ(g.FillColor, KeyColor);

  // Without a cache the gradient section has no image to give: key colour, not ready.
  outer->data.CacheBitmap.reset();
  g = asker->data.GetParentBackground();
  EXPECT_FALSE(g.Ready);
  EXPECT_EQ(g.FillColor, KeyColor);
}

TEST_F(CommonDataTest, EditTakesItsColoursFromTheSkinUnlessCustom) {
  // The test needs the built-in skin package and is skipped in builds that have none.
  if (InternalSkinPackage().empty()) GTEST_SKIP() << "no internal skin in this build";
  // The manager is recreated so the internal skin is loaded into an empty manager, without the
  // sections the fixture could have added.
  manager.reset();
  manager = MakeComponent<TsSkinManager>(nullptr);
  ASSERT_TRUE(AddInternalSkin(*manager));
  manager->SetSkinName(kInternalSkinName);
  ASSERT_TRUE(manager->SkinGlobals().Active);

  auto* edit = new SkinnedWindowed(form, kKindEdit);
  edit->SetParent(form);
  edit->data.ApplyDefaultSection();
  EXPECT_EQ(edit->data.SkinSection(), u"EDIT");
  EXPECT_EQ(edit->Color(), 0);
  EXPECT_EQ(edit->Font().Color(), 9013657);

  auto* custom = new SkinnedWindowed(form, kKindEdit);
  custom->SetColor(0x00FFFFFF);
  custom->Font().SetColor(0x000000FF);
  // With the custom flags set, ApplyDefaultSection leaves the explicitly set background and font
  // colours alone.
  custom->data.SetCustomColor(true);
  custom->data.SetCustomFont(true);
  custom->SetParent(form);
  custom->data.ApplyDefaultSection();
  EXPECT_EQ(custom->Color(), 0x00FFFFFF);
  EXPECT_EQ(custom->Font().Color(), 0x000000FF);

  TsCommonData unknown(static_cast<TControl*>(nullptr), kKindPanel);
  unknown.SetSkinSection(u"");
  EXPECT_EQ(unknown.SectionIndex, -1) << "the internal skin has no section UNKNOWN";
}

TEST_F(CommonDataTest, ManagerBroadcastReachesNestedSkinnedControls) {
  AddSection(MakeSection(u"PANEL", 0x101010));
  auto* panel = AddWindowed(form, kKindPanel, u"PANEL", {0, 0, 100, 100});
  auto* inner = AddWindowed(panel, kKindPanel, u"PANEL", {10, 10, 80, 80});
  auto* innermost = AddWindowed(inner, kKindButton, u"PANEL", {5, 5, 20, 20});
  auto* graphic = new SkinnedGraphic(form, kKindCheckBox);
  graphic->SetParent(inner);
  graphic->data.SetSkinSection(u"PANEL");
  form->HandleNeeded();
  for (auto* c : {panel, inner, innermost}) c->HandleNeeded();
  // The counters are reset after handle creation, so only commands from the broadcasts below are
  // counted.
  for (auto* c : {panel, inner, innermost}) c->commands_seen = 0;

  InstallFrameworkSkinHost();
  auto second = MakeComponent<TsSkinManager>(nullptr);  // not the default: its commands are ignored
  for (auto* c : {panel, inner, innermost}) c->data.BackgroundChanged = false;
  graphic->data.BackgroundChanged = false;
  // The default manager's SetNewSkin reaches every windowed control exactly once, nested ones
  // included, and the graphic control is marked changed too.
  FrameworkSkinHost().Broadcast(*manager, SkinCode::SetNewSkin);
  for (auto* c : {panel, inner, innermost}) {
    EXPECT_EQ(c->commands_seen, 1);
    EXPECT_TRUE(c->data.BackgroundChanged) << "UpdateIndexes ran";
  }
  EXPECT_TRUE(graphic->data.BackgroundChanged);

  innermost->data.BackgroundChanged = false;
  // A broadcast from the non-default manager leaves the binding to PANEL, index 0, in place.
  FrameworkSkinHost().Broadcast(*second, SkinCode::RemoveSkin);
  EXPECT_EQ(innermost->data.SectionIndex, 0) << "another manager's command is ignored";
  // The default manager's RemoveSkin unbinds the section and suspends the control.
  FrameworkSkinHost().Broadcast(*manager, SkinCode::RemoveSkin);
  EXPECT_EQ(innermost->data.SectionIndex, -1);
  EXPECT_TRUE(innermost->data.Suspended);
  // The host installed above is removed so later tests do not see it.
  SetSkinManagerHost(nullptr);
}

TEST_F(CommonDataTest, CommandsSetAndAnswerTheSharedState) {
  AddSection(MakeSection(u"PANEL", 0x101010));
  auto* panel = AddWindowed(form, kKindPanel, u"PANEL", {0, 0, 50, 50});
  form->HandleNeeded();
  panel->HandleNeeded();
  HWND w = panel->Handle();
  EXPECT_TRUE(AskSkinned(w));
  // The last argument of SetSuspended switches it on (1) or off (0). IsChangedOrSuspended answers
  // 1 while suspended, and 0 once both suspension and the changed flag are cleared.
  SendSkinCommandToWindow(w, SkinCode::SetSuspended, 0, 1);
  EXPECT_TRUE(panel->data.Suspended);
  EXPECT_EQ(SendSkinCommandToWindow(w, SkinCode::IsChangedOrSuspended), 1);
  SendSkinCommandToWindow(w, SkinCode::SetSuspended, 0, 0);
  panel->data.BackgroundChanged = false;
  EXPECT_EQ(SendSkinCommandToWindow(w, SkinCode::IsChangedOrSuspended), 0);
  SendSkinCommandToWindow(w, SkinCode::SetChanged);
  EXPECT_TRUE(panel->data.BackgroundChanged);
  SendSkinCommandToWindow(w, SkinCode::SetPaintNow, 0, 1);
  EXPECT_TRUE(panel->data.PaintNow);
  EXPECT_TRUE(panel->data.DependsOnParent()) << "PaintNow makes a control depend on its parent";
  // The section name travels as a char16_t pointer in the LPARAM. It is upper-cased and matches no
  // section here, so the index is -1.
  SendSkinCommandToWindow(w, SkinCode::SetSection, reinterpret_cast<LPARAM>(u"nothing"));
  EXPECT_EQ(panel->data.SkinSection(), u"NOTHING");
  EXPECT_EQ(panel->data.SectionIndex, -1);
  TacSectionInfo info;
  SendSkinCommandToWindow(w, SkinCode::GetSectionInfo, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.SectionIndex, -1);
  EXPECT_EQ(SendSkinCommandToWindow(form->Handle(), SkinCode::GetColor), 0) << "a plain form does not answer";
}

// The mouse makes a button hot but not a container. A disabled button is never hot, while focus
// does make a container hot.
TEST_F(CommonDataTest, HotStateFollowsFocusAndTheMouseExceptForContainers) {
  AddSection(MakeSection(u"PANEL", 0x101010));
  auto* panel = AddWindowed(form, kKindPanel, u"PANEL", {0, 0, 50, 50});
  auto* button = AddWindowed(form, kKindButton, u"PANEL", {60, 0, 90, 20});
  button->data.MouseAbove = true;
  panel->data.MouseAbove = true;
  EXPECT_TRUE(button->data.IsHot());
  EXPECT_FALSE(panel->data.IsHot()) << "the mouse does not make a container hot";
  button->SetEnabled(false);
  EXPECT_FALSE(button->data.IsHot());
  panel->data.Focused = true;
  EXPECT_TRUE(panel->data.IsHot());
}

TEST_F(CommonDataTest, TheMouseMakesAControlTheManagersActiveOne) {
  AddSection(MakeSection(u"BUTTON", 0x101010));
  auto* a = AddWindowed(form, kKindButton, u"BUTTON", {0, 0, 20, 20});
  auto* b = AddWindowed(form, kKindButton, u"BUTTON", {30, 0, 50, 20});
  form->HandleNeeded();
  a->HandleNeeded();
  b->HandleNeeded();
  a->commands_seen = b->commands_seen = 0;
  // Entering `a` makes it the active control and sends it one command. Entering `b` then sends `a`
  // a second command and gives `b` its first.
  a->Perform(CM_MOUSEENTER);
  EXPECT_EQ(SkinnedActiveControl(), a->Handle());
  EXPECT_TRUE(a->data.MouseAbove);
  EXPECT_EQ(a->commands_seen, 1) << "ActiveControlSet";
  b->Perform(CM_MOUSEENTER);
  EXPECT_EQ(SkinnedActiveControl(), b->Handle());
  EXPECT_EQ(a->commands_seen, 2) << "ActiveControlLost";
  EXPECT_EQ(b->commands_seen, 1);
  b->Perform(CM_MOUSEENTER);
  EXPECT_EQ(b->commands_seen, 1) << "the same control again: nothing";
  b->Perform(CM_MOUSELEAVE);
  EXPECT_FALSE(b->data.MouseAbove);
  // The active control is global, so it is cleared here so later tests start with none.
  SetSkinnedActiveControl(nullptr);
}

// The box's direct parent SHEER is 80 % transparent. The search passes over it to OUTER, whose
// section gives its own font, and returns GIVER's index.
TEST_F(CommonDataTest, FontGivingParentIsFoundAboveTransparentOnes) {
  TsGeneralData giver = MakeSection(u"GIVER", 0x101010);
  giver.GiveOwnFont = true;
  int giver_index = AddSection(giver);
  AddSection(MakeSection(u"SHEER", 0, 80));
  auto* outer = AddWindowed(form, kKindPanel, u"GIVER", {0, 0, 100, 100});
  auto* sheer = AddWindowed(outer, kKindPanel, u"SHEER", {5, 5, 90, 90});
  auto* box = AddWindowed(sheer, kKindCheckBox, u"GIVER", {5, 5, 20, 20});
  form->HandleNeeded();
  outer->HandleNeeded();
  sheer->HandleNeeded();
  EXPECT_EQ(FindFontGivingParentSection(box, *manager, -7), giver_index);
  // When no parent gives a font, the default passed in (-7) comes back unchanged.
  EXPECT_EQ(FindFontGivingParentSection(outer, *manager, -7), -7) << "a plain form answers nothing";
}

// An image answer becomes a ready background carrying the bitmap and offsets. A colour answer is
// not ready, has no bitmap, and has a colour in the high-byte-marked system form resolved through
// GetSysColor.
TEST(BackgroundInfoTest, AnswersBecomeParentBackgrounds) {
  PixelBitmap image(4, 4);
  BackgroundInfo info;
  info.FillKind = bfImage;
  info.Image = &image;
  info.OffsetX = 3;
  info.OffsetY = -2;
  ParentBackground g = ToParentBackground(info);
  EXPECT_TRUE(g.Ready);
  EXPECT_EQ(g.Bitmap, &image);
  EXPECT_EQ(g.FillColor, KeyColor);
  EXPECT_EQ(g.OffsetX, 3);
  EXPECT_EQ(g.OffsetY, -2);

  info.FillKind = bfColor;
  info.Color = 0xFF000000 | COLOR_WINDOW;
  g = ToParentBackground(info);
  EXPECT_FALSE(g.Ready);
  EXPECT_EQ(g.Bitmap, nullptr);
  EXPECT_EQ(g.FillColor, GetSysColor(COLOR_WINDOW)) << "system colours are resolved";
}

}  // namespace
}  // namespace wt
