#pragma once
// The screen side of the window system: collects what changed (moves, stacking, shapes, painted
// pixels) and hands it to a presenter when the message loop goes idle, so that only the changed
// area is composed again.

#include <unordered_map>
#include <vector>

#include "platform/display/Presenter.h"
#include "platform/user/WindowHost.h"

namespace wt {

class Display final : public WindowHost {
 public:
  explicit Display(Presenter& presenter);
  ~Display() override;  // uninstalls itself when installed

  void Install();    // becomes the window system's host
  void Uninstall();  // puts the built-in host back (only when this one is installed)

  // Marks the whole screen changed (the next Present recomposes everything).
  void DamageAll();

  // WindowHost
  RECT ScreenRect() const override;
  RECT WorkArea() const override;
  bool CompositionEnabled() const override;
  std::int64_t NowMs() const override;
  bool VirtualClock() const override;
  bool WaitForInput(std::int64_t deadlineMs) override;
  void Wake() override;
  void PollInput() override;
  void WindowChanged(HWND top, WindowChange change) override;
  void SurfaceDamaged(HWND top, const Region& area) override;
  void Present() override;
  void CursorChanged(HCURSOR cursor) override;
  void CaptureChanged(HWND capture) override;

 private:
  Presenter& presenter_;
  bool installed_ = false;
  Region damage_;
  std::vector<HWND> changed_;
  std::vector<HWND> removed_;
  std::unordered_map<HWND, Region> repainted_;
  std::unordered_map<HWND, RECT> shown_;  // bounds at the last update
};

}  // namespace wt
