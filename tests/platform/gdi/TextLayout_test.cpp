#include "platform/gdi/TextLayout.h"

#include <gtest/gtest.h>

#include "platform/gdi/Text.h"

namespace wt::gdi {
namespace {

// Every character is 10 pixels wide, "i" 5: layouts become exact and easy to read.
void FixedMeasure(std::u16string_view s, std::vector<int>* adv) {
  adv->clear();
  for (char16_t c : s) adv->push_back((c == u'i' ? 5 : 10) * 64);
}

TextLayoutResult Lay(std::u16string_view text, UINT format, int width, int height = 1000) {
  TextLayoutOptions o;
  o.format = format;
  o.width = width;
  o.height = height;
  o.line_height = 10;
  o.tab_width = 40;
  return LayOutText(text, o, FixedMeasure);
}

std::vector<std::u16string> Texts(const TextLayoutResult& r) {
  std::vector<std::u16string> out;
  for (const auto& l : r.lines) out.push_back(l.text);
  return out;
}

TEST(TextLayout, WordBreakTable) {
  struct Case {
    const char16_t* text;
    UINT format;
    int width;
    std::vector<std::u16string> lines;
  } cases[] = {
      {u"aa bb cc", DT_WORDBREAK, 50, {u"aa bb", u"cc"}},
      {u"aa bb cc", DT_WORDBREAK, 80, {u"aa bb cc"}},
      {u"aa   bb", DT_WORDBREAK, 30, {u"aa", u"bb"}},  // spaces at a break vanish
      {u"aaaaaa bb", DT_WORDBREAK, 30, {u"aaaaaa", u"bb"}},  // a long word overflows whole
      {u"aaaaaa bb", DT_WORDBREAK | DT_EDITCONTROL, 30, {u"aaa", u"aaa", u"bb"}},
      {u"well-known", DT_WORDBREAK, 60, {u"well-", u"known"}},
      {u"ab\r\ncd\nef", 0, 10, {u"ab", u"cd", u"ef"}},  // line breaks without wrapping
      {u"ab\r\ncd", DT_SINGLELINE, 100, {u"ab  cd"}},
      {u"\u4E2D\u6587\u5B57", DT_WORDBREAK, 20, {u"\u4E2D\u6587", u"\u5B57"}},
      {u"\u4E2D\u6587\u5B57", DT_WORDBREAK | DT_NOFULLWIDTHCHARBREAK, 20, {u"\u4E2D\u6587\u5B57"}},
      {u"a\n\nb", DT_WORDBREAK, 50, {u"a", u"", u"b"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Texts(Lay(c.text, c.format, c.width)), c.lines) << std::hex << c.format;
  }
}

TEST(TextLayout, EmptyTextAndLonePrefixHaveNoLines) {
  EXPECT_TRUE(Lay(u"", 0, 100).lines.empty());
  EXPECT_TRUE(Lay(u"&", 0, 100).lines.empty());
  EXPECT_EQ(Lay(u"&", DT_NOPREFIX, 100).lines.size(), 1u);
}

TEST(TextLayout, PrefixesUnderlineTheMarkedCharacter) {
  TextLayoutResult r = Lay(u"&File && S&ave", DT_SINGLELINE, 1000);
  ASSERT_EQ(r.lines.size(), 1u);
  EXPECT_EQ(r.lines[0].text, u"File & Save");
  EXPECT_EQ(r.lines[0].underline, 0);  // the first marked character
  r = Lay(u"&File", DT_SINGLELINE | DT_NOPREFIX, 1000);
  EXPECT_EQ(r.lines[0].text, u"&File");
  EXPECT_EQ(r.lines[0].underline, -1);
  // The underline follows its character onto the second line.
  r = Lay(u"aa b&c", DT_WORDBREAK, 30);
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_EQ(r.lines[1].text, u"bc");
  EXPECT_EQ(r.lines[1].underline, 1);
}

TEST(TextLayout, EndEllipsisFitsTheWidth) {
  TextLayoutResult r = Lay(u"abcdefghij", DT_SINGLELINE | DT_END_ELLIPSIS, 60);
  ASSERT_EQ(r.lines.size(), 1u);
  EXPECT_EQ(r.lines[0].text, u"abc...");
  EXPECT_EQ(r.lines[0].width, 60);
  // A text that fits is left alone; a width below "..." leaves only the dots.
  EXPECT_EQ(Lay(u"abc", DT_SINGLELINE | DT_END_ELLIPSIS, 30).lines[0].text, u"abc");
  EXPECT_EQ(Lay(u"abcdef", DT_SINGLELINE | DT_END_ELLIPSIS, 10).lines[0].text, u"...");
  // A prefix underline cut away by the ellipsis disappears.
  EXPECT_EQ(Lay(u"abcde&fgh", DT_SINGLELINE | DT_END_ELLIPSIS, 60).lines[0].underline, -1);
}

TEST(TextLayout, PathEllipsisKeepsTheLastComponent) {
  TextLayoutResult r = Lay(u"/aaaa/bbbb/file", DT_SINGLELINE | DT_PATH_ELLIPSIS, 110);
  ASSERT_EQ(r.lines.size(), 1u);
  EXPECT_EQ(r.lines[0].text, u"/aa.../file");
  EXPECT_LE(r.lines[0].width, 110);
  // Without a separator it behaves like the end ellipsis.
  EXPECT_EQ(Lay(u"abcdefghij", DT_SINGLELINE | DT_PATH_ELLIPSIS, 60).lines[0].text, u"abc...");
  // When even the last component does not fit, its end is cut.
  EXPECT_EQ(Lay(u"/a/verylongname", DT_SINGLELINE | DT_PATH_ELLIPSIS, 80).lines[0].text, u"...\u002Fv...");
}

TEST(TextLayout, EditControlDropsPartlyVisibleLinesAndMarksTheCut) {
  TextLayoutResult r = Lay(u"aa bb cc dd ee", DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS, 50, 25);
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_EQ(r.lines[0].text, u"aa bb");
  EXPECT_EQ(r.lines[1].text, u"cc...");
}

TEST(TextLayout, TabsJumpToStops) {
  TextLayoutResult r = Lay(u"a\tb", DT_SINGLELINE | DT_EXPANDTABS, 1000);
  EXPECT_EQ(r.lines[0].width, 50);  // "a" to 10, tab to 40, "b" to 50
  EXPECT_EQ(Lay(u"a\tb", DT_SINGLELINE, 1000).lines[0].width, 30);  // a tab is a space
  std::vector<int> adv;
  FixedMeasure(u"ab\tc\td", &adv);
  adv[2] = adv[4] = 0;
  EXPECT_EQ(TabSegmentStarts(u"ab\tc\td", adv, 40), (std::vector<int>{0, 40, 80}));
}

// Advances with fractions of a pixel, as real fonts have them: 10.25 px, "i" 4.75 px.
void FractionalMeasure(std::u16string_view s, std::vector<int>* adv) {
  adv->clear();
  for (char16_t c : s) adv->push_back(c == u'i' ? 304 : 656);
}

TextLayoutResult LayFractional(std::u16string_view text, UINT format, int width) {
  TextLayoutOptions o;
  o.format = format;
  o.width = width;
  o.height = 1000;
  o.line_height = 10;
  return LayOutText(text, o, FractionalMeasure);
}

TEST(TextLayout, MeasuredWidthHoldsTheSameLines) {
  // "aa bb" is 51.25 px: a rectangle of 51 would break it.
  EXPECT_EQ(LayFractional(u"aa bb", DT_WORDBREAK | DT_CALCRECT, 60).max_width, 52);
  EXPECT_EQ(Texts(LayFractional(u"aa bb", DT_WORDBREAK, 52)), (std::vector<std::u16string>{u"aa bb"}));
  const char16_t* texts[] = {u"aa bb cc dd ee", u"i ii iii iiii a aa", u"well-known words-with-dashes here",
                             u"aaaaaaaaaa b c", u"x\ty\tz w", u"aa bb\ncc dd ee ff"};
  for (const char16_t* text : texts) {
    for (UINT extra : {0u, static_cast<UINT>(DT_EXPANDTABS), static_cast<UINT>(DT_EDITCONTROL)}) {
      for (int width = 5; width <= 160; ++width) {
        UINT format = DT_WORDBREAK | extra;
        TextLayoutResult measured = LayFractional(text, format | DT_CALCRECT, width);
        TextLayoutResult drawn = LayFractional(text, format, measured.max_width);
        EXPECT_EQ(Texts(drawn), Texts(measured)) << width << " " << std::hex << extra;
        // Measuring again in what was measured gives the same rectangle.
        EXPECT_EQ(LayFractional(text, format | DT_CALCRECT, measured.max_width).max_width, measured.max_width) << width;
      }
    }
  }
}

TEST(TextLayout, AWordWiderThanTheRectangleWidensItAndTheLinesFollow) {
  // At 30 px every word would stand alone; the long word needs 72 px, and in 72 px "b c dd"
  // shares one line: those are the lines measured.
  TextLayoutResult r = LayFractional(u"aaaaaaa b c dd", DT_WORDBREAK | DT_CALCRECT, 30);
  EXPECT_EQ(r.max_width, 72);  // 7 x 10.25 px
  EXPECT_EQ(Texts(r), Texts(LayFractional(u"aaaaaaa b c dd", DT_WORDBREAK, 72)));
  EXPECT_EQ(Texts(r), (std::vector<std::u16string>{u"aaaaaaa", u"b c dd"}));
}

TEST(TextLayout, WidestLineIsReported) {
  TextLayoutResult r = Lay(u"a\nbbb\ncc", 0, 1000);
  EXPECT_EQ(r.max_width, 30);
}

}  // namespace
}  // namespace wt::gdi
