/*
 * Tests the wildcard matcher and its helpers: a table of names and patterns, where "*" matches any
 * run and "?" one character, with optional case folding that goes beyond ASCII. It also checks the
 * segment search and star cutting used underneath, and runs random names and patterns from a fixed
 * seed to show that matching always returns.
 */
#include "convert/StrUtils2.h"

#include <gtest/gtest.h>

#include <random>

namespace wt {
namespace {

TEST(WildcardMatch, TheMatcherKeepsItsOwnRules) {
  struct Case {
    std::u16string name, pattern;
    bool ignore_case, match;
  } cases[] = {
      {u"readme.txt", u"*.*", true, true},   {u"a.b.c", u"*.*", true, true},
      {u".htaccess", u"*.*", true, true},    {u"abc.", u"*.*", true, true},
      {u".", u"*.*", true, true},            {u"..", u"*.*", true, true},
      {u"README", u"*.*", true, false},      {u"ABC", u"abc", true, true},
      {u"ABC", u"abc", false, false},        {u"abc", u"abc", false, true},
      {u"abc", u"a?c", true, true},          {u"ac", u"a?c", true, false},
      {u"x", u"***", true, true},            {u"report.txt", u"r*.t?t", true, true},
      {u"notes.txt.bak", u"*.txt", true, false}, {u"axbxc", u"a*b*c", true, true},
      {u"ab", u"a*b*b", true, false},        {u"ab", u"abc*", true, true},
      {u"a", u"a*b*", true, true},           {u"a", u"??*", true, true},
      {u"a", u"ab", true, false},            {u"ab", u"a", true, false},
      {u"abc", u"ab*bc", true, true},        {u"bc", u"*?bc", true, false},
      {u"\u00E4b.txt", u"\u00C4B.TXT", true, true},  // case folded beyond ASCII
      {u"", u"", true, true},                {u"", u"*", true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WildcardMatch(c.name, c.pattern, c.ignore_case), c.match)
        << ::testing::PrintToString(c.name) << " ~ " << ::testing::PrintToString(c.pattern);
  }
}

TEST(WildcardMatch, SegmentSearchAndStarCutting) {
  // WildcardPos gives the one-based position of the first match of the segment, where "?" matches
  // any character, and 0 when there is none or the segment is longer than the text.
  EXPECT_EQ(WildcardPos(u"bc", u"abcbc"), 2u);
  EXPECT_EQ(WildcardPos(u"b?", u"abcbc"), 2u);
  EXPECT_EQ(WildcardPos(u"??", u"a"), 0u);
  EXPECT_EQ(WildcardPos(u"x", u"abc"), 0u);
  std::u16string segment = u"ab*cd";
  // CutAtStar returns the one-based position of the first "*" and truncates the segment there:
  // "ab*cd" gives 3 and "ab"; without a star it gives 0 and leaves the segment as it was.
  EXPECT_EQ(CutAtStar(segment), 3u);
  EXPECT_EQ(segment, u"ab");
  segment = u"abc";
  EXPECT_EQ(CutAtStar(segment), 0u);
  EXPECT_EQ(segment, u"abc");
}

TEST(WildcardMatch, RandomNamesAndPatternsNeverCrash) {
  std::mt19937 rng(99);
  const char16_t alphabet[] = u"ab.*?A\u00E4\xD800\xDC00";
  for (int round = 0; round < 20000; ++round) {
    std::u16string name, pattern;
    // Names draw only from the first seven characters, patterns also from the two lone surrogate
    // units at the end.
    for (size_t i = rng() % 8; i > 0; --i) name += alphabet[rng() % 7];
    for (size_t i = rng() % 8; i > 0; --i) pattern += alphabet[rng() % 9];
    bool m = WildcardMatch(name, pattern, rng() % 2 == 0);
    // Identical text must always match, since "*" and "?" in the name are matched by themselves in
    // the pattern.
    if (pattern == name) {
      EXPECT_TRUE(m);
    }
  }
}

}  // namespace
}  // namespace wt
