// The default window procedure.

#include "platform/user/DefWindowProc.h"

#include <algorithm>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Rect.h"
#include "platform/gdi/SysColors.h"
#include "platform/user/Cursor.h"
#include "platform/user/Hook.h"
#include "platform/user/Input.h"
#include "platform/user/Message.h"
#include "platform/user/MoveSizeLoop.h"
#include "platform/user/NonClient.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"
#include "platform/user/WindowHost.h"
#include "platform/user/WindowObject.h"
#include "platform/user/WindowPos.h"

namespace wt {

using detail::Window;

namespace {

// Maps a non-client hit-test code to a sizing cursor: each edge pair shares a straight arrow and
// each opposite corner pair a diagonal; any other code gets the plain arrow.
HCURSOR CursorForHit(int hit) {
  UINT id = IDC_ARROW;
  switch (hit) {
    case HTLEFT:
    case HTRIGHT: id = IDC_SIZEWE; break;
    case HTTOP:
    case HTBOTTOM: id = IDC_SIZENS; break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: id = IDC_SIZENWSE; break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: id = IDC_SIZENESW; break;
    default: break;
  }
  return LoadCursorW(nullptr, MAKEINTRESOURCEW(id));
}

// Paints the frame at once through the window DC instead of invalidating it. It does nothing when
// the window is not really visible or no DC is available.
void PaintFrameNow(Window* w) {
  if (!detail::IsReallyVisible(w)) return;
  HDC dc = GetWindowDC(w->handle);
  if (!dc) return;
  detail::PaintPlainFrame(w, dc, w->ncActive);
  ReleaseDC(w->handle, dc);
}

bool HasFrameToPaint(const Window* w) {
  return (w->style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME | WS_VSCROLL | WS_HSCROLL)) ||
         (w->exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_DLGMODALFRAME));
}

// A null text is stored as empty. Only a window with the full caption repaints its frame, and only
// a top-level one reports the change to the host.
LRESULT SetText(Window* w, const char16_t* text) {
  w->text = text ? text : u"";
  // WS_CAPTION is two style bits, so the equality needs both; WS_BORDER alone is not a caption.
  if ((w->style & WS_CAPTION) == WS_CAPTION) {
    if (w->IsTopLevel()) detail::ReportChange(w, static_cast<int>(WindowChange::Text));
    if (detail::IsReallyVisible(w)) PaintFrameNow(w);
  }
  return TRUE;
}

// Fills the client area in client coordinates with the class brush. Returning 0 when the class has
// none tells the caller the background was left unerased.
LRESULT EraseBackground(Window* w, HDC dc) {
  HBRUSH brush = w->cls->background;
  if (!brush) return 0;
  RECT r{0, 0, RectWidth(w->client), RectHeight(w->client)};
  FillRect(dc, &r, brush);
  return 1;
}

// The frame is drawn in window coordinates. Background, client and children are drawn with the
// origin moved to the client area and clipped to it. SaveDC and RestoreDC undo those changes
// before returning.
void Print(Window* w, HDC dc, LPARAM flags) {
  HWND hwnd = w->handle;
  if ((flags & PRF_CHECKVISIBLE) && !detail::IsReallyVisible(w)) return;
  if (flags & PRF_NONCLIENT) detail::PaintPlainFrame(w, dc, w->ncActive);
  POINT clientOffset{w->client.left - w->rect.left, w->client.top - w->rect.top};
  int saved = SaveDC(dc);
  OffsetViewportOrgEx(dc, clientOffset.x, clientOffset.y, nullptr);
  IntersectClipRect(dc, 0, 0, RectWidth(w->client), RectHeight(w->client));
  if (flags & PRF_ERASEBKGND) SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  // Find is asked again because the WM_ERASEBKGND handler may have destroyed the window; w is
  // fetched again for the children for the same reason.
  if ((flags & PRF_CLIENT) && detail::Find(hwnd)) {
    SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), flags);
  }
  if ((flags & PRF_CHILDREN) && (w = detail::Find(hwnd)) != nullptr) {
    std::vector<HWND> kids;
    // The handles are copied first, from the back of the child list to the front, because each
    // WM_PRINT may create or destroy windows; each is looked up again.
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) kids.push_back((*it)->handle);
    for (HWND k : kids) {
      Window* c = detail::Find(k);
      if (!c || !c->Visible()) continue;
      int s2 = SaveDC(dc);
      OffsetViewportOrgEx(dc, c->rect.left, c->rect.top, nullptr);
      IntersectClipRect(dc, 0, 0, RectWidth(c->rect), RectHeight(c->rect));
      // PRF_NONCLIENT is forced so every child also draws its own frame.
      SendMessageW(k, WM_PRINT, reinterpret_cast<WPARAM>(dc), flags | PRF_NONCLIENT);
      RestoreDC(dc, s2);
    }
  }
  RestoreDC(dc, saved);
}

