/*
 * Runs a platform timer on a hidden utility window made on first need and calls OnTimer from its
 * WM_TIMER messages; every setter restarts the timer through UpdateTimer.
 */
#include "framework/Timer.h"

#include "framework/UtilityWindow.h"
#include "platform/user/Timer.h"

namespace wt {

namespace {
constexpr UINT_PTR kTimerId = 1;
}

TTimer::TTimer(TComponent* owner) : TComponent(owner) {}

TTimer::~TTimer() {
  if (window_ && running_) KillTimer(window_->Handle(), kTimerId);
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  UpdateTimer();
}

void TTimer::SetInterval(unsigned ms) {
  if (ms == interval_) return;
  interval_ = ms;
  UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
  on_timer_ = std::move(handler);
  UpdateTimer();
}

// A running timer is stopped first, so a new interval or handler takes effect at once; running_
// records whether SetTimer succeeded, and the destructor relies on it.
void TTimer::UpdateTimer() {
  if (window_ && running_) KillTimer(window_->Handle(), kTimerId);
  running_ = false;
  if (!enabled_ || interval_ == 0 || !on_timer_.Assigned()) return;
  if (!window_) {
    window_ = std::make_unique<UtilityWindow>([this](TMessage& m) {
      if (m.Msg == WM_TIMER) Timer();
    });
  }
  running_ = SetTimer(window_->Handle(), kTimerId, interval_, nullptr) != 0;
}

void TTimer::Timer() { on_timer_(this); }

}  // namespace wt
