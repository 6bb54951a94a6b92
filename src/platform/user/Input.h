#pragma once
// Input state: activation, focus, capture, mouse-leave tracking, key state and the pointer.
//
// Mouse input goes to the window under the pointer chosen by WM_NCHITTEST (HTTRANSPARENT and
// click-through layered windows pass it to what lies below); HTCLIENT gives client messages
// (client coordinates), any other code the WM_NC* messages (hit code in wParam, screen
// coordinates). While a window has the capture, all mouse input goes to it as client messages.
// A press on an inactive window first asks WM_MOUSEACTIVATE; WS_EX_NOACTIVATE windows are never
// activated by clicks.

#include "platform/user/UserTypes.h"

namespace wt {

// Activation of top-level windows: WM_NCACTIVATE and WM_ACTIVATE to the window losing and the
// one gaining activation, WM_ACTIVATEAPP when the application as a whole gains or loses it.
HWND SetActiveWindow(HWND hwnd);  // returns the previously active window
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND hwnd);
HWND GetForegroundWindow();

// Keyboard focus: WM_KILLFOCUS to the old window, then WM_SETFOCUS to the new one. Focusing a
// window of an inactive top-level window activates it first.
HWND SetFocus(HWND hwnd);  // returns the previous focus window
HWND GetFocus();

HWND SetCapture(HWND hwnd);  // WM_CAPTURECHANGED goes to the window losing the capture
BOOL ReleaseCapture();
HWND GetCapture();

// TME_LEAVE: WM_MOUSELEAVE (or WM_NCMOUSELEAVE with TME_NONCLIENT) is posted once when the
// pointer leaves the window's client (non-client) area; TME_HOVER: WM_MOUSEHOVER after the hover
// time at rest. TME_CANCEL stops, TME_QUERY reports.
BOOL TrackMouseEvent(TRACKMOUSEEVENT* track);

// Key state as of the last message taken: bit 15 down, bit 0 toggled.
short GetKeyState(int virtualKey);
short GetAsyncKeyState(int virtualKey);

BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);  // moves the pointer as if the mouse did
// The longest time between the clicks of a double click, in milliseconds (500 until a screen
// that knows the desktop's setting changes it).
UINT GetDoubleClickTime();
// 0 restores the default; values are kept within 1 to 5000.
BOOL SetDoubleClickTime(UINT milliseconds);

// The deepest visible, enabled window at a screen point (by rectangles and window regions,
// without asking WM_NCHITTEST); click-through layered windows are skipped.
HWND WindowFromPoint(POINT screenPoint);
// The child of `parent` at a point of its client area (parent itself when no child is there,
// nullptr outside); CWP_SKIPINVISIBLE / CWP_SKIPDISABLED / CWP_SKIPTRANSPARENT.
inline constexpr UINT CWP_ALL = 0x0000;
inline constexpr UINT CWP_SKIPINVISIBLE = 0x0001;
inline constexpr UINT CWP_SKIPDISABLED = 0x0002;
inline constexpr UINT CWP_SKIPTRANSPARENT = 0x0004;
HWND ChildWindowFromPointEx(HWND parent, POINT clientPoint, UINT flags);
HWND ChildWindowFromPoint(HWND parent, POINT clientPoint);

}  // namespace wt
