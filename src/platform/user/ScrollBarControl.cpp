// The "scrollbar" class: horizontal and vertical bars with arrows that repeat while held, page
// areas, a draggable thumb and the size grip (SBS_SIZEGRIP), which sizes the top-level window.

#include <algorithm>

#include "platform/gdi/Rect.h"
#include "platform/gdi/SysColors.h"
#include "platform/user/ControlSupport.h"
#include "platform/user/Cursor.h"
#include "platform/user/DefWindowProc.h"
#include "platform/user/Input.h"
#include "platform/user/Message.h"
#include "platform/user/Paint.h"
#include "platform/user/ScrollBar.h"
#include "platform/user/ScrollBarGeometry.h"
#include "platform/user/StandardControls.h"
#include "platform/user/WindowPos.h"
#include "platform/user/Timer.h"

namespace wt {

namespace {

// Id of the auto-repeat timer for held arrows and page areas. It is killed on release, on capture
// loss and on WM_NCDESTROY.
constexpr UINT_PTR kRepeatTimer = 0x5C01;
// This is the delay before the first repeat. After it, each tick re-arms the same timer at
// kRepeatMs.
constexpr UINT kFirstRepeatMs = 350;
constexpr UINT kRepeatMs = 50;

// Per-window state, freed on WM_NCDESTROY. The control never moves range.pos itself: clicks, drags
// and keys only notify the parent, which must call SetScrollPos or SetScrollInfo for the thumb to
// stay moved.
struct ScrollState {
  ScrollRange range;
  int trackPos = 0;
  ScrollPart hot = ScrollPart::None;
  // The part held by the left button. None means no press is in progress, which gates timer ticks
  // and the release handling.
  ScrollPart pressed = ScrollPart::None;
  bool dragging = false;
  int grab = 0;  // pointer offset inside the thumb when the drag began
  POINT last{};
};

DWORD Style(HWND h) { return static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE)); }
bool Vertical(HWND h) { return (Style(h) & SBS_VERT) != 0; }
bool SizeGrip(HWND h) { return (Style(h) & (SBS_SIZEGRIP | SBS_SIZEBOX)) != 0; }

// Lays the bar out as if it stood at pos, so drag tracking and painting can use trackPos instead
// of the committed position.
ScrollLayout LayoutOf(HWND h, const ScrollState& s, int pos) {
  RECT r;
  GetClientRect(h, &r);
  ScrollRange range = s.range;
  range.pos = pos;
  return ComputeScrollLayout(r, Vertical(h), range);
}

// The position goes in the high word of wParam, so only its low 16 bits reach the parent. A bar
// without a parent sends nothing.
void Notify(HWND h, UINT code, int pos = 0) {
  HWND parent = GetParent(h);
  if (!parent) return;
  SendMessageW(parent, Vertical(h) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos)),
               reinterpret_cast<LPARAM>(h));
}

void Act(HWND h, ScrollPart part) {
  switch (part) {
    case ScrollPart::ArrowBack: Notify(h, SB_LINEUP); break;
    case ScrollPart::ArrowForward: Notify(h, SB_LINEDOWN); break;
    case ScrollPart::PageBack: Notify(h, SB_PAGEUP); break;
    case ScrollPart::PageForward: Notify(h, SB_PAGEDOWN); break;
    default: break;
  }
}

void PaintGrip(HDC dc, const RECT& r) {
  FillSolid(dc, r, GetSysColor(COLOR_BTNFACE));
  // Six dots in a triangle at the corner.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col <= row; ++col) {
      // Dots are 2×2 on a 4-pixel grid, one in the top row and three in the bottom. For a 16×16
      // area, row 0 gives (12, 4) and row 2 gives (12, 12), (8, 12) and (4, 12).
      int x = r.right - 4 - col * 4, y = r.bottom - 4 - (2 - row) * 4;
      FillSolid(dc, RECT{x - 1, y - 1, x + 1, y + 1}, flat::kScrollThumbHot);
    }
}

}  // namespace

