#pragma once
// Scroll-bar controls ("scrollbar" windows, SB_CTL). The bar tells its parent WM_VSCROLL or
// WM_HSCROLL (code in the low word of wParam, the position for SB_THUMBTRACK and
// SB_THUMBPOSITION in the high word, the bar's handle in lParam). Windows' own frame scroll bars
// (SB_HORZ / SB_VERT) are not offered: controls that scroll draw their bar themselves.

#include "platform/user/ControlConstants.h"
#include "platform/user/UserTypes.h"

namespace wt {

int SetScrollInfo(HWND bar, int which, const SCROLLINFO* info, BOOL redraw);  // the new position
BOOL GetScrollInfo(HWND bar, int which, SCROLLINFO* info);
int SetScrollPos(HWND bar, int which, int pos, BOOL redraw);  // the previous position
int GetScrollPos(HWND bar, int which);
BOOL SetScrollRange(HWND bar, int which, int min, int max, BOOL redraw);

}  // namespace wt
