// Creating and destroying windows.

#include <algorithm>

#include "platform/gdi/Rect.h"
#include "platform/gdi/RegionHandles.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/user/Hook.h"
#include "platform/user/Input.h"
#include "platform/user/Message.h"
#include "platform/user/Timer.h"
#include "platform/user/Window.h"
#include "platform/user/WindowHost.h"
#include "platform/user/WindowObject.h"
#include "platform/user/WindowPos.h"

namespace wt {

using detail::Window;

namespace {

// Where CW_USEDEFAULT windows go: a cascade over the work area.
RECT DefaultPlacement(int x, int y, int cx, int cy, bool defaultPos, bool defaultSize) {
  // The counter is shared by every default-placed window and cycles through eight offsets 26
  // pixels apart: the third such window (cascade 2) lands 92 pixels in from the work area's left
  // and top, and the ninth wraps back to 40.
  static int cascade = 0;
  RECT work = GetWindowHost().WorkArea();
  if (defaultPos) {
    int step = 26 * (cascade++ % 8);
    x = work.left + 40 + step;
    y = work.top + 40 + step;
  }
  if (defaultSize) {
    // A default size is three fifths of the work area, so a 1920 by 1040 work area gives 1152 by
    // 624.
    cx = RectWidth(work) * 3 / 5;
    cy = RectHeight(work) * 3 / 5;
  }
  return RECT{x, y, x + cx, y + cy};
}

void SendParentNotify(Window* w, UINT event) {
  // The walk starts at the parent and stops at the desktop, or after an ancestor that is not
  // itself a child or that has WS_EX_NOPARENTNOTIFY; that ancestor still gets the message. The low
  // word carries the event, the high word the child's id cut to 16 bits, and lParam the child's
  // handle.
  if (!w->IsChild() || (w->exStyle & WS_EX_NOPARENTNOTIFY)) return;
  HWND self = w->handle;
  WPARAM wp = MAKEWPARAM(static_cast<WORD>(event), static_cast<WORD>(w->id));
  for (Window* a = w->parent; a && !a->isDesktop; a = a->parent) {
    SendMessageW(a->handle, WM_PARENTNOTIFY, wp, reinterpret_cast<LPARAM>(self));
    if (!a->IsChild() || (a->exStyle & WS_EX_NOPARENTNOTIFY)) break;
  }
}

// Removes a window that failed during creation, without the destruction messages it never
// asked for beyond WM_NCDESTROY.
void Unlink(Window* w) {
  detail::State& s = detail::GetState();
  if (w->parent) {
    auto& sib = w->parent->children;
    sib.erase(std::remove(sib.begin(), sib.end(), w), sib.end());
  }
  for (auto& [key, other] : s.windows) {
    // Owned windows lose their owner, so no record keeps pointing at this one.
    if (other->owner == w) other->owner = nullptr;
  }
  if (w->windowRegion) {
    DeleteObject(w->windowRegion);
    w->windowRegion = nullptr;
  }
  w->dead = true;
  // A record kept alive by a running procedure must not reach windows that may be gone.
  w->parent = nullptr;
  w->owner = nullptr;
  w->children.clear();
  // This undoes the count taken in CreateWindowExW; the class is in use while the count is above
  // zero.
  if (w->cls) --w->cls->windows;
  // The table's shared reference goes last; after this the record lives only while something else
  // holds it.
  s.windows.erase(reinterpret_cast<std::uintptr_t>(w->handle));
}

void SendDestroy(Window* w) {
  // WM_DESTROY reaches a window before its children. Child handles are copied and looked up again
  // one by one, because a WM_DESTROY handler may destroy or move children while the vector is
  // being walked.
  auto hold = detail::Hold(w);
  SendMessageW(w->handle, WM_DESTROY, 0, 0);
  std::vector<HWND> kids;
  for (Window* c : w->children) kids.push_back(c->handle);
  for (HWND k : kids) {
    if (Window* c = detail::Find(k)) SendDestroy(c);
  }
}

void FinalDestroy(Window* w) {
  auto hold = detail::Hold(w);
  // Children are finished first, so WM_NCDESTROY runs from the deepest windows upward. Each one is
  // marked destroying, so a DestroyWindow on it from a handler returns at once.
  std::vector<HWND> kids;
  for (Window* c : w->children) kids.push_back(c->handle);
  for (HWND k : kids) {
    if (Window* c = detail::FindIncludingDesktop(k)) {
      c->destroying = true;
      FinalDestroy(c);
    }
  }
  detail::WindowGone(w);
  detail::KillWindowTimers(w->handle);
  SendMessageW(w->handle, WM_NCDESTROY, 0, 0);
  // These are read before Unlink, which clears the window's links and removes it from the table.
  bool top = w->IsTopLevel();
  HWND handle = w->handle;
  Unlink(w);
  if (top) GetWindowHost().WindowChanged(handle, WindowChange::Destroyed);
}

}  // namespace

HWND CreateWindowExW(DWORD exStyle, const char16_t* className, const char16_t* windowName,
                     DWORD style, int x, int y, int width, int height, HWND parentHandle,
                     HMENU menu, HINSTANCE instance, void* param) {
  detail::State& s = detail::GetState();
  auto cls = detail::FindClass(className);
  if (!cls) return nullptr;

  Window* parent = nullptr;
  Window* owner = nullptr;
  // A child needs an existing parent that is not the message root. Without WS_CHILD, HWND_MESSAGE
  // files the window under the message root; any other handle names an owner, which becomes that
  // window's top-level ancestor, while the new window itself goes under the desktop.
  if (style & WS_CHILD) {
    parent = detail::FindIncludingDesktop(parentHandle);
    if (!parent || parent->isMessageRoot) return nullptr;
    if (parent->isDesktop) style &= ~WS_CHILD;  // a child of the desktop is a top-level window
  } else if (parentHandle == HWND_MESSAGE) {
    parent = s.messageRoot;
  } else {
    parent = s.desktop;
    if (parentHandle) {
      Window* o = detail::Find(parentHandle);
      if (!o) return nullptr;
      owner = detail::TopLevelOf(o);
    }
  }

  auto w = std::make_shared<Window>();
  // Handles come from a counter that only grows, in steps of 4, so no handle value is handed out
  // twice.
  w->handle = reinterpret_cast<HWND>(s.nextHandle);
  s.nextHandle += 4;
  w->cls = cls;
  w->proc = cls->proc;
  bool child = (style & WS_CHILD) != 0;
  if (!child) {
    // Top-level windows always clip their siblings; overlapped ones always have a caption.
    style |= WS_CLIPSIBLINGS;
    if (!(style & WS_POPUP)) style |= WS_CAPTION;
  }
  if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME) || (style & WS_THICKFRAME)) {
    exStyle |= WS_EX_WINDOWEDGE;
  }
  // Visible, maximized and minimized are left out of the stored style. They are applied by
  // ShowWindow at the end, once WM_CREATE has run.
  bool wantVisible = (style & WS_VISIBLE) != 0;
  bool wantMax = (style & WS_MAXIMIZE) != 0;
  bool wantMin = (style & WS_MINIMIZE) != 0;
  w->style = style & ~(WS_VISIBLE | WS_MAXIMIZE | WS_MINIMIZE);
  w->exStyle = exStyle;
  w->parent = parent;
  w->owner = owner;
  w->instance = instance;
  w->id = child ? reinterpret_cast<LONG_PTR>(menu) : 0;
  // Extra bytes are rounded up to whole LONG_PTR slots, all zero: with 8-byte slots, 10 bytes give
  // 2 slots.
  w->extra.assign((cls->windowExtra + sizeof(LONG_PTR) - 1) / sizeof(LONG_PTR), 0);
  ++cls->windows;

  // CW_USEDEFAULT means a default place only for top-level windows; a child gets position 0,0 or
  // size 0 by 0 instead. A negative width or height becomes 0.
  bool defPos = !child && x == CW_USEDEFAULT;
  bool defSize = !child && width == CW_USEDEFAULT;
  if (child) {
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) width = height = 0;
  }
  RECT r = (defPos || defSize) ? DefaultPlacement(x, y, width, height, defPos, defSize)
                               : RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
  w->rect = r;
  w->client = r;
  w->normalRect = r;

  Window* raw = w.get();
  // The window is entered in the table before the hook or any message, so handlers can already
  // find it by handle.
  s.windows[reinterpret_cast<std::uintptr_t>(w->handle)] = w;
  // A new top-level window starts at the top of its band; a new child goes below its siblings,
  // so that walking the children (GW_CHILD, GW_HWNDNEXT) meets them in creation order, the tab
  // order of dialogs.
  auto& sib = parent->children;
  const HWND defaultAfter = child ? HWND_BOTTOM : HWND_TOP;
  if (child) {
    sib.push_back(raw);
  } else {
    auto pos = sib.begin();
    // A window without WS_EX_TOPMOST goes in front of the first non-topmost sibling, behind all
    // topmost ones.
    if (!(exStyle & WS_EX_TOPMOST)) {
      while (pos != sib.end() && ((*pos)->exStyle & WS_EX_TOPMOST)) ++pos;
    }
    sib.insert(pos, raw);
  }
  HWND hwnd = raw->handle;

  CREATESTRUCTW cs;
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = menu;
  cs.hwndParent = parentHandle;
  cs.x = r.left;
  cs.y = r.top;
  cs.cx = RectWidth(r);
  cs.cy = RectHeight(r);
  cs.style = static_cast<LONG>(style);
  cs.lpszName = windowName;
  cs.lpszClass = className;
  cs.dwExStyle = exStyle;

  CBT_CREATEWNDW cbt{&cs, defaultAfter};
  // A nonzero answer from the hook refuses the window. It is unlinked without any message, since
  // none has been sent yet.
  if (detail::CallCbtHooks(HCBT_CREATEWND, reinterpret_cast<WPARAM>(hwnd),
                           reinterpret_cast<LPARAM>(&cbt)) != 0) {
    Unlink(raw);
    return nullptr;
  }
  // The hook may have destroyed the window itself.
  if (!detail::Find(hwnd)) return nullptr;
  // The hook may ask for another place in the z-order.
  if (cbt.hwndInsertAfter != defaultAfter) detail::ZInsert(raw, cbt.hwndInsertAfter, true);

  // Both caption bits must be set. Only the maximum tracking size is enforced here; the lower
  // bound is 0. cs is updated so WM_NCCREATE and WM_CREATE see the clamped size.
  if (!child && ((style & WS_THICKFRAME) || (style & WS_CAPTION) == WS_CAPTION)) {
    MINMAXINFO mmi;
    detail::GetMinMaxInfo(raw, &mmi);
    int cx = std::clamp<int>(RectWidth(raw->rect), 0, mmi.ptMaxTrackSize.x);
    int cy = std::clamp<int>(RectHeight(raw->rect), 0, mmi.ptMaxTrackSize.y);
    raw->rect.right = raw->rect.left + cx;
    raw->rect.bottom = raw->rect.top + cy;
    cs.cx = cx;
    cs.cy = cy;
  }

  // When WM_NCCREATE refuses, only WM_NCDESTROY follows, and then the record is unlinked.
  if (!SendMessageW(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    if (Window* still = detail::Find(hwnd)) {
      auto hold = detail::Hold(still);
      SendMessageW(hwnd, WM_NCDESTROY, 0, 0);
      Unlink(still);
    }
    return nullptr;
  }
  // The window is looked up again after every message, since any handler may have destroyed it and
  // left raw dangling.
  raw = detail::Find(hwnd);
  if (!raw) return nullptr;
  raw->created = true;
  raw->client = detail::CalcClientRect(raw, raw->rect);
  if (raw->IsTopLevel()) detail::EnsureSurface(raw);

  // WM_NCCREATE has already succeeded, so a refused WM_CREATE takes the full DestroyWindow path.
  if (SendMessageW(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  raw = detail::Find(hwnd);
  if (!raw) return nullptr;

  // WM_SIZE packs the client width and height into 16-bit words; WM_MOVE sends the client's
  // top-left corner as signed values.
  SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED,
               MAKELPARAM(static_cast<WORD>(RectWidth(raw->client)),
                          static_cast<WORD>(RectHeight(raw->client))));
  if ((raw = detail::Find(hwnd)) == nullptr) return nullptr;
  SendMessageW(hwnd, WM_MOVE, 0, MakePointLParam(raw->client.left, raw->client.top));
  if ((raw = detail::Find(hwnd)) == nullptr) return nullptr;
  SendParentNotify(raw, WM_CREATE);
  if (!detail::Find(hwnd)) return nullptr;

  if (wantMin) {
    // A visible minimized window is shown without activation. A maximized one is maximized first
    // and then hidden when WS_VISIBLE was absent, so it ends maximized but hidden.
    ShowWindow(hwnd, wantVisible ? SW_SHOWMINNOACTIVE : SW_MINIMIZE);
  } else if (wantMax) {
    ShowWindow(hwnd, SW_SHOWMAXIMIZED);
    if (!wantVisible) ShowWindow(hwnd, SW_HIDE);
  } else if (wantVisible) {
    ShowWindow(hwnd, SW_SHOW);
  }
  return detail::Find(hwnd) ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
  Window* w = detail::Find(hwnd);
  if (!w) return FALSE;
  if (w->destroying) return TRUE;  // already on its way out (a nested call from a handler)
  // The hook may refuse the destruction, or destroy the window itself, hence the second lookup.
  if (detail::CallCbtHooks(HCBT_DESTROYWND, reinterpret_cast<WPARAM>(hwnd), 0) != 0) return FALSE;
  w = detail::Find(hwnd);
  if (!w) return FALSE;
  auto hold = detail::Hold(w);
  w->destroying = true;

  // Out of sight first, so that activation moves on before the messages start.
  if (w->Visible()) {
    // A top-level window is hidden without being activated or moved in the z-order.
    if (w->IsChild()) {
      ShowWindow(hwnd, SW_HIDE);
    } else {
      SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    }
  }
  // Any handler run by the step before may have finished the destruction already, so dead is
  // checked after each stage.
  if (w->dead) return TRUE;
  if (w->IsTopLevel()) {
    // Owned windows are collected by handle from the top-level list before any is destroyed,
    // because each DestroyWindow changes that list.
    if (GetActiveWindow() == hwnd) detail::ActivateOtherWindow(w);
    // Owned windows go before their owner.
    std::vector<HWND> owned;
    for (Window* t : w->parent->children) {
      if (t->owner == w) owned.push_back(t->handle);
    }
    for (HWND o : owned) DestroyWindow(o);
  } else {
    HWND focus = GetFocus();
    // Focus inside the window or any of its descendants moves to the parent.
    if (focus == hwnd || IsChild(hwnd, focus)) SetFocus(w->parent->handle);
  }
  if (w->dead) return TRUE;
  SendParentNotify(w, WM_DESTROY);
  if (w->dead) return TRUE;
  SendDestroy(w);
  if (w->dead) return TRUE;
  FinalDestroy(w);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return detail::Find(hwnd) != nullptr; }

void DestroyAllWindows() {
  detail::State& s = detail::GetState();
  // Handles are copied first because DestroyWindow removes windows from the list. A handle that is
  // already gone, such as an owned window destroyed with its owner, only makes DestroyWindow
  // return FALSE.
  for (Window* root : {s.desktop, s.messageRoot}) {
    std::vector<HWND> tops;
    for (Window* t : root->children) tops.push_back(t->handle);
    for (HWND t : tops) DestroyWindow(t);
  }
}

}  // namespace wt
