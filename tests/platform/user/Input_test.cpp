// Input: routing by hit test, activation and focus, capture, double clicks, leave tracking,
// cursors, the keyboard, the move and size loops, caption buttons and drops.

#include <functional>

#include "UserTestSupport.h"

namespace wt::test {
namespace {

using InputTest = UserTest;

// A top-level window at (100, 100), 200 x 150, with a sizing frame: client from (104, 127).
HWND Form() { return MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 200, 150); }

// The form's client area starts at (104, 127) and the other popup sits at (500, 500), so the click
// at (150, 160) lands in the form's client area and moves activation away from the popup.
TEST_F(InputTest, ClientClickActivatesAndArrivesInClientCoordinates) {
  HWND other = MakeWindow(WS_POPUP | WS_VISIBLE, 500, 500, 50, 50);
  HWND form = Form();
  SetActiveWindow(other);
  log.Clear();
  screen->Click(POINT{150, 160});
  EXPECT_EQ(GetActiveWindow(), form);
  // log.Of keeps only the form's messages of the listed kinds, in arrival order, so the expected
  // list checks both which messages arrive and their order, including two WM_SETCURSOR before the
  // activation.
  auto seen = log.Of(form, {WM_SETCURSOR, WM_MOUSEACTIVATE, WM_NCACTIVATE, WM_ACTIVATE, WM_LBUTTONDOWN, WM_LBUTTONUP});
  std::vector<UINT> expected = {WM_SETCURSOR, WM_SETCURSOR, WM_MOUSEACTIVATE, WM_NCACTIVATE, WM_ACTIVATE,
                                WM_LBUTTONDOWN, WM_LBUTTONUP};
  EXPECT_EQ(seen, expected);
  for (const Seen& s : log.All()) {
    if (s.hwnd == form && s.message == WM_LBUTTONDOWN) {
      // Screen point minus client origin: 150 - 104 = 46 and 160 - 127 = 33.
      EXPECT_EQ(GET_X_LPARAM(s.lParam), 150 - 104);
      EXPECT_EQ(GET_Y_LPARAM(s.lParam), 160 - 127);
      EXPECT_TRUE(s.wParam & MK_LBUTTON);
    }
    if (s.hwnd == form && s.message == WM_ACTIVATE) {
      EXPECT_EQ(LOWORD(s.wParam), WA_CLICKACTIVE);
    }
    if (s.hwnd == other && s.message == WM_ACTIVATE) {
      EXPECT_EQ(LOWORD(s.wParam), WA_INACTIVE);
    }
  }
}

// The point (150, 110) lies between the window top (100) and the client top (127), so the hit test
// answers HTCAPTION, and non-client messages carry the point unchanged in screen coordinates.
TEST_F(InputTest, NonClientClicksCarryTheHitCodeAndScreenCoordinates) {
  HWND form = Form();
  log.Clear();
  screen->MouseDown(POINT{150, 110});  // caption: the move loop starts and ends with no moves
  screen->MouseUp(POINT{150, 110});
  bool found = false;
  for (const Seen& s : log.All()) {
    if (s.hwnd == form && s.message == WM_NCLBUTTONDOWN) {
      found = true;
      EXPECT_EQ(s.wParam, static_cast<WPARAM>(HTCAPTION));
      EXPECT_EQ(GET_X_LPARAM(s.lParam), 150);
      EXPECT_EQ(GET_Y_LPARAM(s.lParam), 110);
    }
  }
  EXPECT_TRUE(found);
  RECT r;
  GetWindowRect(form, &r);
  // Pressing and releasing at one point runs the move loop with no motion, so the window keeps its
  // first rectangle.
  EXPECT_EQ(r, (RECT{100, 100, 300, 250}));
}

TEST_F(InputTest, DraggingTheCaptionMovesTheWindow) {
  HWND form = Form();
  log.Clear();
  // Dragging the caption by (+100, +50) shifts the rectangle from (100, 100, 300, 250) to (200,
  // 150, 400, 300).
  screen->Drag(POINT{150, 110}, POINT{250, 160});
  RECT r;
  GetWindowRect(form, &r);
  EXPECT_EQ(r, (RECT{200, 150, 400, 300}));
  auto seen = log.Of(form, {WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE});
  EXPECT_EQ(seen, (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}));
  EXPECT_GT(log.Count(form, WM_MOVING), 0);
  EXPECT_GT(log.Count(form, WM_WINDOWPOSCHANGING), 0);
  EXPECT_EQ(GetCapture(), nullptr);
  // (250, 250) lies outside the old rectangle, whose bottom edge 250 is exclusive, but inside the
  // new client area (204..396, 177..296), so this colour shows the window was repainted where it
  // moved.
  EXPECT_EQ(screen->PixelAt(250, 250), GetSysColor(COLOR_BTNFACE));  // shown at its new place
}

