/*
 * Tests CopyFile and the ReplacementFile it relies on. ReplacementFile is started with Begin on a
 * target and its stat, takes writes, and then either commits or is abandoned when it is destroyed.
 * The checks cover keeping mode and modification time, the flag that refuses an existing target,
 * leaving the old target whole when writing fails, rewriting hard-linked targets in place, and
 * removing the temporary when a replacement is abandoned. FileFaults, made active by
 * ScopedFileFaults, limits writes so that a failure can be forced.
 */
#include "platform/kernel/FileCopy.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "platform/kernel/FileFaults.h"
#include "platform/kernel/ReplacementFile.h"
#include "platform/kernel/TempDir.h"
#include "platform/kernel/Unicode.h"

namespace wt {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Sets the access and modification times to the given whole second, and ignores the result.
void SetMtime(const std::string& path, time_t seconds) {
  struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
  utimensat(AT_FDCWD, path.c_str(), times, 0);
}

TEST(FileCopy, ReplacesTheTargetAndKeepsModeAndModificationTime) {
  TempDir dir;
  WriteBytes(dir / "a", "new bytes");
  chmod((dir / "a").c_str(), 0640);
  SetMtime(dir / "a", 1000000000);
  WriteBytes(dir / "a.bak", "old copy that is longer");
  // false lets an existing target be replaced. The old target is longer than the source, so the
  // check below also shows it was truncated.
  ASSERT_TRUE(CopyFile(PathFromNative(dir / "a"), PathFromNative(dir / "a.bak"), false));
  EXPECT_EQ(ReadBytes(dir / "a.bak"), "new bytes");
  struct stat st;
  ASSERT_EQ(stat((dir / "a.bak").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);
  // true refuses because a.bak now exists.
  EXPECT_FALSE(CopyFile(PathFromNative(dir / "a"), PathFromNative(dir / "a.bak"), true));
  EXPECT_FALSE(CopyFile(PathFromNative(dir / "missing"), PathFromNative(dir / "x"), false));
}

TEST(FileCopy, AFailedCopyLeavesTheOldTargetWhole) {
  TempDir dir;
  WriteBytes(dir / "a", std::string(10000, 'n'));
  WriteBytes(dir / "a.bak", "old");
  FileFaults faults;
  // A budget of 100 bytes against a 10000-byte source makes the copy run out part way.
  // CopyFileNative returns the errno-style code rather than a bool.
  faults.write_budget = 100;
  ScopedFileFaults scope(faults);
  EXPECT_EQ(CopyFileNative(dir / "a", dir / "a.bak", false), ENOSPC);
  EXPECT_EQ(ReadBytes(dir / "a.bak"), "old");
}

TEST(ReplacementFile, HardLinkedFilesAreRewrittenInPlace) {
  TempDir dir;
  WriteBytes(dir / "a", "old");
  // The second link makes st_nlink 2. Renaming a new file over "a" would cut "b" off from it, so
  // Begin must choose to write in place.
  ASSERT_EQ(link((dir / "a").c_str(), (dir / "b").c_str()), 0);
  struct stat st;
  stat((dir / "a").c_str(), &st);
  ReplacementFile r;
  ASSERT_EQ(r.Begin(dir / "a", st), 0);
  EXPECT_TRUE(r.in_place());
  ASSERT_EQ(r.Write("new content", 11), 0);
  // Stage None means no step of the commit failed.
  EXPECT_EQ(r.Commit({}).stage, ReplaceFailure::Stage::None);
  EXPECT_EQ(ReadBytes(dir / "b"), "new content");  // the other name sees it too
  struct stat after;
  stat((dir / "a").c_str(), &after);
  // The same inode shows that the file was rewritten, not swapped for a new one.
  EXPECT_EQ(after.st_ino, st.st_ino);
}

TEST(ReplacementFile, AbandoningLeavesTheFileAndNoTemporaryBehind) {
  TempDir dir;
  WriteBytes(dir / "a", "old");
  struct stat st;
  stat((dir / "a").c_str(), &st);
  {
    ReplacementFile r;
    ASSERT_EQ(r.Begin(dir / "a", st), 0);
    r.Write("partial", 7);
  }
  EXPECT_EQ(ReadBytes(dir / "a"), "old");
  int entries = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) {
    (void)e;
    ++entries;
  }
  // directory_iterator skips "." and "..", so 1 means only "a" is left and no temporary.
  EXPECT_EQ(entries, 1);
}

}  // namespace
}  // namespace wt
