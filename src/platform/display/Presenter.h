#pragma once
// What a screen must do for the window system: tell its size, keep the clock, wait for input,
// and show the top-level windows. A headless presenter composes them into a bitmap in memory;
// an X11 presenter gives each one a native window (or composes windows that hug an owner into
// the owner's surface) and feeds X events back through HostInput.h.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/gdi/Region.h"
#include "platform/user/WindowHost.h"

namespace wt {

// Everything that changed since the previous update.
struct ScreenUpdate {
  std::vector<SurfaceLayer> layers;               // the visible top-level windows, bottom first
  Region damage;                                  // screen area whose look changed
  std::vector<HWND> changed;                      // moved, resized, restacked, reshaped, shown
  std::vector<HWND> removed;                      // hidden or destroyed since the last update
  std::vector<std::pair<HWND, Region>> repainted;  // pixels painted, window coordinates
};

class Presenter {
 public:
  virtual ~Presenter() = default;

  virtual RECT ScreenRect() const = 0;
  virtual RECT WorkArea() const = 0;
  virtual bool CompositionEnabled() const = 0;

  virtual std::int64_t NowMs() const = 0;
  virtual bool VirtualClock() const { return false; }  // see WindowHost::VirtualClock
  // Waits for input (delivered through HostInput.h), Wake() or the deadline; false when nothing
  // can ever arrive.
  virtual bool WaitForEvents(std::int64_t deadlineMs) = 0;
  virtual void Wake() = 0;  // thread-safe
  // Handles the events that have arrived, without waiting.
  virtual void PollEvents() {}

  virtual void Present(const ScreenUpdate& update) = 0;
  virtual void SetCursor(HCURSOR cursor) = 0;
  virtual void SetCapture(HWND window) = 0;
};

}  // namespace wt
