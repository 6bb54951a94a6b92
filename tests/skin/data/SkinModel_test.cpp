/*
 * Tests the skin data model: mask frame arithmetic, name lookups that follow PARENTCLASS chains,
 * the common indices filled in at load, and how common-section text and skin-folder images are
 * merged into a loaded model. Each test loads inline skin text, through the LoadPacked fixture or
 * LoadSkinModel with a request, and then checks the model's tables and lookups. Most expectations
 * compare one lookup against another rather than against fixed positions. The exceptions are
 * section indices, which follow the order in which sections appear in the text.
 */
#include "skin/data/SkinModel.h"

#include <gtest/gtest.h>

#include "skin/data/CommonSections.h"
#include "skin/data/SkinFixtures.h"
#include "skin/data/SkinLoader.h"
#include "skin/data/SkinOptions.h"

namespace wt {
namespace {

using test::LoadPacked;

// The expected values fit width = rect width / StateCount and height = rect height / (MaskRows +
// 1), with 0 when the divisor is 0. For example, 46/4 truncates to 11, 31/(2+1) gives 10, and
// 15/(1+1) gives 7.
TEST(SkinModelTest, FrameSizesAndEffectiveMargins) {
  struct Case {
    RECT rect;
    std::int16_t states, rows;
    int width, height;
  } cases[] = {
      {{0, 0, 45, 15}, 3, 0, 15, 15}, {{0, 0, 45, 15}, 0, -1, 0, 0}, {{0, 0, 45, 15}, 1, 1, 45, 7},
      {{0, 0, 46, 31}, 4, 2, 11, 10}, {{10, 10, 20, 30}, 2, 0, 5, 20},
  };
  for (const auto& c : cases) {
    TsMaskData m;
    m.SourceRect = c.rect;
    m.StateCount = c.states;
    m.MaskRows = c.rows;
    EXPECT_EQ(m.FrameWidth(), c.width);
    EXPECT_EQ(m.FrameHeight(), c.height);
  }
  // An explicit margin wins, and an unset one falls back to DefaultMargin. With DefaultMargin 0
  // the unset margins come out as 20; here the frame width is 60/3 = 20.
  TsMaskData m;
  m.SourceRect = {0, 0, 60, 20};
  m.StateCount = 3;
  m.MarginLeft = 4;
  m.DefaultMargin = 2;
  EXPECT_EQ(m.EffectiveMarginLeft(), 4);
  EXPECT_EQ(m.EffectiveMarginRight(), 2);
  m.DefaultMargin = 0;
  EXPECT_EQ(m.EffectiveMarginRight(), 20);
  EXPECT_EQ(m.EffectiveMarginTop(), 20);
}

// Section order fixes the indices: GLOBALINFO is 0, BASE 1, CHILD 2. LOOPA and LOOPB point at each
// other and SELF points at itself, so the inheritance walk must stop on cycles. CHILD, COMBOBTN
// and SCROLLBTNTOP get BASE's keys only through PARENTCLASS.
constexpr std::u16string_view kLookupSkin =
    u"[GLOBALINFO]\nBOXCHECKED=@0128@0074@0173@0089@3@0\nEXBORDER=@0000@0000@0010@0010@1@0\n"
    u"[BASE]\nBORDERSMASK=^0154^0037^0163^0046^0003^0003^0003^0003^1^0^1^1\nPATTERN=~0082~0115~0158~0116~01~0\n"
    u"GLYPHMASK=@0000@0000@0010@0010@1@0\n"
    u"[CHILD]\nPARENTCLASS=BASE\nIMGTOPLEFT=@0001@0001@0005@0005@1@0\n"
    u"[LOOPA]\nPARENTCLASS=LOOPB\n[LOOPB]\nPARENTCLASS=LOOPA\n"
    u"[SELF]\nPARENTCLASS=SELF\n"
    u"[COMBOBTN]\nPARENTCLASS=BASE\n"
    u"[SCROLLBTNTOP]\nPARENTCLASS=BASE\nHOTPATTERN=@0000@0000@0004@0004@1@0\n"
    u"[TABTOP]\nBORDERSMASK=^0000^0000^0030^0030^0002^0002^0002^0002^3^0^1^1\n";

TEST(SkinModelTest, LookupsWithInheritance) {
  SkinModel m;
  LoadPacked(m, kLookupSkin, {});
  EXPECT_EQ(m.GetSkinIndex(u"GLOBALINFO"), 0);
  EXPECT_EQ(m.GetSkinIndex(u"CHILD"), 2);
  // Section names are matched case-sensitively.
  EXPECT_EQ(m.GetSkinIndex(u"child"), -1);
  int child = m.GetSkinIndex(u"CHILD");
  int base_mask = m.FindMaskExact(u"BASE", u"BORDERSMASK");
  ASSERT_GE(base_mask, 0);
  // GetMaskIndex climbs from CHILD to BASE to find the key, while FindMaskExact looks only in the
  // named section.
  EXPECT_EQ(m.GetMaskIndex(child, u"CHILD", u"BORDERSMASK"), base_mask);
  EXPECT_EQ(m.FindMaskExact(u"CHILD", u"BORDERSMASK"), -1);
  EXPECT_EQ(m.FindMaskExact(u"", u"BORDERSMASK"), -1);
  // A section index of -1 or an empty section name yields -1 rather than a lookup.
  EXPECT_EQ(m.GetMaskIndex(-1, u"CHILD", u"BORDERSMASK"), -1);
  EXPECT_EQ(m.GetMaskIndex(child, u"", u"BORDERSMASK"), -1);
  EXPECT_EQ(m.GetTextureIndex(child, u"CHILD", u"PATTERN"), m.FindMaskExact(u"BASE", u"PATTERN"));
  // PATTERN resolves as a texture, but GLYPHMASK does not, so the texture lookup skips it even
  // when inherited.
  EXPECT_EQ(m.GetTextureIndex(child, u"CHILD", u"GLYPHMASK"), -1) << "only textures count";
  EXPECT_EQ(m.GetMaskIndex(m.GetSkinIndex(u"LOOPA"), u"LOOPA", u"BORDERSMASK"), -1) << "a cycle ends";
  EXPECT_EQ(m.GetMaskIndex(m.GetSkinIndex(u"SELF"), u"SELF", u"BORDERSMASK"), -1);
  // No pattern items were loaded from this text, so every pattern lookup fails.
  EXPECT_EQ(m.GetPatternIndex(child, u"CHILD", u"PATTERN"), -1) << "no patterns at all";

  // per-section indices
  EXPECT_EQ(m.SkinSectionTable[static_cast<std::size_t>(child)].BorderMaskIndex, base_mask);
  EXPECT_EQ(m.SkinSectionTable[static_cast<std::size_t>(child)].ImgTopLeft, m.FindMaskExact(u"CHILD", u"IMGTOPLEFT"));
  EXPECT_EQ(m.SkinSectionTable[0].BorderMaskIndex, -1);
}

TEST(SkinModelTest, CommonIndices) {
  SkinModel m;
  LoadPacked(m, kLookupSkin, {});
  const CommonIndices& c = m.Indices;
  EXPECT_EQ(c.GlobalInfo, 0);
  EXPECT_EQ(c.CheckBoxChecked, m.FindMaskExact(u"GLOBALINFO", u"BOXCHECKED"));
  // GLOBALINFO has no BOXUNCHECKED key.
  EXPECT_EQ(c.CheckBoxUnchecked, -1);
  EXPECT_EQ(c.ExBorder, m.FindMaskExact(u"GLOBALINFO", u"EXBORDER"));
  EXPECT_EQ(c.ComboBtn, m.GetSkinIndex(u"COMBOBTN"));
  // COMBOBTN inherits BORDERSMASK from BASE, yet its border index stays -1 because that entry is
  // looked up exactly.
  EXPECT_EQ(c.ComboBtnBorder, -1) << "found exactly, without inheritance";
  // The texture entry, by contrast, follows PARENTCLASS up to BASE's PATTERN.
  EXPECT_EQ(c.ComboBtnTexture, m.FindMaskExact(u"BASE", u"PATTERN"));
  EXPECT_EQ(c.Tabs[0].Section, m.GetSkinIndex(u"TABTOP"));
  EXPECT_EQ(c.Tabs[0].BorderMask, m.FindMaskExact(u"TABTOP", u"BORDERSMASK"));
  // Only TABTOP exists, so every other tab slot stays -1.
  EXPECT_EQ(c.Tabs[1].Section, -1);
  // The scroll button glyph is inherited from BASE, while its hot pattern is SCROLLBTNTOP's own.
  EXPECT_EQ(c.ScrollButtons[0].Glyph, m.FindMaskExact(u"BASE", u"GLYPHMASK"));
  EXPECT_EQ(c.ScrollButtons[0].HotPattern, m.FindMaskExact(u"SCROLLBTNTOP", u"HOTPATTERN"));
  EXPECT_EQ(c.ScrollBars[0].Section, -1);

  // Global entries are read only from a GLOBALINFO section, so a BOXCHECKED key elsewhere is
  // ignored.
  SkinModel no_global;
  LoadPacked(no_global, u"[A]\nBOXCHECKED=@0128@0074@0173@0089@3@0\n", {});
  EXPECT_EQ(no_global.Indices.GlobalInfo, -1);
  EXPECT_EQ(no_global.Indices.CheckBoxChecked, -1);
}

// The third argument is common-section text. Its BUTTON is skipped because the skin already has
// one, so only MYBUTTON and PLAIN are added, giving 4 sections. MYBUTTON's lowercase PARENTCLASS
// still reaches the skin's BUTTON for its hot colour, states, font colour and gradient. Its own
// COLOR=0x10 becomes 16.
TEST(CommonSectionsTest, AddsMissingSectionsFromTextParentAndDefaults) {
  SkinModel m;
  LoadPacked(m, u"[GLOBALINFO]\nCOLOR=1\n[BUTTON]\nSTATES=3\nCOLOR=100\nHOTCOLOR=200\nFONTCOLOR=7\n"
                u"GRADIENTDATA=1;2;3;4;5\nGRADIENTPERCENT=50\n",
             {}, u"[BUTTON]\nCOLOR=5\n[MYBUTTON]\nPARENTCLASS=button\nCOLOR=0x10\n[PLAIN]\nSTATES=1\nHOTCOLOR=9\n");
  ASSERT_EQ(m.SkinSectionTable.size(), 4u);
  EXPECT_EQ(m.SkinSectionTable[1].Color, 100) << "an existing section is left alone";
  const auto& mine = m.SkinSectionTable[2];
  EXPECT_EQ(mine.Name, u"MYBUTTON");
  EXPECT_EQ(mine.Color, 16);
  EXPECT_EQ(mine.HotColor, 200);
  EXPECT_EQ(mine.States, 3);
  EXPECT_EQ(mine.FontColor[0], 7);
  EXPECT_EQ(mine.GradientArray.size(), 1u);
  EXPECT_EQ(mine.GradientPercent, 50);
  EXPECT_EQ(mine.Props[1].Color, 200);
  const auto& plain = m.SkinSectionTable[3];
  // Without COLOR, PLAIN gets 16777215, and with one state its second Props entry repeats Color.
  EXPECT_EQ(plain.Color, 16777215);
  EXPECT_EQ(plain.HotColor, 0) << "one state: no hot values";
  EXPECT_EQ(plain.Props[1].Color, 16777215);
  // Spaces around the key and value are trimmed, but comment lines are returned unchanged.
  EXPECT_EQ(NormalizeCommonSectionsLine(u" COLOR = 5 "), u"COLOR=5");
  EXPECT_EQ(NormalizeCommonSectionsLine(u"; keep  this"), u"; keep  this");
}

// The lowercase [globalinfo] in the common text is applied to GLOBALINFO. NEW finds extra.bmp in
// the folder and becomes a mask item, while GONE names a missing file and adds nothing. PANEL's
// PATTERN becomes a pattern item.
TEST(CommonSectionsTest, GlobalInfoImagesFromTheSkinFolder) {
  test::TempDir dir;
  dir.Write("extra.bmp", test::BmpBytes(test::Solid24(18, 6, 0x123456)));
  dir.Write("tex.jpg", test::JpegBytes(10, 10, 50));
  SkinModel m;
  SkinOptions options = SkinOptions::FromText(u"[GLOBALINFO]\nMASTERBITMAP=M.BMP\n");
  SkinOptions common = SkinOptions::FromText(
      u"[globalinfo]\nNEW=extra.bmp\nGONE=missing.bmp\nCUT=#x (1,2,3,4)\n[PANEL]\nPATTERN=tex.jpg\n");
  SkinLoadRequest request;
  request.options = &options;
  request.common_sections = &common;
  request.images.folder = dir.path();
  LoadSkinModel(m, request);
  ASSERT_EQ(m.SkinMaskTable.size(), 1u) << "no master bitmap: the '#' value makes no item";
  EXPECT_EQ(m.SkinMaskTable[0].Section, u"GLOBALINFO");
  EXPECT_EQ(m.SkinMaskTable[0].Key, u"NEW");
  EXPECT_EQ(m.SkinMaskTable[0].Image->Width(), 18);
  ASSERT_EQ(m.SkinPatternTable.size(), 1u);
  EXPECT_EQ(m.SkinPatternTable[0].Section, u"PANEL");
}

}  // namespace
}  // namespace wt
