#pragma once
// The headless screen driven by a script: the screen and the virtual clock of HeadlessPresenter,
// but when the program waits with nothing queued, the script is asked for its next input (the
// script plays the user, also inside message boxes and dialogs). The clock only moves during a
// `wait`, stopping at every timer due on the way.

#include <atomic>
#include <cstdint>
#include <functional>

#include "platform/display/headless/HeadlessPresenter.h"

namespace wt {

class ScriptPresenter final : public Presenter {
 public:
  explicit ScriptPresenter(const HeadlessOptions& options) : inner_(options) {}

  HeadlessPresenter& Inner() { return inner_; }
  // Asked when the program waits with nothing to do; true when it queued input, started a wait
  // or posted a message, false when nothing will ever come.
  std::function<bool()> OnIdle;
  // Moves the clock to `ms` over the next waits, timer by timer.
  void WaitUntil(std::int64_t ms) { wait_until_ = ms; }

  RECT ScreenRect() const override { return inner_.ScreenRect(); }
  RECT WorkArea() const override { return inner_.WorkArea(); }
  bool CompositionEnabled() const override { return inner_.CompositionEnabled(); }
  std::int64_t NowMs() const override { return inner_.NowMs(); }
  bool VirtualClock() const override { return true; }
  bool WaitForEvents(std::int64_t deadlineMs) override;
  void Wake() override { woken_ = true; }
  void Present(const ScreenUpdate& update) override { inner_.Present(update); }
  void SetCursor(HCURSOR cursor) override { inner_.SetCursor(cursor); }
  void SetCapture(HWND window) override { inner_.SetCapture(window); }

 private:
  HeadlessPresenter inner_;
  std::atomic<bool> woken_{false};
  std::int64_t wait_until_ = -1;
};

}  // namespace wt
