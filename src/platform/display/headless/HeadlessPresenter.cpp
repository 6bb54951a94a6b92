// The in-memory screen.

#include "platform/display/headless/HeadlessPresenter.h"

#include <algorithm>

#include "platform/gdi/Rect.h"
#include "platform/user/HostInput.h"

namespace wt {

// Sizes below 1 become 1, so the screen bitmap is never empty.
HeadlessPresenter::HeadlessPresenter(const HeadlessOptions& options)
    : options_(options),
      screen_(std::max(1, options.width), std::max(1, options.height)),
      clock_(options.startMs),
      composition_(options.composition) {
  // Painting the desktop over the whole screen at construction gives Screen() a defined picture
  // before any Present.
  ComposeScreen(screen_, {}, Region(RECT{0, 0, screen_.Width(), screen_.Height()}), options_.desktop);
}

RECT HeadlessPresenter::ScreenRect() const { return RECT{0, 0, screen_.Width(), screen_.Height()}; }

RECT HeadlessPresenter::WorkArea() const {
  // The taskbar strip is kept between 0 and half the height, for example 40 on a 1080-line screen
  // leaves a work area down to 1040, and 900 is cut to 540.
  int bar = std::clamp(options_.taskbarHeight, 0, screen_.Height() / 2);
  return RECT{0, 0, screen_.Width(), screen_.Height() - bar};
}

std::int64_t HeadlessPresenter::NowMs() const {
  std::lock_guard lock(clockMutex_);
  return clock_;
}

void HeadlessPresenter::SetClock(std::int64_t ms) {
  std::lock_guard lock(clockMutex_);
  // The virtual clock only moves forward; an earlier time is ignored.
  clock_ = std::max(clock_, ms);
}

bool HeadlessPresenter::WaitForEvents(std::int64_t deadlineMs) {
  {
    std::lock_guard lock(clockMutex_);
    // A Wake() is consumed by exactly one wait.
    if (woken_) {
      woken_ = false;
      return true;
    }
  }
  if (HasQueuedInput()) return true;
  // A negative deadline means none; with no input and no wake, nothing can ever arrive.
  if (deadlineMs < 0) return false;
  // Instead of blocking, the clock jumps to the deadline, so the timer that set it is due when the
  // caller returns.
  SetClock(deadlineMs);
  return true;
}

void HeadlessPresenter::Wake() {
  std::lock_guard lock(clockMutex_);
  woken_ = true;
}

void HeadlessPresenter::Present(const ScreenUpdate& update) {
  ComposeScreen(screen_, update.layers, update.damage, options_.desktop);
  lastComposed_ = update.damage;
  for (const RECT& r : update.damage.Rects()) {
    // Widening before multiplying keeps the per-rectangle product in 64 bits while the total grows
    // across many Presents.
    composedPixels_ += static_cast<std::int64_t>(RectWidth(r)) * RectHeight(r);
  }
}

}  // namespace wt
