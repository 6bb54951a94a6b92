// Invalidation, the paint messages and window device contexts.

#include <list>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Rect.h"
#include "platform/gdi/RegionHandles.h"
#include "platform/user/Message.h"
#include "platform/user/MessageQueueInternal.h"
#include "platform/user/Paint.h"
#include "platform/user/WindowObject.h"

namespace wt {

using detail::Window;

namespace {

// Each outstanding context has one record here. It holds the context handle, the window it draws
// for (nullptr for the screen), the visible region in device coordinates, and whether (0, 0) is
// the window's top-left rather than the client's. List nodes never move when others are added or
// erased, so the address of `visible` handed to the context stays the same for the life of the
// record.
struct WindowDc {
  HDC dc = nullptr;
  HWND hwnd = nullptr;
  Region visible;  // device coordinates
  bool windowCoords = false;
};

// Allocated once and never freed, so the list is never destroyed at program exit.
std::list<WindowDc>& Dcs() {
  static auto* dcs = new std::list<WindowDc>;
  return *dcs;
}

// A 1x1 bitmap behind every screen context; those contexts get an empty visible region, so nothing
// lands on it.
PixelBitmap& NowhereSurface() {
  static auto* bitmap = new PixelBitmap(1, 1);
  return *bitmap;
}

// The client area in its own coordinates, with width and height clamped at zero. For example,
// client {10, 20, 5, 40} gives {0, 0, 0, 20}.
RECT ClientBox(const Window* w) {
  return RECT{0, 0, std::max<LONG>(0, RectWidth(w->client)), std::max<LONG>(0, RectHeight(w->client))};
}

// A child's client coordinates relative to its parent's client area.
POINT ChildClientOffset(const Window* c) { return POINT{c->client.left, c->client.top}; }

// `area` is in w's client coordinates. A hidden or layeredByUpdate window is skipped together with
// its whole subtree. `frameTouched` tells a child that the parent's area reached past its client
// area into its frame.
void InvalidateRecursive(Window* w, const Region& area, UINT flags, bool frameTouched) {
  if (!w->Visible() || w->layeredByUpdate) return;
  if (flags & RDW_INVALIDATE) {
    // An empty area adds nothing and leaves erasePending unchanged, although frame and
    // internal-paint marks below still apply.
    if (!area.IsEmpty()) {
      w->update = w->update.Union(area);
      if (flags & RDW_ERASE) w->erasePending = true;
    }
    if ((flags & RDW_FRAME) || frameTouched) w->framePending = true;
    if (flags & RDW_INTERNALPAINT) w->internalPaint = true;
  }
  if (flags & RDW_VALIDATE) {
    w->update = w->update.Subtract(area);
    if (flags & RDW_NOERASE) w->erasePending = false;
    if (flags & RDW_NOFRAME) w->framePending = false;
    if (flags & RDW_NOINTERNALPAINT) w->internalPaint = false;
    // Once nothing is left to paint, a pending erase has nothing to cover, so it is dropped.
    if (w->update.IsEmpty()) w->erasePending = false;
    w->paintValidated = true;
  }
  // Children are walked when RDW_ALLCHILDREN is given, or when RDW_NOCHILDREN is absent and w does
  // not clip its children.
  bool children = (flags & RDW_ALLCHILDREN) ||
                  (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
  if (!children) return;
  for (Window* c : w->children) {
    if (!c->Visible()) continue;
    // c->rect and c->client are in the parent's client coordinates. Any part of `over` outside the
    // child's client box lies on its frame.
    Region over = area.Intersect(c->rect);
    if (over.IsEmpty()) continue;
    bool touchesFrame = !over.Subtract(c->client).IsEmpty();
    POINT o = ChildClientOffset(c);
    // Convert to the child's client coordinates. With the child's client at (10, 10), the parent
    // point (15, 12) becomes (5, 2).
    Region inner = over.Intersect(c->client);
    inner.Offset(-o.x, -o.y);
    // RDW_FRAME is not passed on; a child's frame is marked only when the area actually reaches
    // it.
    UINT childFlags = flags & ~RDW_FRAME;
    if (flags & RDW_ALLCHILDREN) childFlags |= RDW_ALLCHILDREN;
    InvalidateRecursive(c, inner, childFlags, touchesFrame && (flags & RDW_INVALIDATE));
  }
}

// The flag is cleared before sending, so a nested call from the handler does not erase again; it
// stays cleared even when no context can be had. The context is limited to the update region.
void SendEraseNow(Window* w) {
  if (!w->erasePending) return;
  HWND hwnd = w->handle;
  w->erasePending = false;
  HDC dc = GetDCEx(hwnd, nullptr, DCX_INTERSECTUPDATE);
  if (!dc) return;
  SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  ReleaseDC(hwnd, dc);
}

// Hold keeps w alive across the sends, and `dead` is checked after each one because a handler may
// destroy the window. With RDW_UPDATENOW, a handler that neither calls BeginPaint nor validates
// leaves paintValidated false; the window is then validated whole, so it does not ask for paint
// again. Without RDW_UPDATENOW only the erase is done.
void UpdateNow(Window* w, UINT flags) {
  HWND hwnd = w->handle;
  auto hold = detail::Hold(w);
  if (!w->Visible()) return;
  if (w->framePending) {
    w->framePending = false;
    SendMessageW(hwnd, WM_NCPAINT, 1, 0);
    if (w->dead) return;
  }
  if (flags & RDW_UPDATENOW) {
    if (!w->update.IsEmpty() || w->internalPaint) {
      w->paintValidated = false;
      SendMessageW(hwnd, WM_PAINT, 0, 0);
      if (w->dead) return;
      if (!w->paintValidated) detail::ValidateAll(w);
    }
  } else {
    SendEraseNow(w);
    if (w->dead) return;
  }
  // WS_CLIPCHILDREN plays no part here, unlike in InvalidateRecursive.
  bool children = (flags & RDW_ALLCHILDREN) || !(flags & RDW_NOCHILDREN);
  if (!children) return;
  // The handles are copied and looked up again because a child's handlers may destroy windows and
  // change the children list during the walk.
  std::vector<HWND> kids;
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) kids.push_back((*it)->handle);
  for (HWND k : kids) {
    if (Window* c = detail::Find(k)) UpdateNow(c, flags | RDW_ALLCHILDREN);
  }
}

// An unknown handle reads as an empty region.
Region RegionOf(HRGN h) {
  const Region* r = GetRegion(h);
  return r ? *r : Region();
}

bool NeedsPaint(const Window* w) {
  return !w->update.IsEmpty() || w->framePending || w->internalPaint;
}

// Depth-first, parent before children. `filter` limits the search to that window and its
// descendants (`inside` records that an ancestor matched), and nullptr allows every window. A
// window whose lastPaintPass equals a non-negative `pass` is passed over; a negative pass disables
// that check.
HWND FindPaintIn(Window* w, HWND filter, bool inside, int pass) {
  bool here = inside || w->handle == filter || !filter;
  if (!w->Visible()) return nullptr;
  if (here && NeedsPaint(w) && (pass < 0 || w->lastPaintPass != pass)) {
    if (w->layeredByUpdate) {
      detail::ValidateAll(w);  // its pixels come from UpdateLayeredWindow, never from WM_PAINT
    } else {
      return w->handle;
    }
  }
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
    if (HWND h = FindPaintIn(*it, filter, here, pass)) return h;
  }
  return nullptr;
}

}  // namespace

