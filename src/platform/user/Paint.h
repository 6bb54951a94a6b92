#pragma once
// Painting windows: invalidation, the paint messages and window device contexts.
//
// Every top-level window has one surface; its children paint into it at their place. A window
// device context draws on that surface through the window's visible region: the window's own
// area within its ancestors' client areas, less the siblings above it (WS_CLIPSIBLINGS) and its
// children (WS_CLIPCHILDREN), and nothing at all while the window is hidden or redraw is off
// (WM_SETREDRAW FALSE). Contexts must be released (ReleaseDC / EndPaint); what was drawn is then
// shown.
//
// Invalidating a window without WS_CLIPCHILDREN invalidates the children in the area too (as
// with RDW_ALLCHILDREN), since the parent's painting covers them.

#include "platform/user/UserConstants.h"
#include "platform/user/UserTypes.h"

namespace wt {

// `rect` / `region` in client coordinates; nullptr means the whole client area.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL ValidateRgn(HWND hwnd, HRGN region);
// RDW_INVALIDATE / RDW_VALIDATE, RDW_ERASE / RDW_NOERASE, RDW_FRAME / RDW_NOFRAME,
// RDW_INTERNALPAINT, RDW_ALLCHILDREN / RDW_NOCHILDREN, RDW_UPDATENOW, RDW_ERASENOW.
// hwnd nullptr means the desktop: every top-level window.
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);
// Sends WM_PAINT (to the window and its children) at once when something is to be repainted.
BOOL UpdateWindow(HWND hwnd);
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);  // FALSE when nothing is invalid
int GetUpdateRgn(HWND hwnd, HRGN into, BOOL erase);     // complexity of the copied region

// Sends WM_NCPAINT when the frame is due and WM_ERASEBKGND when erasing is due (fErase tells
// whether it was left undone), then returns a context clipped to the update region, which is
// emptied.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);

HDC GetDC(HWND hwnd);        // client area; nullptr hwnd: the whole screen (draws nowhere)
HDC GetWindowDC(HWND hwnd);  // whole window, (0, 0) at the window's top-left
// DCX_WINDOW, DCX_CLIPCHILDREN, DCX_CLIPSIBLINGS, DCX_PARENTCLIP, DCX_INTERSECTRGN and
// DCX_EXCLUDERGN (with `clip` in screen coordinates), DCX_INTERSECTUPDATE, DCX_CACHE (ignored).
HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags);
int ReleaseDC(HWND hwnd, HDC dc);  // 1 when released
HWND WindowFromDC(HDC dc);

}  // namespace wt
