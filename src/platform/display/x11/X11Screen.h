#pragma once
// An X11 screen installed as the window system's host: the presenter and the display layer
// together, as programs and tests use them. While it is up, the window system's clipboard is
// the desktop's CLIPBOARD selection and its double-click time the desktop's. Destroying it
// destroys the windows that are left and puts the built-in host, clipboard and double-click
// time back.

#include <cstdint>
#include <functional>

#include "platform/display/Display.h"
#include "platform/display/x11/X11Presenter.h"
#include "platform/user/Clipboard.h"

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
  // The window system's clipboard on the CLIPBOARD selection.
  class SelectionClipboard final : public ClipboardProvider {
   public:
    explicit SelectionClipboard(X11Presenter& presenter) : presenter_(presenter) {}
    bool SetText(std::u16string_view text) override;
    bool GetText(std::u16string* text) override;
    bool SetPrimaryText(std::u16string_view text) override;
    bool GetPrimaryText(std::u16string* text) override;

   private:
    X11Presenter& presenter_;
  };

  X11Presenter presenter_;
  wt::Display display_;
  SelectionClipboard clipboard_{presenter_};
  UINT previousDoubleClickTime_ = 0;
};

}  // namespace wt
