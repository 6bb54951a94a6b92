/*
 * These tests cover worker threads that marshal calls onto the main thread through Synchronize and
 * Queue, with the main thread serving that queue by WaitFor, CheckSynchronize or
 * WaitForSynchronize. They check that exceptions cross back to the caller, that Terminated is seen
 * and the destructor joins, that OnTerminate is delivered on the main thread or dropped once its
 * thread is gone, and that the queue's wake-up hook fires.
 */
#include "framework/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "framework/Exceptions.h"

namespace wt {
namespace {

TEST(Thread, SynchronizeRunsOnTheUserInterfaceThread) {
  ASSERT_TRUE(IsMainThread());
  std::atomic<bool> ran_on_main{false};
  TThread worker([&](TThread&) { TThread::Synchronize([&] { ran_on_main = IsMainThread(); }); });
  worker.Start();
  worker.WaitFor();  // keeps serving the queue, so the worker's call cannot deadlock
  EXPECT_TRUE(ran_on_main);
  EXPECT_TRUE(worker.Finished());
}

TEST(Thread, ErrorOfASynchronisedCallIsRaisedInTheWorker) {
  std::atomic<bool> caught{false};
  TThread worker([&](TThread&) {
    try {
      // An exception thrown in the synchronised call is rethrown in the worker that called
      // Synchronize.
      TThread::Synchronize([] { throw EConvertError(u"bad"); });
    } catch (const EConvertError& e) {
      caught = e.Message() == u"bad";
    }
  });
  worker.Start();
  worker.WaitFor();
  EXPECT_TRUE(caught);
}

TEST(Thread, TerminateIsSeenByTheWorkerAndTheDestructorWaits) {
  std::atomic<int> loops{0};
  {
    TThread worker([&](TThread& self) {
      while (!self.Terminated()) {
        ++loops;
        TThread::Synchronize([] {});
      }
    });
    // Each loop blocks in Synchronize, so the main thread must keep serving the queue for the
    // worker to progress.
    worker.Start();
    while (loops < 3) CheckSynchronize();
  }  // destructor: terminate, serve the queue, join
  EXPECT_GE(loops.load(), 3);
}

TEST(Thread, OnTerminateRunsOnTheUserInterfaceThreadAfterExecute) {
  bool terminated_on_main = false;
  TThread worker([](TThread& self) { (void)self; });
  // The sender is compared with the worker to check that the thread object itself is passed.
  worker.OnTerminate = [&](TObject* sender) { terminated_on_main = IsMainThread() && sender == &worker; };
  worker.Start();
  worker.WaitFor();
  // This drains anything still queued, so the handler has run before the check.
  CheckSynchronize();
  EXPECT_TRUE(terminated_on_main);
}

TEST(Thread, OnTerminateOfADestroyedThreadIsNeverRun) {
  bool called = false;
  {
    TThread worker([](TThread&) {});
    worker.OnTerminate = [&](TObject*) { called = true; };
    worker.Start();
    while (!worker.Finished()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }  // the queued OnTerminate is still pending here
  CheckSynchronize();
  // The pending OnTerminate was discarded with its thread, so the handler capturing a finished
  // scope is never called.
  EXPECT_FALSE(called);
}

TEST(Thread, StartingTwiceIsAnError) {
  TThread worker([](TThread&) {});
  worker.Start();
  // A second Start raises EThread.
  EXPECT_THROW(worker.Start(), EThread);
}

TEST(Thread, QueuedCallsWakeTheLoop) {
  std::atomic<int> wakes{0};
  // The hook counts wake-ups signalled when a call is queued.
  SetSynchronizeWakeUp([&] { ++wakes; });
  int ran = 0;
  TThread worker([&](TThread&) { TThread::Queue([&] { ++ran; }); });
  worker.Start();
  // The 5000 bounds the wait, so a lost wake-up fails the test instead of hanging.
  EXPECT_TRUE(WaitForSynchronize(5000));
  CheckSynchronize();
  worker.WaitFor();
  // The hook is cleared so it cannot outlive the local counter it captures.
  SetSynchronizeWakeUp(nullptr);
  EXPECT_EQ(ran, 1);
  EXPECT_GE(wakes.load(), 1);
}

}  // namespace
}  // namespace wt
