#pragma once
// The real screen: every visible top-level window of the window system as a native X window
// (see NativeWindow.h for the kinds), X input fed back through HostInput.h, files dropped from
// file managers, the CLIPBOARD selection, and a wait that sleeps on the X connection, the
// timers' deadline and posted messages together.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Presenter.h"
#include "platform/gdi/PixelBitmap.h"

namespace wt {

struct X11Options {
  std::string display;  // empty: $DISPLAY
};

class X11Presenter final : public Presenter {
 public:
  explicit X11Presenter(const X11Options& options = {});
  ~X11Presenter() override;
  X11Presenter(const X11Presenter&) = delete;
  X11Presenter& operator=(const X11Presenter&) = delete;

  // False when the display could not be opened; Error() says why.
  bool Ok() const;
  const std::string& Error() const;

  RECT ScreenRect() const override;
  RECT WorkArea() const override;
  bool CompositionEnabled() const override;  // a compositing manager owns _NET_WM_CM_S0
  std::int64_t NowMs() const override;
  bool WaitForEvents(std::int64_t deadlineMs) override;
  void Wake() override;
  void PollEvents() override { ProcessPendingEvents(); }
  void Present(const ScreenUpdate& update) override;
  void SetCursor(HCURSOR cursor) override;
  void SetCapture(HWND window) override;

  // Called when everything must be shown again (compositor switched, screen changed); the
  // screen that owns the display layer marks all damaged here.
  void SetRepaintAllHandler(std::function<void()> handler);

  // Called when the connection to the X server breaks, before the process ends with status 1
  // (after "lost the connection to the display" on standard error): the last chance to save.
  void SetConnectionLostHandler(std::function<void()> handler);

  // Handles the X events that have arrived, without waiting; true when there were any.
  bool ProcessPendingEvents();

  // CLIPBOARD text (UTF-8 on the wire).
  void SetClipboardText(std::u16string_view text);
  std::optional<std::u16string> ClipboardText();
  // PRIMARY text (what was last selected, pasted with the middle button).
  void SetPrimaryText(std::u16string_view text);
  std::optional<std::u16string> PrimaryText();

  // The desktop's double-click interval (XSETTINGS), 0 when it publishes none.
  int DesktopDoubleClickTimeMs() const;
  // What the screen shows now, read back from the X server (root window with everything on
  // it, as a compositing manager drew it); empty on failure.
  PixelBitmap CaptureScreen() const;

  // The X window showing a top-level window (0 when it has none), for tests and tools.
  unsigned long NativeWindowOf(HWND top) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace wt
