// Seeded random sequences of window operations, with handlers that destroy, re-parent, repaint
// and kill timers from inside their own messages. Nothing may crash or leak (the sanitizers
// watch), and the window tree must stay consistent.

#include <random>

#include "UserTestSupport.h"

namespace wt::test {
namespace {

// Walks each sibling list from its first window via GW_HWNDNEXT and recurses into each window.
// Every listed handle must be alive, and every WS_CHILD window must name this window as its
// parent. With a null parent it starts at the top-level windows.
bool TreeConsistent(HWND parent) {
  for (HWND c = GetWindow(GetTopWindow(parent), GW_HWNDFIRST); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (!IsWindow(c)) return false;
    if ((GetWindowLongPtrW(c, GWL_STYLE) & WS_CHILD) && GetParent(c) != parent) return false;
    if (!TreeConsistent(c)) return false;
  }
  return true;
}

class StressSeeds : public UserTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(StressSeeds, RandomOperationsKeepEverythingConsistent) {
  // The seed comes from the test parameter, so a failing sequence can be replayed.
  std::mt19937 rng(GetParam());
  std::vector<HWND> windows;
  auto pick = [&]() -> HWND {
    // With no windows, pick returns nullptr, so every operation is also exercised with a null
    // window.
    if (windows.empty()) return nullptr;
    return windows[std::uniform_int_distribution<size_t>(0, windows.size() - 1)(rng)];
  };
  auto coin = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(rng) < percent; };
  auto number = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };

  for (int step = 0; step < 3000; ++step) {
    // There are 18 operations. Both 0 and 1 create a window, so creation is twice as likely as any
    // other operation.
    int op = number(0, 17);
    HWND w = pick();
    switch (op) {
      case 0:
      case 1: {
        HWND parent = coin(60) ? w : nullptr;
        // Only a parent that is still a window gets a child; otherwise the new window is
        // top-level.
        DWORD style = parent && IsWindow(parent) ? WS_CHILD | WS_VISIBLE : WS_OVERLAPPEDWINDOW | WS_VISIBLE;
        if (coin(30)) style |= WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
        // The choices nest: 15% of windows are layered, and 10% of the rest are topmost.
        DWORD ex = coin(15) ? WS_EX_LAYERED : coin(10) ? WS_EX_TOPMOST : 0;
        HWND n = MakeWindow(style, number(-50, 900), number(-50, 700), number(0, 300), number(0, 200),
                            parent && IsWindow(parent) ? parent : nullptr, ex);
        if (n) {
          windows.push_back(n);
          // Some windows misbehave inside their own messages.
          int mood = number(0, 5);
          auto sizes = std::make_shared<int>(0);  // owned by the handler: it may run after the test body
          log.SetHandler(n, [mood, sizes](HWND h, UINT m, WPARAM, LPARAM, LRESULT*) {
            if (mood == 1 && m == WM_TIMER) KillTimer(h, 1);
            if (mood == 2 && m == WM_LBUTTONDOWN) DestroyWindow(h);
            if (mood == 3 && m == WM_PAINT) InvalidateRect(h, nullptr, TRUE);  // repaints forever
            // The counter is shared through the handler's copy of the pointer, so every fourth
            // WM_SIZE of this window destroys it.
            if (mood == 4 && m == WM_SIZE && ++*sizes % 4 == 0) DestroyWindow(h);
            if (mood == 5 && m == WM_MOUSEMOVE) SetCapture(h);
            return false;
          });
        }
        break;
      }
      case 2: DestroyWindow(w); break;
      case 3: SetWindowPos(w, coin(50) ? HWND_TOP : pick(), number(-100, 1000), number(-100, 800),
                           number(0, 400), number(0, 300), coin(50) ? SWP_NOACTIVATE : 0); break;
      case 4: ShowWindow(w, number(0, 11)); break;
      case 5: InvalidateRect(w, nullptr, coin(50)); break;
      case 6:
        if (w) SetTimer(w, 1, number(1, 50), nullptr);  // without a window it would be a thread timer
        break;
      case 7: screen->Advance(number(0, 60)); break;
      case 8: screen->Click(POINT{number(0, 1000), number(0, 700)}); break;
      case 9: screen->MoveMouse(POINT{number(0, 1000), number(0, 700)}); break;
      case 10: screen->Drag(POINT{number(0, 1000), number(0, 700)}, POINT{number(0, 1000), number(0, 700)}); break;
      case 11: SetFocus(w); break;
      case 12: EnableWindow(w, coin(70)); break;
      // The region, or none, is handed to the window, which then owns it.
      case 13: SetWindowRgn(w, coin(70) ? CreateRectRgn(0, 0, number(0, 100), number(0, 100)) : nullptr, TRUE); break;
      case 14: SetParent(w, coin(50) ? pick() : nullptr); break;
      case 15: screen->Key(static_cast<UINT>(number('A', 'Z'))); break;
      case 16: {
        PixelBitmap bits(number(1, 60), number(1, 60));
        bits.Fill(0x80402010u);
        HDC src = CreateDCForBitmap(&bits);
        SIZE size{bits.Width(), bits.Height()};
        POINT zero{0, 0};
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 200, AC_SRC_ALPHA};
        UpdateLayeredWindow(w, nullptr, nullptr, &size, src, &zero, 0, &blend, ULW_ALPHA);
        DeleteDC(src);
        break;
      }
      case 17: RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_ALLCHILDREN |
                                                 (coin(50) ? RDW_UPDATENOW : 0)); break;
    }
    // Pumping only every 50 steps lets invalidations, posted messages and timers pile up between
    // pumps.
    if (step % 50 == 0) screen->Pump();
    // Destroyed handles are dropped so that pick only returns windows that were alive at the end
    // of the last step.
    std::erase_if(windows, [](HWND h) { return !IsWindow(h); });
  }
  screen->Pump();
  EXPECT_TRUE(TreeConsistent(nullptr));
  // Mood 5 handlers may have left the mouse captured by a window.
  ReleaseCapture();
}

INSTANTIATE_TEST_SUITE_P(Seeds, StressSeeds, ::testing::Values(12345u, 7u, 2024u, 99u));

}  // namespace
}  // namespace wt::test
