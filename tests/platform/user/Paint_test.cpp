// Painting: the paint messages, invalidation and RedrawWindow flags, child clipping, redraw
// locks, printing, and what reaches the screen.

#include "UserTestSupport.h"

namespace wt::test {
namespace {

using PaintTest = UserTest;

// Paints the client area in one colour through BeginPaint.
Handler Painter(COLORREF color) {
  // BeginPaint and EndPaint validate the update area, so the window is not sent WM_PAINT again.
  // The brush is created and deleted on every paint.
  return [color](HWND h, UINT m, WPARAM, LPARAM, LRESULT* r) {
    if (m != WM_PAINT) return false;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT all;
    GetClientRect(h, &all);
    HBRUSH b = CreateSolidBrush(color);
    FillRect(dc, &all, b);
    DeleteObject(b);
    EndPaint(h, &ps);
    *r = 0;
    return true;
  };
}

TEST_F(PaintTest, ShowingPaintsFrameBackgroundAndClient) {
  HWND w = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 200, 120);
  log.Clear();
  screen->Pump();
  // The log records each message when the procedure is entered, so WM_PAINT is listed before the
  // frame and background messages that arrive while it is handled.
  EXPECT_EQ(log.Of(w, {WM_PAINT, WM_NCPAINT, WM_ERASEBKGND}),
            (std::vector<UINT>{WM_PAINT, WM_NCPAINT, WM_ERASEBKGND}));
  // (200, 180) lies inside the client area of the window at (100, 100) sized 200 by 120. It shows
  // the class brush COLOR_BTNFACE + 1 set in EnsureTestClass.
  EXPECT_EQ(screen->PixelAt(200, 180), GetSysColor(COLOR_BTNFACE));  // client: class brush
  // (104, 110) is just past the 4-pixel sizing frame and inside the caption.
  EXPECT_EQ(screen->PixelAt(104, 110), GetSysColor(COLOR_ACTIVECAPTION));  // caption start
  EXPECT_EQ(screen->PixelAt(50, 50), kDefaultDesktopColor);
  log.Clear();
  screen->Pump();
  EXPECT_EQ(log.Count(w, WM_PAINT), 0);  // nothing left to paint
}

TEST_F(PaintTest, ChildrenShowOverTheirParentWithAndWithoutClipChildren) {
  // Each pass destroys its parent at the end, so the second pass starts with no windows left from
  // the first.
  for (DWORD clip : {DWORD{0}, WS_CLIPCHILDREN}) {
    HWND parent = MakeWindow(WS_POPUP | WS_VISIBLE | clip, 0, 0, 100, 100);
    HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, parent);
    log.SetHandler(parent, Painter(RGB(0, 0, 255)));
    log.SetHandler(child, Painter(RGB(255, 0, 0)));
    screen->Pump();
    // (15, 15) lies inside the child, which covers 10..30 in both directions, and (50, 50) only
    // inside the parent.
    EXPECT_EQ(screen->PixelAt(15, 15), RGB(255, 0, 0)) << clip;
    EXPECT_EQ(screen->PixelAt(50, 50), RGB(0, 0, 255)) << clip;
    // Repainting the parent alone keeps the child on top.
    InvalidateRect(parent, nullptr, TRUE);
    screen->Pump();
    EXPECT_EQ(screen->PixelAt(15, 15), RGB(255, 0, 0)) << clip;
    DestroyWindow(parent);
  }
}

