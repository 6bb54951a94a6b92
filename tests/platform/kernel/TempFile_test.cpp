#include "platform/kernel/TempFile.h"

#include <gtest/gtest.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <vector>

#include "platform/kernel/FileFaults.h"
#include "platform/kernel/StaleFiles.h"
#include "platform/kernel/TempDir.h"

namespace wt {
namespace {

using testing::TempDir;

std::vector<std::string> WorkFilesIn(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = opendir(dir.c_str());
  while (struct dirent* e = readdir(d)) {
    if (std::string_view(e->d_name).starts_with(kWorkFilePrefix)) names.push_back(e->d_name);
  }
  closedir(d);
  return names;
}

// The file is the one behind the name, and its lock is held: nobody else can take it.
void ExpectNamedAndLocked(const FileHandle& file, const std::string& path) {
  struct stat by_handle, by_name;
  ASSERT_EQ(fstat(file.fd(), &by_handle), 0);
  ASSERT_EQ(stat(path.c_str(), &by_name), 0) << path;
  EXPECT_EQ(by_handle.st_ino, by_name.st_ino);
  FileHandle other(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  ASSERT_TRUE(other.IsOpen());
  EXPECT_EQ(other.TryLock(), EWOULDBLOCK);
}

TEST(TempFile, ANewFileIsNamedLockedAndGivesItsStatus) {
  TempDir dir;
  FileHandle file;
  std::string path;
  struct stat status {};
  ASSERT_EQ(CreateTempFileIn(dir.path(), 0640, &file, &path, &status), 0);
  EXPECT_EQ(path.rfind(dir.path() + "/" + std::string(kWorkFilePrefix), 0), 0u) << path;
  EXPECT_TRUE(path.ends_with(".tmp"));
  ExpectNamedAndLocked(file, path);
  EXPECT_EQ(status.st_size, 0);
  EXPECT_EQ(status.st_nlink, 1u);
  // A cleaning run leaves it alone while it is held.
  std::vector<StaleFileNote> notes;
  SweepStaleFiles(dir.path(), &notes);
  EXPECT_EQ(WorkFilesIn(dir.path()).size(), 1u);
}

// Between the name and the lock another run may clean up the folder. Whether it removed the
// new file or holds it at that moment, the file handed back is a named one that is ours.
TEST(TempFile, AFileTakenByACleaningRunBeforeItsLockIsMadeAgain) {
  enum class Cleaner { Removes, HoldsIt };
  for (Cleaner cleaner : {Cleaner::Removes, Cleaner::HoldsIt}) {
    SCOPED_TRACE(cleaner == Cleaner::Removes ? "removes" : "holds it");
    TempDir dir;
    std::vector<std::string> named;
    FileHandle held;
    FileFaults faults;
    faults.temp_named = [&](const std::string& path) {
      named.push_back(path);
      if (named.size() > 1) return;
      if (cleaner == Cleaner::Removes) {
        std::vector<StaleFileNote> notes;
        SweepStaleFiles(dir.path(), &notes);
      } else {
        held = FileHandle(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        ASSERT_EQ(held.TryLock(), 0);
      }
    };
    ScopedFileFaults scoped(faults);
    FileHandle file;
    std::string path;
    ASSERT_EQ(CreateTempFileIn(dir.path(), 0600, &file, &path), 0);
    ASSERT_EQ(named.size(), 2u);
    EXPECT_EQ(path, named[1]);
    ExpectNamedAndLocked(file, path);
    if (cleaner == Cleaner::Removes) {
      EXPECT_EQ(WorkFilesIn(dir.path()), std::vector<std::string>{path.substr(dir.path().size() + 1)});
    }
  }
}

}  // namespace
}  // namespace wt
