// Window and client rectangles, SetWindowPos, z-order, showing and states, regions, metrics.

#include "UserTestSupport.h"

namespace wt::test {
namespace {

using WindowPosTest = UserTest;

// Pairs a style and extended style with the client rectangle it should yield, given in window
// coordinates.
struct FrameCase {
  DWORD style;
  DWORD exStyle;
  RECT client;  // for a 200 x 100 window at (0, 0)
};

TEST_F(WindowPosTest, ClientRectangleFollowsTheStyle) {
  const FrameCase cases[] = {
      {WS_POPUP, 0, {0, 0, 200, 100}},
      {WS_POPUP | WS_BORDER, 0, {1, 1, 199, 99}},
      {WS_POPUP | WS_CAPTION, 0, {3, 26, 197, 97}},                   // dialog frame 3, caption 23
      {WS_OVERLAPPEDWINDOW, 0, {4, 27, 196, 96}},                     // sizing frame 4
      {WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW, {3, 26, 197, 97}},    // small caption 23
      {WS_POPUP, WS_EX_CLIENTEDGE, {2, 2, 198, 98}},
      {WS_POPUP | WS_VSCROLL, 0, {0, 0, 183, 100}},
  };
  for (const FrameCase& c : cases) {
    HWND w = MakeWindow(c.style, 0, 0, 200, 100, nullptr, c.exStyle);
    RECT wr, cr;
    GetWindowRect(w, &wr);
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    GetClientRect(w, &cr);
    // The client rectangle is moved into window coordinates by subtracting the window's screen
    // corner from the client origin.
    RECT got{origin.x - wr.left, origin.y - wr.top, origin.x - wr.left + cr.right, origin.y - wr.top + cr.bottom};
    EXPECT_EQ(got, c.client) << std::hex << c.style << " " << c.exStyle;
    RECT adjusted = c.client;
    // AdjustWindowRectEx must undo the frame exactly, growing each client rectangle back to the
    // 200 by 100 window.
    AdjustWindowRectEx(&adjusted, c.style, FALSE, c.exStyle);
    EXPECT_EQ(adjusted, (RECT{0, 0, 200, 100}));
    DestroyWindow(w);
  }
}

TEST_F(WindowPosTest, SystemMetricsHaveTheClassicValues) {
  const std::pair<int, int> cases[] = {
      {SM_CXFRAME, 4},    {SM_CXDLGFRAME, 3}, {SM_CYCAPTION, 23}, {SM_CYSMCAPTION, 23}, {SM_CYMENU, 20},
      {SM_CXSMICON, 16},  {SM_CYSMICON, 16},  {SM_CXICON, 32},    {SM_CYICON, 32},      {SM_CXSCREEN, 1920},
      {SM_CYSCREEN, 1080}, {SM_CXBORDER, 1},  {SM_CXEDGE, 2},     {1234, 0},
  };
  // An unknown index such as 1234 yields 0.
  for (auto [index, value] : cases) EXPECT_EQ(GetSystemMetrics(index), value) << index;
  RECT work;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  // The work area is the full screen minus 40 pixels at the bottom.
  EXPECT_EQ(work, (RECT{0, 0, 1920, 1040}));
  NONCLIENTMETRICSW ncm;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0));
  EXPECT_EQ(std::u16string(ncm.lfCaptionFont.lfFaceName), u"Tahoma");
  BOOL composition = TRUE;
  EXPECT_EQ(DwmIsCompositionEnabled(&composition), S_OK);
  // Composition is off by default and follows the presenter's setting.
  EXPECT_FALSE(composition);
  screen->Presenter().SetComposition(true);
  DwmIsCompositionEnabled(&composition);
  EXPECT_TRUE(composition);
}

