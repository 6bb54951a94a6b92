/*
 * Checks how skin options text becomes skin data. LoadGlobals fills a TsSkinData from the
 * [GLOBALINFO] section. ReadSection builds one section's data together with its per-state Props.
 * ParseGradientData splits a gradient string into five-number entries. Each test builds options
 * from inline text with SkinOptions::FromText and compares the resulting fields. The cases cover
 * missing, malformed, lower-case and self-referencing keys, and the exceptions raised when a
 * strict key or a gradient number is not an integer.
 */
#include "skin/data/SkinSections.h"

#include <gtest/gtest.h>

#include "framework/Exceptions.h"
#include "skin/data/GradientData.h"
#include "skin/data/SkinOptions.h"

namespace wt {
namespace {

// BORDERWIDTH is lenient, so junk falls back to its default of 4, while VERSION parses a decimal.
// MAXHEIGHT is absent, so it takes TITLEHEIGHT's 27.
TEST(SkinGlobalsTest, DefaultsAndValues) {
  TsSkinData g;
  LoadGlobals(SkinOptions::FromText(u"[GLOBALINFO]\nVERSION=7.00\nBISPACE=-1\nBIKEEPHUE=2\nTITLEHEIGHT=27\n"
                                    u"SHADOW1OFFSET=1\nSHADOW1BLUR=3\nBORDERWIDTH=junk\n"),
              g);
  EXPECT_EQ(g.Version, 7.0);
  EXPECT_EQ(g.ButtonSpacing, -1);
  EXPECT_EQ(g.KeepButtonHue, 2);
  EXPECT_EQ(g.TitleHeight, 27);
  EXPECT_EQ(g.MaxHeight, 27) << "0 is replaced by the title height";
  EXPECT_EQ(g.Shadow1Offset, 1);
  EXPECT_EQ(g.Shadow1Blur, 3);
  EXPECT_EQ(g.BorderWidth, 4) << "lenient keys fall back";
  EXPECT_EQ(g.FormOffset, 4);
  EXPECT_EQ(g.Shadow1Transparency, 0);

  // A non-numeric VERSION gives 0 instead of throwing. With no other keys the defaults show: blur
  // -1, title height 30, and MaxHeight following that 30. Loading again into the same object
  // overwrites Version with 7.5.
  TsSkinData d;
  LoadGlobals(SkinOptions::FromText(u"[GLOBALINFO]\nVERSION=seven\n"), d);
  EXPECT_EQ(d.Version, 0);
  EXPECT_EQ(d.Shadow1Blur, -1);
  EXPECT_EQ(d.TitleHeight, 30);
  EXPECT_EQ(d.MaxHeight, 30);
  LoadGlobals(SkinOptions::FromText(u"[GLOBALINFO]\nVERSION=7.5\n"), d);
  EXPECT_EQ(d.Version, 7.5);
}

// Each of these nine keys is strict: the value x1 must make LoadGlobals throw, and the message
// quotes the value between doubled single quotes.
TEST(SkinGlobalsTest, StrictKeysRejectNonNumbers) {
  for (const char16_t* key : {u"SHADOW1OFFSET", u"SHADOW1BLUR", u"SHADOW1TRANSPARENCY", u"BICONCLOSEGLOW",
                              u"BICONCLOSEGLOWMARGIN", u"BICONMAXGLOW", u"BICONMAXGLOWMARGIN",
                              u"BICONMINGLOW", u"BICONMINGLOWMARGIN"}) {
    TsSkinData g;
    auto text = u"[GLOBALINFO]\n" + std::u16string(key) + u"=x1\n";
    try {
      LoadGlobals(SkinOptions::FromText(text), g);
      // Only the first three UTF-16 units of the key are narrowed to char for the failure text.
      ADD_FAILURE() << "accepted " << std::string(key, key + 3);
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), u"''x1'' is not a valid integer value");
    }
  }
}

