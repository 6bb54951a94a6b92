// The type-ahead buffer and the clamped scroll position that the list box and the tree view share.

#include "platform/user/ListNavigation.h"

#include <gtest/gtest.h>

namespace wt {
namespace {

TEST(TypeAheadBuffer, LettersInARowSearchAPauseStartsAgainAndTheOneLetterRepeats) {
  struct Step {
    char16_t c;
    DWORD at;
    std::u16string text;
    bool repeat;
  };
  // Each row is typed into the same buffer, so every row depends on the ones before it. A gap of
  // 900 (1500 to 2400) still extends "pr" to "pro", while a gap of 1001 (2400 to 3401) starts over
  // with "m". Typing "m" again on a lone "m" reports a repeat and keeps "m". "u" then extends the
  // text to "mu", and a second "u" appends to give "muu" without a repeat.
  const Step steps[] = {
      {u'p', 1000, u"p", false},     {u'r', 1500, u"pr", false},  {u'o', 2400, u"pro", false},
      {u'm', 3401, u"m", false},     {u'm', 3500, u"m", true},    {u'm', 3600, u"m", true},
      {u'u', 3700, u"mu", false},    {u'u', 3800, u"muu", false}, {u'x', 4801, u"x", false},
  };
  TypeAheadBuffer buffer;
  for (const Step& s : steps) {
    EXPECT_EQ(buffer.Type(s.c, s.at), s.repeat) << "at " << s.at;
    EXPECT_EQ(buffer.Text(), s.text) << "at " << s.at;
  }
}

TEST(SetScrollPosition, KeepsThePositionWithinItsRangeAndSaysWhetherItMoved) {
  struct Case {
    int from, wanted, last, to;
    bool moved;
  };
  // A negative last such as -2 pins the position to 0: from 0 nothing moves, from 3 it moves. A
  // wanted value above last clamps to last, and one below 0 clamps to 0.
  const Case cases[] = {
      {0, 5, 10, 5, true}, {5, 5, 10, 5, false}, {5, 20, 10, 10, true}, {5, -3, 10, 0, true},
      {0, 4, -2, 0, false}, {3, 4, -2, 0, true},
  };
  for (const Case& c : cases) {
    int position = c.from;
    EXPECT_EQ(SetScrollPosition(position, c.wanted, c.last), c.moved) << c.from << " to " << c.wanted;
    EXPECT_EQ(position, c.to) << c.from << " to " << c.wanted;
  }
}

}  // namespace
}  // namespace wt
