#include "platform/kernel/BackgroundCloser.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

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

TEST(BackgroundCloser, TurnedOffItClosesAtOnceOnTheCallersThread) {
  testing::TempDir dir;
  testing::WriteBytes(dir / "f", "x");
  BackgroundCloser closer(1, 8, 8);
  BackgroundCloser::SetEnabled(false);
  int fd = open((dir / "f").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  closer.Close(FileHandle(fd));
  const bool open_after_close = IsOpen(fd);  // no Drain: a thread would leave it open a moment
  BackgroundCloser::SetEnabled(true);
  EXPECT_FALSE(open_after_close);
}

// A process forked from one whose closer runs (a test's child, a helper started without exec)
// has none of the closer's threads: its closes and drains must still finish.
TEST(BackgroundCloser, AForkedChildClosesAtOnceInsteadOfWaitingForThreadsItDoesNotHave) {
  testing::TempDir dir;
  testing::WriteBytes(dir / "f", "x");
  BackgroundCloser closer(1, 1, 1);
  closer.Close(FileHandle(open((dir / "f").c_str(), O_RDONLY | O_CLOEXEC)));  // threads start
  closer.Drain();
  int fd = open((dir / "f").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  pid_t child = fork();
  if (child == 0) {
    closer.Close(FileHandle(fd));
    closer.Close(FileHandle(open((dir / "f").c_str(), O_RDONLY | O_CLOEXEC)));  // past max_pending
    closer.Drain();
    _exit(IsOpen(fd) ? 1 : 0);
  }
  // A child that hangs is a failure, not a stuck suite.
  int status = 0;
  pid_t done = 0;
  for (int waited_ms = 0; (done = waitpid(child, &status, WNOHANG)) == 0 && waited_ms < 20000; waited_ms += 10) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (done == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    FAIL() << "the forked child hung in the closer";
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(IsOpen(fd));  // the parent's own descriptor is untouched by the child's close
  close(fd);
}

}  // namespace
}  // namespace wt