TEST_F(PaintTest, SiblingsAboveAreClippedWithClipSiblings) {
  HWND parent = MakeWindow(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 100, 100);
  // The sibling made first is above the ones made after it.
  HWND above = MakeWindow(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 30, 30, 60, 60, parent);
  HWND below = MakeWindow(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 60, 60, parent);
  log.SetHandler(below, Painter(RGB(0, 255, 0)));
  log.SetHandler(above, Painter(RGB(255, 0, 0)));
  screen->Pump();
  // (40, 40) is in the overlap of 30..60; the sibling made first is drawn over the other one.
  EXPECT_EQ(screen->PixelAt(40, 40), RGB(255, 0, 0));
  InvalidateRect(below, nullptr, TRUE);
  // UpdateWindow paints the lower sibling at once, and WS_CLIPSIBLINGS keeps its paint out of the
  // upper one.
  UpdateWindow(below);
  screen->Pump();
  EXPECT_EQ(screen->PixelAt(40, 40), RGB(255, 0, 0));  // the upper sibling stays whole
  EXPECT_EQ(screen->PixelAt(10, 10), RGB(0, 255, 0));
  // Raised, the other one covers the overlap.
  SetWindowPos(below, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  screen->Pump();
  // After the raise, the overlap at (40, 40) shows green, while (80, 80), covered only by the
  // other sibling, stays red.
  EXPECT_EQ(screen->PixelAt(40, 40), RGB(0, 255, 0));
  EXPECT_EQ(screen->PixelAt(80, 80), RGB(255, 0, 0));
}

TEST_F(PaintTest, OneControlUpdateComposesOnlyItsArea) {
  HWND top = MakeWindow(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 800, 600);
  HWND button = MakeWindow(WS_CHILD | WS_VISIBLE, 300, 200, 100, 30, top);
  log.SetHandler(button, Painter(RGB(10, 20, 30)));
  screen->Pump();
  log.Clear();
  InvalidateRect(button, nullptr, FALSE);
  screen->Pump();
  EXPECT_EQ(log.Count(button, WM_PAINT), 1);
  EXPECT_EQ(log.Count(top, WM_PAINT), 0);
  // The popup has no frame, so the button's client rectangle on screen is (300, 200) plus 100 by
  // 30, giving {300, 200, 400, 230}. Only that area is composed.
  EXPECT_EQ(screen->Presenter().LastComposed(), Region(RECT{300, 200, 400, 230}));
}

TEST_F(PaintTest, RedrawWindowFlags) {
  HWND parent = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 200, 200);
  HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, parent);
  screen->Pump();
  log.Clear();
  // Now, with the frame, and the children.
  RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  EXPECT_EQ(log.Count(parent, WM_NCPAINT), 1);
  EXPECT_EQ(log.Count(parent, WM_ERASEBKGND), 1);
  EXPECT_EQ(log.Count(parent, WM_PAINT), 1);
  EXPECT_EQ(log.Count(child, WM_PAINT), 1);
  // A parent with WS_CLIPCHILDREN leaves its children out unless asked.
  log.Clear();
  // Without RDW_ALLCHILDREN and RDW_FRAME, only the parent's client area is painted.
  RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(log.Count(parent, WM_PAINT), 1);
  EXPECT_EQ(log.Count(child, WM_PAINT), 0);
  EXPECT_EQ(log.Count(parent, WM_NCPAINT), 0);
  // Erase now: background without the paint.
  log.Clear();
  // RDW_ERASENOW sends the erase at once, while the paint waits for the next pump.
  RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW);
  EXPECT_EQ(log.Count(parent, WM_ERASEBKGND), 1);
  EXPECT_EQ(log.Count(parent, WM_PAINT), 0);
  screen->Pump();
  EXPECT_EQ(log.Count(parent, WM_PAINT), 1);
  // Validation removes what was invalid.
  log.Clear();
  InvalidateRect(parent, nullptr, TRUE);
  // Validating with a null rectangle clears the whole update area, so nothing is painted.
  ValidateRect(parent, nullptr);
  screen->Pump();
  EXPECT_EQ(log.Count(parent, WM_PAINT), 0);
}

TEST_F(PaintTest, UpdateRectAndRegion) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  screen->Pump();
  RECT r{1, 2, 30, 40};
  InvalidateRect(w, &r, FALSE);
  RECT u;
  EXPECT_TRUE(GetUpdateRect(w, &u, FALSE));
  EXPECT_EQ(u, r);
  RECT outside{90, 90, 500, 500};  // clipped to the client area
  InvalidateRect(w, &outside, FALSE);
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  // The union of {1, 2, 30, 40} and the clipped {90, 90, 100, 100} is not a rectangle, hence
  // COMPLEXREGION. Its bounding box is {1, 2, 100, 100}.
  EXPECT_EQ(GetUpdateRgn(w, rgn, FALSE), COMPLEXREGION);
  RECT box;
  GetRgnBox(rgn, &box);
  EXPECT_EQ(box, (RECT{1, 2, 100, 100}));
  DeleteObject(rgn);
  screen->Pump();
  EXPECT_FALSE(GetUpdateRect(w, &u, FALSE));
}

TEST_F(PaintTest, ACarelessPaintHandlerDoesNotSpinTheLoop) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
  log.SetHandler(w, [](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
    if (m != WM_PAINT) return false;
    *r = 0;  // neither BeginPaint nor validation
    return true;
  });
  screen->Pump();
  EXPECT_EQ(log.Count(w, WM_PAINT), 1);
  MSG m;
  // One WM_PAINT was delivered and none is pending, although the handler never validated anything.
  EXPECT_FALSE(PeekMessageW(&m, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE));
}