namespace detail {

void ValidateAll(Window* w) {
  w->update = Region();
  w->erasePending = false;
  w->framePending = false;
  w->internalPaint = false;
  w->paintValidated = true;
}

// Also deletes the window's outstanding contexts, so a later ReleaseDC on one of them returns 0
// and reports no damage.
void DropPaintState(Window* w) {
  ValidateAll(w);
  for (auto it = Dcs().begin(); it != Dcs().end();) {
    if (it->hwnd == w->handle) {
      DeleteDC(it->dc);
      it = Dcs().erase(it);
    } else {
      ++it;
    }
  }
}

// The area is clipped to the client box, and nullptr means all of it. The desktop itself holds
// nothing and passes the whole client area on to each top-level window.
void InvalidateWindowArea(Window* w, const Region* area, UINT flags) {
  if (!w) return;
  if (w->isDesktop) {
    for (Window* t : w->children) InvalidateWindowArea(t, nullptr, flags);
    return;
  }
  Region a = area ? area->Intersect(ClientBox(w)) : Region(ClientBox(w));
  InvalidateRecursive(w, a, flags, false);
}

// The result is in device coordinates, with (0, 0) at the client's top-left or the window's
// top-left. The walk climbs from w to its top-level window, intersecting shapes and parent client
// areas. It subtracts the siblings that come earlier in the parent's children list: for any
// ancestor with WS_CLIPSIBLINGS, and for w itself when `clipSiblings` is set.
Region VisibleRegion(Window* w, bool client, bool clipChildren, bool clipSiblings) {
  if (!IsReallyVisible(w)) return Region();
  RECT box = client ? ClientBox(w) : RECT{0, 0, RectWidth(w->rect), RectHeight(w->rect)};
  Region r(box);
  POINT dev = client ? ClientOrigin(w) : WindowOrigin(w);  // screen position of device (0, 0)
  // Moves a region from a window whose top-left is at `screenOrigin` into device coordinates. With
  // dev = (100, 50) and screenOrigin = (90, 40), the offset is (-10, -10).
  auto toDevice = [&](Region reg, POINT screenOrigin) {
    reg.Offset(screenOrigin.x - dev.x, screenOrigin.y - dev.y);
    return reg;
  };
  for (Window* a = w;; a = a->parent) {
    if (a->hasShape) r = r.Intersect(toDevice(a->shape, WindowOrigin(a)));
    if (a->IsTopLevel() || !a->parent) break;
    Window* p = a->parent;
    POINT pc = ClientOrigin(p);
    r = r.Intersect(toDevice(Region(ClientBox(p)), pc));
    if ((a->style & WS_CLIPSIBLINGS) || (a == w && clipSiblings)) {
      for (Window* s : p->children) {
        if (s == a) break;
        if (!s->Visible()) continue;
        Region sr(RECT{0, 0, RectWidth(s->rect), RectHeight(s->rect)});
        // A sibling's shape is in its own window coordinates, as is the box it trims.
        if (s->hasShape) sr = sr.Intersect(s->shape);
        r = r.Subtract(toDevice(sr, WindowOrigin(s)));
      }
    }
  }
  if (clipChildren) {
    for (Window* c : w->children) {
      if (!c->Visible()) continue;
      Region cr(RECT{0, 0, RectWidth(c->rect), RectHeight(c->rect)});
      if (c->hasShape) cr = cr.Intersect(c->shape);
      r = r.Subtract(toDevice(cr, WindowOrigin(c)));
    }
  }
  return r;
}

// Top-level windows are searched from the back of the desktop's list to the front.
HWND FindWindowToPaint(HWND filter, int pass) {
  State& s = GetState();
  for (auto it = s.desktop->children.rbegin(); it != s.desktop->children.rend(); ++it) {
    if (HWND h = FindPaintIn(*it, filter, false, pass)) return h;
  }
  return nullptr;
}

}  // namespace detail

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  return RedrawWindow(hwnd, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
  return RedrawWindow(hwnd, nullptr, region, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

// RDW_NOCHILDREN keeps validation to this window alone, even when it lacks WS_CLIPCHILDREN.
BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  return RedrawWindow(hwnd, rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL ValidateRgn(HWND hwnd, HRGN region) {
  return RedrawWindow(hwnd, nullptr, region, RDW_VALIDATE | RDW_NOCHILDREN);
}

// For the desktop, rect and region are ignored: every top-level window is redrawn whole with its
// children. The handles are copied first, since a redraw may change the list. A region takes
// precedence over a rect.
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
  Window* w = hwnd ? detail::Find(hwnd) : detail::GetState().desktop;
  if (!w) return FALSE;
  if (w->isDesktop) {
    std::vector<HWND> tops;
    for (Window* t : w->children) tops.push_back(t->handle);
    for (HWND t : tops) RedrawWindow(t, nullptr, nullptr, flags | RDW_ALLCHILDREN);
    return TRUE;
  }
  if (flags & (RDW_INVALIDATE | RDW_VALIDATE)) {
    Region area;
    if (region) {
      area = RegionOf(region);
    } else if (rect) {
      area = Region(*rect);
    } else {
      area = Region(ClientBox(w));
    }
    detail::InvalidateWindowArea(w, &area, flags);
  }
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) UpdateNow(w, flags);
  return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
  return RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// *rect is written even when nothing is invalid, as the bounds of the empty region.
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase) {
  Window* w = detail::Find(hwnd);
  if (!w) return FALSE;
  if (rect) *rect = w->update.Bounds();
  if (w->update.IsEmpty()) return FALSE;
  if (erase) SendEraseNow(w);
  return TRUE;
}

int GetUpdateRgn(HWND hwnd, HRGN into, BOOL erase) {
  Window* w = detail::Find(hwnd);
  if (!w || !into) return RGN_ERROR;
  if (!SetRegion(into, w->update)) return RGN_ERROR;
  // The complexity is taken before the erase, whose handler could change the update region.
  int complexity = w->update.Complexity();
  if (erase && !w->update.IsEmpty()) SendEraseNow(w);
  return complexity;
}

// Returns nullptr for an unknown window or one whose top-level window has no surface. Only a
// nullptr hwnd (or the desktop handle) gets a screen context, which draws nowhere.
HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags) {
  if (hwnd == detail::GetState().desktop->handle) hwnd = nullptr;  // the screen
  Window* w = hwnd ? detail::Find(hwnd) : nullptr;
  Window* top = w ? detail::TopLevelOf(w) : nullptr;
  if (top) detail::EnsureSurface(top);
  if (!w || !top || !top->surface) {
    if (hwnd) return nullptr;
    // The screen itself: nothing is drawn there directly.
    Region none;
    HDC dc = CreateDCForSurface(&NowhereSurface(), POINT{0, 0}, &none);
    Dcs().push_back(WindowDc{dc, nullptr, none, true});
    SetDCVisibleRegion(dc, &Dcs().back().visible);
    return dc;
  }
  bool windowCoords = (flags & DCX_WINDOW) != 0;
  bool clipChildren = (flags & DCX_CLIPCHILDREN) || (w->style & WS_CLIPCHILDREN);
  bool clipSiblings = (flags & DCX_CLIPSIBLINGS) || (w->style & WS_CLIPSIBLINGS);
  Region visible = detail::VisibleRegion(w, !windowCoords, clipChildren, clipSiblings);
  POINT devScreen = windowCoords ? detail::WindowOrigin(w) : detail::ClientOrigin(w);
  // WM_NCPAINT's wParam 1 means "the whole frame": no region to apply.
  bool realClip = reinterpret_cast<std::uintptr_t>(clip) > 1;
  if (realClip && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) {
    Region c = RegionOf(clip);
    // The clip region arrives in screen coordinates and is moved to device coordinates.
    c.Offset(-devScreen.x, -devScreen.y);
    visible = (flags & DCX_INTERSECTRGN) ? visible.Intersect(c) : visible.Subtract(c);
  }
  if (flags & DCX_INTERSECTUPDATE) {
    Region u = w->update;
    // The update region is in client coordinates. For a window context it shifts by the client's
    // place in the window: a frame 4 px wide moves it 4 px right.
    if (windowCoords) u.Offset(w->client.left - w->rect.left, w->client.top - w->rect.top);
    visible = visible.Intersect(u);
  }
  POINT topOrigin = detail::WindowOrigin(top);
  // Where this context's (0, 0) falls on the top-level window's surface.
  POINT origin{devScreen.x - topOrigin.x, devScreen.y - topOrigin.y};
  // The record is pushed before the context is made, so `visible` already has its final address;
  // it is popped again if creation fails.
  Dcs().push_back(WindowDc{nullptr, hwnd, std::move(visible), windowCoords});
  WindowDc& rec = Dcs().back();
  rec.dc = CreateDCForSurface(top->surface.get(), origin, &rec.visible);
  if (!rec.dc) {
    Dcs().pop_back();
    return nullptr;
  }
  return rec.dc;
}