TEST_F(WindowPosTest, SetWindowPosSendsChangingCalcsizeChangedMoveAndSize) {
  HWND w = MakeWindow(WS_OVERLAPPEDWINDOW, 0, 0, 200, 100);
  log.Clear();
  SetWindowPos(w, nullptr, 50, 60, 300, 150, SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(log.Of(w, {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}),
            (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}));
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r, (RECT{50, 60, 350, 210}));
  // A pure move does not resize the client and sends no WM_SIZE.
  log.Clear();
  SetWindowPos(w, nullptr, 70, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(log.Count(w, WM_SIZE), 0);
  EXPECT_EQ(log.Count(w, WM_MOVE), 1);
  EXPECT_EQ(log.Count(w, WM_NCCALCSIZE), 0);
  // SWP_NOSENDCHANGING leaves out the question, not the answer.
  log.Clear();
  SetWindowPos(w, nullptr, 80, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOSENDCHANGING);
  EXPECT_EQ(log.Count(w, WM_WINDOWPOSCHANGING), 0);
  EXPECT_EQ(log.Count(w, WM_WINDOWPOSCHANGED), 1);
}

TEST_F(WindowPosTest, ChangingHandlerMayAlterThePosition) {
  HWND w = MakeWindow(WS_POPUP, 0, 0, 200, 100);
  log.SetHandler(w, [](HWND, UINT m, WPARAM, LPARAM lp, LRESULT*) {
    if (m == WM_WINDOWPOSCHANGING) reinterpret_cast<WINDOWPOS*>(lp)->x = 5;  // snapping
    return false;
  });
  SetWindowPos(w, nullptr, 13, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  RECT r;
  GetWindowRect(w, &r);
  // The handler's x of 5 replaces the requested 13, while the unchanged y of 20 stands.
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.top, 20);
}

// Lists top-level windows from the top of the z-order down.
std::vector<HWND> ZOrder() {
  std::vector<HWND> order;
  for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) order.push_back(h);
  return order;
}

TEST_F(WindowPosTest, ZOrderBandsOwnersAndInsertAfter) {
  HWND a = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
  HWND b = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
  HWND top = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, WS_EX_TOPMOST);
  HWND owned = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, a);
  // New windows go on top of their band; the topmost window stays above everything.
  EXPECT_EQ(ZOrder(), (std::vector<HWND>{top, owned, b, a}));
  // Raising the owner brings what it owns along, above it.
  SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // Raising a moves owned along with it, so owned stays above a.
  EXPECT_EQ(ZOrder(), (std::vector<HWND>{top, owned, a, b}));
  // ... unless told not to.
  SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  // After b is raised and a is raised with SWP_NOOWNERZORDER, owned is left at the bottom.
  EXPECT_EQ(ZOrder(), (std::vector<HWND>{top, a, b, owned}));
  // Insert after: directly below the given window, even below the owner (a shadow behind a form).
  SetWindowPos(owned, a, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // Inserting after a puts owned directly beneath a.
  EXPECT_EQ(ZOrder(), (std::vector<HWND>{top, a, owned, b}));
  // A normal window cannot be put into the topmost band by insert-after.
  SetWindowPos(b, top, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // The insert-after request for b is not allowed to place it above the topmost window.
  EXPECT_EQ(ZOrder().front(), top);
  SetWindowPos(top, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // HWND_NOTOPMOST clears WS_EX_TOPMOST from the extended style.
  EXPECT_FALSE(GetWindowLongPtrW(top, GWL_EXSTYLE) & WS_EX_TOPMOST);
  SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(ZOrder().back(), a);
}

// Lists a parent's children from the top of their z-order down.
std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> order;
  for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) order.push_back(h);
  return order;
}