// A section holding only an unknown key shows ReadSection's defaults: four states, five fading
// iterations, no border mask (-1), a single-space gradient string and an empty parent class.
TEST(SkinSectionTest, DefaultsWithoutKeys) {
  auto d = ReadSection(SkinOptions::FromText(u"[X]\nDUMMY=1\n"), u"X");
  EXPECT_EQ(d.States, 4);
  EXPECT_EQ(d.Color, 16777215);
  EXPECT_EQ(d.HotColor, 16777215) << "four states read the hot keys";
  EXPECT_EQ(d.FontColor, (FontColors{0, -1, -1, -1, -1}));
  EXPECT_EQ(d.HotFontColor, (FontColors{0, -1, -1, -1, -1}));
  EXPECT_EQ(d.GradientData, u" ");
  EXPECT_EQ(d.FadingIterations, 5);
  EXPECT_EQ(d.GlowColor, 16777215);
  EXPECT_EQ(d.HotGlowColor, 16777215);
  EXPECT_EQ(d.BorderMaskIndex, -1);
  EXPECT_EQ(d.ParentClass, u"");
}

// With STATES=1 the HOT* keys are not read, so the hot fields stay zero. Props[1] repeats the
// normal colour, the first font colour and the transparency.
TEST(SkinSectionTest, OneStateCopiesTheNormalState) {
  auto d = ReadSection(SkinOptions::FromText(u"[DIVIDER]\nSTATES=1\nCOLOR=5\nHOTCOLOR=7\nFONTCOLOR=9\n"
                                             u"HOTFONTCOLOR=11\nTRANSPARENCY=40\n"),
                       u"DIVIDER");
  EXPECT_EQ(d.HotColor, 0);
  EXPECT_EQ(d.HotFontColor, (FontColors{0, 0, 0, 0, 0}));
  EXPECT_EQ(d.HotGlowColor, 0);
  EXPECT_EQ(d.Props[1].Color, 5);
  EXPECT_EQ(d.Props[1].FontColor[0], 9);
  EXPECT_EQ(d.Props[1].Transparency, 40);
}

// With three states, Props[1] is filled from the HOT* keys. HGSIZE=258 is 256 + 2, so keeping the
// low byte leaves 2, while GSIZE=3 goes to Props[0] unchanged.
TEST(SkinSectionTest, HotStateFromHotKeys) {
  auto d = ReadSection(SkinOptions::FromText(u"[B]\nSTATES=3\nCOLOR=5\nHOTCOLOR=7\nHOTFONTCOLOR=11\n"
                                             u"HOTTRANSPARENCY=100\nHGSIZE=258\nGSIZE=3\n"),
                       u"B");
  EXPECT_EQ(d.Props[0].Color, 5);
  EXPECT_EQ(d.Props[1].Color, 7);
  EXPECT_EQ(d.Props[1].FontColor[0], 11);
  EXPECT_EQ(d.Props[1].Transparency, 100);
  EXPECT_EQ(d.HotGlowSize, 2) << "the low byte is kept";
  EXPECT_EQ(d.Props[0].GlowSize, 3);
}

// Booleans accept TRUE and 1 but not yes. PARENTCLASS makes a key missing from C come from P. Key
// lookup is case-sensitive. For S, the COLOR=-1 ends in the default, because S has no parent to
// take it from.
TEST(SkinSectionTest, BooleansInheritanceAndCase) {
  auto o = SkinOptions::FromText(u"[TABTOP]\nFADINGENABLED=TRUE\n[G]\nFADINGENABLED=1\n[Y]\nFADINGENABLED=yes\n"
                                 u"[P]\nCOLOR=2\n[C]\nPARENTCLASS=P\n[L]\ncolor=5\n[S]\nPARENTCLASS=S\nCOLOR=-1\n");
  EXPECT_TRUE(ReadSection(o, u"TABTOP").FadingEnabled);
  EXPECT_TRUE(ReadSection(o, u"G").FadingEnabled);
  EXPECT_FALSE(ReadSection(o, u"Y").FadingEnabled);
  EXPECT_EQ(ReadSection(o, u"C").Color, 2);
  EXPECT_EQ(ReadSection(o, u"C").ParentClass, u"P");
  EXPECT_EQ(ReadSection(o, u"L").Color, 16777215) << "lower-case keys are not found";
  EXPECT_EQ(ReadSection(o, u"S").Color, 16777215) << "a section naming itself has no parent";
}

