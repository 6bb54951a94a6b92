#pragma once
// TTimer: calls OnTimer every Interval milliseconds on the user-interface thread. The platform
// timer runs only while the timer is enabled, the interval is not 0 and OnTimer is assigned.
// OnTimer may free the timer or change it.

#include <memory>

#include "framework/Component.h"
#include "framework/Event.h"

namespace wt {

class UtilityWindow;

class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  unsigned Interval() const { return interval_; }
  void SetInterval(unsigned ms);
  // Assign OnTimer through SetOnTimer so the platform timer follows it.
  const TNotifyEvent& OnTimer() const { return on_timer_; }
  void SetOnTimer(TNotifyEvent handler);
  bool Running() const { return running_; }

 protected:
  virtual void Timer();

 private:
  void UpdateTimer();

  bool enabled_ = true;
  unsigned interval_ = 1000;
  TNotifyEvent on_timer_;
  std::unique_ptr<UtilityWindow> window_;
  bool running_ = false;
};

}  // namespace wt