TEST_F(WindowPosTest, NewChildrenGoBelowTheirSiblingsNewTopLevelWindowsOnTop) {
  HWND parent = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  HWND a = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent);
  HWND b = MakeWindow(WS_CHILD, 0, 0, 10, 10, parent);
  HWND c = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent);
  // Creation order, the first child first; showing a child keeps its place.
  EXPECT_EQ(Children(parent), (std::vector<HWND>{a, b, c}));
  ShowWindow(b, SW_SHOW);
  EXPECT_EQ(Children(parent), (std::vector<HWND>{a, b, c}));
  // GW_HWNDLAST returns the last sibling from any member of the list.
  EXPECT_EQ(GetWindow(a, GW_HWNDLAST), c);
  // Moving and sizing without SWP_NOZORDER still raises (HWND_TOP is 0); MoveWindow does not.
  MoveWindow(c, 5, 5, 20, 20, TRUE);
  EXPECT_EQ(Children(parent), (std::vector<HWND>{a, b, c}));
  // An insert-after of nullptr equals HWND_TOP, so c goes to the front.
  SetWindowPos(c, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(Children(parent), (std::vector<HWND>{c, a, b}));
  SetWindowPos(c, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // With c at the bottom, inserting b after a gives a, b, c again.
  SetWindowPos(b, a, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(Children(parent), (std::vector<HWND>{a, b, c}));
  // A top-level window made now is above the parent.
  HWND later = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
  EXPECT_EQ(ZOrder().front(), later);
}

TEST_F(WindowPosTest, CreationHookSeesTheDefaultPlaceAndMayChangeIt) {
  // These are statics because the hook must be a captureless lambda to convert to a function
  // pointer.
  static std::vector<HWND> insertAfter;
  static bool raise = false;
  insertAfter.clear();
  raise = false;
  HWND parent = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  HWND first = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent);
  HHOOK hook = SetWindowsHookExW(WH_CBT, [](int code, WPARAM, LPARAM lp) -> LRESULT {
    if (code == HCBT_CREATEWND) {
      auto* cbt = reinterpret_cast<CBT_CREATEWNDW*>(lp);
      insertAfter.push_back(cbt->hwndInsertAfter);
      if (raise) cbt->hwndInsertAfter = HWND_TOP;
    }
    return 0;
  }, nullptr, 0);
  HWND second = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent);
  raise = true;
  HWND third = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent);
  raise = false;
  MakeWindow(WS_POPUP, 0, 0, 10, 10);
  UnhookWindowsHookEx(hook);
  // Children are created with HWND_BOTTOM by default. The third child records HWND_BOTTOM before
  // the hook changes it, and the last entry is the top-level popup's HWND_TOP.
  EXPECT_EQ(insertAfter, (std::vector<HWND>{HWND_BOTTOM, HWND_BOTTOM, HWND_TOP}));
  // The raised third child is at the front, and the others keep their creation order.
  EXPECT_EQ(Children(parent), (std::vector<HWND>{third, first, second}));
}

TEST_F(WindowPosTest, MinimiseMaximiseRestore) {
  HWND w = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300);
  log.Clear();
  ShowWindow(w, SW_MAXIMIZE);
  EXPECT_TRUE(IsZoomed(w));
  RECT r;
  GetWindowRect(w, &r);
  // The work area of 1920 by 1040 plus the 4-pixel frame on each side gives {-4, -4, 1924, 1044}.
  EXPECT_EQ(r, (RECT{-4, -4, 1924, 1044}));  // the work area plus the sizing frame on each side
  EXPECT_EQ(log.Count(w, WM_GETMINMAXINFO), 1);
  bool sawMaximized = false;
  for (const Seen& s : log.All()) sawMaximized |= s.message == WM_SIZE && s.wParam == SIZE_MAXIMIZED;
  EXPECT_TRUE(sawMaximized);
  ShowWindow(w, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(w));
  EXPECT_FALSE(IsZoomed(w));
  ShowWindow(w, SW_RESTORE);  // back to maximised, where it was minimised from
  EXPECT_TRUE(IsZoomed(w));
  ShowWindow(w, SW_RESTORE);
  EXPECT_FALSE(IsZoomed(w));
  GetWindowRect(w, &r);
  EXPECT_EQ(r, (RECT{100, 100, 500, 400}));
  WINDOWPLACEMENT wp;
  GetWindowPlacement(w, &wp);
  EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
}

TEST_F(WindowPosTest, ShowWindowReportsThePreviousVisibilityAndSendsShowWindow) {
  HWND w = MakeWindow(WS_POPUP, 0, 0, 10, 10);
  // ShowWindow returns whether the window was visible before. Hiding an already hidden window
  // sends no WM_SHOWWINDOW, which leaves 2.
  EXPECT_FALSE(ShowWindow(w, SW_SHOWNA));
  EXPECT_TRUE(ShowWindow(w, SW_HIDE));
  EXPECT_FALSE(ShowWindow(w, SW_HIDE));
  EXPECT_EQ(log.Count(w, WM_SHOWWINDOW), 2);
}