LRESULT ScrollBarWindowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  // Every message but WM_NCDESTROY creates missing state, so later handlers can dereference s.
  // WM_NCDESTROY may see null, and deleting null does nothing.
  ScrollState* s = GetControlState<ScrollState>(h);
  if (!s && msg != WM_NCDESTROY) {
    s = new ScrollState;
    SetControlState(h, s);
  }
  switch (msg) {
    case WM_NCDESTROY:
      KillTimer(h, kRepeatTimer);
      delete s;
      SetControlState(h, nullptr);
      return DefWindowProcW(h, msg, wp, lp);
    // Erasing is skipped because WM_PAINT fills the whole client area through an offscreen buffer.
    case WM_ERASEBKGND:
      return 1;
    case WM_PRINTCLIENT:
    case WM_PAINT: {
      ControlPaint paint(h, wp);
      if (!paint.dc()) return 0;
      RECT r;
      GetClientRect(h, &r);
      BufferedPaint buffer(paint.dc(), r.right, r.bottom);
      // While dragging, the thumb is drawn at trackPos, so it follows the pointer before the
      // parent commits. No owner is passed, so the process-wide bar painter is never consulted for
      // this class.
      if (SizeGrip(h)) PaintGrip(buffer.dc(), r);
      else PaintScrollBar(buffer.dc(), LayoutOf(h, *s, s->dragging ? s->trackPos : s->range.pos), IsWindowEnabled(h) != FALSE, s->hot, s->pressed);
      return 0;
    }
    case WM_SETCURSOR:
      if (SizeGrip(h) && LOWORD(static_cast<WPARAM>(lp)) == HTCLIENT) {
        SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_SIZENWSE)));
        return TRUE;
      }
      return DefWindowProcW(h, msg, wp, lp);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (SizeGrip(h)) {
        // Pressing the grip starts bottom-right sizing of the top-level window, not of the grip's
        // direct parent.
        if (HWND top = GetAncestor(h, GA_ROOT)) SendMessageW(top, WM_SYSCOMMAND, SC_SIZE | WMSZ_BOTTOMRIGHT, 0);
        return 0;
      }
      POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      // Hit-testing uses the committed position. On a bar that cannot scroll the thumb is empty,
      // so only the arrows start a press.
      ScrollLayout l = LayoutOf(h, *s, s->range.pos);
      ScrollPart part = HitScrollPart(l, p);
      if (part == ScrollPart::None) return 0;
      if (Style(h) & WS_TABSTOP) SetFocus(h);
      SetCapture(h);
      s->pressed = part;
      s->last = p;
      if (part == ScrollPart::Thumb) {
        s->dragging = true;
        s->trackPos = s->range.pos;
        // grab is the pointer's offset from the thumb's leading edge. For example, a click at y =
        // 60 on a thumb whose top is 52 gives 8, and the thumb keeps that offset under the
        // pointer.
        s->grab = Vertical(h) ? p.y - l.thumb.top : p.x - l.thumb.left;
      } else {
        // One step is sent at once; the timer repeats it while the button is held.
        Act(h, part);
        SetTimer(h, kRepeatTimer, kFirstRepeatMs, nullptr);
      }
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    }
    case WM_TIMER:
      if (wp == kRepeatTimer && s->pressed != ScrollPart::None && !s->dragging) {
        SetTimer(h, kRepeatTimer, kRepeatMs, nullptr);
        // WM_MOUSEMOVE keeps s->last current under capture, so an arrow pauses while the pointer
        // is off it.
        ScrollLayout l = LayoutOf(h, *s, s->range.pos);
        // Page repeats stop once the thumb reaches the pointer.
        if (HitScrollPart(l, s->last) == s->pressed) Act(h, s->pressed);
      }
      return 0;
    case WM_MOUSEMOVE: {
      POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      s->last = p;
      if (s->dragging) {
        ScrollLayout l = LayoutOf(h, *s, s->trackPos);
        // The pointer's distance along the track minus grab is where the thumb should start.
        int start = (Vertical(h) ? p.y - l.track.top : p.x - l.track.left) - s->grab;
        int pos = ScrollPosFromThumb(l, s->range, start);
        // SB_THUMBTRACK goes out only when the rounded position changes, not on every pixel moved.
        if (pos != s->trackPos) {
          s->trackPos = pos;
          InvalidateRect(h, nullptr, FALSE);
          Notify(h, SB_THUMBTRACK, pos);
        }
        return 0;
      }
      ScrollPart hot = HitScrollPart(LayoutOf(h, *s, s->range.pos), p);
      if (hot != s->hot) {
        s->hot = hot;
        // Leave tracking is requested on each hot change, so WM_MOUSELEAVE can clear the
        // highlight.
        TRACKMOUSEEVENT track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = h;
        TrackMouseEvent(&track);
        InvalidateRect(h, nullptr, FALSE);
      }
      return 0;
    }
    case WM_MOUSELEAVE:
      s->hot = ScrollPart::None;
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: {
      if (s->pressed == ScrollPart::None) return 0;
      bool dragged = s->dragging;
      int pos = s->trackPos;
      // State is cleared before ReleaseCapture, so a WM_CAPTURECHANGED arriving then returns at
      // the pressed check and does not notify twice.
      s->pressed = ScrollPart::None;
      s->dragging = false;
      KillTimer(h, kRepeatTimer);
      if (msg == WM_LBUTTONUP && GetCapture() == h) ReleaseCapture();
      // A drag ends with SB_THUMBPOSITION at the last tracked position, then every press ends with
      // SB_ENDSCROLL. Losing capture mid-press sends them too.
      if (dragged) Notify(h, SB_THUMBPOSITION, pos);
      Notify(h, SB_ENDSCROLL);
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    }
    // Claiming the arrow keys stops dialog navigation from taking them.
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_KEYDOWN:
      switch (wp) {
        case VK_UP: case VK_LEFT: Notify(h, SB_LINEUP); return 0;
        case VK_DOWN: case VK_RIGHT: Notify(h, SB_LINEDOWN); return 0;
        case VK_PRIOR: Notify(h, SB_PAGEUP); return 0;
        case VK_NEXT: Notify(h, SB_PAGEDOWN); return 0;
        case VK_HOME: Notify(h, SB_TOP); return 0;
        case VK_END: Notify(h, SB_BOTTOM); return 0;
        default: return DefWindowProcW(h, msg, wp, lp);
      }
    case WM_ENABLE:
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    case SBM_SETSCROLLINFO: {
      auto* info = reinterpret_cast<const SCROLLINFO*>(lp);
      if (!info) return s->range.pos;
      if (info->fMask & SIF_RANGE) {
        s->range.min = info->nMin;
        // A max below min is raised to min, so the range holds at least one value.
        s->range.max = std::max(info->nMin, info->nMax);
      }
      // nPage is unsigned, so values above the int maximum are capped to fit page.
      if (info->fMask & SIF_PAGE) s->range.page = static_cast<int>(std::min<UINT>(info->nPage, 0x7FFFFFFF));
      if (info->fMask & SIF_POS) s->range.pos = info->nPos;
      // The clamp runs whatever the mask holds. For example, min 0, max 99 and page 10 limit pos
      // to 90.
      s->range.pos = s->range.Clamp(s->range.pos);
      if (wp) InvalidateRect(h, nullptr, FALSE);
      return s->range.pos;
    }
    case SBM_GETSCROLLINFO: {
      auto* info = reinterpret_cast<SCROLLINFO*>(lp);
      if (!info) return FALSE;
      if (info->fMask & SIF_RANGE) {
        info->nMin = s->range.min;
        info->nMax = s->range.max;
      }
      if (info->fMask & SIF_PAGE) info->nPage = static_cast<UINT>(s->range.page);
      if (info->fMask & SIF_POS) info->nPos = s->range.pos;
      // Unlike the notifications, this reports the drag position as a full int.
      if (info->fMask & SIF_TRACKPOS) info->nTrackPos = s->dragging ? s->trackPos : s->range.pos;
      return TRUE;
    }
    case SBM_SETPOS: {
      int old = s->range.pos;
      // Going through intptr_t keeps a negative position's sign across the unsigned WPARAM.
      s->range.pos = s->range.Clamp(static_cast<int>(static_cast<std::intptr_t>(wp)));
      if (lp) InvalidateRect(h, nullptr, FALSE);
      return old;
    }
    case SBM_GETPOS:
      return s->range.pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW:
      s->range.min = static_cast<int>(static_cast<std::intptr_t>(wp));
      s->range.max = std::max(s->range.min, static_cast<int>(lp));
      s->range.pos = s->range.Clamp(s->range.pos);
      if (msg == SBM_SETRANGEREDRAW) InvalidateRect(h, nullptr, FALSE);
      return s->range.pos;
    case SBM_GETRANGE:
      if (wp) *reinterpret_cast<int*>(wp) = s->range.min;
      if (lp) *reinterpret_cast<int*>(lp) = s->range.max;
      return 0;
    default:
      return DefWindowProcW(h, msg, wp, lp);
  }
}

int SetScrollInfo(HWND bar, int which, const SCROLLINFO* info, BOOL redraw) {
  // Only SB_CTL is served; any other value returns without sending a message.
  if (which != SB_CTL) return 0;
  return static_cast<int>(SendMessageW(bar, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
}

BOOL GetScrollInfo(HWND bar, int which, SCROLLINFO* info) {
  if (which != SB_CTL) return FALSE;
  return static_cast<BOOL>(SendMessageW(bar, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
}

int SetScrollPos(HWND bar, int which, int pos, BOOL redraw) {
  if (which != SB_CTL) return 0;
  return static_cast<int>(SendMessageW(bar, SBM_SETPOS, static_cast<WPARAM>(pos), redraw));
}

int GetScrollPos(HWND bar, int which) {
  if (which != SB_CTL) return 0;
  return static_cast<int>(SendMessageW(bar, SBM_GETPOS, 0, 0));
}

BOOL SetScrollRange(HWND bar, int which, int min, int max, BOOL redraw) {
  if (which != SB_CTL) return FALSE;
  SendMessageW(bar, redraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, static_cast<WPARAM>(min), max);
  return TRUE;
}

}  // namespace wt