TEST_F(InputTest, DraggingTheCornerSizesTheWindowWithinItsLimits) {
  HWND form = Form();
  // Returning false leaves the message unanswered so default handling goes on; only the largest
  // tracking width is capped, at 260.
  log.SetHandler(form, [](HWND, UINT m, WPARAM, LPARAM lp, LRESULT*) {
    if (m == WM_GETMINMAXINFO) reinterpret_cast<MINMAXINFO*>(lp)->ptMaxTrackSize = POINT{260, 1000};
    return false;
  });
  // (298, 248) is inside the 4-pixel frame at the bottom-right corner. The drag asks for 300 x
  // 200, the width is held at 260, so right = 100 + 260 = 360 and bottom = 100 + 200 = 300.
  screen->Drag(POINT{298, 248}, POINT{398, 298});
  RECT r;
  GetWindowRect(form, &r);
  EXPECT_EQ(r, (RECT{100, 100, 360, 300}));  // width held at 260
  EXPECT_GT(log.Count(form, WM_SIZING), 0);
  bool sawBottomRight = false;
  for (const Seen& s : log.All()) sawBottomRight |= s.message == WM_SIZING && s.wParam == WMSZ_BOTTOMRIGHT;
  EXPECT_TRUE(sawBottomRight);
}

// The keys are queued before the move command is posted so the keyboard move loop reads them. The
// right arrow moves the window, and Escape puts it back at its starting rectangle.
TEST_F(InputTest, EscapeCancelsAKeyboardMove) {
  HWND form = Form();
  QueueKey(VK_RIGHT, true);
  QueueKey(VK_RIGHT, false);
  QueueKey(VK_ESCAPE, true);
  PostMessageW(form, WM_SYSCOMMAND, SC_MOVE, 0);
  screen->Pump();
  RECT r;
  GetWindowRect(form, &r);
  EXPECT_EQ(r, (RECT{100, 100, 300, 250}));
}

TEST_F(InputTest, CloseButtonClosesTheWindow) {
  HWND form = Form();
  RECT r;
  GetWindowRect(form, &r);
  // 14 pixels in from the right and top edges, which is (286, 114) for this form.
  POINT closeButton{r.right - 4 - 10, r.top + 4 + 10};
  EXPECT_EQ(SendMessageW(form, WM_NCHITTEST, 0, MakePointLParam(closeButton.x, closeButton.y)), HTCLOSE);
  screen->Click(closeButton);
  EXPECT_FALSE(IsWindow(form));
}

TEST_F(InputTest, ReleasingAwayFromTheButtonDoesNothing) {
  HWND form = Form();
  // Pressing on the close button at (286, 114) and releasing on the caption at (150, 114) must not
  // close: the button acts only on a release over it.
  screen->Drag(POINT{286, 114}, POINT{150, 114});
  EXPECT_TRUE(IsWindow(form));
}

TEST_F(InputTest, DoubleClickOnCaptionMaximises) {
  HWND form = Form();
  screen->DoubleClick(POINT{150, 110});
  EXPECT_TRUE(IsZoomed(form));
}

TEST_F(InputTest, DoubleClickTimeIsSettable) {
  // The destructor puts the default time back when the test ends, so later tests see 0 again.
  struct DefaultAfterwards {
    ~DefaultAfterwards() { SetDoubleClickTime(0); }
  } restore;
  HWND form = Form();
  struct Case {
    UINT set;        // passed to SetDoubleClickTime
    UINT effective;  // what GetDoubleClickTime reports then
    int gapMs;       // between the two clicks
    int doubles;
  } cases[] = {
      {200, 200, 150, 1}, {200, 200, 300, 0}, {900, 900, 800, 1},
      {0, 500, 450, 1},      // 0 is the default
      {0, 500, 600, 0},
      {60000, 5000, 4000, 1},  // kept within reason
  };
  // For each case, a gap shorter than the effective time gives one double click and a longer gap
  // gives none. Setting 0 reports the 500 default, and 60000 is clamped to 5000.
  for (const Case& c : cases) {
    EXPECT_TRUE(SetDoubleClickTime(c.set));
    EXPECT_EQ(GetDoubleClickTime(), c.effective) << c.set;
    log.Clear();
    screen->Click(POINT{150, 160});
    screen->Advance(c.gapMs);
    screen->Click(POINT{150, 160});
    EXPECT_EQ(log.Count(form, WM_LBUTTONDBLCLK), c.doubles) << c.set << " " << c.gapMs;
    // 6000 ms is longer than the largest effective time (5000), so the next case's first click
    // cannot pair with this case's last.
    screen->Advance(6000);  // the next case starts afresh
  }
}

