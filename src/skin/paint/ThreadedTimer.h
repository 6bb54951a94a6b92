#pragma once
// TacThreadedTimer: a timer whose worker thread (TacTimerThread) waits for the interval and
// then runs the tick as a synchronised call on the user-interface thread, where OnTimer is
// called. The window animations use it.
//
// The worker waits on the platform clock (ClockWait): real time on a real screen, the virtual
// clock on a headless one, where every tick happens at the same virtual time in every run.
// The worker runs from creation to destruction; it is paused (its wait has no end) while
// Enabled is false, Interval is 0 or OnTimer is unassigned. Destruction ends the wait and waits
// for the worker.

#include <memory>

#include "framework/Component.h"
#include "framework/Event.h"
#include "framework/Thread.h"
#include "platform/user/ClockWait.h"

namespace wt {

class TacThreadedTimer;

class TacTimerThread final : public TThread {
 public:
  TacTimerThread(TacThreadedTimer& timer, ClockWait& clock);
  ~TacTimerThread() override;

 protected:
  void Execute() override;

 private:
  TacThreadedTimer& timer_;
  ClockWait& clock_;
};

class TacThreadedTimer : public TComponent {
 public:
  explicit TacThreadedTimer(TComponent* owner);
  // Created disabled; with `withHandler`, OnTimer calls the overridable Tick().
  TacThreadedTimer(TComponent* owner, bool withHandler);
  ~TacThreadedTimer() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  unsigned Interval() const { return interval_; }
  void SetInterval(unsigned ms);
  const TNotifyEvent& OnTimer() const { return on_timer_; }
  void SetOnTimer(TNotifyEvent handler);
  TThreadPriority ThreadPriority() const { return priority_; }
  void SetThreadPriority(TThreadPriority priority);

  // True while the worker's wait has an end (enabled, an interval and a handler).
  bool Running() const { return running_; }

 protected:
  virtual void Tick() {}  // descendants' work when created with the handler

 private:
  friend class TacTimerThread;
  void Construct();
  void UpdateTimer();
  void Timer();  // on the user-interface thread

  bool enabled_ = false;
  unsigned interval_ = 1000;
  TNotifyEvent on_timer_;
  TThreadPriority priority_ = tpNormal;
  bool running_ = false;
  bool destroying_ = false;
  ClockWait clock_;
  std::unique_ptr<TacTimerThread> thread_;
};

}  // namespace wt
