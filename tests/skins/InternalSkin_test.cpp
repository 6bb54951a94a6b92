// The options text of the internal skin: the values the program's windows rely on, exactly and
// in file order, and the skin as the engine's loader reads it (sections, items, indices).

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/kernel/Unicode.h"
#include "skin/data/SkinLoader.h"
#include "skin/data/SkinOptions.h"

namespace wt {
namespace {

std::vector<std::uint8_t> ReadOptionsBytes() {
  // Reads the internal skin's Options.dat from the source tree as raw bytes; a file that cannot be
  // opened gives an empty vector.
  std::ifstream in(std::string(WT_SOURCE_DIR) + "/skins/dadidu/Options.dat", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const SkinOptions& Options() {
  // The options are parsed once, on the first call, and the same object is returned to every later
  // caller. The loader fixture keeps a pointer to it, which stays valid until the program ends.
  static const SkinOptions options = SkinOptions::FromBytes(ReadOptionsBytes());
  return options;
}

// One expected section: its name and each of its keys with the value as exact text.
struct SectionTable {
  std::u16string section;
  std::vector<std::pair<std::u16string, std::u16string>> keys;  // in file order
};

// The sections whose values the program's windows, dialogs and menus are painted with.
const std::vector<SectionTable>& FixedSections() {
  // Built once on first use. Values are kept as the file's text, numbers included, so a change of
  // formatting such as a dropped leading zero also fails.
  static const std::vector<SectionTable> tables = {
    {u"GLOBALINFO",
     {{u"MASTERBITMAP", u"MASTER.BMP"},
      {u"VERSION", u"7.00"},
      {u"COLOR", u"1907997"},
      {u"HOTCOLOR", u"2"},
      {u"FONTCOLOR", u"9013657"},
      {u"BORDERCOLOR", u"0"},
      {u"TCLEFT", u"11711196"},
      {u"SHADOW1COLOR", u"0"},
      {u"SHADOW1OFFSET", u"1"},
      {u"SHADOW1BLUR", u"3"},
      {u"BOXCHECKED", u"@0128@0074@0173@0089@3@0"},
      {u"SMALLCHECKED", u"@0126@0064@0135@0073@1@0"},
      {u"BOXUNCHECKED", u"@0082@0074@0127@0089@3@0"},
      {u"SMALLUNCHECKED", u"@0117@0064@0126@0073@1@0"},
      {u"BOXGRAYED", u"@0174@0074@0219@0089@3@0"},
      {u"SMALLGRAYED", u"@0135@0064@0144@0073@1@0"},
      {u"RADIOCHECKED", u"@0301@0058@0316@0073@1@0"},
      {u"RADIOUNCHECKED", u"@0255@0058@0300@0073@3@0"},
      {u"CHECK", u"@0606@0072@0634@0102@2@1"},
      {u"BICONHELP", u"@0384@0094@0447@0111@3@0"},
      {u"BICONMIN", u"@0513@0037@0585@0054@3@0"},
      {u"BICONCLOSE", u"@0361@0037@0442@0054@3@0"},
      {u"BICONNORM", u"@0363@0055@0432@0072@3@0"},
      {u"BICLOSEALONE", u"@0503@0055@0584@0072@3@0"},
      {u"BICONMAX", u"@0443@0037@0512@0054@3@0"},
      {u"SICLOSEALONE", u"@0000@0015@0021@0022@3@0"},
      {u"TITLEBUTTON", u"@0000@0074@0081@0091@3@0"},
      {u"GRIPIMAGE", u"@0120@0047@0133@0063@1@0"},
      {u"BISPACE", u"-1"},
      {u"BIRIGHT", u"1"},
      {u"FADINGENABLED", u"1"},
      {u"FADINGITERATIONS", u"4"},
      {u"BIVALIGN", u"1"},
      {u"BIKEEPHUE", u"2"},
      {u"SICONCLOSE", u"@0481@0073@0544@0090@3@0"},
      {u"SICONMIN", u"@0320@0094@0383@0111@3@0"},
      {u"SICONNORM", u"@0134@0047@0197@0064@3@0"},
      {u"SICONMAX", u"@0134@0047@0197@0064@3@0"},
      {u"BICONCLOSEGLOW", u"1"},
      {u"BICONCLOSEGLOW0", u"!CLOSEG.PNG!1!0!4!0000!0000!0000!0000!0"},
      {u"BICONCLOSEGLOWMARGIN", u"10"},
      {u"BICONNORMGLOWMARGIN", u"10"},
      {u"BICONNORMGLOW", u"1"},
      {u"BICONNORMGLOW0", u"!NORMG.PNG!1!0!4!0000!0000!0000!0000!0"},
      {u"BICONMAXGLOW", u"1"},
      {u"BICONMAXGLOW0", u"!MAXG.PNG!1!0!4!0000!0000!0000!0000!0"},
      {u"BICONMAXGLOWMARGIN", u"10"},
      {u"BICONMINGLOW", u"1"},
      {u"BICONMINGLOW0", u"!MING.PNG!1!0!4!0000!0000!0000!0000!0"},
      {u"BICONMINGLOWMARGIN", u"10"},
      {u"BICLOSEALONEGLOW", u"1"},
      {u"BICLOSEALONEGLOW0", u"!CLOSEAG.PNG!1!0!4!0000!0000!0000!0000!0"},
      {u"BICLOSEALONEGLOWMARGIN", u"10"}}},
    {u"FORM",
     {{u"STATES", u"2"},
      {u"COLOR", u"2434349"},
      {u"FONTCOLOR", u"9013657"},
      {u"BORDERSMASK", u"^0000^0015^0634^0036^0004^0004^0004^0004^2^0^1^1"},
      {u"HOTCOLOR", u"2434349"},
      {u"HOTFONTCOLOR", u"9013657"},
      {u"GRADIENTPERCENT", u"0"},
      {u"GRADIENTDATA", u"N/A"},
      {u"HOTGRADIENTPERCENT", u"0"},
      {u"HOTGRADIENTDATA", u"N/A"}}},
    {u"DIALOG",
     {{u"STATES", u"2"},
      {u"COLOR", u"2434349"},
      {u"FONTCOLOR", u"9013657"},
      {u"BORDERSMASK", u"^0000^0015^0634^0036^0004^0004^0004^0004^2^0^1^1"},
      {u"HOTCOLOR", u"2434349"},
      {u"HOTFONTCOLOR", u"9013657"},
      {u"GRADIENTPERCENT", u"0"},
      {u"GRADIENTDATA", u"N/A"},
      {u"HOTGRADIENTPERCENT", u"0"},
      {u"HOTGRADIENTDATA", u"N/A"}}},
    {u"FORMTITLE",
     {{u"STATES", u"2"},
      {u"COLOR", u"1907997"},
      {u"FONTCOLOR", u"9013657"},
      {u"HOTCOLOR", u"2"},
      {u"HOTFONTCOLOR", u"13356027"},
      {u"BORDERSMASK", u"^0000^0000^0634^0018^0006^0009^0006^0004^2^0^5^1"},
      {u"TRANSPARENCY", u"100"},
      {u"HOTTRANSPARENCY", u"100"}}},
    {u"PANEL",
     {{u"STATES", u"1"},
      {u"COLOR", u"2434349"},
      {u"FONTCOLOR", u"9013657"},
      {u"BORDERSMASK", u"^0154^0037^0163^0046^0003^0003^0003^0003^1^0^1^1"},
      {u"GRADIENTPERCENT", u"0"},
      {u"GRADIENTDATA", u"N/A"}}},
    {u"EDIT",
     {{u"STATES", u"2"},
      {u"COLOR", u"0"},
      {u"FONTCOLOR", u"9013657"},
      {u"BORDERSMASK", u"^0000^0037^0154^0046^0002^0002^0002^0002^2^0^1^1"},
      {u"HOTCOLOR", u"0"},
      {u"HOTFONTCOLOR", u"8816263"}}},
    {u"BUTTON",
     {{u"STATES", u"3"},
      {u"COLOR", u"14408703"},
      {u"FONTCOLOR", u"9013657"},
      {u"HOTCOLOR", u"2"},
      {u"HOTFONTCOLOR", u"12632319"},
      {u"BORDERSMASK", u"^0000^0091^0240^0117^0004^0011^0004^0004^3^0^5^1"},
      {u"TRANSPARENCY", u"100"},
      {u"HOTTRANSPARENCY", u"100"},
      {u"FADINGENABLED", u"1"},
      {u"FADINGITERATIONS", u"20"},
      {u"GRADIENTPERCENT", u"0"}}},
    {u"CHECKBOX",
     {{u"STATES", u"3"},
      {u"COLOR", u"14408703"},
      {u"FONTCOLOR", u"9013657"},
      {u"HOTFONTCOLOR", u"12632319"},
      {u"TRANSPARENCY", u"100"},
      {u"HOTTRANSPARENCY", u"100"},
      {u"FADINGENABLED", u"TRUE"},
      {u"FADINGITERATIONS", u"20"}}},
    {u"SPEEDBUTTON_SMALL",
     {{u"STATES", u"3"},
      {u"COLOR", u"14408703"},
      {u"FONTCOLOR", u"9013657"},
      {u"BORDERSMASK", u"^0078^0047^0117^0073^0006^0006^0006^0006^3^1^7^1"},
      {u"TRANSPARENCY", u"100"},
      {u"FADINGENABLED", u"TRUE"},
      {u"FADINGITERATIONS", u"20"},
      {u"GRADIENTPERCENT", u"0"},
      {u"HOTGRADIENTPERCENT", u"100"},
      {u"LRGN", u"^0318^0059^0331^0072^0006^0006^0006^0006^1^0^5^1"},
      {u"GRADIENTDATA", u"N/A"},
      {u"PATTERN", u"N/A"},
      {u"HOTGRADIENTDATA", u"5197652;2960689;47;0;0;2960689;2434349;2;0;0;2434349;3487066;49;0;0;3487066;3487066;0;0;0"},
      {u"HOTPATTERN", u"N/A"},
      {u"IMAGEPERCENT", u"0"},
      {u"HOTIMAGEPERCENT", u"0"},
      {u"HOTFONTCOLOR", u"13356027"}}},
    {u"TOOLBUTTON",
     {{u"STATES", u"3"},
      {u"COLOR", u"14408703"},
      {u"FONTCOLOR", u"9013657"},
      {u"BORDERSMASK", u"^0078^0047^0117^0073^0006^0006^0006^0006^3^1^7^1"},
      {u"TRANSPARENCY", u"100"},
      {u"FADINGENABLED", u"TRUE"},
      {u"FADINGITERATIONS", u"20"},
      {u"GRADIENTPERCENT", u"0"},
      {u"HOTGRADIENTPERCENT", u"100"},
      {u"LRGN", u"^0318^0059^0331^0072^0006^0006^0006^0006^1^0^5^1"},
      {u"GRADIENTDATA", u"N/A"},
      {u"PATTERN", u"N/A"},
      {u"HOTGRADIENTDATA", u"5197652;2960689;47;0;0;2960689;2434349;2;0;0;2434349;3487066;49;0;0;3487066;3487066;0;0;0"},
      {u"HOTPATTERN", u"N/A"},
      {u"IMAGEPERCENT", u"0"},
      {u"HOTIMAGEPERCENT", u"0"},
      {u"HOTFONTCOLOR", u"13356027"}}},
    {u"BAR",
     {{u"STATES", u"1"},
      {u"COLOR", u"1908003"},
      {u"FONTCOLOR", u"9013657"},
      {u"BORDERSMASK", u"^0077^0037^0154^0046^0001^0001^0001^0001^1^0^1^1"},
      {u"GRADIENTPERCENT", u"100"},
      {u"GRADIENTDATA", u"1908003;592177;24;2;0;592177;1908003;24;2;0;1908003;1908003;24;2;0;1908003;1908003;24;2;0;1908003;1908003;0;2;0"}}},
    {u"HINT",
     {{u"STATES", u"1"},
      {u"COLOR", u"14079743"},
      {u"BORDERSMASK", u"^0077^0037^0154^0046^0001^0001^0001^0001^1^0^1^1"}}},
    {u"MAINMENU",
     {{u"STATES", u"1"},
      {u"COLOR", u"3223867"},
      {u"FONTCOLOR", u"9013657"},
      {u"BORDERSMASK", u"^0000^0060^0009^0069^0003^0003^0003^0003^1^0^1^1"},
      {u"GRADIENTPERCENT", u"100"},
      {u"GRADIENTDATA", u"3421243;3421243;97;0;0;3421243;3421243;0;0;0"}}},
    {u"MENUITEM",
     {{u"STATES", u"2"},
      {u"HOTCOLOR", u"1907997"},
      {u"HOTFONTCOLOR", u"15000831"},
      {u"BORDERSMASK", u"^0265^0048^0274^0057^0002^0001^0002^0001^1^0^3^1"},
      {u"HOTTRANSPARENCY", u"0"},
      {u"HOTGRADIENTPERCENT", u"50"},
      {u"HOTIMAGEPERCENT", u"50"},
      {u"HOTPATTERN", u"~0082~0115~0158~0116~01~0"},
      {u"HOTGRADIENTDATA", u"14803455;3552860;32;0;0;3552860;1315879;1;0;0;1315879;197481;65;0;0;197481;197481;0;0;0"},
      {u"AHOTGRADIENTDATA", u"11119068;2894936;23;0;0;2894936;64;58;0;0;64;255;16;0;0;255;255;0;0;0"},
      {u"TRANSPARENCY", u"100"},
      {u"FONTCOLOR", u"9013657"}}},
    {u"SELECTION",
     {{u"STATES", u"2"},
      {u"HOTCOLOR", u"1907997"},
      {u"HOTFONTCOLOR", u"12632319"},
      {u"BORDERSMASK", u"^0265^0048^0274^0057^0002^0001^0002^0001^1^0^3^1"},
      {u"HOTTRANSPARENCY", u"0"},
      {u"HOTGRADIENTPERCENT", u"50"},
      {u"HOTIMAGEPERCENT", u"50"},
      {u"HOTPATTERN", u"~0082~0115~0158~0116~01~0"},
      {u"HOTGRADIENTDATA", u"11119068;2894936;29;0;0;2894936;64;48;0;0;64;255;20;0;0;255;255;0;0;0"},
      {u"TRANSPARENCY", u"0"},
      {u"FONTCOLOR", u"13356027"},
      {u"COLOR", u"3355468"}}},  };
  return tables;
}

TEST(InternalSkinOptions, FixedSectionsHoldExactlyTheirKeysInFileOrder) {
  // For each listed section, the keys must match in count, name and order, and each value must
  // read back as the listed text.
  for (const SectionTable& t : FixedSections()) {
    std::vector<std::u16string> keys = Options().Keys(t.section);
    std::erase(keys, u"AUTHOR");  // the author's name is only stored
    // ASSERT stops at the first section whose key count differs, because comparing by position
    // after that would only report shifted keys.
    ASSERT_EQ(keys.size(), t.keys.size()) << Utf16ToUtf8(t.section);
    for (size_t i = 0; i < keys.size(); ++i) {
      EXPECT_EQ(Utf16ToUtf8(keys[i]), Utf16ToUtf8(t.keys[i].first)) << Utf16ToUtf8(t.section) << " key " << i;
      // The default <absent> makes a missing key appear in the failure as that word instead of as
      // an empty value.
      EXPECT_EQ(Utf16ToUtf8(Options().ReadString(t.section, t.keys[i].first, u"<absent>")),
                Utf16ToUtf8(t.keys[i].second))
          << Utf16ToUtf8(t.section) << " " << Utf16ToUtf8(t.keys[i].first);
    }
  }
}

TEST(InternalSkinOptions, SixtyTwoSectionsGlobalInfoFirstButtonSixtyFirstNoCaption) {
  // Sections() lists the names in file order, so the positions checked here are positions in the
  // file.
  const auto& sections = Options().Sections();
  ASSERT_EQ(sections.size(), 62u);
  EXPECT_EQ(sections.front(), u"GLOBALINFO");
  EXPECT_EQ(sections[60], u"BUTTON");
  EXPECT_FALSE(Options().HasSection(u"CAPTION"));  // the frame provider finds none
  // None of these keys may appear in GLOBALINFO; EXBORDER is one of them, and the model's ExBorder
  // index is checked to be -1 further down.
  for (const char16_t* absent : {u"BORDERWIDTH", u"TITLEHEIGHT", u"MAXHEIGHT", u"FORMOFFSET", u"ALIGNOFFSET",
                                 u"CENTEROFFSET", u"BORDERMODE", u"BILEFT", u"BITOP", u"EXBORDER"})
    EXPECT_FALSE(Options().HasKey(u"GLOBALINFO", absent)) << Utf16ToUtf8(absent);
}

// Every section the default-section table of the controls names is present, so no control of
// the engine falls back to a section the skin does not have.
TEST(InternalSkinOptions, EveryDefaultSectionOfTheControlsExists) {
  // Each name only has to exist as a section; no particular key inside it is required.
  for (const char16_t* name :
       {u"EDIT", u"COMBOBOX", u"BAR", u"BARTITLE", u"CHECKBOX", u"RADIOBUTTON", u"PANEL", u"PANEL_LOW",
        u"TOOLBAR", u"DRAGBAR", u"TABSHEET", u"GROUPBOX", u"SPLITTER", u"SPEEDBUTTON", u"BUTTON",
        u"TOOLBUTTON", u"PAGECONTROL", u"STATUSBAR", u"GAUGE", u"TRACKBAR", u"MENULINE", u"COMBOBTN",
        u"TABTOP", u"TABBOTTOM", u"TABLEFT", u"TABRIGHT", u"SCROLLBTNTOP", u"SCROLLBTNBOTTOM",
        u"SCROLLBTNLEFT", u"SCROLLBTNRIGHT", u"SCROLLSLIDERV", u"SCROLLSLIDERH", u"SCROLLBAR1H",
        u"SCROLLBAR1V", u"SCROLLBAR2H", u"SCROLLBAR2V"})
    EXPECT_TRUE(Options().HasSection(name)) << Utf16ToUtf8(name);
}

// Loads the internal skin into one SkinModel that all tests of the suite share. The model is built
// from the parsed options and the images in the skin folder of the source tree.
class InternalSkinModel : public ::testing::Test {
 protected:
  // Runs once before the suite's tests. The model lives on the heap behind a static pointer, so it
  // stays in place for every test until TearDownTestSuite deletes it.
  static void SetUpTestSuite() {
    model_ = new SkinModel;
    SkinLoadRequest request;
    // The request points at the static options from Options(), which outlive the model.
    request.options = &Options();
    request.images.folder = Utf8ToUtf16(std::string(WT_SOURCE_DIR) + "/skins/dadidu/");
    LoadSkinModel(*model_, request);
  }
  static void TearDownTestSuite() {
    delete model_;
    model_ = nullptr;
  }

  // Looks up a section by name. A missing name gives a negative index, which is recorded as a
  // failure. Cast to size_t it becomes huge, so at() throws std::out_of_range instead of returning
  // a wrong entry.
  static const TsGeneralData& Section(std::u16string_view name) {
    int i = model_->GetSkinIndex(name);
    EXPECT_GE(i, 0) << Utf16ToUtf8(name);
    return model_->SkinSectionTable.at(static_cast<size_t>(i));
  }
  static const TsMaskData& Item(std::u16string_view section, std::u16string_view key) {
    // Same as Section, but for an item found by exact section and key.
    int i = model_->FindMaskExact(section, key);
    EXPECT_GE(i, 0) << Utf16ToUtf8(section) << " " << Utf16ToUtf8(key);
    return model_->SkinMaskTable.at(static_cast<size_t>(i));
  }

  static SkinModel* model_;
};
// Filled in SetUpTestSuite and set back to null after the delete, so no test sees a freed model.
SkinModel* InternalSkinModel::model_ = nullptr;

TEST_F(InternalSkinModel, SectionsAndSharedBackground) {
  // The model keeps the 62 sections in file order, so BUTTON sits at index 60 here just as in the
  // options test.
  ASSERT_EQ(model_->SkinSectionTable.size(), 62u);
  EXPECT_EQ(model_->GetSkinIndex(u"GLOBALINFO"), 0);
  EXPECT_EQ(model_->GetSkinIndex(u"BUTTON"), 60);
  // The three sections share one background colour, the 2434349 listed for each of them in the
  // table above.
  for (const char16_t* s : {u"FORM", u"DIALOG", u"PANEL"}) EXPECT_EQ(Section(s).Color, 2434349) << Utf16ToUtf8(s);
  ASSERT_NE(model_->MasterBitmap, nullptr);
  // The master bitmap is 634 x 117, and the bounds test below checks every cut item against these
  // numbers.
  EXPECT_EQ(model_->MasterBitmap->Width(), 634);
  EXPECT_EQ(model_->MasterBitmap->Height(), 117);
}

TEST_F(InternalSkinModel, SingleStateFadingAndGradientEdgeCases) {
  // DIVIDER has a single state, so its hot colour stays 0 and the second state's properties equal
  // the first's.
  const TsGeneralData& divider = Section(u"DIVIDER");
  EXPECT_EQ(divider.States, 1);
  EXPECT_EQ(divider.HotColor, 0);
  EXPECT_EQ(divider.Props[1].Color, divider.Props[0].Color);
  EXPECT_TRUE(Section(u"TABTOP").FadingEnabled);
  // The table holds FADINGENABLED as 1 for GLOBALINFO but as TRUE for other sections, and
  // GLOBALINFO must still load as enabled.
  EXPECT_TRUE(Section(u"GLOBALINFO").FadingEnabled);
  const TsGeneralData& grip = Section(u"GRIPH");
  // GRIPH has no gradient: the array is empty and the percent is 0.
  EXPECT_TRUE(grip.GradientArray.empty());
  EXPECT_EQ(grip.GradientPercent, 0);
  const TsGeneralData& bar = Section(u"BAR");
  ASSERT_FALSE(bar.GradientArray.empty());
  EXPECT_EQ(bar.GradientArray[0].Mode, 2);
  EXPECT_EQ(model_->SkinGlobals.ButtonSpacing, -1);
}

// The expected layout of one image item: its state count, its mask rows, and the width and height
// of one frame.
struct ItemCase {
  const char16_t* section;
  const char16_t* key;
  int states, mask_rows, frame_w, frame_h;
};

TEST_F(InternalSkinModel, ImageItemsHaveTheirFrameLayout) {
  // The frame sizes agree with the rectangles in the table. BUTTON's mask spans 0..240 by 91..117
  // with 3 states, giving 240 / 3 = 80 by 26. CHECK spans 606..634 by 72..102 with 2 states and
  // one mask row, giving 28 / 2 = 14 by 30 / 2 = 15.
  const ItemCase cases[] = {
      {u"GLOBALINFO", u"BOXCHECKED", 3, 0, 15, 15},   {u"GLOBALINFO", u"BOXUNCHECKED", 3, 0, 15, 15},
      {u"GLOBALINFO", u"RADIOCHECKED", 1, 0, 15, 15}, {u"GLOBALINFO", u"BICONCLOSE", 3, 0, 27, 17},
      {u"GLOBALINFO", u"BICLOSEALONE", 3, 0, 27, 17}, {u"GLOBALINFO", u"BICONMAX", 3, 0, 23, 17},
      {u"GLOBALINFO", u"BICONMIN", 3, 0, 24, 17},     {u"GLOBALINFO", u"BICONHELP", 3, 0, 21, 17},
      {u"GLOBALINFO", u"TITLEBUTTON", 3, 0, 27, 17},  {u"GLOBALINFO", u"CHECK", 2, 1, 14, 15},
      {u"BUTTON", u"BORDERSMASK", 3, 0, 80, 26},      {u"SPEEDBUTTON_SMALL", u"BORDERSMASK", 3, 1, 13, 13},
      {u"FORM", u"BORDERSMASK", 2, 0, 317, 21},       {u"FORMTITLE", u"BORDERSMASK", 2, 0, 317, 18},
      {u"EDIT", u"BORDERSMASK", 2, 0, 77, 9},         {u"PANEL", u"BORDERSMASK", 1, 0, 9, 9},
      {u"BUTTON_HUGE", u"BORDERSMASK", 3, 0, 64, 64},
  };
  for (const ItemCase& c : cases) {
    const TsMaskData& item = Item(c.section, c.key);
    std::string what = Utf16ToUtf8(c.section) + " " + Utf16ToUtf8(c.key);
    EXPECT_EQ(item.StateCount, c.states) << what;
    EXPECT_EQ(item.MaskRows, c.mask_rows) << what;
    EXPECT_EQ(item.FrameWidth(), c.frame_w) << what;
    EXPECT_EQ(item.FrameHeight(), c.frame_h) << what;
  }
}

TEST_F(InternalSkinModel, BorderMasksOfButtonsAndSpeedButtons) {
  const TsMaskData& button = Item(u"BUTTON", u"BORDERSMASK");
  // The four margins in the order left, top, right, bottom; for BUTTON the top margin of 11 is the
  // odd one out.
  EXPECT_EQ(std::vector<int>({button.MarginLeft, button.MarginTop, button.MarginRight, button.MarginBottom}),
            std::vector<int>({4, 11, 4, 4}));
  EXPECT_EQ(button.FillMode, 5);
  const TsMaskData& speed = Item(u"SPEEDBUTTON_SMALL", u"BORDERSMASK");
  EXPECT_EQ(std::vector<int>({speed.MarginLeft, speed.MarginTop, speed.MarginRight, speed.MarginBottom}),
            std::vector<int>({6, 6, 6, 6}));
  EXPECT_EQ(speed.FillMode, 7);
  // BUTTON_HUGE has its own 192 x 64 image, three frames of 64 x 64 as the layout test expects,
  // with a left margin of 31.
  const TsMaskData& huge = Item(u"BUTTON_HUGE", u"BORDERSMASK");
  ASSERT_NE(huge.Image, nullptr);
  EXPECT_EQ(huge.Image->Width(), 192);
  EXPECT_EQ(huge.Image->Height(), 64);
  EXPECT_EQ(huge.Kind, 0);
  EXPECT_EQ(huge.MarginLeft, 31);
  EXPECT_EQ(huge.FillMode, 4);
  // The section keeps the index of its border mask, the same index that an exact lookup returns.
  EXPECT_EQ(Section(u"BUTTON").BorderMaskIndex, model_->FindMaskExact(u"BUTTON", u"BORDERSMASK"));
}

TEST_F(InternalSkinModel, GlowImagesAreLoadedAtTheirSizes) {
  struct Glow {
    const char16_t* key;
    int width;
  };
  for (const Glow& g : {Glow{u"BICONCLOSEGLOW0", 47}, Glow{u"BICLOSEALONEGLOW0", 47}, Glow{u"BICONMAXGLOW0", 43},
                        Glow{u"BICONNORMGLOW0", 43}, Glow{u"BICONMINGLOW0", 44}}) {
    // Glow items carry their own loaded image rather than a cut from the master, so the bounds
    // test below skips them.
    const TsMaskData& item = Item(u"GLOBALINFO", g.key);
    ASSERT_NE(item.Image, nullptr) << Utf16ToUtf8(g.key);
    EXPECT_EQ(item.Kind, 4) << Utf16ToUtf8(g.key);
    EXPECT_EQ(item.Image->Width(), g.width) << Utf16ToUtf8(g.key);
    EXPECT_EQ(item.Image->Height(), 37) << Utf16ToUtf8(g.key);
  }
}

// Every item cut from the master bitmap lies inside it, and the sections of scroll bars, tabs
// and combo boxes find their items.
TEST_F(InternalSkinModel, ItemsLieInsideTheMasterAndCommonIndicesResolve) {
  // Items with their own Image are skipped. Every other item is cut from the master bitmap, so it
  // must lie within 634 x 117 and have a positive size.
  for (const TsMaskData& item : model_->SkinMaskTable) {
    if (item.Image) continue;
    std::string what = Utf16ToUtf8(item.Section) + " " + Utf16ToUtf8(item.Key);
    EXPECT_GE(item.SourceRect.left, 0) << what;
    EXPECT_GE(item.SourceRect.top, 0) << what;
    EXPECT_LE(item.SourceRect.right, 634) << what;
    EXPECT_LE(item.SourceRect.bottom, 117) << what;
    EXPECT_GT(item.Width(), 0) << what;
    EXPECT_GT(item.Height(), 0) << what;
  }
  // The indexes the controls use for common items. A negative value means the item was not found,
  // so each must be 0 or more, except ExBorder.
  const CommonIndices& ci = model_->Indices;
  EXPECT_GE(ci.CheckBoxChecked, 0);
  EXPECT_GE(ci.RadioUnchecked, 0);
  EXPECT_GE(ci.SmallBoxGrayed, 0);
  // GLOBALINFO has no EXBORDER key, as the options test checks, so this index stays -1.
  EXPECT_EQ(ci.ExBorder, -1);
  EXPECT_GE(ci.ComboBtnBorder, 0);
  EXPECT_GE(ci.ComboGlyph, 0);
  // Every tab side, scroll button, slider and track must find its border mask, and each scroll
  // button must also find its glyph.
  for (const auto& tab : ci.Tabs) EXPECT_GE(tab.BorderMask, 0);
  for (const auto& button : ci.ScrollButtons) {
    EXPECT_GE(button.BorderMask, 0);
    EXPECT_GE(button.Glyph, 0);
  }
  for (const auto& slider : ci.ScrollSliders) EXPECT_GE(slider.BorderMask, 0);
  for (const auto& track : ci.ScrollBars) EXPECT_GE(track.BorderMask, 0);
}

}  // namespace
}  // namespace wt
