#include "convert/ExtensionAllowed.h"

#include <gtest/gtest.h>

namespace wt {
namespace {

TEST(ExtensionAllowed, FilterItemsAreComparedExactlyAfterAsciiFolding) {
  struct Case {
    std::u16string filter, name;
    bool allowed;
  } cases[] = {
      {std::u16string(kDefaultFilter), u"readme.TXT", true},
      {std::u16string(kDefaultFilter), u"page.Html", true},
      {std::u16string(kDefaultFilter), u"image.png", false},
      {std::u16string(kDefaultFilter), u"/srv/site.old/readme", false},
      {u"  .TXT;.Md  ", u"a.txt", true},
      {u"  .TXT;.Md  ", u"b.md", true},
      {u".txt; .md", u"b.md", false},      // the item begins with a space
      {u"txt", u"a.txt", false},           // no full stop: nothing with an extension
      {u".txt;;", u"Makefile", true},      // an empty item admits names without extension
      {u";.txt", u"Makefile", true},
      {u"", u"Makefile", true},            // an empty filter admits only those
      {u"", u"a.txt", false},
      {u".txt", u"/data/old.txt", true},   // folders with a listed extension pass here
      {u".\u00C4B", u"x.\u00E4b", false},  // non-ASCII letters keep their case
      {u".gz", u"archive.tar.gz", true},
      {u".htaccess", u".htaccess", true},
      {u".b:c", u"a.b:c", true},           // ":" is an ordinary character
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExtensionAllowed(c.name, c.filter), c.allowed)
        << ::testing::PrintToString(c.filter) << " / " << ::testing::PrintToString(c.name);
  }
}

TEST(ExtensionAllowed, ExtensionIsFromTheLastDotThatNoSlashFollows) {
  EXPECT_EQ(ExtractFileExt(u"notes.TXT"), u".TXT");
  EXPECT_EQ(ExtractFileExt(u"/a.b/c"), u"");
  EXPECT_EQ(ExtractFileExt(u"noext"), u"");
  EXPECT_EQ(ExtractFileExt(u"dot."), u".");
}

}  // namespace
}  // namespace wt
