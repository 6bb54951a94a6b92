// The X11 screen as programs use it.

#include "platform/display/x11/X11Screen.h"

#include <vector>

#include "platform/display/x11/DropTarget.h"
#include "platform/user/Input.h"
#include "platform/user/Message.h"
#include "platform/user/Timer.h"
#include "platform/user/Window.h"

namespace wt {

// presenter_ is declared first, so it exists before display_ and clipboard_ take references to it.
// When the display failed to open, nothing is installed, and the destructor then does nothing
// either.
X11Screen::X11Screen(const X11Options& options) : presenter_(options), display_(presenter_) {
  if (!presenter_.Ok()) return;
  presenter_.SetRepaintAllHandler([this] { display_.DamageAll(); });
  display_.Install();
  SetClipboardProvider(&clipboard_);
  // The host's double-click time is saved before the desktop's value replaces it, so the
  // destructor can put it back. A desktop that publishes none (0) leaves the host's value in
  // place.
  previousDoubleClickTime_ = GetDoubleClickTime();
  if (int ms = presenter_.DesktopDoubleClickTimeMs(); ms > 0) SetDoubleClickTime(static_cast<UINT>(ms));
}

X11Screen::~X11Screen() {
  if (!presenter_.Ok()) return;
  // The top-level windows are collected first and destroyed after EnumWindows has finished.
  std::vector<HWND> tops;
  EnumWindows([](HWND h, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(h);
    return TRUE;
  }, reinterpret_cast<LPARAM>(&tops));
  for (HWND h : tops) DestroyWindow(h);
  MSG m;
  // Messages left behind by the destruction are drained and discarded. The final Present then
  // shows the screen without the windows before the display layer is uninstalled.
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
  }
  display_.Present();
  SetDoubleClickTime(previousDoubleClickTime_);
  SetClipboardProvider(nullptr);
  presenter_.SetRepaintAllHandler(nullptr);
  display_.Uninstall();
}

bool X11Screen::SelectionClipboard::SetText(std::u16string_view text) {
  presenter_.SetClipboardText(text);
  return true;
}

bool X11Screen::SelectionClipboard::GetText(std::u16string* text) {
  std::optional<std::u16string> got = presenter_.ClipboardText();
  if (!got) return false;
  if (text) *text = std::move(*got);
  return true;
}

bool X11Screen::SelectionClipboard::SetPrimaryText(std::u16string_view text) {
  presenter_.SetPrimaryText(text);
  return true;
}

bool X11Screen::SelectionClipboard::GetPrimaryText(std::u16string* text) {
  std::optional<std::u16string> got = presenter_.PrimaryText();
  if (!got) return false;
  if (text) *text = std::move(*got);
  return true;
}

void X11Screen::Pump() {
  presenter_.ProcessPendingEvents();
  ProcessMessages();
}

bool X11Screen::PumpUntil(const std::function<bool()>& done, int timeoutMs) {
  const std::int64_t deadline = presenter_.NowMs() + timeoutMs;
  for (;;) {
    Pump();
    if (done()) return true;
    std::int64_t now = presenter_.NowMs();
    if (now >= deadline) return done();
    std::int64_t next = NextTimerDue();
    std::int64_t until = next == kNoDeadline ? deadline : std::min(next, deadline);
    // The wait ends at the earlier of the next timer and the deadline, but never more than 50 ms
    // from now, so `done` is asked again at least that often. Example: now 1000, deadline 3000, no
    // timer: the wait ends by 1050.
    presenter_.WaitForEvents(std::min<std::int64_t>(until, now + 50));
  }
}

int X11Screen::Run(int timeoutMs) {
  // -1 stands for no deadline, and then no timer is set.
  const std::int64_t deadline = timeoutMs < 0 ? -1 : presenter_.NowMs() + timeoutMs;
  if (deadline >= 0) {
    // A timer ends the loop when time is up.
    SetTimer(nullptr, 0, static_cast<UINT>(timeoutMs), [](HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(-1); });
  }
  MSG m;
  for (;;) {
    BOOL r = GetMessageW(&m, nullptr, 0, 0);
    // GetMessageW returns 0 for WM_QUIT, whose wParam carries the exit code; the timer's
    // PostQuitMessage(-1) ends here with -1.
    if (r == 0) return static_cast<int>(m.wParam);
    if (r < 0) return -1;
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
}

}  // namespace wt