TEST_F(InputTest, DoubleClicksNeedTheClassStyleTimeAndPlace) {
  HWND form = Form();
  log.Clear();
  screen->DoubleClick(POINT{150, 160});
  EXPECT_EQ(log.Count(form, WM_LBUTTONDBLCLK), 1);
  log.Clear();
  screen->Click(POINT{150, 160});
  // 600 ms is longer than the 500 ms default, so the second press counts as a plain one.
  screen->Advance(600);  // too late
  screen->Click(POINT{150, 160});
  EXPECT_EQ(log.Count(form, WM_LBUTTONDBLCLK), 0);
  EXPECT_EQ(log.Count(form, WM_LBUTTONDOWN), 2);
  // A class without CS_DBLCLKS gets two presses.
  WNDCLASSEXW wc;
  wc.lpfnWndProc = TestWindowProc;
  wc.lpszClassName = u"NoDouble";
  RegisterClassExW(&wc);
  HWND plain = CreateWindowExW(0, u"NoDouble", u"", WS_POPUP | WS_VISIBLE, 400, 400, 50, 50, nullptr, nullptr,
                               nullptr, nullptr);
  log.Clear();
  screen->DoubleClick(POINT{410, 410});
  EXPECT_EQ(log.Count(plain, WM_LBUTTONDBLCLK), 0);
  EXPECT_EQ(log.Count(plain, WM_LBUTTONDOWN), 2);
  DestroyWindow(plain);
  // The window is destroyed before its class is unregistered.
  UnregisterClassW(u"NoDouble", nullptr);
}

// The later window is on top. When it answers HTTRANSPARENT, the search goes on to the window
// beneath, which gets the button.
TEST_F(InputTest, TransparentHitTestPassesInputBelow) {
  HWND below = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  HWND above = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  log.SetHandler(above, [](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
    if (m != WM_NCHITTEST) return false;
    *r = HTTRANSPARENT;
    return true;
  });
  log.Clear();
  screen->Click(POINT{50, 50});
  EXPECT_EQ(log.Count(below, WM_LBUTTONDOWN), 1);
  EXPECT_EQ(log.Count(above, WM_LBUTTONDOWN), 0);
}

// glow is layered and WS_EX_TRANSPARENT, so it never takes mouse input. shadow is layered with
// per-pixel alpha, so only its opaque pixels take input.
TEST_F(InputTest, ClickThroughAndTransparentPixelsOfLayeredWindows) {
  HWND below = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  HWND glow = MakeWindow(WS_POPUP, 0, 0, 100, 100, nullptr,
                         WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE);
  HWND shadow = MakeWindow(WS_POPUP, 0, 0, 100, 100, nullptr, WS_EX_LAYERED | WS_EX_NOACTIVATE);
  // The shadow: opaque left half, transparent right half.
  PixelBitmap pixels(100, 100);
  for (int y = 0; y < 100; ++y) {
    // Only the left 50 columns are filled, so x = 25 hits an opaque pixel and x = 75 does not.
    for (int x = 0; x < 50; ++x) pixels.Row32(y)[x] = 0xFF204060u;
  }
  HDC src = CreateDCForBitmap(&pixels);
  SIZE size{100, 100};
  POINT zero{0, 0};
  // A constant alpha of 255 with AC_SRC_ALPHA lets each pixel's own alpha decide coverage and hit
  // testing.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  for (HWND h : {glow, shadow}) {
    ASSERT_TRUE(UpdateLayeredWindow(h, nullptr, &zero, &size, src, &zero, 0, &blend, ULW_ALPHA));
    // SW_SHOWNA shows each window without activating it.
    ShowWindow(h, SW_SHOWNA);
  }
  DeleteDC(src);
  log.Clear();
  // Neither layered window takes this point, so the click goes to the plain window below.
  screen->Click(POINT{75, 50});  // transparent pixel of the shadow, click-through glow above it
  EXPECT_EQ(log.Count(below, WM_LBUTTONDOWN), 1);
  screen->Click(POINT{25, 50});  // opaque pixel of the shadow
  EXPECT_EQ(log.Count(shadow, WM_LBUTTONDOWN), 1);
  EXPECT_EQ(log.Count(glow, WM_LBUTTONDOWN), 0);
  EXPECT_NE(GetActiveWindow(), shadow);  // WS_EX_NOACTIVATE
  // The opaque pixel is drawn on the screen with the colour stored in the bitmap.
  EXPECT_EQ(screen->PixelAt(25, 50), RGB(0x20, 0x40, 0x60));
}