TEST_F(WindowPosTest, MinMaxInfoLimitsTheSizeAtCreation) {
  EnsureTestClass();
  HHOOK hook = SetWindowsHookExW(WH_CBT, [](int code, WPARAM wp, LPARAM) -> LRESULT {
    if (code == HCBT_CREATEWND) {
      // The handler is attached at HCBT_CREATEWND, with wParam as the new window, so it is in
      // place for the WM_GETMINMAXINFO sent during creation.
      MessageLog::Get().SetHandler(reinterpret_cast<HWND>(wp), [](HWND, UINT m, WPARAM, LPARAM lp, LRESULT*) {
        if (m == WM_GETMINMAXINFO) reinterpret_cast<MINMAXINFO*>(lp)->ptMaxTrackSize = POINT{300, 200};
        return false;
      });
    }
    return 0;
  }, nullptr, 0);
  HWND w = MakeWindow(WS_OVERLAPPEDWINDOW, 0, 0, 1000, 1000);
  UnhookWindowsHookEx(hook);
  RECT r;
  GetWindowRect(w, &r);
  // The requested 1000 by 1000 is capped at the maximum tracking size of 300 by 200.
  EXPECT_EQ(r, (RECT{0, 0, 300, 200}));
}

TEST_F(WindowPosTest, WindowRegionCutsHitTestingAndIsOwnedByTheWindow) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, 100, 100, 100, 100);
  HRGN region = CreateRectRgn(0, 0, 50, 50);
  EXPECT_NE(SetWindowRgn(w, region, TRUE), 0);
  // The region is in window coordinates, so 0..50 covers screen 100..150. (120, 120) hits the
  // window, and (180, 180) falls outside the region.
  EXPECT_EQ(WindowFromPoint(POINT{120, 120}), w);
  EXPECT_EQ(WindowFromPoint(POINT{180, 180}), nullptr);
  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(w, copy), SIMPLEREGION);
  RECT box;
  GetRgnBox(copy, &box);
  EXPECT_EQ(box, (RECT{0, 0, 50, 50}));
  SetWindowRgn(w, nullptr, TRUE);
  EXPECT_EQ(GetObjectType(region), 0u);  // the window deleted the region it owned
  // Once the region is removed, GetWindowRgn reports RGN_ERROR.
  EXPECT_EQ(GetWindowRgn(w, copy), RGN_ERROR);
  DeleteObject(copy);
}

TEST_F(WindowPosTest, MappingBetweenWindows) {
  HWND top = MakeWindow(WS_OVERLAPPEDWINDOW, 100, 50, 300, 200);
  HWND child = MakeWindow(WS_CHILD, 10, 20, 50, 50, top);
  POINT p{1, 2};
  MapWindowPoints(child, top, &p, 1);
  EXPECT_EQ(p, (POINT{11, 22}));
  ClientToScreen(top, &p);
  EXPECT_EQ(p, (POINT{100 + 4 + 11, 50 + 27 + 22}));
  RECT r;
  GetWindowRect(child, &r);
  // The client origin is at (100 + 4, 50 + 27). Adding the child's offset of (10, 20) gives a
  // left-top of (114, 97), and 50 by 50 gives the far corner.
  EXPECT_EQ(r, (RECT{114, 97, 164, 147}));
}

}  // namespace
}  // namespace wt::test

namespace wt::test {
namespace {

TEST_F(WindowPosTest, OneMonitorWithTheWorkArea) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, 10, 10, 10, 10);
  HMONITOR m = MonitorFromWindow(w, MONITOR_DEFAULTTONEAREST);
  ASSERT_NE(m, nullptr);
  MONITORINFO info;
  ASSERT_TRUE(GetMonitorInfoW(m, &info));
  EXPECT_EQ(info.rcMonitor, (RECT{0, 0, 1920, 1080}));
  EXPECT_EQ(info.rcWork, (RECT{0, 0, 1920, 1040}));
  EXPECT_EQ(MonitorFromPoint(POINT{-500, -500}, MONITOR_DEFAULTTONULL), nullptr);
  // A point far off screen has no monitor under MONITOR_DEFAULTTONULL, while
  // MONITOR_DEFAULTTONEAREST gives the single monitor.
  EXPECT_EQ(MonitorFromPoint(POINT{-500, -500}, MONITOR_DEFAULTTONEAREST), m);
}

}  // namespace
}  // namespace wt::test
