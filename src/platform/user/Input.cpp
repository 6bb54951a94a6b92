// Activation, focus, capture, mouse tracking, key state and pointer queries.

#include "platform/user/Input.h"

#include <algorithm>

#include "platform/gdi/Rect.h"
#include "platform/user/Hook.h"
#include "platform/user/HostInput.h"
#include "platform/user/InputState.h"
#include "platform/user/Message.h"
#include "platform/user/NonClient.h"
#include "platform/user/WindowHost.h"
#include "platform/user/WindowObject.h"
#include "platform/user/WindowPos.h"

namespace wt {

using detail::Window;

namespace detail {

// Created once on the heap and never deleted; holds the pointer position, key bytes, leave and
// hover tracking and the last mouse target.
InputState& Input() {
  static auto* state = new InputState;
  return *state;
}

// Moves activation to `top`, and nullptr deactivates the application. A CBT hook may veto. The old
// window gets WM_NCACTIVATE FALSE and WM_ACTIVATE WA_INACTIVE, and every top-level window gets
// WM_ACTIVATEAPP when the application's active state flips. The new window is raised and gets
// WM_NCACTIVATE TRUE and WM_ACTIVATE. Any message may destroy windows or re-enter activation, so
// the window is looked up again after each one, and the steps stop once `s.active` no longer
// matches.
void ActivateWindow(Window* top, UINT how) {
  State& s = GetState();
  HWND newHandle = top ? top->handle : nullptr;
  HWND old = s.active;
  if (old == newHandle) return;
  if (top) {
    // The first member is TRUE only for a click activation.
    CBTACTIVATESTRUCT cbt{how == WA_CLICKACTIVE ? TRUE : FALSE, old};
    if (CallCbtHooks(HCBT_ACTIVATE, reinterpret_cast<WPARAM>(newHandle), reinterpret_cast<LPARAM>(&cbt)) != 0) {
      return;
    }
    if (!Find(newHandle)) return;
  }
  // Set before any message goes out, so handlers of the old window's messages already see the new
  // active window.
  s.active = newHandle;
  if (Window* o = Find(old)) {
    SendMessageW(old, WM_NCACTIVATE, FALSE, 0);
    if (Find(old)) {
      bool minimized = (o->style & WS_MINIMIZE) != 0;
      SendMessageW(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, minimized ? 1 : 0),
                   reinterpret_cast<LPARAM>(newHandle));
    }
  }
  if (s.active != newHandle) return;  // a handler moved activation elsewhere
  bool appWasActive = s.appActive;
  s.appActive = newHandle != nullptr;
  if (appWasActive != s.appActive) {
    std::vector<HWND> tops;
    // Handles are copied first because WM_ACTIVATEAPP handlers may create or destroy top-level
    // windows.
    for (Window* t : s.desktop->children) tops.push_back(t->handle);
    for (HWND t : tops) SendMessageW(t, WM_ACTIVATEAPP, s.appActive ? TRUE : FALSE, 0);
  }
  if (!newHandle) {
    HWND focus = s.focus;
    s.focus = nullptr;
    if (focus) SendMessageW(focus, WM_KILLFOCUS, 0, 0);
    return;
  }
  if (!(top = Find(newHandle))) return;
  // Raised with SWP_NOACTIVATE so SetWindowPos does not start activation again.
  SetWindowPos(newHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (!Find(newHandle) || s.active != newHandle) return;
  SendMessageW(newHandle, WM_NCACTIVATE, TRUE, 0);
  if (!(top = Find(newHandle)) || s.active != newHandle) return;
  bool minimized = (top->style & WS_MINIMIZE) != 0;
  SendMessageW(newHandle, WM_ACTIVATE, MAKEWPARAM(static_cast<WORD>(how), minimized ? 1 : 0),
               reinterpret_cast<LPARAM>(old));
  // A window whose focus went elsewhere keeps none inside an inactive window.
  if (Window* f = Find(s.focus); f && TopLevelOf(f) != Find(s.active)) {
    HWND lost = s.focus;
    s.focus = nullptr;
    SendMessageW(lost, WM_KILLFOCUS, 0, 0);
  }
}

// Picks the window to activate when `leaving` goes away. That is its owner if usable, else the
// first usable top-level window in desktop order that is not a tool window. When none qualifies,
// ActivateWindow(nullptr) deactivates the application.
void ActivateOtherWindow(Window* leaving) {
  State& s = GetState();
  auto usable = [&](Window* t) {
    return t != leaving && t->Visible() && !(t->style & (WS_DISABLED | WS_MINIMIZE)) &&
           !(t->exStyle & WS_EX_NOACTIVATE) && !t->destroying && !t->isMessageRoot;
  };
  Window* next = nullptr;
  if (leaving && leaving->owner && usable(leaving->owner)) next = leaving->owner;
  if (!next) {
    for (Window* t : s.desktop->children) {
      if (usable(t) && !(t->exStyle & WS_EX_TOOLWINDOW)) {
        next = t;
        break;
      }
    }
  }
  ActivateWindow(next, WA_ACTIVE);
}

// Clears every reference the input state holds to a dying window without sending messages; only a
// lost capture is reported, to the host.
void WindowGone(Window* w) {
  State& s = GetState();
  DropPaintState(w);
  if (s.focus == w->handle) s.focus = nullptr;
  if (s.active == w->handle) s.active = nullptr;
  if (s.capture == w->handle) {
    s.capture = nullptr;
    GetWindowHost().CaptureChanged(nullptr);
  }
  InputState& in = Input();
  if (in.tracking.hwnd == w->handle) in.tracking = MouseTracking{};
  if (in.lastTarget == w->handle) in.lastTarget = nullptr;
  if (in.clickWindow == w->handle) in.clickWindow = nullptr;
}

}  // namespace detail

// A child handle activates its top-level window, and nullptr deactivates. Returns the previously
// active window even when a hook vetoed the change; returns nullptr for an unknown or disabled
// window.
HWND SetActiveWindow(HWND hwnd) {
  detail::State& s = detail::GetState();
  HWND previous = s.active;
  Window* w = detail::Find(hwnd);
  if (hwnd && !w) return nullptr;
  if (w) w = detail::TopLevelOf(w);
  if (w && (w->style & WS_DISABLED)) return nullptr;
  detail::ActivateWindow(w, WA_ACTIVE);
  return previous;
}

HWND GetActiveWindow() { return detail::GetState().active; }

BOOL SetForegroundWindow(HWND hwnd) {
  if (!detail::Find(hwnd)) return FALSE;
  SetActiveWindow(hwnd);
  return TRUE;
}

HWND GetForegroundWindow() { return detail::GetState().active; }

HWND SetFocus(HWND hwnd) {
  detail::State& s = detail::GetState();
  HWND old = s.focus;
  if (!hwnd) {
    // Clearing the focus asks the hooks with wParam 0.
    if (detail::CallCbtHooks(HCBT_SETFOCUS, 0, reinterpret_cast<LPARAM>(old)) != 0) return nullptr;
    s.focus = nullptr;
    if (old) SendMessageW(old, WM_KILLFOCUS, 0, 0);
    return old;
  }
  Window* w = detail::Find(hwnd);
  if (!w) return nullptr;
  // Top-level windows under the message root never take the focus.
  if (w->IsTopLevel() && w->parent->isMessageRoot) return nullptr;
  if (hwnd == old) return old;
  if (detail::CallCbtHooks(HCBT_SETFOCUS, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(old)) != 0) {
    return nullptr;
  }
  if (!(w = detail::Find(hwnd))) return nullptr;
  Window* top = detail::TopLevelOf(w);
  // Activation comes first and may itself move the focus, even to hwnd, so the old focus is read
  // again.
  if (s.active != top->handle) {
    detail::ActivateWindow(top, WA_ACTIVE);
    if (!(w = detail::Find(hwnd))) return nullptr;
    old = s.focus;
    if (old == hwnd) return old;
  }
  // Set before WM_KILLFOCUS so the losing window's handler sees the new focus through GetFocus.
  s.focus = hwnd;
  if (old && detail::Find(old)) SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  // A WM_KILLFOCUS handler may have moved the focus again; WM_SETFOCUS is sent only if hwnd still
  // holds it.
  if (s.focus == hwnd && detail::Find(hwnd)) {
    SendMessageW(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  }
  return old;
}

HWND GetFocus() { return detail::GetState().focus; }

HWND SetCapture(HWND hwnd) {
  detail::State& s = detail::GetState();
  HWND old = s.capture;
  // An unknown window leaves the capture unchanged and returns nullptr.
  if (!detail::Find(hwnd)) return nullptr;
  if (old == hwnd) return old;
  s.capture = hwnd;
  GetWindowHost().CaptureChanged(hwnd);
  if (old && detail::Find(old)) SendMessageW(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return old;
}

BOOL ReleaseCapture() {
  detail::State& s = detail::GetState();
  HWND old = s.capture;
  if (!old) return TRUE;
  s.capture = nullptr;
  GetWindowHost().CaptureChanged(nullptr);
  if (detail::Find(old)) SendMessageW(old, WM_CAPTURECHANGED, 0, 0);
  // The pointer may now be over another window: route a move so leave tracking and cursors follow.
  QueueMouseMove(detail::Input().cursor);
  return TRUE;
}

HWND GetCapture() { return detail::GetState().capture; }

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track) {
  if (!track || track->cbSize != sizeof(TRACKMOUSEEVENT)) return FALSE;
  detail::InputState& in = detail::Input();
  // TME_QUERY fills the structure with the current tracking, whatever window it names.
  if (track->dwFlags & TME_QUERY) {
    track->dwFlags = in.tracking.flags;
    track->hwndTrack = in.tracking.hwnd;
    track->dwHoverTime = in.tracking.hoverTime;
    return TRUE;
  }
  if (!detail::Find(track->hwndTrack)) return FALSE;
  if (track->dwFlags & TME_CANCEL) {
    if (in.tracking.hwnd == track->hwndTrack) {
      // Only the bits asked for are cleared; once neither leave nor hover remains, the tracking is
      // reset.
      in.tracking.flags &= ~(track->dwFlags & (TME_LEAVE | TME_HOVER));
      if (!(in.tracking.flags & (TME_LEAVE | TME_HOVER))) in.tracking = detail::MouseTracking{};
    }
    return TRUE;
  }
  bool nonClient = (track->dwFlags & TME_NONCLIENT) != 0;
  // Already outside the area asked for: the leave message comes at once.
  bool inside = in.lastTarget == track->hwndTrack && ((in.lastHit == HTCLIENT) != nonClient);
  // Only one window is tracked at a time; a request for another drops the first window's tracking.
  if (in.tracking.hwnd && in.tracking.hwnd != track->hwndTrack) in.tracking = detail::MouseTracking{};
  in.tracking.hwnd = track->hwndTrack;
  // TME_NONCLIENT is replaced by the new request, while LEAVE and HOVER add to those already set.
  in.tracking.flags = (in.tracking.flags & ~TME_NONCLIENT) | (track->dwFlags & (TME_LEAVE | TME_HOVER | TME_NONCLIENT));
  if (track->dwFlags & TME_HOVER) {
    // HOVER_DEFAULT means 400 ms; the hover timer and rest point restart from now.
    in.tracking.hoverTime = track->dwHoverTime == HOVER_DEFAULT ? 400 : track->dwHoverTime;
    in.tracking.hoverStart = GetWindowHost().NowMs();
    in.tracking.hoverPoint = in.cursor;
  }
  if ((track->dwFlags & TME_LEAVE) && !inside) detail::EndLeaveTracking();
  return TRUE;
}

short GetKeyState(int virtualKey) {
  if (virtualKey < 0 || virtualKey > 255) return 0;
  BYTE k = detail::Input().keys[virtualKey];
  // Bit 0x80 of the stored byte means down and 0x01 toggled: a byte of 0x81 gives 0x8001, a
  // negative short.
  short r = (k & 0x80) ? static_cast<short>(0x8000) : 0;
  if (k & 0x01) r |= 1;
  return r;
}

short GetAsyncKeyState(int virtualKey) { return GetKeyState(virtualKey); }

BOOL GetCursorPos(POINT* point) {
  if (!point) return FALSE;
  *point = detail::Input().cursor;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  // The move is queued like real input and the position is set at once, so GetCursorPos reports it
  // before the move is processed.
  QueueMouseMove(POINT{x, y});
  detail::Input().cursor = POINT{x, y};
  return TRUE;
}

namespace {
constexpr UINT kDefaultDoubleClickTime = 500;
UINT doubleClickTime = kDefaultDoubleClickTime;
}  // namespace

UINT GetDoubleClickTime() { return doubleClickTime; }

BOOL SetDoubleClickTime(UINT milliseconds) {
  // 0 gives 500 and 8000 gives 5000; values from 1 to 5000 are kept.
  doubleClickTime = milliseconds == 0 ? kDefaultDoubleClickTime : std::min<UINT>(milliseconds, 5000);
  return TRUE;
}

namespace {

// Inside the window rectangle and, when a shape is set, inside the shape in window-relative
// coordinates.
bool ContainsPoint(const Window* w, POINT screen) {
  RECT r = detail::ScreenRect(w);
  if (!PtInRect(&r, screen)) return false;
  if (w->hasShape && !w->shape.Contains(screen.x - r.left, screen.y - r.top)) return false;
  return true;
}

// A layered window lets a point through when it is also WS_EX_TRANSPARENT, or when neither
// layeredByUpdate nor layeredByAttributes is set. It also does when its per-pixel surface has
// alpha 0 at that point.
bool ClickThrough(const Window* t, POINT screen) {
  if ((t->exStyle & (WS_EX_LAYERED | WS_EX_TRANSPARENT)) == (WS_EX_LAYERED | WS_EX_TRANSPARENT)) return true;
  if ((t->exStyle & WS_EX_LAYERED) && !t->layeredByUpdate && !t->layeredByAttributes) return true;
  if (t->layeredByUpdate && t->layeredPerPixel && t->surface) {
    RECT r = detail::ScreenRect(t);
    int x = screen.x - r.left, y = screen.y - r.top;
    if (x >= 0 && y >= 0 && x < t->surface->Width() && y < t->surface->Height() &&
        (t->surface->Row32(y)[x] >> 24) == 0) {
      return true;  // fully transparent pixels of a layered window belong to what lies below
    }
  }
  return false;
}

// Descends into the first matching child in `children` order. A point in a child's non-client part
// stops at that child; with no matching child the window itself is returned.
Window* DeepestChild(Window* w, POINT screen, UINT flags) {
  for (Window* c : w->children) {
    if ((flags & CWP_SKIPINVISIBLE) && !c->Visible()) continue;
    if ((flags & CWP_SKIPDISABLED) && (c->style & WS_DISABLED)) continue;
    if ((flags & CWP_SKIPTRANSPARENT) && (c->exStyle & WS_EX_TRANSPARENT)) continue;
    if (!ContainsPoint(c, screen)) continue;
    RECT client = c->client;
    POINT co = detail::ClientOrigin(c);
    OffsetRect(&client, co.x - client.left, co.y - client.top);
    if (PtInRect(&client, screen)) return DeepestChild(c, screen, flags);
    return c;
  }
  return w;
}

}  // namespace

namespace detail {

// The first visible top-level window in desktop order that contains the point, is not
// click-through and is not in `skip`.
Window* TopLevelAt(POINT screen, const std::vector<Window*>& skip) {
  for (Window* t : GetState().desktop->children) {
    if (!t->Visible() || !ContainsPoint(t, screen) || ClickThrough(t, screen)) continue;
    if (std::find(skip.begin(), skip.end(), t) != skip.end()) continue;
    return t;
  }
  return nullptr;
}

Window* WindowAt(POINT screen, const std::vector<Window*>& skip) {
  Window* t = TopLevelAt(screen, skip);
  if (!t) return nullptr;
  RECT client = t->client;
  POINT co = ClientOrigin(t);
  OffsetRect(&client, co.x - client.left, co.y - client.top);
  // A point on the top-level window's non-client area resolves to that window itself.
  if (!PtInRect(&client, screen)) return t;
  // A skipped child gives way to its nearest ancestor that is not skipped, going at most up to the
  // top-level window.
  Window* w = DeepestChild(t, screen, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED);
  while (w != t && std::find(skip.begin(), skip.end(), w) != skip.end()) w = w->parent;
  return w;
}

}  // namespace detail

HWND WindowFromPoint(POINT screenPoint) {
  Window* w = detail::WindowAt(screenPoint, {});
  return w ? w->handle : nullptr;
}

// Only direct children are tested, against each child's `rect`, and a child whose shape misses the
// point is passed over. Returns nullptr for a point outside the client area, and the parent when
// no child matches.
HWND ChildWindowFromPointEx(HWND parent, POINT clientPoint, UINT flags) {
  Window* p = detail::Find(parent);
  if (!p) return nullptr;
  RECT box{0, 0, RectWidth(p->client), RectHeight(p->client)};
  if (!PtInRect(&box, clientPoint)) return nullptr;
  for (Window* c : p->children) {
    if ((flags & CWP_SKIPINVISIBLE) && !c->Visible()) continue;
    if ((flags & CWP_SKIPDISABLED) && (c->style & WS_DISABLED)) continue;
    if ((flags & CWP_SKIPTRANSPARENT) && (c->exStyle & WS_EX_TRANSPARENT)) continue;
    if (PtInRect(&c->rect, clientPoint)) {
      if (c->hasShape && !c->shape.Contains(clientPoint.x - c->rect.left, clientPoint.y - c->rect.top)) continue;
      return c->handle;
    }
  }
  return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT clientPoint) {
  return ChildWindowFromPointEx(parent, clientPoint, CWP_ALL);
}

}  // namespace wt
