#pragma once
// An X11 screen installed as the window system's host: the presenter and the display layer
// together, as programs and tests use them. Destroying it destroys the windows that are left
// and puts the built-in host back.

#include <cstdint>
#include <functional>

#include "platform/display/Display.h"
#include "platform/display/x11/X11Presenter.h"

namespace wt {

class X11Screen {
 public:
  explicit X11Screen(const X11Options& options = {});
  ~X11Screen();
  X11Screen(const X11Screen&) = delete;
  X11Screen& operator=(const X11Screen&) = delete;

  // False when the display could not be opened (then nothing is installed); Error() says why.
  bool Ok() const { return presenter_.Ok(); }
  const std::string& Error() const { return presenter_.Error(); }

  X11Presenter& Presenter() { return presenter_; }
  wt::Display& Display() { return display_; }

  // Handles what has arrived (X events and queued messages) and shows the result.
  void Pump();
  // Pumps, sleeping between events, until `done` answers true or `timeoutMs` passes; returns
  // the last answer of `done`.
  bool PumpUntil(const std::function<bool()>& done, int timeoutMs);
  // Runs the message loop until WM_QUIT (or `timeoutMs`, when not negative); returns the exit
  // code of WM_QUIT, -1 on timeout.
  int Run(int timeoutMs = -1);

 private:
  X11Presenter presenter_;
  wt::Display display_;
};

}  // namespace wt
