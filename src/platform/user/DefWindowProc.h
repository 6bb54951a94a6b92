#pragma once
// The default window procedure: what a window does with a message it does not handle itself.
//
//  WM_NCCREATE          takes the window text from CREATESTRUCTW; TRUE
//  WM_NCCALCSIZE        client = window less frame, caption, edges and scroll bars
//  WM_NCHITTEST         HTCLIENT, HTCAPTION, HTSYSMENU, the buttons, sizing edges, HTBORDER
//  WM_NCPAINT           paints the plain frame; WM_NCACTIVATE repaints it, answers TRUE
//  WM_ERASEBKGND        fills with the class background brush; 1 when there is one
//  WM_PAINT             BeginPaint / EndPaint (validates)
//  WM_PRINT             frame, background, WM_PRINTCLIENT and children as the flags ask
//  WM_SETTEXT / WM_GETTEXT / WM_GETTEXTLENGTH   the window text (the caption is repainted)
//  WM_SETREDRAW         switches painting of the window off (FALSE) and on (TRUE)
//  WM_WINDOWPOSCHANGED  sends WM_MOVE and WM_SIZE
//  WM_SETCURSOR         asks the parent first; class cursor in the client, sizing arrows on edges
//  WM_MOUSEACTIVATE     asks the parent first; MA_ACTIVATE
//  WM_ACTIVATE          focuses the window when it becomes active
//  WM_NCLBUTTONDOWN     caption: SC_MOVE; edges: SC_SIZE; buttons: tracked, then their command
//  WM_NCLBUTTONDBLCLK   caption: maximise / restore; system-menu icon: SC_CLOSE
//  WM_RBUTTONUP / WM_NCRBUTTONUP   WM_CONTEXTMENU; on the caption: WM_POPUPSYSTEMMENU
//  WM_SYSCOMMAND        SC_CLOSE → WM_CLOSE, minimise / maximise / restore, the move and size
//                       loops (WM_ENTERSIZEMOVE, WM_SIZING / WM_MOVING, WM_EXITSIZEMOVE)
//  WM_SYSKEYDOWN        Alt+F4 → SC_CLOSE; Shift+F10 → WM_CONTEXTMENU at (-1, -1)
//  WM_KEYUP             the context-menu key → WM_CONTEXTMENU at (-1, -1)
//  WM_SYSCHAR           Alt+Space → SC_KEYMENU (lParam ' ')
//  WM_CLOSE             DestroyWindow
//  WM_MOUSEWHEEL, WM_CONTEXTMENU   passed to the parent of a child window
//  WM_CTLCOLOR*         system colours and brushes

#include "platform/user/UserTypes.h"

namespace wt {

LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace wt