// second was created last, so it starts active.
TEST_F(InputTest, MouseActivateAnswersDecideActivationAndEating) {
  HWND first = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
  HWND second = MakeWindow(WS_POPUP | WS_VISIBLE, 100, 0, 50, 50);
  ASSERT_EQ(GetActiveWindow(), second);
  log.SetHandler(first, [](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
    if (m != WM_MOUSEACTIVATE) return false;
    *r = MA_NOACTIVATEANDEAT;
    return true;
  });
  log.Clear();
  // MA_NOACTIVATEANDEAT leaves second active and discards the button press. The release is not
  // discarded, so first still sees WM_LBUTTONUP.
  screen->Click(POINT{10, 10});
  EXPECT_EQ(GetActiveWindow(), second);
  EXPECT_EQ(log.Count(first, WM_LBUTTONDOWN), 0);
  EXPECT_EQ(log.Count(first, WM_LBUTTONUP), 1);
}

// While b holds the capture, it gets the move even though the pointer is over a.
TEST_F(InputTest, CaptureGetsAllMouseInputInClientCoordinates) {
  HWND a = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
  HWND b = MakeWindow(WS_POPUP | WS_VISIBLE, 200, 200, 50, 50);
  SetCapture(b);
  log.Clear();
  screen->MoveMouse(POINT{10, 10});
  EXPECT_EQ(log.Count(a, WM_MOUSEMOVE), 0);
  ASSERT_EQ(log.Count(b, WM_MOUSEMOVE), 1);
  for (const Seen& s : log.All()) {
    if (s.hwnd == b && s.message == WM_MOUSEMOVE) {
      // b is a frameless popup at (200, 200), so its client origin is there too: 10 - 200 = -190
      // on each axis.
      EXPECT_EQ(GET_X_LPARAM(s.lParam), -190);
      EXPECT_EQ(GET_Y_LPARAM(s.lParam), -190);
    }
  }
  // SetCapture returns the previous holder and sends it WM_CAPTURECHANGED. Releasing the capture
  // notifies a in the same way.
  HWND previous = SetCapture(a);
  EXPECT_EQ(previous, b);
  EXPECT_EQ(log.Count(b, WM_CAPTURECHANGED), 1);
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(log.Count(a, WM_CAPTURECHANGED), 1);
}

TEST_F(InputTest, MouseLeaveIsPostedOnceWhenThePointerLeaves) {
  HWND w = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 200, 150);
  screen->MoveMouse(POINT{150, 160});
  TRACKMOUSEEVENT tme;
  tme.dwFlags = TME_LEAVE;
  tme.hwndTrack = w;
  ASSERT_TRUE(TrackMouseEvent(&tme));
  // Moving within the client area keeps tracking on without posting.
  screen->MoveMouse(POINT{160, 170});
  EXPECT_EQ(log.Count(w, WM_MOUSELEAVE), 0);
  screen->MoveMouse(POINT{150, 110});  // onto the caption: the client is left
  // Leaving the client ends the tracking, so later moves, even off the window, post no second
  // WM_MOUSELEAVE.
  EXPECT_EQ(log.Count(w, WM_MOUSELEAVE), 1);
  screen->MoveMouse(POINT{10, 10});
  EXPECT_EQ(log.Count(w, WM_MOUSELEAVE), 1);
  // Non-client tracking ends when the pointer goes into the client area.
  screen->MoveMouse(POINT{150, 110});
  // Non-client tracking starts with the pointer on the caption. Entering the client area at (150,
  // 160) counts as leaving the non-client area.
  tme.dwFlags = TME_LEAVE | TME_NONCLIENT;
  TrackMouseEvent(&tme);
  screen->MoveMouse(POINT{150, 160});
  EXPECT_EQ(log.Count(w, WM_NCMOUSELEAVE), 1);
  // Asking to track while already outside posts at once.
  tme.dwFlags = TME_LEAVE | TME_NONCLIENT;
  // The pointer is already in the client area, outside what is tracked, so the message is posted
  // at once and the pump delivers it.
  TrackMouseEvent(&tme);
  screen->Pump();
  EXPECT_EQ(log.Count(w, WM_NCMOUSELEAVE), 2);
}

