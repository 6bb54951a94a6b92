// Rectangles, position, size, z-order, showing and the minimised / maximised states.

#include <algorithm>
#include <functional>

#include "platform/gdi/Rect.h"
#include "platform/user/Hook.h"
#include "platform/user/Input.h"
#include "platform/user/Message.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Window.h"
#include "platform/user/WindowHost.h"
#include "platform/user/WindowObject.h"
#include "platform/user/WindowPos.h"

namespace wt {

using detail::Window;

namespace {

// Where minimised windows are moved, and the minimised position GetWindowPlacement reports.
constexpr POINT kMinimizedPosition{-32000, -32000};

bool IsTopmostBand(const Window* w) { return (w->exStyle & WS_EX_TOPMOST) != 0; }

RECT OffsetCopy(RECT r, int dx, int dy) {
  OffsetRect(&r, dx, dy);
  return r;
}

}  // namespace

namespace detail {

// w is removed first, so all indexes below count the siblings without it. In a top-level list the
// topmost band sits at the front. bandStart(false) and bandEnd(true) are both the end of that
// band, bandStart(true) is 0 and bandEnd(false) is the end of the list.
void ZInsert(Window* w, HWND after, bool noOwnerZOrder) {
  auto& sib = w->parent->children;
  // Bands and the topmost style apply only to windows directly under the desktop.
  bool topLevel = w->parent->isDesktop;
  sib.erase(std::remove(sib.begin(), sib.end(), w), sib.end());
  auto bandStart = [&](bool topmost) {
    size_t i = 0;
    if (!topmost) {
      while (i < sib.size() && IsTopmostBand(sib[i])) ++i;
    }
    return i;
  };
  auto bandEnd = [&](bool topmost) {
    size_t i = 0;
    while (i < sib.size() && IsTopmostBand(sib[i])) ++i;
    return topmost ? i : sib.size();
  };
  size_t index;
  if (after == HWND_TOPMOST && topLevel) {
    w->exStyle |= WS_EX_TOPMOST;
    // A window made topmost goes to the very front.
    index = 0;
  } else if (after == HWND_NOTOPMOST && topLevel) {
    bool was = IsTopmostBand(w);
    w->exStyle &= ~WS_EX_TOPMOST;
    // Leaving the topmost band puts w at the top of the ordinary band.
    index = bandStart(false);
    (void)was;
  } else if (after == HWND_BOTTOM) {
    if (topLevel) w->exStyle &= ~WS_EX_TOPMOST;
    // The bottom is the end of the list. For a top-level window it also drops the topmost style,
    // because the end lies outside the topmost band.
    index = sib.size();
  } else if (after == HWND_TOP || !after) {
    // Top means the front of w's own band, which for a child is index 0.
    index = topLevel ? bandStart(IsTopmostBand(w)) : 0;
  } else {
    Window* a = Find(after);
    auto it = a ? std::find(sib.begin(), sib.end(), a) : sib.end();
    if (it == sib.end()) {
      // An unknown or non-sibling handle is treated like HWND_TOP.
      index = topLevel ? bandStart(IsTopmostBand(w)) : 0;
    } else {
      // Siblings are stored top first, so "after" a sibling means the next index. For a top-level
      // window the result is clamped into w's band: in [T1, T2, A, B] with T1 and T2 topmost, a
      // non-topmost w placed after T1 gets index 1, clamped to 2, just above A.
      index = static_cast<size_t>(it - sib.begin()) + 1;
      if (topLevel) {
        // Stay inside the own band.
        index = std::clamp(index, bandStart(IsTopmostBand(w)), bandEnd(IsTopmostBand(w)));
      }
    }
  }
  // The min keeps the insert position inside the list.
  sib.insert(sib.begin() + static_cast<long>(std::min(index, sib.size())), w);

  if (topLevel && !noOwnerZOrder) {
    // Raise the owned windows (and theirs) right above w, keeping their order.
    std::vector<Window*> owned;
    // Collects, depth first, every sibling owned by w directly or through a chain of owners,
    // adding each one once.
    std::function<void(Window*)> collect = [&](Window* o) {
      for (Window* t : sib) {
        if (t->owner == o && std::find(owned.begin(), owned.end(), t) == owned.end()) {
          owned.push_back(t);
          collect(t);
        }
      }
    };
    collect(w);
    if (!owned.empty()) {
      // Sorting by current position keeps the owned windows in their existing relative order.
      std::stable_sort(owned.begin(), owned.end(), [&](Window* x, Window* y) {
        return std::find(sib.begin(), sib.end(), x) < std::find(sib.begin(), sib.end(), y);
      });
      // They are taken out and put back in front of w, which in a top-first list means just above
      // it. pos moves past each insert, so they land in sorted order ahead of w.
      for (Window* o : owned) sib.erase(std::remove(sib.begin(), sib.end(), o), sib.end());
      auto pos = std::find(sib.begin(), sib.end(), w);
      for (Window* o : owned) {
        // An owned topmost window stays in the topmost band.
        if (IsTopmostBand(o) && !IsTopmostBand(w)) {
          // The insert invalidates pos, so w is looked up again.
          sib.insert(sib.begin() + static_cast<long>(bandStart(true)), o);
          pos = std::find(sib.begin(), sib.end(), w);
        } else {
          pos = sib.insert(pos, o) + 1;
        }
      }
    }
  }
}

void GetMinMaxInfo(Window* w, MINMAXINFO* mmi) {
  RECT work = GetWindowHost().WorkArea();
  // A 100 x 100 probe gives the style's frame: the left inset is the side border, and the smaller
  // of it and the bottom inset is the vertical one. With a probe client of {4, 27, 96, 96}, bx =
  // by = 4, so a 1920 x 1040 work area gives a maximised size of 1928 x 1048 at (-4, -4), which
  // places the borders outside the work area.
  RECT probe = DefaultClientRect(w, RECT{0, 0, 100, 100});
  int bx = probe.left;  // border thickness of the style
  int by = std::min<LONG>(probe.left, 100 - probe.bottom);
  *mmi = MINMAXINFO{};
  mmi->ptMaxSize = POINT{RectWidth(work) + 2 * bx, RectHeight(work) + 2 * by};
  mmi->ptMaxPosition = POINT{work.left - bx, work.top - by};
  mmi->ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  mmi->ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  // Without a sizing frame or a full caption, the minimum tracking size is zero.
  if (!(w->style & WS_THICKFRAME) && (w->style & WS_CAPTION) != WS_CAPTION) {
    mmi->ptMinTrackSize = POINT{0, 0};
  }
  // The procedure sees the defaults last and may change any of them.
  SendMessageW(w->handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(mmi));
}

}  // namespace detail

// ---- Rectangles and mapping ----------------------------------------------------------------------

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  Window* w = detail::FindIncludingDesktop(hwnd);
  if (!w || !rect) return FALSE;
  *rect = w->isDesktop ? w->rect : detail::ScreenRect(w);
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  Window* w = detail::FindIncludingDesktop(hwnd);
  if (!w || !rect) return FALSE;
  *rect = RECT{0, 0, std::max<LONG>(0, RectWidth(w->client)), std::max<LONG>(0, RectHeight(w->client))};
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
  Window* w = detail::FindIncludingDesktop(hwnd);
  if (!w || !point) return FALSE;
  // For the desktop, points are left as they are.
  if (w->isDesktop) return TRUE;
  POINT o = detail::ClientOrigin(w);
  point->x += o.x;
  point->y += o.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
  Window* w = detail::FindIncludingDesktop(hwnd);
  if (!w || !point) return FALSE;
  if (w->isDesktop) return TRUE;
  POINT o = detail::ClientOrigin(w);
  point->x -= o.x;
  point->y -= o.y;
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
  POINT a{0, 0};
  POINT b{0, 0};
  // A null window stands for the screen, with origin (0, 0).
  if (from && !ClientToScreen(from, &a)) return 0;
  if (to && !ClientToScreen(to, &b)) return 0;
  int dx = a.x - b.x;
  int dy = a.y - b.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  // The offset is packed as two 16-bit words: dx = 10 and dy = -5 give low word 10 and high word
  // 0xFFFB.
  return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) {
  if (!rect) return FALSE;
  // The probe window has only the styles set. A 1000 x 1000 window rectangle is measured to find
  // each side's frame inset, and the rectangle is then grown by those insets. With a client of {4,
  // 27, 996, 996}, left moves by -4, top by -27 (plus a menu's height when there is one), and
  // right and bottom by +4.
  Window probe;
  probe.style = style;
  probe.exStyle = exStyle;
  RECT c = detail::DefaultClientRect(&probe, RECT{0, 0, 1000, 1000});
  rect->left -= c.left;
  rect->top -= c.top + (menu ? GetSystemMetrics(SM_CYMENU) : 0);
  rect->right += 1000 - c.right;
  rect->bottom += 1000 - c.bottom;
  return TRUE;
}

