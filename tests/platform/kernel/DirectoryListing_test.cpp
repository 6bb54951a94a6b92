/*
 * Tests the directory listing and the attribute query. The listing is opened on a folder joined to
 * a wildcard pattern, and it yields FindData entries in a fixed order, carrying attribute bits
 * that come from each entry's type, name and mode. GetFileAttributes gives the same bits for a
 * single path. The List helper calls Open, then calls Next until it returns false. Each test fills
 * a fresh TempDir, so "." and ".." are the only entries the test did not create.
 */
#include "platform/kernel/DirectoryListing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <vector>

#include "platform/kernel/FileAttributes.h"
#include "platform/kernel/TempDir.h"
#include "platform/kernel/Unicode.h"

namespace wt {
namespace {

using testing::TempDir;
using testing::WriteBytes;

// The folder goes through PathFromNative, so a folder name that is not UTF-8 keeps its bytes when
// it is joined with "/" and the pattern.
std::vector<FindData> List(const std::string& dir, const std::u16string& pattern = u"*.*") {
  DirectoryListing listing;
  std::vector<FindData> out;
  // A failed Open gives an empty vector, which looks the same as an empty match. The
  // missing-folder test therefore calls Open directly to get the error code.
  if (!listing.Open(PathFromNative(dir) + u"/" + pattern)) return out;
  // d is reused for every entry, and each push_back stores a copy of its current contents.
  FindData d;
  while (listing.Next(&d)) out.push_back(d);
  return out;
}

TEST(DirectoryListing, ListsDotEntriesFirstThenUpperCasedCodeUnitOrder) {
  TempDir dir;
  // The last name is written as UTF-8 bytes and is expected back in its UTF-16 form, so the
  // listing decodes names.
  for (const char* name : {"b.txt", "A.txt", "_x", "a1", "Z", "\xC3\xA9.txt"}) WriteBytes(dir / name, "x");
  std::vector<std::u16string> names;
  for (const auto& d : List(dir.path())) names.push_back(d.name);
  // "_" (5F) sorts after the upper-case letters, as on NTFS.
  std::vector<std::u16string> expected = {u".", u"..", u"A.txt", u"a1", u"b.txt", u"Z", u"_x", u"\u00E9.txt"};
  // The order compares upper-cased code units. "A.TXT" comes before "A1" because '.' (2E) is below
  // '1' (31). "B.TXT" comes before "Z", and "Z" before "_X" (5F). The upper-cased e-acute (C9) is
  // above all of these, so it comes last.
  EXPECT_EQ(names, expected);
}

TEST(DirectoryListing, AttributesFollowFileTypesAndNames) {
  TempDir dir;
  WriteBytes(dir / "plain.txt", "abc");
  WriteBytes(dir / ".hidden", "");
  WriteBytes(dir / "ro.txt", "");
  // Without the write bit the file must report READONLY.
  chmod((dir / "ro.txt").c_str(), 0444);
  mkdir((dir / "folder").c_str(), 0755);
  // A fifo is neither a file nor a folder, so it is expected to carry SYSTEM.
  mkfifo((dir / "pipe").c_str(), 0644);
  // The relative target resolves beside the link. The link reports DIRECTORY from its target and
  // REPARSE_POINT for being a link.
  symlink("folder", (dir / "link").c_str());
  std::map<std::u16string, FindData> by_name;
  // operator[] on a name that was not listed default-constructs a FindData, so a missing entry
  // fails the checks instead of crashing.
  for (const auto& d : List(dir.path())) by_name[d.name] = d;
  // The mask 0xFF keeps only the low byte, and in it a plain file has ARCHIVE as its only bit.
  EXPECT_EQ(by_name[u"plain.txt"].attributes & 0xFF, FILE_ATTRIBUTE_ARCHIVE);
  EXPECT_EQ(by_name[u"plain.txt"].size, 3u);
  EXPECT_TRUE(by_name[u".hidden"].attributes & FILE_ATTRIBUTE_HIDDEN);
  // A leading dot makes a name HIDDEN, except for the "." entry itself.
  EXPECT_FALSE(by_name[u"."].attributes & FILE_ATTRIBUTE_HIDDEN);
  EXPECT_TRUE(by_name[u"ro.txt"].attributes & FILE_ATTRIBUTE_READONLY);
  EXPECT_TRUE(by_name[u"folder"].attributes & FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_TRUE(by_name[u"pipe"].attributes & FILE_ATTRIBUTE_SYSTEM);
  EXPECT_EQ(by_name[u"link"].attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT),
            FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT);
}

TEST(DirectoryListing, NamesThatAreNotUtf8AreListedLosslessly) {
  TempDir dir;
  WriteBytes(dir / "bad\xFF.txt", "");
  auto entries = List(dir.path());
  // Three entries are the two dot entries plus the one file, and the file lists after them at
  // index 2.
  ASSERT_EQ(entries.size(), 3u);
  // PathToNative must give back the exact original bytes, including the invalid one.
  EXPECT_EQ(PathToNative(entries[2].name), "bad\xFF.txt");
}

TEST(DirectoryListing, PatternsSelectNamesAndMissingFoldersFail) {
  TempDir dir;
  for (const char* name : {"data", "data.txt", "Database", "other"}) WriteBytes(dir / name, "");
  std::vector<std::u16string> names;
  // "data*.*" matches "data" even without a dot and matches "Database" whatever its case. The dot
  // entries do not match. Upper-cased order puts "DATA.TXT" before "DATABASE" because '.' (2E) is
  // below 'B' (42).
  for (const auto& d : List(dir.path(), u"data*.*")) names.push_back(d.name);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"data", u"data.txt", u"Database"}));
  DirectoryListing listing;
  int error = 0;
  // Open reports the failure through the optional error pointer as an errno value.
  EXPECT_FALSE(listing.Open(PathFromNative(dir / "missing") + u"/*.*", &error));
  EXPECT_EQ(error, ENOENT);
}

TEST(FileAttributes, GateBitsForEveryKindOfEntry) {
  TempDir dir;
  WriteBytes(dir / "f.txt", "");
  WriteBytes(dir / "ro.txt", "");
  chmod((dir / "ro.txt").c_str(), 0444);  // no write bit: read-only even for root
  mkfifo((dir / "fifo").c_str(), 0644);
  // A plain file's attributes equal ARCHIVE exactly, with no other bit set.
  EXPECT_EQ(GetFileAttributes(PathFromNative(dir / "f.txt")), FILE_ATTRIBUTE_ARCHIVE);
  EXPECT_TRUE(GetFileAttributes(PathFromNative(dir / "ro.txt")) & FILE_ATTRIBUTE_READONLY);
  EXPECT_TRUE(GetFileAttributes(PathFromNative(dir / "fifo")) & FILE_ATTRIBUTE_SYSTEM);
  EXPECT_TRUE(GetFileAttributes(PathFromNative(dir.path())) & FILE_ATTRIBUTE_DIRECTORY);
  // A missing path gives the INVALID_FILE_ATTRIBUTES sentinel, not zero.
  EXPECT_EQ(GetFileAttributes(PathFromNative(dir / "missing")), INVALID_FILE_ATTRIBUTES);
  // A character device is treated like the fifo and gets SYSTEM.
  EXPECT_TRUE(GetFileAttributes(u"/dev/null") & FILE_ATTRIBUTE_SYSTEM);
}

}  // namespace
}  // namespace wt
