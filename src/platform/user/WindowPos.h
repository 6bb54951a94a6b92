#pragma once
// Where windows are: rectangles, coordinate mapping, position, size and z-order, showing and
// the minimised / maximised states, window regions and layered windows.
//
// Z-order: top-level windows with WS_EX_TOPMOST form a band above the others; raising a window
// raises the windows it owns with it (above it) unless SWP_NOOWNERZORDER is given. An explicit
// "insert after" is honoured as asked, even below the owner (a shadow window sits right below
// the form it belongs to).

#include "platform/user/UserConstants.h"
#include "platform/user/UserTypes.h"

namespace wt {

// ---- Rectangles and mapping ---------------------------------------------------------------------
BOOL GetWindowRect(HWND hwnd, RECT* rect);  // screen coordinates
BOOL GetClientRect(HWND hwnd, RECT* rect);  // (0, 0, width, height)
BOOL ClientToScreen(HWND hwnd, POINT* point);
BOOL ScreenToClient(HWND hwnd, POINT* point);
// Maps from one window's client coordinates to another's (nullptr: the screen). Returns the
// horizontal offset in the low word and the vertical in the high word.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
// The window rectangle that gives a client rectangle for these styles.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);

// ---- Position, size, z-order ----------------------------------------------------------------
// Sends WM_WINDOWPOSCHANGING (unless SWP_NOSENDCHANGING), WM_NCCALCSIZE when the size or frame
// changes, and WM_WINDOWPOSCHANGED (whose default sends WM_MOVE and WM_SIZE). Activates a
// top-level window unless SWP_NOACTIVATE.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL BringWindowToTop(HWND hwnd);

// ---- Showing and states ---------------------------------------------------------------------
// Returns nonzero when the window was visible before. Sends WM_SHOWWINDOW on a change of
// visibility; minimising and maximising go through the HCBT_MINMAX hook and WM_GETMINMAXINFO.
BOOL ShowWindow(HWND hwnd, int command);
BOOL IsWindowVisible(HWND hwnd);  // visible with every ancestor visible
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement);
BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement);

// ---- Window regions ---------------------------------------------------------------------------
// The window takes the region (window coordinates) and deletes it when replaced or destroyed;
// nullptr removes the region. Points outside the region do not belong to the window.
int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw);
// Copies the region into `into`; returns its complexity, or 0 (ERROR) when there is none.
int GetWindowRgn(HWND hwnd, HRGN into);

// ---- Layered windows (WS_EX_LAYERED) -------------------------------------------------------------
// The window shows the given pixels (premultiplied alpha with ULW_ALPHA and AC_SRC_ALPHA) at the
// given position and size, blended with the constant alpha of `blend`; it is not painted
// through WM_PAINT. A layered window shows nothing until this or SetLayeredWindowAttributes.
BOOL UpdateLayeredWindow(HWND hwnd, HDC screenDc, const POINT* position, const SIZE* size,
                         HDC source, const POINT* sourcePoint, COLORREF key,
                         const BLENDFUNCTION* blend, DWORD flags);
// The window is painted as usual and shown with a constant alpha (LWA_ALPHA) and/or without the
// pixels of a key colour (LWA_COLORKEY).
BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags);
BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags);

}  // namespace wt