TEST_F(InputTest, HoverComesAfterTheHoverTimeAtRest) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  screen->MoveMouse(POINT{50, 50});
  TRACKMOUSEEVENT tme;
  tme.dwFlags = TME_HOVER;
  tme.hwndTrack = w;
  tme.dwHoverTime = 100;
  TrackMouseEvent(&tme);
  // After 50 of the 100 ms, nothing is posted yet. After 50 + 60 = 110 ms at rest, the hover
  // arrives once pumped.
  screen->Advance(50);
  EXPECT_EQ(log.Count(w, WM_MOUSEHOVER), 0);
  screen->Advance(60);
  screen->Pump();
  EXPECT_EQ(log.Count(w, WM_MOUSEHOVER), 1);
}

TEST_F(InputTest, SetCursorChoosesSizingArrowsOnEdges) {
  Form();
  // x = 101 is inside the 4-pixel left frame (100..104) halfway down, giving the horizontal sizing
  // arrow. (299, 249) is in the bottom-right corner, and (150, 175) is in the client area.
  screen->MoveMouse(POINT{101, 175});
  EXPECT_EQ(GetCursorShapeId(GetCursor()), IDC_SIZEWE);
  screen->MoveMouse(POINT{299, 249});
  EXPECT_EQ(GetCursorShapeId(GetCursor()), IDC_SIZENWSE);
  screen->MoveMouse(POINT{150, 175});
  EXPECT_EQ(GetCursorShapeId(GetCursor()), IDC_ARROW);
  // The cursor that WM_SETCURSOR chose is also the one handed to the presenter.
  EXPECT_EQ(screen->Presenter().Cursor(), GetCursor());
}

TEST_F(InputTest, ActivationAndFocusMessages) {
  HWND a = Form();
  HWND edit = MakeWindow(WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, a);
  HWND b = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 100, 200, 150);
  log.Clear();
  // b was created last and is active. Focusing a's child first moves activation to a, then focus
  // goes to a and then to the edit.
  SetFocus(edit);  // activates a first
  EXPECT_EQ(GetActiveWindow(), a);
  EXPECT_EQ(GetFocus(), edit);
  auto order = log.Of(nullptr, {WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS});
  std::vector<UINT> expected = {WM_NCACTIVATE, WM_ACTIVATE,   // b loses activation
                                WM_NCACTIVATE, WM_ACTIVATE,   // a gains it,
                                WM_KILLFOCUS, WM_SETFOCUS,    // focuses itself (b loses the focus)
                                WM_KILLFOCUS, WM_SETFOCUS};   // then the edit
  EXPECT_EQ(order, expected);
  SetActiveWindow(b);
  // Activating a window with no children gives the focus to that window itself.
  EXPECT_EQ(GetFocus(), b);
}

TEST_F(InputTest, ApplicationActivationIsAnnouncedToAllTopLevelWindows) {
  HWND a = MakeWindow(WS_POPUP, 0, 0, 10, 10);
  HWND b = MakeWindow(WS_POPUP, 0, 0, 10, 10);
  // The application is made inactive first, so the following activation is a real change and is
  // announced.
  QueueAppActivation(false, nullptr);
  screen->Pump();
  log.Clear();
  QueueAppActivation(true, a);
  screen->Pump();
  EXPECT_EQ(log.Count(a, WM_ACTIVATEAPP), 1);
  // Both top-level windows hear it, even though neither has WS_VISIBLE.
  EXPECT_EQ(log.Count(b, WM_ACTIVATEAPP), 1);
  QueueAppActivation(false, nullptr);
  screen->Pump();
  EXPECT_EQ(GetActiveWindow(), nullptr);
  // Deactivating the application clears the active window and is announced again, so b's count
  // reaches 2.
  EXPECT_EQ(log.Count(b, WM_ACTIVATEAPP), 2);
}

