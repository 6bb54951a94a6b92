// The directory edit: a folder wider than the field shows with "..." in the middle.

#include <gtest/gtest.h>

#include "skin/controls/DirectoryEdit.h"

namespace wt {
namespace {

// One pixel per code unit: easy to reason about.
int Units(std::u16string_view s) { return static_cast<int>(s.size()); }

TEST(EllipsizePath, KeepsTheLastNameAndAsMuchOfTheStartAsFits) {
  struct Case {
    std::u16string path;
    int width;
    std::u16string shown;
  } cases[] = {
      {u"/home/user/docs", 20, u"/home/user/docs"},                            // fits
      {u"/home/user/projects/wendtext/reports", 20, u"/home/use.../reports"},  // 9 + 3 + 8
      {u"/home/user/projects/wendtext/reports", 11, u".../reports"},           // no room for the start
      {u"/a/averyveryverylongfoldername", 20, u"...erylongfoldername"},        // the last name alone is too wide
      {u"/srv/\U0001F600\U0001F600x/last", 14, u"/srv/.../last"},  // not half an emoji
      {u"plainname-without-slashes", 10, u"...slashes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path.begin(), c.path.end()));
    std::u16string shown = EllipsizePath(c.path, c.width, Units);
    EXPECT_EQ(shown, c.shown);
    EXPECT_LE(Units(shown), c.width);
  }
}

TEST(EllipsizePath, NeverCutsACharacterInHalf) {
  const std::u16string path = u"/\U0001F600\U0001F600\U0001F600\U0001F600/end";
  for (int width = 8; width < 13; ++width) {  // 13 units fit whole
    std::u16string shown = EllipsizePath(path, width, Units);
    size_t dots = shown.find(u"...");
    ASSERT_NE(dots, std::u16string::npos);
    EXPECT_EQ(dots % 2, 1u) << width;  // "/" then whole pairs
  }
}

}  // namespace
}  // namespace wt