// ---- SetWindowPos --------------------------------------------------------------------------------

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  Window* w = detail::Find(hwnd);
  if (!w) return FALSE;
  // Keeps the record allocated while procedures run, even if one of them destroys the window.
  auto hold = detail::Hold(w);

  WINDOWPOS wp{hwnd, insertAfter, x, y, cx, cy, flags};
  // With SWP_NOMOVE or SWP_NOSIZE the current values replace the arguments, so
  // WM_WINDOWPOSCHANGING sees the real ones.
  if (flags & SWP_NOMOVE) {
    wp.x = w->rect.left;
    wp.y = w->rect.top;
  }
  if (flags & SWP_NOSIZE) {
    wp.cx = RectWidth(w->rect);
    wp.cy = RectHeight(w->rect);
  }
  // Show and hide flags that would not change visibility are dropped, so the show invalidation and
  // the host reports below happen only on a real change.
  if ((wp.flags & SWP_SHOWWINDOW) && w->Visible()) wp.flags &= ~SWP_SHOWWINDOW;
  if ((wp.flags & SWP_HIDEWINDOW) && !w->Visible()) wp.flags &= ~SWP_HIDEWINDOW;
  // Values equal to the current ones are marked unchanged even when the caller passed no flag.
  if (wp.x == w->rect.left && wp.y == w->rect.top) wp.flags |= SWP_NOMOVE;
  if (wp.cx == RectWidth(w->rect) && wp.cy == RectHeight(w->rect)) wp.flags |= SWP_NOSIZE;
  // Child windows and no-activate top-level windows always have SWP_NOACTIVATE forced.
  if (w->IsChild()) wp.flags |= SWP_NOACTIVATE;
  if ((w->exStyle & WS_EX_NOACTIVATE) && w->IsTopLevel()) wp.flags |= SWP_NOACTIVATE;

  if (!(wp.flags & SWP_NOSENDCHANGING)) {
    SendMessageW(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    // The procedure may have destroyed the window.
    if (w->dead) return FALSE;
    // The procedure may have edited wp, so both flags are worked out again in either direction.
    if (wp.x == w->rect.left && wp.y == w->rect.top) wp.flags |= SWP_NOMOVE;
    else wp.flags &= ~SWP_NOMOVE;
    if (wp.cx == RectWidth(w->rect) && wp.cy == RectHeight(w->rect)) wp.flags |= SWP_NOSIZE;
    else wp.flags &= ~SWP_NOSIZE;
  }
  wp.cx = std::max(0, wp.cx);
  wp.cy = std::max(0, wp.cy);

  RECT oldRect = w->rect;
  RECT oldClient = w->client;
  bool wasVisible = w->Visible();
  RECT newRect{wp.x, wp.y, wp.x + wp.cx, wp.y + wp.cy};
  RECT newClient;
  bool sized = !(wp.flags & SWP_NOSIZE);
  bool moved = !(wp.flags & SWP_NOMOVE);
  // WM_NCCALCSIZE gets the new window rectangle, the old one and the old client rectangle. Its
  // answer in rgrc[0] becomes the new client rectangle.
  if (sized || (wp.flags & SWP_FRAMECHANGED)) {
    NCCALCSIZE_PARAMS params;
    params.rgrc[0] = newRect;
    params.rgrc[1] = oldRect;
    params.rgrc[2] = oldClient;
    params.lppos = &wp;
    SendMessageW(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    if (w->dead) return FALSE;
    newClient = params.rgrc[0];
  } else {
    // Without a size or frame change, the client area moves with the window: a window moved from
    // (10, 10) to (50, 20) shifts its client by (40, 10).
    newClient = OffsetCopy(oldClient, newRect.left - oldRect.left, newRect.top - oldRect.top);
  }
  // Identical client rectangles mean neither a client move nor a client resize, and the same width
  // and height mean no client resize. The same inset inside a window that did not move means no
  // client move.
  if (EqualRect(&newClient, &oldClient)) wp.flags |= SWP_NOCLIENTSIZE | SWP_NOCLIENTMOVE;
  if (RectWidth(newClient) == RectWidth(oldClient) && RectHeight(newClient) == RectHeight(oldClient)) {
    wp.flags |= SWP_NOCLIENTSIZE;
  }
  if (newClient.left - newRect.left == oldClient.left - oldRect.left &&
      newClient.top - newRect.top == oldClient.top - oldRect.top && !moved) {
    wp.flags |= SWP_NOCLIENTMOVE;
  }

  // Exposed parts of the parent need repainting where a child was.
  bool redraw = !(wp.flags & SWP_NOREDRAW);
  bool child = !w->IsTopLevel();
  bool zChange = !(wp.flags & SWP_NOZORDER);
  // oldRect is in the parent's client coordinates, so the parent is invalidated exactly where the
  // child was.
  if (child && wasVisible && redraw && (moved || sized || (wp.flags & SWP_HIDEWINDOW))) {
    Region old(oldRect);
    detail::InvalidateWindowArea(w->parent, &old, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }

  // The rectangles are stored before the z-order and visibility change, so those steps and the
  // surface resize see the new geometry.
  w->rect = newRect;
  w->client = newClient;
  if (zChange) detail::ZInsert(w, wp.hwndInsertAfter, (wp.flags & SWP_NOOWNERZORDER) != 0);
  if (wp.flags & SWP_SHOWWINDOW) {
    w->style |= WS_VISIBLE;
    w->everShown = true;
  }
  if (wp.flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
  // Resizes the top-level surface to the new rectangle, keeping the pixels that overlap.
  if (w->IsTopLevel()) detail::EnsureSurface(w);

  // What must be repainted now.
  if (wp.flags & SWP_SHOWWINDOW) {
    // A newly shown window repaints everything, frame and children included.
    detail::InvalidateWindowArea(w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  } else if (w->Visible()) {
    // Any size or frame change makes WM_NCPAINT due.
    if (sized || (wp.flags & SWP_FRAMECHANGED)) w->framePending = true;
    if (sized) {
      UINT cs = w->cls->style;
      // The whole window repaints when a class redraw style matches a dimension that changed, and
      // a child window always repaints whole.
      bool whole = ((cs & CS_HREDRAW) && RectWidth(newClient) != RectWidth(oldClient)) ||
                   ((cs & CS_VREDRAW) && RectHeight(newClient) != RectHeight(oldClient)) || child;
      if (whole) {
        detail::InvalidateWindowArea(w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
      } else {
        // Only the newly uncovered strips of the client area.
        RECT full{0, 0, RectWidth(newClient), RectHeight(newClient)};
        // Growing the client from 200 x 100 to 300 x 100 invalidates only {200, 0, 300, 100}; a
        // shrink in both directions leaves the region empty.
        RECT kept{0, 0, RectWidth(oldClient), RectHeight(oldClient)};
        Region fresh = Region(full).Subtract(kept);
        detail::InvalidateWindowArea(w, &fresh, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
      }
    } else if (child && (moved || zChange) && redraw) {
      // A visible child that moved or changed z-order repaints entirely when redraw is allowed.
      detail::InvalidateWindowArea(w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    } else if (wp.flags & SWP_FRAMECHANGED) {
      // A frame change on its own repaints both frame and client.
      detail::InvalidateWindowArea(w, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE);
    }
  }

  // Only top-level windows are reported to the host, and a resize is reported instead of a move,
  // since a resize may include one.
  if (w->IsTopLevel()) {
    if (wp.flags & SWP_SHOWWINDOW) detail::ReportChange(w, static_cast<int>(WindowChange::Shown));
    if (wp.flags & SWP_HIDEWINDOW) detail::ReportChange(w, static_cast<int>(WindowChange::Hidden));
    if (sized) detail::ReportChange(w, static_cast<int>(WindowChange::Resized));
    else if (moved) detail::ReportChange(w, static_cast<int>(WindowChange::Moved));
    if (zChange) detail::ReportChange(w, static_cast<int>(WindowChange::Restacked));
  }

  // Activation happens only for a visible, enabled, non-message-only top-level window that is not
  // already active and was not given SWP_NOACTIVATE.
  if (w->IsTopLevel() && !(wp.flags & SWP_NOACTIVATE) && w->Visible() && GetActiveWindow() != hwnd &&
      !(w->style & WS_DISABLED) && !w->parent->isMessageRoot) {
    detail::ActivateWindow(w, WA_ACTIVE);
    // If activation destroyed the window, WM_WINDOWPOSCHANGED is not sent.
    if (w->dead) return TRUE;
  }
  if (wp.flags & SWP_HIDEWINDOW) {
    // A hidden window passes activation on, moves focus from itself or a descendant to its parent,
    // and gives up the capture.
    if (GetActiveWindow() == hwnd) detail::ActivateOtherWindow(w);
    HWND focus = GetFocus();
    if (child && (focus == hwnd || IsChild(hwnd, focus))) SetFocus(w->parent->handle);
    if (GetCapture() == hwnd) ReleaseCapture();
  }
  if (w->dead) return TRUE;
  // WM_WINDOWPOSCHANGED comes last and carries the final flags.
  SendMessageW(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  // MoveWindow never changes z-order or activation.
  return SetWindowPos(hwnd, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd) {
  // Raises only: no move and no size, with activation as SetWindowPos allows it.
  return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// ---- Showing and states --------------------------------------------------------------------------

namespace {

RECT MaximizedRect(Window* w) {
  MINMAXINFO mmi;
  // Top-level windows take the maximised rectangle from GetMinMaxInfo, which also sends
  // WM_GETMINMAXINFO.
  detail::GetMinMaxInfo(w, &mmi);
  RECT r{mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxPosition.x + mmi.ptMaxSize.x,
         mmi.ptMaxPosition.y + mmi.ptMaxSize.y};
  // A child instead fills its parent's client area, grown by its side border on each side: a 400 x
  // 300 parent client with a 4-pixel border gives {-4, -4, 404, 304}.
  if (w->IsChild()) {
    RECT pc{0, 0, RectWidth(w->parent->client), RectHeight(w->parent->client)};
    RECT probe = detail::DefaultClientRect(w, RECT{0, 0, 100, 100});
    InflateRect(&pc, probe.left, probe.left);
    r = pc;
  }
  return r;
}

// Switches between normal, minimised and maximised; false when nothing changes (or the hook
// refused). `r` receives the rectangle of the new state.
bool ChangeState(Window* w, detail::ShowState target, RECT* r) {
  if (w->showState == target) return false;
  HWND hwnd = w->handle;
  int cmd = target == detail::ShowState::Minimized ? SW_MINIMIZE
            : target == detail::ShowState::Maximized ? SW_MAXIMIZE : SW_RESTORE;
  // A nonzero answer from a CBT hook cancels the change.
  if (detail::CallCbtHooks(HCBT_MINMAX, reinterpret_cast<WPARAM>(hwnd), cmd) != 0) return false;
  // The hook may have destroyed the window.
  if ((w = detail::Find(hwnd)) == nullptr) return false;
  // The restore rectangle is saved only when leaving the normal state, so minimising a maximised
  // window keeps the rectangle from before it was maximised.
  if (w->showState == detail::ShowState::Normal) w->normalRect = w->rect;
  detail::ShowState previous = w->showState;
  w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
  switch (target) {
    case detail::ShowState::Minimized: {
      w->style |= WS_MINIMIZE;
      // Remembered so that SW_RESTORE can bring a minimised window back to maximised.
      w->wasMaximized = previous == detail::ShowState::Maximized;
      int cx = GetSystemMetrics(SM_CXMINIMIZED);
      int cy = GetSystemMetrics(SM_CYMINIMIZED);
      *r = RECT{kMinimizedPosition.x, kMinimizedPosition.y, kMinimizedPosition.x + cx,
                kMinimizedPosition.y + cy};
      break;
    }
    case detail::ShowState::Maximized:
      w->style |= WS_MAXIMIZE;
      // State and style are set before MaximizedRect, so the WM_GETMINMAXINFO it sends already
      // sees the window as maximised.
      w->showState = target;
      *r = MaximizedRect(w);
      break;
    case detail::ShowState::Normal:
      *r = w->normalRect;
      break;
  }
  w->showState = target;
  return true;
}

}  // namespace

// Returns whether the window was visible before the call. Every command except SW_HIDE shows the
// window, and the window is looked up again after each step that reaches a procedure, so work
// stops on a destroyed window.
BOOL ShowWindow(HWND hwnd, int command) {
  Window* w = detail::Find(hwnd);
  if (!w) return FALSE;
  auto hold = detail::Hold(w);
  bool wasVisible = w->Visible();
  UINT swp = SWP_NOZORDER | SWP_NOACTIVATE;
  bool show = true;
  bool activate = false;
  RECT r = w->rect;
  bool stateChanged = false;

  switch (command) {
    case SW_HIDE:
      // Hiding a window that is already hidden does nothing.
      if (!wasVisible) return FALSE;
      show = false;
      break;
    case SW_SHOWMINNOACTIVE:
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_FORCEMINIMIZE:
      stateChanged = ChangeState(w, detail::ShowState::Minimized, &r);
      // Of the minimising commands, only SW_SHOWMINIMIZED asks for activation.
      activate = command == SW_SHOWMINIMIZED;
      break;
    case SW_SHOWMAXIMIZED:
      stateChanged = ChangeState(w, detail::ShowState::Maximized, &r);
      activate = true;
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
      // SW_RESTORE on a minimised window that was maximised goes back to maximised; SW_SHOWNORMAL
      // and SW_SHOWDEFAULT always go to normal.
      if (w->showState == detail::ShowState::Minimized && command == SW_RESTORE && w->wasMaximized) {
        stateChanged = ChangeState(w, detail::ShowState::Maximized, &r);
      } else {
        stateChanged = ChangeState(w, detail::ShowState::Normal, &r);
      }
      activate = true;
      break;
    case SW_SHOW:
      activate = true;
      break;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
    default:
      break;
  }
  if ((w = detail::Find(hwnd)) == nullptr) return wasVisible;

  if (show != wasVisible) {
    // WM_SHOWWINDOW is sent only when visibility actually changes.
    SendMessageW(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    if ((w = detail::Find(hwnd)) == nullptr) return wasVisible;
  }
  if (show) swp |= SWP_SHOWWINDOW;
  else swp |= SWP_HIDEWINDOW;
  // Activating clears both SWP_NOACTIVATE and SWP_NOZORDER, so the window is also raised to
  // HWND_TOP; otherwise its place in the z-order is kept.
  if (activate && w->IsTopLevel() && !(w->exStyle & WS_EX_NOACTIVATE)) {
    swp &= ~(SWP_NOACTIVATE | SWP_NOZORDER);
  }
  if (stateChanged) {
    swp |= SWP_FRAMECHANGED | SWP_STATECHANGED;
    // A state change moves the window to the new state's rectangle and marks both the frame and
    // the state as changed.
    SetWindowPos(hwnd, HWND_TOP, r.left, r.top, RectWidth(r), RectHeight(r), swp);
  } else {
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, swp | SWP_NOMOVE | SWP_NOSIZE);
  }
  if ((w = detail::Find(hwnd)) == nullptr) return wasVisible;
  // Hiding the active top-level window passes activation to another window.
  if (!show && w->IsTopLevel() && GetActiveWindow() == hwnd) detail::ActivateOtherWindow(w);
  // A window that became minimised while active gives up activation, except under
  // SW_SHOWMINIMIZED, which keeps it.
  if (stateChanged && w->showState == detail::ShowState::Minimized && GetActiveWindow() == hwnd &&
      command != SW_SHOWMINIMIZED) {
    detail::ActivateOtherWindow(w);
  }
  return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
  Window* w = detail::Find(hwnd);
  // True only when the window and every ancestor up to the desktop carry WS_VISIBLE.
  return w && detail::IsReallyVisible(w) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
  Window* w = detail::Find(hwnd);
  return w && (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
  Window* w = detail::Find(hwnd);
  return w && (w->style & WS_MAXIMIZE) ? TRUE : FALSE;
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
  Window* w = detail::Find(hwnd);
  if (!w || !placement) return FALSE;
  placement->flags = 0;
  // showCmd looks at visibility first, then at the stored state.
  placement->showCmd = !w->Visible() ? SW_HIDE
                       : w->showState == detail::ShowState::Minimized ? SW_SHOWMINIMIZED
                       : w->showState == detail::ShowState::Maximized ? SW_SHOWMAXIMIZED
                                                                      : SW_SHOWNORMAL;
  placement->ptMinPosition = kMinimizedPosition;
  // No maximised position is kept, so (-1, -1) is reported.
  placement->ptMaxPosition = POINT{-1, -1};
  // A window that is not in the normal state reports its saved restore rectangle.
  placement->rcNormalPosition = w->showState == detail::ShowState::Normal ? w->rect : w->normalRect;
  return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement) {
  Window* w = detail::Find(hwnd);
  if (!w || !placement) return FALSE;
  const RECT& n = placement->rcNormalPosition;
  // In the normal state the new rectangle applies at once; otherwise it is stored for the next
  // restore.
  if (w->showState == detail::ShowState::Normal) {
    SetWindowPos(hwnd, nullptr, n.left, n.top, RectWidth(n), RectHeight(n), SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    w->normalRect = n;
  }
  // The show command then runs through ShowWindow, which may change both state and visibility.
  ShowWindow(hwnd, static_cast<int>(placement->showCmd));
  return TRUE;
}

}  // namespace wt
