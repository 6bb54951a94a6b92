#include "platform/kernel/BackgroundCloser.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

#include "platform/kernel/TempDir.h"

namespace wt {
namespace {

bool IsOpen(int fd) { return fcntl(fd, F_GETFD) != -1; }

TEST(BackgroundCloser, ClosesEveryDescriptorHandedInAndStaysBounded) {
  testing::TempDir dir;
  testing::WriteBytes(dir / "f", "x");
  BackgroundCloser closer(2, 4, 3);  // fewer pending than handed in: Close must wait, not fail
  std::vector<int> fds;
  for (int i = 0; i < 40; ++i) {
    int fd = open((dir / "f").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    fds.push_back(fd);
    closer.Close(FileHandle(fd));
  }
  closer.Drain();
  for (int fd : fds) EXPECT_FALSE(IsOpen(fd)) << fd;
}

TEST(BackgroundCloser, TheOldContentOfAReplacedFileIsReleasedOnlyAtTheClose) {
  testing::TempDir dir;
  testing::WriteBytes(dir / "f", "old");
  int fd = open((dir / "f").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  testing::WriteBytes(dir / "new", "new");
  ASSERT_EQ(rename((dir / "new").c_str(), (dir / "f").c_str()), 0);
  char old[4] = {};
  EXPECT_EQ(pread(fd, old, 3, 0), 3);  // still readable through the descriptor
  EXPECT_STREQ(old, "old");
  BackgroundCloser closer(1, 8, 8);
  closer.Close(FileHandle(fd));
  closer.Drain();  // one straggler below the batch size is closed too
  EXPECT_FALSE(IsOpen(fd));
  EXPECT_EQ(testing::ReadBytes(dir / "f"), "new");
}

}  // namespace
}  // namespace wt
