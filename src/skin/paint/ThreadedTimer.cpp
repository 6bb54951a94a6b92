#include "skin/paint/ThreadedTimer.h"

#include <condition_variable>
#include <mutex>

#include "framework/CustomForm.h"
#include "framework/Application.h"  // after CustomForm.h: it needs the complete form class

namespace wt {

TacTimerThread::TacTimerThread(TacThreadedTimer& timer, ClockWait& clock) : timer_(timer), clock_(clock) {}

TacTimerThread::~TacTimerThread() {
  clock_.Cancel();
  TerminateAndWait();
}

void TacTimerThread::Execute() {
  while (!Terminated() && clock_.Wait()) {
    // The tick is queued rather than synchronised so that the hand-over can be reported
    // between queueing it and waiting for it; the wait is the same as Synchronize's.
    struct Latch {
      std::mutex mutex;
      std::condition_variable done;
      bool ran = false;
    };
    auto latch = std::make_shared<Latch>();
    TacThreadedTimer* timer = &timer_;
    ClockWait* clock = &clock_;
    TThread::Queue([latch, timer, clock] {
      // Runs before the timer is gone: its destructor waits for this worker, serving the queue.
      try {
        if (!timer->destroying_ && !Application->Terminated()) timer->Timer();
      } catch (...) {
        Application->HandleException(std::current_exception());  // as for any other message
      }
      clock->Done();
      std::lock_guard lock(latch->mutex);
      latch->ran = true;
      latch->done.notify_all();
    });
    clock_.HandedOver();
    std::unique_lock lock(latch->mutex);
    latch->done.wait(lock, [&] { return latch->ran; });
  }
}

TacThreadedTimer::TacThreadedTimer(TComponent* owner) : TComponent(owner) {
  if (Application->Terminated()) return;
  enabled_ = true;
  Construct();
}

TacThreadedTimer::TacThreadedTimer(TComponent* owner, bool withHandler) : TComponent(owner) {
  if (withHandler) on_timer_ = [this](TObject*) { Tick(); };
  Construct();
}

void TacThreadedTimer::Construct() {
  thread_ = std::make_unique<TacTimerThread>(*this, clock_);
  thread_->SetPriority(priority_);
  UpdateTimer();
  thread_->Start();
}

TacThreadedTimer::~TacThreadedTimer() {
  destroying_ = true;
  clock_.Cancel();
  thread_.reset();  // waits for the worker, running a queued tick (which now does nothing)
}

void TacThreadedTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  UpdateTimer();
}

void TacThreadedTimer::SetInterval(unsigned ms) {
  if (ms == interval_) return;
  interval_ = ms;
  UpdateTimer();
}

void TacThreadedTimer::SetOnTimer(TNotifyEvent handler) {
  on_timer_ = std::move(handler);
  UpdateTimer();
}

void TacThreadedTimer::SetThreadPriority(TThreadPriority priority) {
  if (priority == priority_) return;
  priority_ = priority;
  if (thread_) thread_->SetPriority(priority);
  UpdateTimer();
}

void TacThreadedTimer::UpdateTimer() {
  running_ = thread_ && enabled_ && interval_ != 0 && on_timer_.Assigned();
  if (running_) {
    clock_.Arm(interval_);
  } else {
    clock_.Disarm();
  }
}

void TacThreadedTimer::Timer() {
  if (running_) on_timer_(this);
}

}  // namespace wt
