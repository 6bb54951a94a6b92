/*
 * Tests TacThreadedTimer under a headless application whose virtual clock moves only through
 * Advance, so ticks land at exact times and can be listed. The handler or an overridden Tick runs
 * on the main thread with the timer as sender. Ticks pause when the timer is disabled, has no
 * handler or has interval 0, and they resume when it is enabled again. A handler may free other
 * timers, and an exception it throws goes to Application->OnException without stopping the timer.
 */
#include "skin/paint/ThreadedTimer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/CustomForm.h"
#include "framework/Application.h"  // after CustomForm.h: it needs the complete form class
#include "framework/Exceptions.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "support/VirtualClock.h"
#include "platform/user/Timer.h"

namespace wt {
namespace {

using ThreadedTimerTest = test::HeadlessApplicationTest;

TEST_F(ThreadedTimerTest, TicksArriveOnTheUserInterfaceThreadAtEachIntervalOfTheVirtualClock) {
  TacThreadedTimer timer(nullptr);
  EXPECT_TRUE(timer.Enabled());
  EXPECT_EQ(timer.Interval(), 1000u);
  EXPECT_EQ(timer.ThreadPriority(), tpNormal);
  const std::int64_t start = screen_->Now();
  std::vector<std::int64_t> ticks;
  timer.SetInterval(10);
  timer.SetOnTimer([&](TObject* sender) {
    EXPECT_EQ(sender, &timer);
    EXPECT_TRUE(IsMainThread());
    ticks.push_back(screen_->Now());
  });
  // 45 units after start give ticks at 10, 20, 30 and 40; the tick at 50 is not reached.
  Advance(45);
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{start + 10, start + 20, start + 30, start + 40}));
}

TEST_F(ThreadedTimerTest, PausedWhileDisabledWithoutIntervalOrWithoutHandler) {
  TacThreadedTimer timer(nullptr);
  int ticks = 0;
  timer.SetInterval(10);
  Advance(30);  // no handler yet
  EXPECT_FALSE(timer.Running());
  timer.SetOnTimer([&](TObject*) { ++ticks; });
  timer.SetEnabled(false);
  Advance(30);
  EXPECT_EQ(ticks, 0);
  // While disabled, no timer deadline is pending at all.
  EXPECT_EQ(NextTimerDue(), kNoDeadline);
  timer.SetEnabled(true);  // the paused worker goes on: it was never ended
  // 25 units after enabling give ticks at 10 and 20, so the count is 2.
  Advance(25);
  EXPECT_EQ(ticks, 2);
  // Interval 0 stops both the ticks and the worker.
  timer.SetInterval(0);
  Advance(30);
  EXPECT_EQ(ticks, 2);
  EXPECT_FALSE(timer.Running());
}

TEST_F(ThreadedTimerTest, TheSecondConstructorStartsDisabledAndCallsTheOverriddenTick) {
  struct Counting : TacThreadedTimer {
    // Passing true as the second argument makes the timer start disabled.
    Counting() : TacThreadedTimer(nullptr, true) {}
    void Tick() override { ++ticks; }
    int ticks = 0;
  } timer;
  EXPECT_FALSE(timer.Enabled());
  timer.SetInterval(10);
  Advance(20);
  EXPECT_EQ(timer.ticks, 0);
  timer.SetEnabled(true);
  Advance(20);
  EXPECT_EQ(timer.ticks, 2);
}

// The victim ticks at 10 and 20. At 25 the killer frees the owner, and the victim with it, so the
// victim never ticks at 30; the killer then disables itself. owner being nullptr afterwards shows
// that the killer's handler ran.
TEST_F(ThreadedTimerTest, AHandlerMayFreeOtherTimersAndDestructionWaitsForTheWorker) {
  auto* owner = new TComponent(nullptr);
  auto* victim = new TacThreadedTimer(owner);
  victim->SetInterval(10);
  int victimTicks = 0;
  victim->SetOnTimer([&](TObject*) { ++victimTicks; });
  TacThreadedTimer killer(nullptr);
  killer.SetInterval(25);
  killer.SetOnTimer([&](TObject*) {
    owner->Free();  // frees the victim from inside a tick
    owner = nullptr;
    killer.SetEnabled(false);
  });
  Advance(60);
  EXPECT_EQ(victimTicks, 2);
  EXPECT_EQ(owner, nullptr);
}

TEST_F(ThreadedTimerTest, AnErrorInTheHandlerGoesToTheApplicationAndTheTimerGoesOn) {
  TacThreadedTimer timer(nullptr);
  int ticks = 0;
  int errors = 0;
  // The handler captures locals by reference, so it is cleared again before they go out of scope.
  Application->OnException = [&](TObject*, const std::exception&) { ++errors; };
  timer.SetInterval(10);
  timer.SetOnTimer([&](TObject*) {
    ++ticks;
    throw Exception(u"tick failed");
  });
  Advance(20);
  Application->OnException = nullptr;
  // Both ticks threw, both errors reached OnException, and the timer still ticked the second time.
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(errors, 2);
}

}  // namespace
}  // namespace wt
