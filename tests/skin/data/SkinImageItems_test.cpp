/*
 * Checks how the loader turns option values into image items of SkinModel: the four marker
 * notations (@, ^, ~, !), the older # and bare-name notations, the master bitmap, decoded members
 * and JPEG patterns. Each test builds a package from options text and in-memory image members
 * through LoadPacked. It then looks items up by section and key, or collects the loader's error
 * text through ErrorOf. Many expected margins follow one rule: when all margins and the default
 * margin are zero, width is divided by three times the state count and height by three times one
 * more than the mask rows.
 */
#include "skin/data/SkinImageItems.h"

#include <gtest/gtest.h>

#include "framework/Exceptions.h"
#include "skin/data/SkinError.h"
#include "skin/data/SkinFixtures.h"
#include "skin/data/SkinOptions.h"
#include "skin/data/SkinPack.h"

namespace wt {
namespace {

using test::BmpBytes;
using test::LoadPacked;
using test::PngBytes;
using test::Solid24;
using test::Solid32;

// Looks an item up by exact section and key; a missing item records a failure and yields a shared
// empty item, so the caller's checks still run instead of indexing out of range.
const TsMaskData& Item(const SkinModel& m, std::u16string_view section, std::u16string_view key) {
  int i = m.FindMaskExact(section, key);
  EXPECT_GE(i, 0) << "no item " << std::string(key.begin(), key.end());
  static TsMaskData none;
  return i >= 0 ? m.SkinMaskTable[static_cast<std::size_t>(i)] : none;
}

// Returns the message of the Exception that stops loading, or an empty string when loading
// succeeds, so callers compare error texts directly.
std::u16string ErrorOf(std::u16string_view options, const std::vector<PackageMember>& images = {}) {
  SkinModel m;
  try {
    LoadPacked(m, options, images);
  } catch (const Exception& e) {
    return e.Message();
  }
  return u"";
}

TEST(ImageItemTest, MarkerNotations) {
  SkinModel m;
  LoadPacked(m,
             u"[GLOBALINFO]\nBOXCHECKED=@0128@0074@0173@0089@3@0\nCHECK=@0606@0072@0634@0102@2@1\nBISPACE=-1\n"
             u"[PANEL]\nBORDERSMASK=^0154^0037^0163^0046^0003^0003^0003^0003^1^0^1^1\n"
             u"[FORM]\nBORDERSMASK=^0000^0015^0634^0036^0000^0000^0000^0000^2^0^1^4\n"
             u"[EDGE]\nBORDERSMASK=^0000^0000^0060^0030^0000^0000^0000^0000^2^1^1^0\n"
             u"[MENUITEM]\nHOTPATTERN=~0082~0115~0158~0116~01~0\nPATTERN=~0082~0115~0158~0116~03\n",
             {});
  // The @ fields are left, top, right, bottom, state count and mask rows, and the kind is 2; the
  // frame width is the rect width over the states, (173 - 128) / 3 = 15, and the frame height is
  // the rect height over one more than the mask rows, (89 - 74) / 1 = 15.
  const auto& box = Item(m, u"GLOBALINFO", u"BOXCHECKED");
  EXPECT_EQ(box.SourceRect, (RECT{128, 74, 173, 89}));
  EXPECT_EQ(box.StateCount, 3);
  EXPECT_EQ(box.MaskRows, 0);
  EXPECT_EQ(box.Kind, 2);
  EXPECT_EQ(box.FrameWidth(), 15);
  EXPECT_EQ(box.FrameHeight(), 15);
  EXPECT_FALSE(box.Image);
  // Two states and one mask row give (634 - 606) / 2 = 14 wide and (102 - 72) / 2 = 15 high.
  const auto& check = Item(m, u"GLOBALINFO", u"CHECK");
  EXPECT_EQ(check.FrameWidth(), 14);
  EXPECT_EQ(check.FrameHeight(), 15);
  // A plain number makes no image item.
  EXPECT_EQ(m.FindMaskExact(u"GLOBALINFO", u"BISPACE"), -1);

  // The twelve ^ fields are the rect, four margins, state count, mask rows, fill mode and default
  // margin; the kind is 0.
  const auto& panel = Item(m, u"PANEL", u"BORDERSMASK");
  EXPECT_EQ(panel.Kind, 0);
  EXPECT_EQ((std::array{panel.MarginLeft, panel.MarginTop, panel.MarginRight, panel.MarginBottom}),
            (std::array<std::int16_t, 4>{3, 3, 3, 3}));
  EXPECT_EQ(panel.StateCount, 1);
  EXPECT_EQ(panel.MaskRows, 0);
  EXPECT_EQ(panel.FillMode, 1);
  EXPECT_EQ(panel.DefaultMargin, 1);
  // FORM writes zero margins and a default margin of 4, which becomes each margin.
  const auto& form = Item(m, u"FORM", u"BORDERSMASK");
  EXPECT_EQ(form.MarginLeft, 4) << "all margins 0: the default margin";
  // EDGE has zero margins and a zero default, so the margins come from the rect: 2 states and 1
  // mask row give 60 / 6 = 10 and 30 / 6 = 5.
  const auto& edge = Item(m, u"EDGE", u"BORDERSMASK");
  EXPECT_EQ(edge.MarginLeft, 10) << "60 / (3 * 2)";
  EXPECT_EQ(edge.MarginTop, 5) << "30 / (3 * 2)";

  // The ~ notation is kind 1 with one state; its fifth field is the fill mode, 1 here and 3 for
  // PATTERN.
  const auto& hot = Item(m, u"MENUITEM", u"HOTPATTERN");
  EXPECT_EQ(hot.Kind, 1);
  EXPECT_EQ(hot.StateCount, 1);
  EXPECT_EQ(hot.FillMode, 1);
  EXPECT_EQ(hot.MaskRows, 0);
  EXPECT_EQ(Item(m, u"MENUITEM", u"PATTERN").FillMode, 3);
  // items follow the order of the options text
  EXPECT_EQ(m.SkinMaskTable[0].Key, u"BOXCHECKED");
  EXPECT_EQ(m.SkinMaskTable.back().Key, u"PATTERN");
}

// A missing field reaches the integer conversion as empty text and yields the quoted-empty
// message, while a field with letters is quoted as written; the ^ value with zero states, margins
// and default margin divides by 3 * 0.
TEST(ImageItemTest, MalformedMarkerValuesFailToLoad) {
  EXPECT_EQ(ErrorOf(u"[A]\nX=@0128@0074\n"), u"'''' is not a valid integer value");
  EXPECT_EQ(ErrorOf(u"[A]\nX=@01x8@0074@0173@0089@3@0\n"), u"''01x8'' is not a valid integer value");
  EXPECT_EQ(ErrorOf(u"[A]\nX=^0154^0037^0163^0046^0003^0003^0003^0003^1^0^1\n"), u"'''' is not a valid integer value");
  EXPECT_EQ(ErrorOf(u"[A]\nX=~0619~0045~0625~0048~0x\n"), u"''0x'' is not a valid integer value");
  EXPECT_EQ(ErrorOf(u"[A]\nX=~\n"), u"'''' is not a valid integer value");
  EXPECT_EQ(ErrorOf(u"[A]\nX=^0000^0000^0010^0010^0000^0000^0000^0000^0^0^1^0\n"), u"Division by zero");
  EXPECT_EQ(ErrorOf(u"[A]\nX=@\n"), u"'''' is not a valid integer value");
}

// The ! fields are member name, state count, mask rows, kind, four margins and fill mode; the
// source rect spans the whole decoded image.
TEST(ImageItemTest, ImageMembers) {
  auto huge = Solid24(192, 64, 0x102030);
  auto glow = Solid32(47, 37, 0x80FF0000);
  SkinModel m;
  LoadPacked(m,
             u"[BUTTON_HUGE]\nBORDERSMASK=!HUGE.BMP!3!0!0!0031!0031!0031!0031!4\n"
             u"[GLOBALINFO]\nBICONCLOSEGLOW0=!CLOSEG.PNG!1!0!4!0000!0000!0000!0000!0\n"
             u"KIND9=!CLOSEG.PNG!1!0!9\nSHORT=!HUGE.BMP!3!1\nLOWER=!Huge.bmp!3!0!0\nJPG=!TEX.JPG!1\n"
             u"MISSING=!NONE.PNG!1!0!4\nEMPTY=!\n",
             {{u"Huge.bmp", BmpBytes(huge)}, {u"CloseG.png", PngBytes(glow)}});
  const auto& h = Item(m, u"BUTTON_HUGE", u"BORDERSMASK");
  ASSERT_TRUE(h.Image);
  EXPECT_EQ(h.Image->Width(), 192);
  EXPECT_EQ(h.Image->Height(), 64);
  EXPECT_EQ(h.Image->Format(), PixelFormat::Bgra32);
  EXPECT_EQ(h.Image->Row32(0)[0], 0xFF102030u) << "converted to 32 bits, opaque";
  EXPECT_EQ(h.SourceRect, (RECT{0, 0, 192, 64}));
  EXPECT_EQ(h.Kind, 0);
  EXPECT_EQ(h.StateCount, 3);
  EXPECT_EQ(h.MarginLeft, 31);
  EXPECT_EQ(h.FillMode, 4);
  // The reference CLOSEG.PNG finds the member written "CloseG.png"; with 1 state and 0 mask rows
  // the zero margins come from the 47 x 37 image.
  const auto& g = Item(m, u"GLOBALINFO", u"BICONCLOSEGLOW0");
  EXPECT_EQ(g.Kind, 4);
  EXPECT_EQ(g.Image->Row32(0)[0], 0x80FF0000u) << "PNG alpha kept";
  EXPECT_EQ(g.MarginLeft, 15) << "all margins 0: 47 / 3";
  EXPECT_EQ(g.MarginTop, 12) << "37 / 3";
  EXPECT_EQ(Item(m, u"GLOBALINFO", u"KIND9").Kind, 4) << "kinds above 4 are 4";
  EXPECT_EQ(Item(m, u"GLOBALINFO", u"KIND9").FillMode, 1) << "fewer than nine fields";
  // SHORT stops after the mask rows, so its margins come from 3 states and 1 mask row on the 192 x
  // 64 image.
  const auto& s = Item(m, u"GLOBALINFO", u"SHORT");
  EXPECT_EQ(s.MarginLeft, 21) << "192 / (3 * 3)";
  EXPECT_EQ(s.MarginTop, 10) << "64 / (3 * 2)";
  // LOWER writes its reference in mixed case and finds nothing, although HUGE.BMP finds the member
  // "Huge.bmp"; JPG and MISSING name no member and EMPTY names nothing, so none of them makes an
  // item.
  EXPECT_EQ(m.FindMaskExact(u"GLOBALINFO", u"LOWER"), -1) << "member names are matched upper-cased";
  EXPECT_EQ(m.FindMaskExact(u"GLOBALINFO", u"JPG"), -1);
  EXPECT_EQ(m.FindMaskExact(u"GLOBALINFO", u"MISSING"), -1);
  EXPECT_EQ(m.FindMaskExact(u"GLOBALINFO", u"EMPTY"), -1);
}

// A BMP pixel in the key colour gets alpha 0 and other BMP pixels become opaque; in a PNG, fully
// transparent white is cleared to 0, while the key colour with alpha 0 and opaque pixels keep
// their values.
TEST(ImageItemTest, KeyColourAndTransparentWhite) {
  PixelBitmap bmp = Solid24(4, 2, 0x00FF00);
  bmp.Row(0)[0] = 0xFF;  // blue
  bmp.Row(0)[1] = 0x00;
  bmp.Row(0)[2] = 0xFF;  // red: the key colour FF00FF
  PixelBitmap png = Solid32(3, 1, 0xFF123456);
  png.Row32(0)[0] = 0x00FFFFFF;  // white, fully transparent
  png.Row32(0)[1] = 0x00FF00FF;  // key colour with alpha 0 stays
  SkinModel m;
  LoadPacked(m, u"[A]\nB=!K.BMP!1!0!2\nP=!W.PNG!1!0!2\n", {{u"k.bmp", BmpBytes(bmp)}, {u"w.png", PngBytes(png)}});
  const auto& b = *Item(m, u"A", u"B").Image;
  EXPECT_EQ(b.Row32(0)[0], 0x00FF00FFu);
  EXPECT_EQ(b.Row32(0)[1], 0xFF00FF00u);
  const auto& p = *Item(m, u"A", u"P").Image;
  EXPECT_EQ(p.Row32(0)[0], 0u);
  EXPECT_EQ(p.Row32(0)[1], 0x00FF00FFu);
  EXPECT_EQ(p.Row32(0)[2], 0xFF123456u);
}

// The # notation reads a rect group and an optional group of state count, mask rows, default
// margin and fill mode; section and key names are upper-cased.
TEST(ImageItemTest, OlderNotations) {
  SkinModel m;
  LoadPacked(m,
             u"[GLOBALINFO]\nMASTERBITMAP=MASTER.BMP\n"
             u"[old]\nmask=#Border (10,20,70,50) (2,1,3,5)\nbare=#Skin (0,0,30,60)\nneg=x# (1,2,3,4) (-4,-2,-1)\n"
             u"junk=x# (a,b) (0)\nhash=#\nbmp=tile.bmp\nnone=N/A\nnum=1907997\n",
             {{u"MASTER.BMP", BmpBytes(Solid24(100, 100, 0x808080))}, {u"TILE.BMP", BmpBytes(Solid24(30, 12, 0x1))}});
  // The group (2,1,3,5) gives 2 states, 1 mask row, default margin 3 and fill 5; with no margins
  // written, the default margin becomes the left margin.
  const auto& mask = Item(m, u"OLD", u"MASK");
  EXPECT_EQ(mask.SourceRect, (RECT{10, 20, 70, 50}));
  EXPECT_EQ(mask.StateCount, 2);
  EXPECT_EQ(mask.MaskRows, 1);
  EXPECT_EQ(mask.DefaultMargin, 3);
  EXPECT_EQ(mask.FillMode, 5);
  EXPECT_EQ(mask.MarginLeft, 3);
  EXPECT_EQ(mask.Kind, 0);
  // With only a rect, there is one state and fill mode 1, and the margins come from the rect: 30 /
  // 3 = 10 and 60 / 3 = 20.
  const auto& bare = Item(m, u"OLD", u"BARE");
  EXPECT_EQ(bare.StateCount, 1) << "a missing state count is raised to 1";
  EXPECT_EQ(bare.FillMode, 1);
  EXPECT_EQ(bare.MarginLeft, 10);
  EXPECT_EQ(bare.MarginTop, 20);
  // Negative values are raised: states to 1, and mask rows and default margin to 0; the missing
  // fill mode is 1.
  const auto& neg = Item(m, u"OLD", u"NEG");
  EXPECT_EQ(neg.StateCount, 1);
  EXPECT_EQ(neg.MaskRows, 0);
  EXPECT_EQ(neg.DefaultMargin, 0);
  EXPECT_EQ(neg.FillMode, 1);
  // Non-numeric rect fields become 0 without an error, unlike a bad field in the second group,
  // which fails the load.
  EXPECT_EQ(Item(m, u"OLD", u"JUNK").SourceRect, (RECT{0, 0, 0, 0}));
  // "#", "N/A", a plain number and a lower-case bare name make no item.
  EXPECT_EQ(m.FindMaskExact(u"OLD", u"HASH"), -1);
  EXPECT_EQ(m.FindMaskExact(u"OLD", u"NONE"), -1);
  EXPECT_EQ(m.FindMaskExact(u"OLD", u"NUM"), -1);
  EXPECT_EQ(m.FindMaskExact(u"OLD", u"BMP"), -1) << "the bare name is looked up as written";
  EXPECT_EQ(ErrorOf(u"[A]\nX=n# (1,2,3,4) (1,0,z)\n"), u"''z'' is not a valid integer value");

  // A bare member name gives 3 states and 1 mask row, which yields the margins (30 / (3 * 3), 12 /
  // (3 * 2)).
  SkinModel upper;
  LoadPacked(upper, u"[s]\nk=TILE.BMP\n", {{u"Tile.bmp", BmpBytes(Solid24(30, 12, 0x1))}});
  const auto& tile = Item(upper, u"S", u"K");
  EXPECT_EQ(tile.StateCount, 3);
  EXPECT_EQ(tile.MaskRows, 1);
  EXPECT_EQ(tile.MarginLeft, 3) << "30 / 9";
  EXPECT_EQ(tile.MarginTop, 2) << "12 / 6";
}

// MASTERBITMAP loads the master image in 32 bits rather than as an item; the image is filled with
// the key colour, so the sampled pixel has alpha 0.
TEST(ImageItemTest, MasterBitmap) {
  SkinModel m;
  LoadPacked(m, u"[GLOBALINFO]\nMASTERBITMAP=MASTER.BMP\n", {{u"Master.bmp", BmpBytes(Solid24(634, 117, 0xFF00FF))}});
  ASSERT_TRUE(m.MasterBitmap);
  EXPECT_EQ(m.MasterBitmap->Width(), 634);
  EXPECT_EQ(m.MasterBitmap->Format(), PixelFormat::Bgra32);
  EXPECT_EQ(m.MasterBitmap->Row32(5)[5], 0x00FF00FFu);
  EXPECT_EQ(m.FindMaskExact(u"GLOBALINFO", u"MASTERBITMAP"), -1);

  // A missing master member still leaves a non-null MasterBitmap, but an empty one.
  SkinModel missing;
  LoadPacked(missing, u"[GLOBALINFO]\nMASTERBITMAP=MASTER.BMP\n", {});
  ASSERT_TRUE(missing.MasterBitmap);
  EXPECT_TRUE(missing.MasterBitmap->Empty());
}

// Truncated, garbage and zero-width images are dropped without an error: there is no mask, no
// pattern, and the master is empty.
TEST(ImageItemTest, CorruptImagesMakeNoItem) {
  auto png = PngBytes(Solid32(5, 5, 0xFF000000));
  png.resize(png.size() / 2);
  auto jpeg = test::JpegBytes(8, 8, 100);
  jpeg.resize(20);
  std::vector<std::uint8_t> garbage(100, 0x42);
  // A well-formed header that claims a width of 0.
  auto empty = BmpBytes(Solid24(2, 2, 0x123456));
  std::fill(empty.begin() + 18, empty.begin() + 22, 0);
  SkinModel m;
  LoadPacked(m,
             u"[GLOBALINFO]\nMASTERBITMAP=BAD.BMP\n[A]\nP=!HALF.PNG!1!0!2\nJ=HALF.JPG\nB=!BAD.BMP!1\n"
             u"Z=!ZERO.BMP!1!0!2\nOLD=ZERO.BMP\n",
             {{u"half.png", png}, {u"half.jpg", jpeg}, {u"bad.bmp", garbage}, {u"zero.bmp", empty}});
  EXPECT_TRUE(m.SkinMaskTable.empty());
  EXPECT_TRUE(m.SkinPatternTable.empty());
  EXPECT_TRUE(m.MasterBitmap->Empty());
}

TEST(ImageItemTest, JpegTexturesAndPatterns) {
  SkinModel m;
  LoadPacked(m, u"[Panel]\nPattern=small.jpg\nBig=Huge.JPEG\nOther=N/A\n",
             {{u"SMALL.jpg", test::JpegBytes(20, 10, 90)}, {u"huge.jpeg", test::JpegBytes(1000, 900, 90)}});
  // The lower-case reference small.jpg finds the member SMALL.jpg; a 20 x 10 JPEG becomes an
  // opaque kind-1 item whose rect is the whole image, and N/A makes nothing.
  ASSERT_EQ(m.SkinMaskTable.size(), 1u);
  const auto& t = m.SkinMaskTable[0];
  EXPECT_EQ(t.Section, u"PANEL");
  EXPECT_EQ(t.Key, u"PATTERN");
  EXPECT_EQ(t.Kind, 1);
  EXPECT_EQ(t.StateCount, 1);
  EXPECT_EQ(t.SourceRect, (RECT{0, 0, 20, 10}));
  EXPECT_EQ(t.Image->Format(), PixelFormat::Bgra32);
  EXPECT_EQ(t.Image->Row32(0)[0] >> 24, 255u);
  // The 1000 x 900 image has 900000 pixels and reaches the pattern threshold, so BIG goes to the
  // pattern table instead of the mask table.
  ASSERT_EQ(m.SkinPatternTable.size(), 1u) << "900000 pixels or more stay a pattern";
  EXPECT_EQ(m.SkinPatternTable[0].Section, u"PANEL");
  EXPECT_EQ(m.SkinPatternTable[0].Key, u"BIG");
  int panel = m.GetSkinIndex(u"Panel");
  EXPECT_EQ(m.GetPatternIndex(panel, u"PANEL", u"BIG"), 0);
  // GetPatternIndex compares its section argument with the stored upper-case name, so "Panel"
  // finds nothing.
  EXPECT_EQ(m.GetPatternIndex(panel, u"Panel", u"BIG"), -1) << "patterns are named upper-cased";
}

}  // namespace
}  // namespace wt