// The third number of each entry is the percent and the fourth the mode. Ten numbers make two
// entries, and the percent passed in is left at 60.
TEST(GradientTest, Parsing) {
  TsGradArray g;
  std::int32_t percent = 60;
  ParseGradientData(u"3421243;3421243;97;0;0;3421243;3421243;0;0;0", g, percent);
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(g[0], (GradientEntry{3421243, 3421243, 97, 0, 0}));
  EXPECT_EQ(g[1], (GradientEntry{3421243, 3421243, 0, 0, 0}));
  EXPECT_EQ(percent, 60);

  // N/A empties the array but keeps the percent. A single space or an empty string clears the
  // percent to 0, even after it was reset to 5.
  ParseGradientData(u"N/A", g, percent);
  EXPECT_TRUE(g.empty());
  EXPECT_EQ(percent, 60) << "N/A leaves the percent as read";
  ParseGradientData(u" ", g, percent);
  EXPECT_EQ(percent, 0);
  percent = 5;
  ParseGradientData(u"", g, percent);
  EXPECT_EQ(percent, 0);

  // Trace: the empty fields vanish, leaving -5,7,250,2,x,1,2,3,4. -5 becomes 0 and 250 is cut to
  // 100. The x in the fifth place becomes 0. The four trailing numbers make no second entry.
  ParseGradientData(u"-5;;;7;250;2;x;1;2;3;4", g, percent);
  ASSERT_EQ(g.size(), 1u) << "runs of ';' count as one, surplus numbers are ignored";
  EXPECT_EQ(g[0], (GradientEntry{0, 7, 100, 2, 0}));

  // A negative percent is raised to 0. A non-number in the percent place throws, unlike the x in
  // the fifth place above.
  ParseGradientData(u"1;2;-3;4;5", g, percent);
  EXPECT_EQ(g[0].Percent, 0);
  try {
    ParseGradientData(u"1;2;x;4;5", g, percent);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"''x'' is not a valid integer value");
  }
}

// Shows ReadSection applying the parser per section. N/A keeps GRADIENTPERCENT 40, absent data
// clears it, and the parsed array is also copied into Props[0]. With two states, the absent
// HOTGRADIENTDATA clears the hot percent. Letters in the data raise EConvertError.
TEST(GradientTest, SectionGradientsAndPercents) {
  auto o = SkinOptions::FromText(
      u"[GRIPH]\nGRADIENTDATA=N/A\nGRADIENTPERCENT=40\n[PANEL]\nGRADIENTPERCENT=30\n"
      u"[BAR]\nSTATES=2\nGRADIENTPERCENT=100\nGRADIENTDATA=1908003;592177;24;2;0\nHOTGRADIENTPERCENT=20\n");
  auto griph = ReadSection(o, u"GRIPH");
  EXPECT_TRUE(griph.GradientArray.empty());
  EXPECT_EQ(griph.GradientPercent, 40);
  auto panel = ReadSection(o, u"PANEL");
  EXPECT_TRUE(panel.GradientArray.empty());
  EXPECT_EQ(panel.GradientPercent, 0) << "no gradient data: the percent is cleared";
  auto bar = ReadSection(o, u"BAR");
  ASSERT_EQ(bar.GradientArray.size(), 1u);
  EXPECT_EQ(bar.GradientArray[0].Mode, 2);
  EXPECT_EQ(bar.Props[0].GradientArray, bar.GradientArray);
  EXPECT_EQ(bar.HotGradientPercent, 0) << "empty hot data clears the hot percent";
  EXPECT_THROW(ReadSection(SkinOptions::FromText(u"[Q]\nGRADIENTDATA=a;b;c;d;e\n"), u"Q"), EConvertError);
}

}  // namespace
}  // namespace wt