HDC GetDC(HWND hwnd) { return GetDCEx(hwnd, nullptr, 0); }
HDC GetWindowDC(HWND hwnd) { return GetDCEx(hwnd, nullptr, DCX_WINDOW); }

// The hwnd argument is ignored; the record is found by context. The drawn area is reported as
// damage for a window that still exists. An unknown context returns 0.
int ReleaseDC(HWND, HDC dc) {
  for (auto it = Dcs().begin(); it != Dcs().end(); ++it) {
    if (it->dc != dc) continue;
    if (Window* w = detail::Find(it->hwnd)) detail::ReportDamage(w, it->visible, it->windowCoords);
    DeleteDC(dc);
    Dcs().erase(it);
    return 1;
  }
  return 0;
}

HWND WindowFromDC(HDC dc) {
  for (const WindowDc& d : Dcs()) {
    if (d.dc == dc) return d.hwnd;
  }
  return nullptr;
}

// paintValidated is set first so UpdateNow does not validate the window again afterwards. The
// update state is captured and cleared before the context is made; the context's region is then
// cut to the captured update. fErase is TRUE only when WM_ERASEBKGND returned 0, meaning the
// background is still to be drawn.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
  Window* w = detail::Find(hwnd);
  if (!w || !paint) return nullptr;
  auto hold = detail::Hold(w);
  w->paintValidated = true;
  if (w->framePending) {
    w->framePending = false;
    SendMessageW(hwnd, WM_NCPAINT, 1, 0);
    if (w->dead) return nullptr;
  }
  Region update = w->update.Intersect(ClientBox(w));
  bool erase = w->erasePending;
  w->update = Region();
  w->erasePending = false;
  w->internalPaint = false;
  HDC dc = GetDCEx(hwnd, nullptr, 0);
  if (!dc) return nullptr;
  // Limit the context to the update region.
  for (WindowDc& d : Dcs()) {
    if (d.dc == dc) {
      d.visible = d.visible.Intersect(update);
      SetDCVisibleRegion(dc, &d.visible);
    }
  }
  *paint = PAINTSTRUCT{};
  paint->hdc = dc;
  paint->rcPaint = update.Bounds();
  paint->fErase = TRUE;
  if (erase) {
    paint->fErase = SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
  } else {
    paint->fErase = FALSE;
  }
  return dc;
}

// TRUE whenever `paint` is given, whether or not ReleaseDC found the context.
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  if (!paint) return FALSE;
  ReleaseDC(hwnd, paint->hdc);
  return TRUE;
}

}  // namespace wt
