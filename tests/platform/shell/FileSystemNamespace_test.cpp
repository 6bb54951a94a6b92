/*
 * Tests the shell namespace helpers behind the file dialogs. It covers how ListFolder orders and
 * filters entries, creating and renaming folders, resolving typed paths, natural ordering, and
 * parsing the bar-separated file type filter. Tests on NamespaceTest build entries under the
 * fixture's root with MakeFile, MakeDir and Path. The helpers report failure as a non-empty error
 * string, and an empty string means success.
 */
#include "ShellTestSupport.h"
#include "platform/shell/FileSystemNamespace.h"
#include "platform/shell/OpenFileDialog.h"

namespace wt::test {
namespace {

class NamespaceTest : public ShellTest {};

// Collects display names in listing order, so order can be compared as a whole.
std::vector<std::u16string> Names(const std::vector<ShellItem>& items) {
  std::vector<std::u16string> out;
  for (const ShellItem& i : items) out.push_back(i.displayName);
  return out;
}

// Folders come before files, and each group is in case-blind natural order. "File2" comes before
// "file10" because 2 < 10. Dot names are hidden by default.
TEST_F(NamespaceTest, ListingPutsFoldersFirstInNaturalOrderAndHidesDotNames) {
  MakeFile("file10.txt");
  MakeFile("File2.txt");
  MakeFile(".secret");
  MakeDir("zeta");
  MakeDir("Alpha");
  MakeDir(".cache");
  std::vector<ShellItem> items;
  std::u16string error;
  ASSERT_TRUE(ListFolder(rootPath, ListOptions{}, &items, &error));
  EXPECT_EQ(Names(items), (std::vector<std::u16string>{u"Alpha", u"zeta", u"File2.txt", u"file10.txt"}));
  EXPECT_TRUE(items[0].folder);
  EXPECT_FALSE(items[2].folder);

  // files=false drops every file. hidden=true brings back ".cache", which sorts first because '.'
  // is below letters, while ".secret" stays out as a file.
  ListOptions foldersAndHidden;
  foldersAndHidden.files = false;
  foldersAndHidden.hidden = true;
  ASSERT_TRUE(ListFolder(rootPath, foldersAndHidden, &items, &error));
  EXPECT_EQ(Names(items), (std::vector<std::u16string>{u".cache", u"Alpha", u"zeta"}));
}

// The display name shows one U+FFFD per invalid byte, but path keeps the raw bytes, so the file
// can still be reached.
TEST_F(NamespaceTest, NamesThatAreNotUtf8AreShownAndStillReachTheirFile) {
  std::string raw = "bad\xff\xfe.txt";
  MakeFile(raw);
  std::vector<ShellItem> items;
  ASSERT_TRUE(ListFolder(rootPath, ListOptions{}, &items, nullptr));
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].displayName, u"bad\uFFFD\uFFFD.txt");
  EXPECT_EQ(PathToNative(items[0].path), root + "/" + raw);
  EXPECT_TRUE(PathExists(items[0].path));
}

