// The loop sleeps on the X connection, timers and posted messages together; minimising and
// restoring without a window manager.

#include <atomic>
#include <thread>

#include "platform/x11/X11Scene.h"

namespace wt::test {
namespace {

constexpr UINT kPing = WM_APP + 7;

TEST_P(X11PlainSceneTest, MessagesPostedFromAnotherThreadWakeTheWaitingLoop) {
  std::thread poster([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    PostMessageW(main, kPing, 42, 0);
  });
  // A watchdog ends the wait should the wake-up be lost, so the test fails instead of hanging.
  std::atomic<bool> finished{false};
  std::thread watchdog([&] {
    for (int i = 0; i < 500 && !finished; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!finished) PostMessageW(nullptr, WM_APP + 99, 0, 0);
  });
  MSG m{};
  BOOL got = FALSE;
  for (;;) {
    got = GetMessageW(&m, nullptr, 0, 0);
    if (got <= 0 || m.message == kPing || m.message == WM_APP + 99) break;
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
  finished = true;
  poster.join();
  watchdog.join();
  EXPECT_EQ(m.message, kPing);
  EXPECT_EQ(m.wParam, 42u);
}

TEST_P(X11PlainSceneTest, TimersFireWhileTheLoopWaits) {
  static int ticks = 0;
  ticks = 0;
  UINT_PTR id = SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR, DWORD) { ++ticks; });
  EXPECT_TRUE(PumpUntil([] { return ticks >= 3; }, 3000));
  KillTimer(nullptr, id);
}

TEST_P(X11PlainSceneTest, MinimisedWindowsLeaveTheScreenAndComeBack) {
  ::Window w = Xid(main);
  ShowWindow(main, SW_MINIMIZE);
  screen->Pump();
  XSync(probe, False);
  XWindowAttributes a{};
  ASSERT_TRUE(XGetWindowAttributes(probe, w, &a));
  EXPECT_NE(a.map_state, IsViewable);
  ShowWindow(main, SW_RESTORE);
  screen->Pump();
  XSync(probe, False);
  ASSERT_TRUE(XGetWindowAttributes(probe, Xid(main), &a));
  EXPECT_EQ(a.map_state, IsViewable);
  EXPECT_EQ(Xid(main), w) << "the same native window is shown again";
}

}  // namespace
}  // namespace wt::test
