// Input from the X server: clicks and keys reach the right window, activation follows the X
// focus, the window manager's close request and our own move loop.

#include "platform/x11/X11Scene.h"

namespace wt::test {
namespace {

// Turns a coordinate into an argument for XdoTool.
std::string Num(LONG v) { return std::to_string(v); }

TEST_P(X11SceneTest, ClickAndKeyReachTheWindowUnderThePointer) {
  POINT p = ScreenPointOf(pad, 30, 25);
  // The predicate waits until the button release has reached pad.
  ASSERT_TRUE(XdoTool({"mousemove", Num(p.x), Num(p.y), "click", "1"}, [&] { return Count(pad, WM_LBUTTONUP) > 0; }));
  const Logged* down = Last(pad, WM_LBUTTONDOWN);
  ASSERT_NE(down, nullptr);
  // The coordinates are client coordinates of pad, the same 30,25 given to ScreenPointOf.
  EXPECT_EQ(GET_X_LPARAM(down->lParam), 30);
  EXPECT_EQ(GET_Y_LPARAM(down->lParam), 25);
  // The click went only to the child under the pointer, not to main.
  EXPECT_EQ(Count(main, WM_LBUTTONDOWN), 0);
  EXPECT_EQ(GetFocus(), pad);
  // The X focus went to the main window's native window, so keys arrive there and the window
  // system hands them to the focused child.
  ASSERT_TRUE(PumpUntil([&] {
    ::Window f = 0;
    int revert = 0;
    XGetInputFocus(probe, &f, &revert);
    return f == Xid(main);
  }));
  // The wait is for four key releases: a, Shift, b and Left.
  ASSERT_TRUE(XdoTool({"key", "a", "shift+b", "Left"}, [&] { return Count(pad, WM_KEYUP) >= 4; }));
  std::u16string typed;
  bool left = false;
  // WM_CHAR carries the layout's characters; the arrow comes as a virtual key only.
  for (const Logged& l : SceneLogOf(pad)) {
    if (l.message == WM_CHAR) typed.push_back(static_cast<char16_t>(l.wParam));
    if (l.message == WM_KEYDOWN && l.wParam == VK_LEFT) left = true;
  }
  // Shift held with b produces the character B.
  EXPECT_EQ(typed, u"aB");
  EXPECT_TRUE(left);
}

TEST_P(X11SceneTest, ClickOnAnotherWindowActivatesItAndMovesTheXFocus) {
  POINT p = ScreenPointOf(dialog, 50, 50);
  ASSERT_TRUE(XdoTool({"mousemove", Num(p.x), Num(p.y), "click", "1"}, [&] { return GetActiveWindow() == dialog; }));
  EXPECT_GT(Count(dialog, WM_ACTIVATE), 0);
  EXPECT_TRUE(PumpUntil([&] {
    ::Window f = 0;
    int revert = 0;
    XGetInputFocus(probe, &f, &revert);
    return f == Xid(dialog);
  }));
}

TEST_P(X11SceneTest, FocusTakenByAnotherApplicationDeactivates) {
  ASSERT_EQ(GetActiveWindow(), main);
  ::Window other = XCreateSimpleWindow(probe, DefaultRootWindow(probe), 0, 600, 50, 50, 0, 0, 0);
  XMapWindow(probe, other);
  XSync(probe, False);
  XSetInputFocus(probe, other, RevertToParent, CurrentTime);
  XSync(probe, False);
  // Losing the X focus leaves the program with no active window.
  EXPECT_TRUE(PumpUntil([&] { return GetActiveWindow() == nullptr; }));
  EXPECT_GT(Count(main, WM_ACTIVATEAPP), 0);
  XDestroyWindow(probe, other);
}

TEST_P(X11SceneTest, WindowManagerCloseRequestArrivesAsWmClose) {
  XClientMessageEvent m{};
  m.type = ClientMessage;
  m.window = Xid(dialog);
  m.message_type = XInternAtom(probe, "WM_PROTOCOLS", False);
  m.format = 32;
  m.data.l[0] = static_cast<long>(XInternAtom(probe, "WM_DELETE_WINDOW", False));
  m.data.l[1] = CurrentTime;
  // The event is sent as a window manager would send it: WM_DELETE_WINDOW inside a WM_PROTOCOLS
  // client message.
  XSendEvent(probe, Xid(dialog), False, NoEventMask, reinterpret_cast<XEvent*>(&m));
  XSync(probe, False);
  EXPECT_TRUE(PumpUntil([&] { return Count(dialog, WM_CLOSE) > 0; }));
}

TEST_P(X11SceneTest, DraggingTheCaptionMovesTheWindowWithoutAWindowManager) {
  RECT before;
  GetWindowRect(main, &before);
  // A point 12 pixels below the top edge lies on the caption.
  int x = before.left + 200, y = before.top + 12;  // on the caption
  ASSERT_TRUE(XdoTool({"mousemove", Num(x), Num(y), "mousedown", "1", "mousemove", Num(x + 30), Num(y + 20),
                       "mousemove", Num(x + 60), Num(y + 40), "mouseup", "1"},
                      [&] { return Count(main, WM_EXITSIZEMOVE) > 0; }));
  RECT after;
  GetWindowRect(main, &after);
  // The window moved by the full drag, 60 across and 40 down.
  EXPECT_EQ(after.left, before.left + 60);
  EXPECT_EQ(after.top, before.top + 40);
  screen->Pump();
  XSync(probe, False);
  XWindowAttributes a{};
  XGetWindowAttributes(probe, Xid(main), &a);
  // After pumping, the native X window sits at the same place as the window rectangle.
  EXPECT_EQ(a.x, after.left);
  EXPECT_EQ(a.y, after.top);
}

TEST_P(X11SceneTest, WheelAndRightButtonArrive) {
  POINT p = ScreenPointOf(pad, 40, 30);
  // In X, buttons 4 and 5 are wheel up and wheel down, and button 3 is the right button; the wait
  // ends on its release.
  ASSERT_TRUE(XdoTool({"mousemove", Num(p.x), Num(p.y), "click", "1", "click", "4", "click", "5", "click", "3"},
                      [&] { return Count(pad, WM_RBUTTONUP) > 0; }));
  int up = 0, down = 0;
  for (const Logged& l : SceneLogOf(pad)) {
    if (l.message != WM_MOUSEWHEEL) continue;
    (static_cast<short>(HIWORD(l.wParam)) > 0 ? up : down)++;
  }
  EXPECT_EQ(up, 1);
  EXPECT_EQ(down, 1);
}

}  // namespace
}  // namespace wt::test
