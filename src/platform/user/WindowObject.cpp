/*
 * Holds the process-wide handle table and works out geometry and surface bookkeeping from the
 * window records. GetState builds the state once, with a desktop root and a message root. On every
 * call it copies the current host's screen rectangle into the desktop, so a newly installed host
 * shows at the next lookup. The handle lookups resolve through that table, and the origin helpers
 * add up ancestors' client offsets as far as a root. The surface and report helpers act only on
 * top-level windows under the desktop, moving areas into the top-level's window coordinates before
 * they tell the host.
 */
#include "platform/user/WindowObject.h"

#include <algorithm>

#include "platform/gdi/Rect.h"
#include "platform/user/WindowHost.h"

namespace wt::detail {

namespace {

std::shared_ptr<Window> MakeRoot(State& s, bool desktop) {
  auto w = std::make_shared<Window>();
  // Handles step by 4 from State's starting value, and the desktop is made first, so it takes the
  // first handle.
  w->handle = reinterpret_cast<HWND>(s.nextHandle);
  s.nextHandle += 4;
  w->isDesktop = desktop;
  w->isMessageRoot = !desktop;
  // Only the desktop carries WS_VISIBLE.
  w->style = WS_POPUP | WS_CLIPCHILDREN | (desktop ? WS_VISIBLE : 0);
  w->created = true;
  return w;
}

}  // namespace

State& GetState() {
  static State* state = [] {
    auto* s = new State;  // lives for the whole process: windows may be touched at exit
    auto desktop = MakeRoot(*s, true);
    auto message = MakeRoot(*s, false);
    s->desktop = desktop.get();
    s->messageRoot = message.get();
    s->windows[reinterpret_cast<std::uintptr_t>(desktop->handle)] = desktop;
    s->windows[reinterpret_cast<std::uintptr_t>(message->handle)] = message;
    return s;
  }();
  // The desktop follows the screen.
  state->desktop->rect = GetWindowHost().ScreenRect();
  state->desktop->client = state->desktop->rect;
  return *state;
}

Window* FindIncludingDesktop(HWND hwnd) {
  if (!hwnd) return nullptr;
  State& s = GetState();
  auto it = s.windows.find(reinterpret_cast<std::uintptr_t>(hwnd));
  // Dead records stay in the table but no longer resolve.
  if (it == s.windows.end() || it->second->dead) return nullptr;
  return it->second.get();
}

Window* Find(HWND hwnd) {
  Window* w = FindIncludingDesktop(hwnd);
  if (!w || w->isDesktop || w->isMessageRoot) return nullptr;
  return w;
}

std::shared_ptr<Window> Hold(Window* w) {
  if (!w) return nullptr;
  State& s = GetState();
  // Goes by handle only, so it still returns the owning pointer for a record marked dead, as long
  // as the table holds it.
  auto it = s.windows.find(reinterpret_cast<std::uintptr_t>(w->handle));
  if (it == s.windows.end()) return nullptr;
  return it->second;
}

POINT ClientOrigin(const Window* w) {
  POINT p{w->client.left, w->client.top};
  // Each client rectangle is relative to its parent's client area, so adding every ancestor's
  // offset up to a root gives screen coordinates. A client at (5, 5) inside a parent whose client
  // sits at (100, 130) on the desktop is at (105, 135).
  for (const Window* a = w->parent; a && !a->isDesktop && !a->isMessageRoot; a = a->parent) {
    p.x += a->client.left;
    p.y += a->client.top;
  }
  return p;
}

POINT WindowOrigin(const Window* w) {
  POINT p{w->rect.left, w->rect.top};
  for (const Window* a = w->parent; a && !a->isDesktop && !a->isMessageRoot; a = a->parent) {
    p.x += a->client.left;
    p.y += a->client.top;
  }
  return p;
}

RECT ScreenRect(const Window* w) {
  POINT o = WindowOrigin(w);
  return RECT{o.x, o.y, o.x + RectWidth(w->rect), o.y + RectHeight(w->rect)};
}

Window* TopLevelOf(Window* w) {
  while (w && w->parent && !w->IsTopLevel()) w = w->parent;
  return w;
}

bool IsReallyVisible(const Window* w) {
  for (const Window* a = w; a && !a->isDesktop; a = a->parent) {
    if (a->isMessageRoot || !a->Visible()) return false;
  }
  return true;
}

void EnsureSurface(Window* top) {
  if (!top || !top->IsTopLevel() || top->parent->isMessageRoot) return;
  int w = std::max<LONG>(0, RectWidth(top->rect));
  int h = std::max<LONG>(0, RectHeight(top->rect));
  if (!top->surface) top->surface = std::make_unique<PixelBitmap>();
  PixelBitmap& s = *top->surface;
  // An unchanged size returns here, so calling this after every move costs only the size check.
  if (s.Width() == w && s.Height() == h) return;
  // Keep what was painted: a growing window repaints only its new parts.
  PixelBitmap old = std::move(s);
  s.Reset(w, h);
  // Only the overlap is copied: growing from 300 x 200 to 400 x 200 keeps 300 columns of each row
  // and leaves the new 100 as Reset made them.
  int cw = std::min(w, old.Width());
  int ch = std::min(h, old.Height());
  for (int y = 0; y < ch; ++y) {
    std::copy(old.Row32(y), old.Row32(y) + cw, s.Row32(y));
  }
}

void ReportDamage(Window* w, const Region& area, bool windowCoords) {
  if (area.IsEmpty()) return;
  Window* top = TopLevelOf(w);
  if (!top || !top->IsTopLevel() || top->parent->isMessageRoot) return;
  POINT origin = windowCoords ? WindowOrigin(w) : ClientOrigin(w);
  POINT topOrigin = WindowOrigin(top);
  Region r = area;
  // The area is moved into the top-level's window coordinates and then clipped to its size. For a
  // child client at screen (110, 140) inside a top-level at (100, 100), the area shifts by (10,
  // 40).
  r.Offset(origin.x - topOrigin.x, origin.y - topOrigin.y);
  r = r.Intersect(RECT{0, 0, RectWidth(top->rect), RectHeight(top->rect)});
  if (!r.IsEmpty()) GetWindowHost().SurfaceDamaged(top->handle, r);
}

void ReportChange(Window* top, int change) {
  // Only top-level windows under the desktop are reported; the int is cast straight to
  // WindowChange.
  if (!top || !top->IsTopLevel() || top->parent->isMessageRoot) return;
  GetWindowHost().WindowChanged(top->handle, static_cast<WindowChange>(change));
}

}  // namespace wt::detail