TEST_F(InputTest, KeysGoToTheFocusAndAltMakesSystemKeys) {
  HWND form = Form();
  HWND edit = MakeWindow(WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, form);
  SetFocus(edit);
  log.Clear();
  screen->Key('X', u'x');
  EXPECT_EQ(log.Of(edit, {WM_KEYDOWN, WM_CHAR, WM_KEYUP}), (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
  // Alt+Space: the system menu command reaches the top-level window.
  log.Clear();
  screen->KeyDown(VK_MENU);
  screen->Key(VK_SPACE, u' ');
  screen->KeyUp(VK_MENU);
  // The focused edit gets two system key presses while Alt is held: one for Alt itself and one for
  // Space.
  EXPECT_EQ(log.Count(edit, WM_SYSKEYDOWN), 2);
  bool keyMenu = false;
  for (const Seen& s : log.All()) {
    // The low four bits of a system command code are masked off before comparing. SC_KEYMENU
    // carries the typed character in lParam.
    keyMenu |= s.hwnd == form && s.message == WM_SYSCOMMAND && (s.wParam & 0xFFF0) == SC_KEYMENU && s.lParam == u' ';
  }
  EXPECT_TRUE(keyMenu);
  // Alt+F4 closes.
  screen->KeyDown(VK_MENU);
  screen->Key(VK_F4);
  screen->KeyUp(VK_MENU);
  // Alt+F4 destroys the form, and its edit child with it.
  EXPECT_FALSE(IsWindow(form));
}

TEST_F(InputTest, ContextMenuKeysAskTheFocusAndItsParentsForAMenu) {
  HWND form = Form();
  HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, form);
  SetFocus(child);
  // Collects the lParam of each WM_CONTEXTMENU that window h got on behalf of the focused child.
  auto menus = [&](HWND h) {
    std::vector<LPARAM> at;
    for (const Seen& s : log.All())
      if (s.hwnd == h && s.message == WM_CONTEXTMENU && s.wParam == reinterpret_cast<WPARAM>(child)) at.push_back(s.lParam);
    return at;
  };
  struct Case {
    const char* keys;
    std::function<void()> press;
    size_t menus;
  } cases[] = {
      {"Shift+F10", [&] { screen->KeyDown(VK_SHIFT); screen->Key(VK_F10); screen->KeyUp(VK_SHIFT); }, 1},
      {"context-menu key", [&] { screen->Key(VK_APPS); }, 1},
      {"F10", [&] { screen->Key(VK_F10); }, 0},
      {"Shift", [&] { screen->Key(VK_SHIFT); }, 0},
  };
  for (const Case& c : cases) {
    log.Clear();
    // Only Shift+F10 and the context-menu key ask for a menu; F10 alone and Shift alone do not.
    // Each request reaches both the child and, unanswered, the form, still naming the child in
    // wParam.
    c.press();
    // From the keyboard (-1, -1); unanswered, it goes on to the parent.
    EXPECT_EQ(menus(child), std::vector<LPARAM>(c.menus, -1)) << c.keys;
    EXPECT_EQ(menus(form), std::vector<LPARAM>(c.menus, -1)) << c.keys;
  }
}

TEST_F(InputTest, WheelGoesToTheFocusAndUpToItsParent) {
  HWND form = Form();
  HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, form);
  SetFocus(child);
  log.Clear();
  // The child covers screen (114, 137) to (164, 157), so (150, 160) is just below it over the
  // form. The wheel still goes to the focused child first.
  screen->Wheel(POINT{150, 160}, -WHEEL_DELTA);
  EXPECT_EQ(log.Count(child, WM_MOUSEWHEEL), 1);
  EXPECT_EQ(log.Count(form, WM_MOUSEWHEEL), 1);  // the default passes it on
}