TEST_F(PaintTest, SetRedrawFalseStopsPaintingUntilTrue) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
  log.SetHandler(w, Painter(RGB(0, 200, 0)));
  screen->Pump();
  log.Clear();
  SendMessageW(w, WM_SETREDRAW, FALSE, 0);
  // WM_SETREDRAW FALSE clears WS_VISIBLE from the style, but what was already drawn stays on
  // screen.
  EXPECT_FALSE(GetWindowLongPtrW(w, GWL_STYLE) & WS_VISIBLE);
  InvalidateRect(w, nullptr, TRUE);
  screen->Pump();
  EXPECT_EQ(log.Count(w, WM_PAINT), 0);
  EXPECT_EQ(screen->PixelAt(10, 10), RGB(0, 200, 0));  // still on screen
  SendMessageW(w, WM_SETREDRAW, TRUE, 0);
  // After redraw is turned back on, the window is invalidated explicitly and painted once on the
  // next pump.
  RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  screen->Pump();
  EXPECT_EQ(log.Count(w, WM_PAINT), 1);
}

TEST_F(PaintTest, PrintDrawsFrameClientAndChildrenIntoAnyContext) {
  // The window is never shown; WM_PRINT draws it into the bitmap's context anyway.
  HWND top = MakeWindow(WS_POPUP | WS_BORDER, 0, 0, 40, 40);
  HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 10, 10, 10, 10, top);
  auto printer = [](COLORREF c) {
    // The handler fills the HDC passed in wParam of WM_PRINTCLIENT, not one from BeginPaint.
    return [c](HWND h, UINT m, WPARAM wp, LPARAM, LRESULT* r) {
      if (m != WM_PRINTCLIENT) return false;
      RECT all;
      GetClientRect(h, &all);
      HBRUSH b = CreateSolidBrush(c);
      FillRect(reinterpret_cast<HDC>(wp), &all, b);
      DeleteObject(b);
      *r = 0;
      return true;
    };
  };
  log.SetHandler(top, printer(RGB(0, 0, 200)));
  log.SetHandler(child, printer(RGB(200, 0, 0)));
  PixelBitmap bitmap(40, 40);
  HDC dc = CreateDCForBitmap(&bitmap);
  SendMessageW(top, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_NONCLIENT | PRF_CLIENT | PRF_CHILDREN);
  EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0, 0, 200));
  // The point is 1 for the border, plus 10 for the child's offset, plus 2 inside the child.
  EXPECT_EQ(GetPixel(dc, 1 + 10 + 2, 1 + 10 + 2), RGB(200, 0, 0));  // child at its place in the client
  EXPECT_EQ(GetPixel(dc, 0, 0), GetSysColor(COLOR_WINDOWFRAME));   // the border
  // Because of PRF_CHILDREN, the child receives its own WM_PRINT.
  EXPECT_EQ(log.Count(child, WM_PRINT), 1);
  DeleteDC(dc);
}

TEST_F(PaintTest, HiddenWindowsDrawNowhere) {
  HWND w = MakeWindow(WS_POPUP, 0, 0, 50, 50);
  HDC dc = GetDC(w);
  ASSERT_NE(dc, nullptr);
  RECT box;
  // A hidden window's client DC has an empty clip box.
  EXPECT_EQ(GetClipBox(dc, &box), NULLREGION);
  ReleaseDC(w, dc);
  EXPECT_EQ(ReleaseDC(w, dc), 0);  // released twice: refused
}

TEST_F(PaintTest, WindowDcIncludesTheFrameClientDcDoesNot) {
  HWND w = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100);
  screen->Pump();
  HDC wdc = GetWindowDC(w);
  HDC cdc = GetDC(w);
  RECT wb, cb;
  GetClipBox(wdc, &wb);
  GetClipBox(cdc, &cb);
  EXPECT_EQ(wb, (RECT{0, 0, 200, 100}));
  // The client area is 200 minus a 4-pixel frame on each side, giving 192 wide. Its height is 100
  // minus 4 + 23 on top and 4 below, giving 69.
  EXPECT_EQ(cb, (RECT{0, 0, 192, 69}));
  EXPECT_EQ(WindowFromDC(cdc), w);
  // The region of WM_NCPAINT may be 1, "the whole frame".
  HDC ncdc = GetDCEx(w, reinterpret_cast<HRGN>(1), DCX_WINDOW | DCX_INTERSECTRGN);
  RECT nb;
  GetClipBox(ncdc, &nb);
  EXPECT_EQ(nb, (RECT{0, 0, 200, 100}));
  ReleaseDC(w, ncdc);
  ReleaseDC(w, wdc);
  ReleaseDC(w, cdc);
}

}  // namespace
}  // namespace wt::test
