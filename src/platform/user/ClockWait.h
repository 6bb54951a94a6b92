#pragma once
// A worker thread's wait on the platform clock, so that threads time their work on the same
// clock as the timers: real time on a real screen, the virtual clock when headless.
//
// On a real clock Wait() is a timed wait of the worker. A virtual clock only moves when the
// user-interface thread moves it, so there the deadline joins the timers' deadlines
// (NextTimerDue): the clock stops at it, the user-interface thread releases the worker and
// then waits until the worker has handed over its next step (HandedOver: it queued a call for
// the user-interface thread), has begun its next wait, or has ended. Every tick therefore
// happens at the same point of virtual time in every run.
//
//   user-interface thread            worker
//   Arm(10) ── deadline now+10 ──>   Wait() ... blocks
//   clock reaches the deadline:
//   release, deadline += 10  ───>    Wait() returns true
//   waits for the hand-over   <───   queues its call, HandedOver(), waits for the call
//   runs the queued call, Done() ─>  Wait() again

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace wt {

class ClockWait {
 public:
  ClockWait();  // user-interface thread: takes the kind of clock of the screen installed now
  ~ClockWait();  // the worker must have left Wait() (Cancel, then join it)
  ClockWait(const ClockWait&) = delete;
  ClockWait& operator=(const ClockWait&) = delete;

  // User-interface thread. Arm: the wait ends every `ms` milliseconds, counted from now and
  // then from each release. Disarm: the wait has no end until the next Arm (a pause).
  void Arm(unsigned ms);
  void Disarm();
  // Any thread: Wait() returns false now and from now on.
  void Cancel();

  // Worker thread: true when the interval has passed, false when cancelled.
  bool Wait();
  // Worker thread, after Wait() returned true: the step that follows has been queued.
  void HandedOver();
  // User-interface thread, at the end of that step.
  void Done();

  bool VirtualClock() const { return virtual_; }

  // The user-interface thread's side on a virtual clock (the message queue calls these).
  static std::int64_t NextDue();             // kNoDeadline when no armed wait
  static void ReleaseDue(std::int64_t now);  // releases the waits due at `now`

 private:
  enum class Worker { Busy, Waiting, Released, HandedOver, Ended };
  void ReleaseIfDue(std::int64_t now);

  const bool virtual_;
  std::mutex mutex_;
  std::condition_variable changed_;
  Worker worker_ = Worker::Busy;
  bool cancelled_ = false;
  unsigned interval_ = 0;            // 0: disarmed
  std::int64_t deadline_ = -1;       // virtual clock: the next release
  std::uint64_t generation_ = 0;     // real clock: a new Arm starts the interval again
};

}  // namespace wt