LRESULT SysCommand(Window* w, WPARAM wParam, LPARAM lParam) {
  HWND hwnd = w->handle;
  // A CBT hook answering nonzero cancels the command.
  if (detail::CallCbtHooks(HCBT_SYSCOMMAND, wParam, lParam) != 0) return 0;
  // The low four bits are masked off, so SC_MOVE + HTCAPTION from a caption press still lands on
  // SC_MOVE.
  switch (wParam & 0xFFF0) {
    case SC_CLOSE:
      if (!(w->cls->style & CS_NOCLOSE)) SendMessageW(hwnd, WM_CLOSE, 0, 0);
      return 0;
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); return 0;
    case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); return 0;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); return 0;
    case SC_MOVE:
    case SC_SIZE:
      detail::RunMoveSizeLoop(w, wParam, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    default:
      return 0;  // the system menu (SC_KEYMENU, SC_MOUSEMENU) belongs to the skin's menus
  }
}

LRESULT NcButtonDown(Window* w, WPARAM hit, LPARAM lParam) {
  HWND hwnd = w->handle;
  POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (static_cast<int>(hit)) {
    case HTCAPTION:
      // Pressing the caption first activates the top-level window, unless it is already active or
      // has WS_EX_NOACTIVATE.
      if (Window* top = detail::TopLevelOf(w); top && GetActiveWindow() != top->handle &&
                                               !(top->exStyle & WS_EX_NOACTIVATE)) {
        SetActiveWindow(top->handle);
      }
      // The activation may destroy the window, so the move starts only if the window still exists.
      if (detail::Find(hwnd)) SendMessageW(hwnd, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, lParam);
      return 0;
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOM:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
      // Relies on HTLEFT..HTBOTTOMRIGHT running in the same order as WMSZ_LEFT..WMSZ_BOTTOMRIGHT.
      // So hit - HTLEFT + WMSZ_LEFT turns HTLEFT into WMSZ_LEFT and HTBOTTOMRIGHT into
      // WMSZ_BOTTOMRIGHT.
      SendMessageW(hwnd, WM_SYSCOMMAND, SC_SIZE + (hit - HTLEFT + WMSZ_LEFT), lParam);
      return 0;
    case HTCLOSE:
    case HTMAXBUTTON:
    case HTMINBUTTON:
      if (detail::TrackCaptionButton(w, static_cast<int>(hit), pt)) {
        if (!detail::Find(hwnd)) return 0;
        // The command goes out only when tracking returns true and the window survived it; the
        // maximise button restores a window that is already zoomed.
        WPARAM cmd = hit == HTCLOSE ? SC_CLOSE
                     : hit == HTMINBUTTON ? SC_MINIMIZE
                     : IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE;
        SendMessageW(hwnd, WM_SYSCOMMAND, cmd, lParam);
      }
      return 0;
    case HTSYSMENU:
      // SysCommand's default branch returns 0 for SC_MOUSEMENU, so a subclass has to handle it for
      // a menu to appear.
      SendMessageW(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU + HTSYSMENU, lParam);
      return 0;
    default:
      return 0;
  }
}

}  // namespace

LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = detail::Find(hwnd);
  if (!w) return 0;
  auto hold = detail::Hold(w);
  switch (message) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) w->text = cs->lpszName;
      return TRUE;
    }
    case WM_NCCALCSIZE: {
      // With wParam TRUE the proposed window rect is rgrc[0] of NCCALCSIZE_PARAMS; with FALSE
      // lParam is a single RECT. Either is replaced by the client rect derived from it.
      if (wParam) {
        auto* p = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
        if (p) p->rgrc[0] = detail::DefaultClientRect(w, p->rgrc[0]);
      } else if (auto* r = reinterpret_cast<RECT*>(lParam)) {
        *r = detail::DefaultClientRect(w, *r);
      }
      return 0;
    }
    case WM_NCHITTEST:
      return detail::DefaultHitTest(w, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCPAINT:
      if (HasFrameToPaint(w)) PaintFrameNow(w);
      return 0;
    case WM_NCACTIVATE:
      // The active state is stored even when nothing is painted, so later frame paints use it.
      w->ncActive = wParam != 0;
      // lParam -1: change the state without repainting (the caller paints the frame itself).
      if (lParam != -1 && HasFrameToPaint(w) && w->Visible()) PaintFrameNow(w);
      return TRUE;
    case WM_ERASEBKGND:
      return EraseBackground(w, reinterpret_cast<HDC>(wParam));
    case WM_PAINT: {
      PAINTSTRUCT ps;
      if (BeginPaint(hwnd, &ps)) EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_PRINT:
      Print(w, reinterpret_cast<HDC>(wParam), lParam);
      return 0;
    case WM_PRINTCLIENT:
      return 0;
    case WM_SETTEXT:
      return SetText(w, reinterpret_cast<const char16_t*>(lParam));
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<char16_t*>(lParam);
      int max = static_cast<int>(wParam);
      if (!buffer || max <= 0) return 0;
      // One slot is kept for the terminator: text "Hello" with wParam 4 copies "Hel" and returns
      // 3.
      int n = std::min<int>(static_cast<int>(w->text.size()), max - 1);
      std::copy_n(w->text.data(), n, buffer);
      buffer[n] = 0;
      return n;
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    // Locking clears WS_VISIBLE and sets redrawLocked. Unlocking restores WS_VISIBLE only when the
    // lock had cleared it, so TRUE does not show a window that was hidden some other way.
    case WM_SETREDRAW:
      if (wParam) {
        if (w->redrawLocked) {
          w->redrawLocked = false;
          w->style |= WS_VISIBLE;
        }
      } else if (w->Visible()) {
        w->redrawLocked = true;
        w->style &= ~WS_VISIBLE;
      }
      return 0;
    case WM_WINDOWPOSCHANGED: {
      auto* wp = reinterpret_cast<const WINDOWPOS*>(lParam);
      if (!wp) return 0;
      if (!(wp->flags & SWP_NOCLIENTMOVE)) {
        SendMessageW(hwnd, WM_MOVE, 0, MakePointLParam(w->client.left, w->client.top));
      }
      // w is looked up again because the WM_MOVE handler may have destroyed the window. The size
      // kind follows the minimise and maximise bits, and width and height are truncated to 16
      // bits.
      if (!(wp->flags & SWP_NOCLIENTSIZE) && (w = detail::Find(hwnd)) != nullptr) {
        WPARAM kind = (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED
                      : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
        SendMessageW(hwnd, WM_SIZE, kind,
                     MAKELPARAM(static_cast<WORD>(RectWidth(w->client)),
                                static_cast<WORD>(RectHeight(w->client))));
      }
      return 0;
    }
    case WM_SETCURSOR: {
      // A child lets its parent decide first. A TRUE answer ends the handling, and so does the
      // window being destroyed meanwhile.
      if (w->IsChild()) {
        if (SendMessageW(w->parent->handle, WM_SETCURSOR, wParam, lParam)) return TRUE;
        if (!detail::Find(hwnd)) return TRUE;
      }
      // The hit-test code sits in the low word of lParam; the cast to short keeps negative codes
      // such as HTERROR negative.
      int hit = static_cast<short>(LOWORD(static_cast<WPARAM>(lParam)));
      if (hit == HTCLIENT) {
        if (w->cls->cursor) SetCursor(w->cls->cursor);
        return FALSE;
      }
      if (hit == HTERROR || hit == HTNOWHERE) {
        SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)));
        return FALSE;
      }
      SetCursor(CursorForHit(hit));
      return TRUE;
    }
    case WM_MOUSEACTIVATE:
      if (w->IsChild()) {
        LRESULT r = SendMessageW(w->parent->handle, WM_MOUSEACTIVATE, wParam, lParam);
        if (r) return r;
      }
      return MA_ACTIVATE;
    case WM_ACTIVATE:
      // A nonzero high word flags a minimised window, which does not take the focus.
      if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam) && !(w->style & WS_MINIMIZE)) {
        SetFocus(hwnd);
      }
      return 0;
    case WM_CANCELMODE:
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_NCLBUTTONDOWN:
      return NcButtonDown(w, wParam, lParam);
    case WM_NCLBUTTONDBLCLK:
      if (wParam == HTCAPTION && (w->style & WS_MAXIMIZEBOX) && w->IsTopLevel()) {
        SendMessageW(hwnd, WM_SYSCOMMAND, (w->style & (WS_MAXIMIZE | WS_MINIMIZE)) ? SC_RESTORE : SC_MAXIMIZE,
                     lParam);
      } else if (wParam == HTSYSMENU && (w->style & WS_SYSMENU)) {
        SendMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
      }
      return 0;
    case WM_RBUTTONUP: {
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(hwnd, &p);
      // Client coordinates become screen coordinates for WM_CONTEXTMENU; the non-client release
      // below passes its lParam unchanged.
      SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MakePointLParam(p.x, p.y));
      return 0;
    }
    case WM_NCRBUTTONUP:
      SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), lParam);
      return 0;
    case WM_CONTEXTMENU: {
      // A child hands the request to its parent and returns the parent's answer. A top-level
      // window pops up the system menu only for its caption or icon, and only with WS_SYSMENU.
      if (w->IsChild()) return SendMessageW(w->parent->handle, WM_CONTEXTMENU, wParam, lParam);
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      int hit = detail::DefaultHitTest(w, p);
      if ((hit == HTCAPTION || hit == HTSYSMENU) && (w->style & WS_SYSMENU)) {
        SendMessageW(hwnd, WM_POPUPSYSTEMMENU, 0, lParam);
      }
      return 0;
    }
    case WM_SYSCOMMAND:
      return SysCommand(w, wParam, lParam);
    case WM_SYSKEYDOWN:
      // Bit 29 of lParam is set while Alt is held, so only Alt+F4 closes. It closes the top-level
      // window even when a child has the focus.
      if (wParam == VK_F4 && (lParam & (1 << 29))) {
        Window* top = detail::TopLevelOf(w);
        if (top) SendMessageW(top->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
      } else if (wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0) {
        SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), -1);  // -1: from the keyboard
      }
      return 0;
    case WM_KEYUP:
      if (wParam == VK_APPS) SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), -1);
      return 0;
    case WM_SYSCHAR:
      if (wParam == u' ' && (lParam & (1 << 29))) {
        Window* top = detail::TopLevelOf(w);
        // Sent whether or not the window has WS_SYSMENU: a skinned frame that took the style off
        // still shows its own system menu; the default handling does nothing with it.
        if (top) SendMessageW(top->handle, WM_SYSCOMMAND, SC_KEYMENU, u' ');
      }
      return 0;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
      // Wheel messages bubble from child to parent, each answer returned as is; a top-level window
      // answers 0.
      if (w->IsChild()) return SendMessageW(w->parent->handle, message, wParam, lParam);
      return 0;
    case WM_SETICON: {
      // Any wParam other than ICON_BIG addresses the small icon. The previous handle is returned,
      // and a visible captioned frame is repainted.
      HICON old = wParam == ICON_BIG ? w->iconBig : w->iconSmall;
      (wParam == ICON_BIG ? w->iconBig : w->iconSmall) = reinterpret_cast<HICON>(lParam);
      if (w->Visible() && (w->style & WS_CAPTION) == WS_CAPTION) PaintFrameNow(w);
      return reinterpret_cast<LRESULT>(old);
    }
    case WM_GETICON:
      return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? w->iconBig : w->iconSmall);
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORSCROLLBAR: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      // Button-like and static controls get window text on the button face; edits and list boxes
      // below get window text on the window colour.
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, GetSysColor(COLOR_WINDOW));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    case WM_QUERYENDSESSION:
      return TRUE;
    default:
      return 0;
  }
}

}  // namespace wt