TEST_F(NamespaceTest, SubFoldersCreateAndRename) {
  MakeDir("outer");
  MakeFile("outer/file.txt");
  // A file inside does not count as a subfolder.
  EXPECT_FALSE(HasSubFolders(Path("outer")));
  EXPECT_EQ(CreateFolder(Path("outer/New folder1")), u"");
  EXPECT_TRUE(HasSubFolders(Path("outer")));
  // Creating an existing folder gives an error text.
  EXPECT_NE(CreateFolder(Path("outer/New folder1")), u"");  // exists already
  std::u16string renamed;
  EXPECT_EQ(RenameItem(Path("outer/New folder1"), u"Letters", &renamed), u"");
  EXPECT_EQ(renamed, Path("outer/Letters"));
  EXPECT_TRUE(IsDirectory(renamed));
  // Renaming never replaces an existing entry.
  EXPECT_NE(RenameItem(renamed, u"file.txt", nullptr), u"");  // never replaces an entry
  std::filesystem::create_symlink(root + "/nowhere", root + "/outer/link");
  EXPECT_NE(RenameItem(renamed, u"link", nullptr), u"");  // nor a link that points nowhere
  EXPECT_TRUE(std::filesystem::is_symlink(root + "/outer/link"));
  // EntryExists sees the dangling link itself, while PathExists follows it and finds nothing.
  EXPECT_TRUE(EntryExists(Path("outer/link")));
  EXPECT_FALSE(PathExists(Path("outer/link")));
  // A new name containing '/' is refused, since rename takes a name rather than a path.
  EXPECT_NE(RenameItem(renamed, u"a/b", nullptr), u"");
  std::vector<ShellItem> items;
  std::u16string error;
  EXPECT_FALSE(ListFolder(Path("missing"), ListOptions{}, &items, &error));
  // A missing folder gives false and a non-empty error.
  EXPECT_FALSE(error.empty());
}

TEST(NamespacePathsTest, TypedPathsResolveAgainstTheFolder) {
  struct Case {
    std::u16string typed, base, expected;
  };
  std::u16string home = HomeFolder();
  // Relative input is joined to base and dots are resolved. A trailing slash is dropped, "~" is
  // the home folder, and ".." at "/" stays "/".
  const Case cases[] = {
      {u"sub", u"/data", u"/data/sub"},
      {u"../x", u"/data/in", u"/data/x"},
      {u"/etc/", u"/data", u"/etc"},
      {u"~", u"/data", home},
      {u"./a/./b/..", u"/r", u"/r/a"},
      {u"..", u"/", u"/"},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolveUserPath(c.typed, c.base), c.expected) << std::string(c.typed.begin(), c.typed.end());
  EXPECT_EQ(ParentPath(u"/a/b"), u"/a");
  EXPECT_EQ(ParentPath(u"/a"), u"/");
  // An empty parent for "/" marks the top of an upward walk.
  EXPECT_EQ(ParentPath(u"/"), u"");
  EXPECT_EQ(DisplayNameOfPath(u"/"), u"Computer");
  EXPECT_EQ(RootPath(ShellRoot::MyComputer), u"/");
  EXPECT_EQ(RootPath(ShellRoot::Desktop), home);
}

// Runs of digits compare by value, so "x007" (7) comes before "x8", and letters compare without
// regard to case.
TEST(NamespaceOrderTest, NaturalOrderComparesNumbersByValue) {
  EXPECT_LT(CompareDisplayNames(u"file2", u"file10"), 0);
  EXPECT_LT(CompareDisplayNames(u"a", u"B"), 0);
  EXPECT_LT(CompareDisplayNames(u"x007", u"x8"), 0);
  EXPECT_GT(CompareDisplayNames(u"b", u"A"), 0);
}

TEST(FileTypeFilterTest, BarSeparatedEntriesBecomeDescriptionsAndPatterns) {
  // Bar-separated description and pattern pairs. The trailing ';' adds no empty pattern.
  auto f = ParseFileTypeFilter(u"Supported Files|*.txt;*.html;*.htm;|All Files|*.*");
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].description, u"Supported Files");
  EXPECT_EQ(f[0].patterns, (std::vector<std::u16string>{u"*.txt", u"*.html", u"*.htm"}));
  // Matching ignores case.
  EXPECT_TRUE(MatchesFileTypes(u"README.TXT", f[0].patterns));
  EXPECT_FALSE(MatchesFileTypes(u"image.png", f[0].patterns));
  // "*.*" also matches a name with no extension.
  EXPECT_TRUE(MatchesFileTypes(u"noextension", f[1].patterns));
  // Text with no bar yields no entries.
  EXPECT_TRUE(ParseFileTypeFilter(u"broken").empty());
}

}  // namespace
}  // namespace wt::test
