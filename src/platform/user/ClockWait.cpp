// Worker waits on the platform clock; on a virtual clock, released by the user-interface thread.

#include "platform/user/ClockWait.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <vector>

#include "platform/user/WindowHost.h"

namespace wt {

namespace {

// The waits on a virtual clock. Created, destroyed and released on the user-interface thread.
struct Registry {
  std::mutex mutex;
  std::vector<ClockWait*> waits;
  std::atomic<int> count{0};
};

Registry& Waits() {
  static auto* registry = new Registry;
  return *registry;
}

// A worker that does not get back to its wait within this time is left alone rather than
// hanging the user-interface thread (a worker stuck elsewhere is a fault of its own).
constexpr auto kHandOverLimit = std::chrono::seconds(5);

}  // namespace

ClockWait::ClockWait() : virtual_(GetWindowHost().VirtualClock()) {
  if (!virtual_) return;
  std::lock_guard lock(Waits().mutex);
  Waits().waits.push_back(this);
  ++Waits().count;
}

ClockWait::~ClockWait() {
  Cancel();
  if (!virtual_) return;
  std::lock_guard lock(Waits().mutex);
  auto& w = Waits().waits;
  w.erase(std::remove(w.begin(), w.end(), this), w.end());
  --Waits().count;
}

void ClockWait::Arm(unsigned ms) {
  if (ms == 0) return Disarm();
  std::lock_guard lock(mutex_);
  interval_ = ms;
  ++generation_;
  if (virtual_) deadline_ = GetWindowHost().NowMs() + ms;
  changed_.notify_all();
}

void ClockWait::Disarm() {
  std::lock_guard lock(mutex_);
  interval_ = 0;
  deadline_ = -1;
  ++generation_;
  changed_.notify_all();
}

void ClockWait::Cancel() {
  std::lock_guard lock(mutex_);
  cancelled_ = true;
  changed_.notify_all();
}

bool ClockWait::Wait() {
  std::unique_lock lock(mutex_);
  worker_ = Worker::Waiting;
  changed_.notify_all();
  if (virtual_) {
    changed_.wait(lock, [&] { return cancelled_ || worker_ == Worker::Released; });
  } else {
    for (;;) {
      if (cancelled_) break;
      const std::uint64_t generation = generation_;
      auto changed = [&] { return cancelled_ || generation_ != generation; };
      if (interval_ == 0) {
        changed_.wait(lock, changed);
        continue;
      }
      auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(interval_);
      if (!changed_.wait_until(lock, until, changed)) {
        worker_ = Worker::Released;
        break;
      }
    }
  }
  if (cancelled_) {
    worker_ = Worker::Ended;
    changed_.notify_all();
    return false;
  }
  return true;
}

void ClockWait::HandedOver() {
  std::lock_guard lock(mutex_);
  worker_ = Worker::HandedOver;
  changed_.notify_all();
}

void ClockWait::Done() {
  std::lock_guard lock(mutex_);
  if (worker_ == Worker::HandedOver) worker_ = Worker::Busy;
  changed_.notify_all();
}

void ClockWait::ReleaseIfDue(std::int64_t now) {
  std::unique_lock lock(mutex_);
  if (cancelled_ || interval_ == 0 || deadline_ < 0 || deadline_ > now) return;
  const auto limit = std::chrono::steady_clock::now() + kHandOverLimit;
  // A worker between two waits gets to the next one soon; one whose step is still queued
  // waits for this thread, which therefore must not wait for it (the wait stays due).
  changed_.wait_until(lock, limit, [&] { return cancelled_ || worker_ != Worker::Busy; });
  if (cancelled_ || worker_ != Worker::Waiting) return;
  worker_ = Worker::Released;
  deadline_ = now + interval_;
  changed_.notify_all();
  changed_.wait_until(lock, limit, [&] { return cancelled_ || worker_ != Worker::Released; });
}

std::int64_t ClockWait::NextDue() {
  Registry& r = Waits();
  if (r.count.load() == 0) return kNoDeadline;
  std::lock_guard lock(r.mutex);
  std::int64_t best = kNoDeadline;
  for (ClockWait* w : r.waits) {
    std::lock_guard wl(w->mutex_);
    if (w->cancelled_ || w->interval_ == 0 || w->deadline_ < 0) continue;
    if (best == kNoDeadline || w->deadline_ < best) best = w->deadline_;
  }
  return best;
}

void ClockWait::ReleaseDue(std::int64_t now) {
  Registry& r = Waits();
  if (r.count.load() == 0) return;
  std::vector<ClockWait*> waits;
  {
    std::lock_guard lock(r.mutex);
    waits = r.waits;
  }
  // Only the user-interface thread destroys waits, so the copies stay valid meanwhile.
  for (ClockWait* w : waits) w->ReleaseIfDue(now);
}

}  // namespace wt
