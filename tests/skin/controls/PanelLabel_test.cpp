// The skinned panel and labels with the program's own skin, and the bound label's layout.

#include <gtest/gtest.h>

#include "ControlsTestKit.h"
#include "framework/StdCtrls.h"
#include "skin/controls/BoundLabel.h"
#include "skin/controls/Label.h"
#include "skin/paint/primitives/PixelColor.h"

namespace wt::test {
namespace {

constexpr COLORREF kPanelColor = 2434349;  // [PANEL] COLOR: red 45, green 37, blue 37
constexpr COLORREF kTextColor = 9013657;   // [GLOBALINFO] FONTCOLOR

using PanelTest = SkinnedControlsTest;

// panel_ here comes from SkinnedControlsTest. The fill is sampled well inside, at x 200, and just
// inside the border, at x 3. Then at least one of columns 0 to 2 must differ from the fill.
TEST_F(PanelTest, APlainPanelPaintsItsBorderAndFillsTheRestWithTheSectionColour) {
  Show();
  EXPECT_FALSE(panel_->WorksThroughCache()) << "PANEL is opaque and plain";
  EXPECT_EQ(Pixel(panel_, 200, 60), kPanelColor);
  EXPECT_EQ(Pixel(panel_, 3, 60), kPanelColor) << "inside the 3-pixel border";
  // The border comes from the mask, not from the fill.
  bool border_differs = false;
  for (int x = 0; x < 3; ++x) border_differs |= Pixel(panel_, x, 60) != kPanelColor;
  EXPECT_TRUE(border_differs);
}

// Starting from PANEL, a bevel change picks the section: bvNone gives CHECKBOX and bvLowered gives
// PANEL_LOW. Once the section is set to something else (EDIT), a bevel change leaves it alone.
TEST_F(PanelTest, TheSectionFollowsTheBevelOnlyWhileItIsABevelDefault) {
  auto* panel = new TsPanel(form_);
  panel->SetParent(panel_);
  panel->SkinData().SetSkinSection(u"PANEL");
  panel->SetBevelOuter(bvNone);
  EXPECT_EQ(panel->SkinData().SkinSection(), u"CHECKBOX");
  panel->SetBevelOuter(bvLowered);
  EXPECT_EQ(panel->SkinData().SkinSection(), u"PANEL_LOW");
  panel->SkinData().SetSkinSection(u"EDIT");
  panel->SetBevelOuter(bvRaised);
  EXPECT_EQ(panel->SkinData().SkinSection(), u"EDIT");
}

TEST_F(PanelTest, LabelsTakeTheSkinsTextColourAndADisabledOneMixesInThePanel) {
  auto* label = new TsLabel(form_);
  label->SetParent(panel_);
  label->SetBounds(10, 10, 120, 13);
  label->SetCaption(u"WWWWWWWW");
  // The font is set to black so that the expected skin text colour can only come from the skin.
  label->Font().SetColor(clBlack);
  Show();
  EXPECT_EQ(label->LabelFontColor(), static_cast<TColor>(kTextColor));
  // Collects the low 24 bits of every pixel of the label's shot, as colours, so the test can ask
  // whether a given colour appears anywhere.
  auto colours_in = [&](TControl* c) {
    PixelBitmap shot = Shot(c);
    std::vector<COLORREF> seen;
    for (int y = 0; y < shot.Height(); ++y)
      for (int x = 0; x < shot.Width(); ++x) seen.push_back(PixelToColor(shot.Row32(y)[x]) & 0xFFFFFF);
    return seen;
  };
  auto has = [](const std::vector<COLORREF>& v, COLORREF c) { return std::find(v.begin(), v.end(), c) != v.end(); };
  std::vector<COLORREF> enabled = colours_in(label);
  EXPECT_EQ(Pixel(label, 0, 0), kPanelColor) << "a transparent label leaves the panel around its letters";
  EXPECT_TRUE(has(enabled, kTextColor));
  label->SetEnabled(false);
  std::vector<COLORREF> disabled = colours_in(label);
  // Disabled, the label must show the text colour mixed with the panel colour at weight 0.4, and
  // the plain text colour must be gone.
  EXPECT_TRUE(has(disabled, WeighColors(kTextColor, kPanelColor, 0.4)));
  EXPECT_FALSE(has(disabled, kTextColor));
  auto* own = new TsLabel(form_);
  // UseSkinColor is turned off before the label gets a parent, so the label never takes the skin's
  // colour.
  own->SetUseSkinColor(false);
  own->SetParent(panel_);
  own->Font().SetColor(clBlack);
  EXPECT_EQ(own->LabelFontColor(), clBlack) << "without UseSkinColor the font keeps its colour";
}

TEST_F(PanelTest, ALabelOnTheFirstSectionTakesItsColourButPaintsNoBackground) {
  auto* label = new TsLabel(form_);
  label->SetParent(panel_);
  label->SetBounds(10, 40, 60, 13);
  label->SetCaption(u"x");
  // The first entry of the loaded section table is used by name, whatever it is called.
  const auto& first = manager_->Model().SkinSectionTable.at(0);
  label->SetSkinSection(first.Name);
  Show();
  EXPECT_EQ(label->Font().Color(), static_cast<TColor>(first.FontColor[0]));
  // The caption is one letter in a 60-pixel label, so (50, 6) lies beside the letter, where only
  // the panel shows.
  EXPECT_EQ(Pixel(label, 50, 6), kPanelColor) << "no section painted behind";
}

TEST_F(PanelTest, BoundLabelsArePlacedBesideOrAboveTheirControl) {
  auto* edit = new TEdit(form_);
  edit->SetName(u"Path");
  edit->SetParent(panel_);
  edit->SetBounds(100, 40, 150, 21);
  // The bound label is attached to a plain TEdit and creates its label when made active.
  TsBoundLabel bound(*edit);
  bound.SetActive(true);
  ASSERT_NE(bound.Label(), nullptr);
  TsEditLabel& label = *bound.Label();
  EXPECT_EQ(label.Caption(), u"Path") << "the control's name when no caption is set";
  EXPECT_EQ(label.Name(), u"PathLabel");
  EXPECT_EQ(label.Parent(), panel_);
  ASSERT_EQ(label.Height(), 13) << "Tahoma 11 pixels";
  // With the default layout, the label sits to the left: its top is 3 below the edit's top (40 + 3
  // = 43), and its right edge is 4 pixels before the edit's left (96).
  EXPECT_EQ(label.Top(), 43);
  EXPECT_EQ(label.Left() + label.Width(), 100 - 4);
  struct Case {
    TsCaptionLayout layout;
    int indent;
    int left;  // -1: centred
    // The left field has two markers: -1 means centred over the edit, and -2 means right-aligned
    // with the edit's right edge at 100 + 150 = 250.
    int top;
  } cases[] = {
      {sclTopLeft, 2, 100, 40 - 13 - 2},
      {sclTopRight, 0, -2, 40 - 13},
      {sclTopCenter, 0, -1, 40 - 13},
  };
  for (const Case& c : cases) {
    bound.SetIndent(c.indent);
    bound.SetLayout(c.layout);
    EXPECT_EQ(label.Top(), c.top) << int(c.layout);
    // For example, with a 24-pixel label, centred gives 100 + (150 − 24) / 2 = 163 and
    // right-aligned gives 250 − 24 = 226.
    const int left = c.left >= 0 ? c.left : c.left == -1 ? 100 + (150 - label.Width()) / 2 : 250 - label.Width();
    EXPECT_EQ(label.Left(), left) << int(c.layout);
  }
  // Going back to the side layout with a caption wider than MaxWidth makes the label wrap: its
  // width is pinned to 100 and it grows at least to the edit's height.
  bound.SetLayout(sclLeft);
  bound.SetCaption(u"A caption much wider than a hundred pixels");
  bound.SetMaxWidth(100);
  EXPECT_TRUE(label.WordWrap());
  EXPECT_EQ(label.Width(), 100);
  EXPECT_GE(label.Height(), edit->Height());
  // Turning it off removes the label, so Label() returns null again.
  bound.SetActive(false);
  EXPECT_EQ(bound.Label(), nullptr);
}

TEST_F(PanelTest, FreeingTheBoundLabelTurnsItOff) {
  auto* edit = new TEdit(form_);
  edit->SetParent(panel_);
  TsBoundLabel bound(*edit);
  bound.SetCaption(u"Name");
  bound.SetActive(true);
  // The label is freed directly, not through the bound label, and the bound label must notice and
  // switch itself off.
  bound.Label()->Free();
  EXPECT_FALSE(bound.Active());
}

}  // namespace
}  // namespace wt::test