TEST_F(InputTest, DroppedFilesReachTheAcceptingWindow) {
  HWND form = Form();
  HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, form);
  // With no window accepting files yet, DropFiles reports that nothing took the drop.
  EXPECT_FALSE(screen->DropFiles(POINT{110, 130}, {u"/tmp/a.txt"}));  // nobody accepts yet
  DragAcceptFiles(form, TRUE);
  std::vector<std::u16string> paths;
  UINT count = 0;
  POINT where{};
  log.SetHandler(form, [&](HWND, UINT m, WPARAM wp, LPARAM, LRESULT* r) {
    if (m != WM_DROPFILES) return false;
    auto drop = reinterpret_cast<HDROP>(wp);
    // Index 0xFFFFFFFF asks for the number of files instead of a name.
    count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
      // A null buffer returns the name's length without its terminator. The buffer gets one extra
      // slot for the terminator, and resize then drops it.
      UINT length = DragQueryFileW(drop, i, nullptr, 0);
      std::u16string s(length + 1, u'\0');
      EXPECT_EQ(DragQueryFileW(drop, i, s.data(), length + 1), length);
      s.resize(length);
      paths.push_back(s);
    }
    DragQueryPoint(drop, &where);
    DragFinish(drop);
    DragFinish(drop);  // twice: ignored
    // Once finished, the handle reports no files.
    EXPECT_EQ(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0), 0u);
    *r = 0;
    return true;
  });
  // The child does not accept files, so the drop goes to the accepting form.
  EXPECT_TRUE(screen->DropFiles(POINT{110, 130}, {u"/tmp/a.txt", u"/tmp/Папка"}));  // onto the child
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(paths, (std::vector<std::u16string>{u"/tmp/a.txt", u"/tmp/Папка"}));
  // Relative to the form's client origin (104, 127): 110 - 104 = 6 and 130 - 127 = 3.
  EXPECT_EQ(where, (POINT{6, 3}));
  (void)child;
  EXPECT_EQ(static_cast<UINT>(WM_DROPFILES), 0x233u);
}

}  // namespace
}  // namespace wt::test

namespace wt::test {
namespace {

TEST_F(InputTest, CaptionButtonsMaximiseRestoreAndMinimise) {
  HWND form = Form();
  RECT r;
  GetWindowRect(form, &r);
  // For this form the point is (300 - 50, 114) = (250, 114), 36 pixels left of the close button's
  // point.
  POINT maxButton{r.right - 4 - 36 - 10, r.top + 4 + 10};
  EXPECT_EQ(SendMessageW(form, WM_NCHITTEST, 0, MakePointLParam(maxButton.x, maxButton.y)), HTMAXBUTTON);
  screen->Click(maxButton);
  ASSERT_TRUE(IsZoomed(form));
  GetWindowRect(form, &r);
  // The maximised window has a new rectangle, so the restore button's point is measured from it
  // again.
  POINT restore{r.right - 4 - 36 - 10, r.top + 4 + 10};
  screen->Click(restore);
  EXPECT_FALSE(IsZoomed(form));
  // Restoring brings back (100, 100, 300, 250), so the minimise button's point, (214, 114), is
  // taken from the original size.
  POINT minButton{100 + 200 - 4 - 72 - 10, 100 + 4 + 10};
  EXPECT_EQ(SendMessageW(form, WM_NCHITTEST, 0, MakePointLParam(minButton.x, minButton.y)), HTMINBUTTON);
  screen->Click(minButton);
  EXPECT_TRUE(IsIconic(form));
  // The only window is minimised, so no surface layers are left.
  EXPECT_TRUE(GetSurfaceLayers().empty());  // a minimised window is not on the screen
}

TEST_F(InputTest, AHoleInARegionLetsThePointBelongToTheWindowBelow) {
  HWND form = Form();
  // The popup is owned by the form and covers it from (90, 90), so it takes the points over the
  // form.
  HWND border = MakeWindow(WS_POPUP | WS_VISIBLE, 90, 90, 220, 170, form, WS_EX_NOACTIVATE);
  HRGN whole = CreateRectRgn(0, 0, 220, 170);
  // Window coordinates (60, 70) of the popup are screen (150, 160).
  HRGN pixel = CreateRectRgn(60, 70, 61, 71);
  CombineRgn(whole, whole, pixel, RGN_DIFF);
  DeleteObject(pixel);
  EXPECT_EQ(WindowFromPoint(POINT{150, 160}), border);
  // After the call the window owns the region, so it is not deleted here.
  SetWindowRgn(border, whole, FALSE);
  // Only the hole's single pixel falls through to the form; its neighbour (151, 160) still belongs
  // to the popup.
  EXPECT_EQ(WindowFromPoint(POINT{150, 160}), form);
  EXPECT_EQ(WindowFromPoint(POINT{151, 160}), border);
}

}  // namespace
}  // namespace wt::test
