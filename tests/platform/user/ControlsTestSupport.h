#pragma once
// Helpers for the standard-control tests: a form with controls on it, input queued the way a
// user makes it, and a script that feeds input to modal loops (dialogs, message boxes, menus)
// one step at a time from inside the loop.

#include <functional>
#include "support/QueuedInput.h"
#include "support/Snapshots.h"
#include <string>
#include <vector>

#include "UserTestSupport.h"
#include "platform/user/ControlConstants.h"
#include "platform/user/DialogManager.h"
#include "platform/user/StandardControls.h"

namespace wt::test {

inline void QueueClick(POINT screen, MouseButton button = MouseButton::Left) {
  QueueMouseMove(screen);
  QueueMouseButton(button, true, screen);
  QueueMouseButton(button, false, screen);
}
// A key pressed with a modifier held (VK_CONTROL, VK_SHIFT, VK_MENU).
inline void QueueChord(UINT modifier, UINT vk, char16_t ch = 0) {
  QueueKey(modifier, true);
  QueueKeyPress(vk, ch);
  QueueKey(modifier, false);
}

// The screen point of a spot inside a window's client area.
inline POINT At(HWND h, int x, int y) {
  POINT p{x, y};
  ClientToScreen(h, &p);
  return p;
}
inline POINT CentreOf(HWND h) {
  RECT r;
  GetClientRect(h, &r);
  return At(h, r.right / 2, r.bottom / 2);
}


// Fixture: a shown top-level window at (100, 100) to put controls on, notifications logged.
class ControlsTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    RegisterStandardControls();
    form = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 480, 360);
    screen->Pump();
  }
  void TearDown() override {
    UserTest::TearDown();
    UnregisterStandardControls();  // other tests of this program register classes of their own
  }
  HWND Control(const char16_t* cls, const char16_t* text, DWORD style, int x, int y, int w, int h, int id,
               DWORD exStyle = 0) {
    HWND c = CreateWindowExW(exStyle, cls, text, style | WS_CHILD | WS_VISIBLE, x, y, w, h, form,
                             reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
    screen->Pump();
    return c;
  }
  // WM_COMMAND notifications the form received from control `id` with `code`.
  int Notifications(int id, UINT code) const {
    int n = 0;
    for (const Seen& s : log.All())
      if (s.hwnd == form && s.message == WM_COMMAND && LOWORD(s.wParam) == id && HIWORD(s.wParam) == code) ++n;
    return n;
  }
  HWND form = nullptr;
};

inline std::u16string DocsPath(const char* name) { return SnapshotPath(name); }

}  // namespace wt::test
