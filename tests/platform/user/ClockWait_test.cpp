#include "platform/user/ClockWait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "UserTestSupport.h"
#include "platform/user/Timer.h"

namespace wt::test {
namespace {

using ClockWaitTest = UserTest;

// A worker that notes the clock at every release and hands over at once.
struct Worker {
  explicit Worker(ClockWait& wait) : wait_(wait) {
    thread_ = std::thread([this] {
      while (wait_.Wait()) {
        seen_.push_back(GetWindowHost().NowMs());
        wait_.HandedOver();
        wait_.Done();
      }
      ended_ = true;
    });
  }
  ~Worker() { Stop(); }
  void Stop() {
    wait_.Cancel();
    if (thread_.joinable()) thread_.join();
  }
  ClockWait& wait_;
  std::vector<std::int64_t> seen_;  // read only after the worker ended or while it waits
  std::atomic<bool> ended_{false};
  std::thread thread_;
};

TEST_F(ClockWaitTest, AWorkerIsReleasedAtEachIntervalOfTheVirtualClock) {
  ClockWait wait;
  ASSERT_TRUE(wait.VirtualClock());
  const std::int64_t start = screen->Now();
  wait.Arm(10);
  EXPECT_EQ(NextTimerDue(), start + 10);
  std::vector<std::int64_t> seen;
  {
    Worker worker(wait);
    screen->Advance(35);
    wait.Disarm();
    screen->Advance(50);  // paused: no more releases
    EXPECT_EQ(NextTimerDue(), kNoDeadline);
    worker.Stop();
    seen = worker.seen_;
    EXPECT_TRUE(worker.ended_);
  }
  EXPECT_EQ(seen, (std::vector<std::int64_t>{start + 10, start + 20, start + 30}));
}

TEST_F(ClockWaitTest, ANewArmCountsFromNow) {
  ClockWait wait;
  screen->Advance(7);
  wait.Arm(20);
  EXPECT_EQ(NextTimerDue(), screen->Now() + 20);
  wait.Arm(0);  // no interval: paused
  EXPECT_EQ(NextTimerDue(), kNoDeadline);
}

TEST_F(ClockWaitTest, CancelEndsAWaitWithoutDeadline) {
  ClockWait wait;
  std::atomic<int> result{-1};
  std::thread worker([&] { result = wait.Wait() ? 1 : 0; });
  wait.Cancel();
  worker.join();
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(wait.Wait());  // stays cancelled
}

TEST(ClockWaitRealTime, ARealClockWaitEndsAfterTheInterval) {
  ClockWait wait;  // no screen installed: the built-in host's real clock
  ASSERT_FALSE(wait.VirtualClock());
  wait.Arm(5);
  EXPECT_EQ(NextTimerDue(), kNoDeadline);  // real waits are the worker's own business
  EXPECT_TRUE(wait.Wait());
  wait.HandedOver();
  wait.Done();
  wait.Disarm();
  std::thread canceller([&] { wait.Cancel(); });
  EXPECT_FALSE(wait.Wait());
  canceller.join();
}

}  // namespace
}  // namespace wt::test
