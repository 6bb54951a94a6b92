// The window tree, window data, text, properties and the enabled state.

#include <algorithm>

#include "platform/gdi/Rect.h"
#include "platform/user/Input.h"
#include "platform/user/Message.h"
#include "platform/user/Window.h"
#include "platform/user/WindowHost.h"
#include "platform/user/WindowObject.h"
#include "platform/user/WindowPos.h"

namespace wt {

using detail::Window;

namespace {

char16_t Fold(char16_t c) {
  // Only the ASCII letters a to z are folded, so names differ in case only there.
  return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
}

bool SameName(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return Fold(x) == Fold(y); });
}

detail::Property* FindProp(Window* w, const char16_t* name) {
  // Lookup is linear. An atom name matches only entries stored with an empty name, and a string
  // name only entries that have text.
  for (auto& p : w->props) {
    if (IS_INTRESOURCE(name)) {
      if (p.name.empty() && p.atom == static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(name))) return &p;
    } else if (!p.name.empty() && SameName(p.name, name)) {
      return &p;
    }
  }
  return nullptr;
}

bool Enumerate(Window* parent, WNDENUMPROC proc, LPARAM lParam) {
  // Preorder, depth first: a window is passed to proc before its children. Handles are copied and
  // looked up again, so windows that proc destroys are skipped. A FALSE from proc ends the whole
  // walk.
  std::vector<HWND> kids;
  for (Window* c : parent->children) kids.push_back(c->handle);
  for (HWND k : kids) {
    Window* c = detail::Find(k);
    if (!c) continue;
    if (!proc(k, lParam)) return false;
    if ((c = detail::Find(k)) && !Enumerate(c, proc, lParam)) return false;
  }
  return true;
}

}  // namespace

// ---- Tree ----------------------------------------------------------------------------------------

HWND GetDesktopWindow() { return detail::GetState().desktop->handle; }

HWND GetParent(HWND hwnd) {
  Window* w = detail::Find(hwnd);
  if (!w) return nullptr;
  // The desktop counts as no parent. A top-level window reports its owner instead.
  if (w->style & WS_CHILD) return w->parent && !w->parent->isDesktop ? w->parent->handle : nullptr;
  return w->owner ? w->owner->handle : nullptr;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  Window* w = detail::Find(hwnd);
  if (!w) return nullptr;
  switch (flags) {
    // Unlike GetParent, GA_PARENT returns the desktop or the message root for a top-level window.
    // GA_ROOTOWNER follows the owner chain to its end; SetWindowLongPtrW refuses owner cycles.
    case GA_PARENT: return w->parent ? w->parent->handle : nullptr;
    case GA_ROOT: return detail::TopLevelOf(w)->handle;
    case GA_ROOTOWNER: {
      Window* r = detail::TopLevelOf(w);
      while (r->owner) r = r->owner;
      return r->handle;
    }
    default: return nullptr;
  }
}

HWND SetParent(HWND child, HWND newParent) {
  Window* w = detail::Find(child);
  // A null newParent means the desktop. The loop below refuses a new parent that is the window
  // itself or one of its descendants.
  Window* p = newParent ? detail::FindIncludingDesktop(newParent) : detail::GetState().desktop;
  if (!w || !p || p->isMessageRoot) return nullptr;
  for (Window* a = p; a; a = a->parent) {
    if (a == w) return nullptr;  // no cycles
  }
  Window* old = w->parent;
  HWND oldHandle = old ? old->handle : nullptr;
  if (old == p) return oldHandle;
  bool wasVisible = w->Visible();
  // The window is hidden during the move and shown again without activation. The hide may destroy
  // it, hence the lookup.
  if (wasVisible) ShowWindow(child, SW_HIDE);
  if ((w = detail::Find(child)) == nullptr) return nullptr;
  bool wasTop = w->IsTopLevel();
  auto& sib = w->parent->children;
  sib.erase(std::remove(sib.begin(), sib.end(), w), sib.end());
  w->parent = p;
  // The window goes to the front of its new parent's children, the top of the z-order.
  p->children.insert(p->children.begin(), w);
  if (p->isDesktop) {
    w->style &= ~WS_CHILD;
    detail::EnsureSurface(w);
  } else {
    w->style |= WS_CHILD;
    w->owner = nullptr;
    // A window that stops being top-level is reported destroyed to the host and loses its surface.
    if (wasTop) {
      GetWindowHost().WindowChanged(child, WindowChange::Destroyed);
      w->surface.reset();
    }
  }
  if (wasVisible) ShowWindow(child, SW_SHOWNA);
  // The desktop as old parent is reported as nullptr.
  return oldHandle == GetDesktopWindow() ? nullptr : oldHandle;
}

HWND GetWindow(HWND hwnd, UINT cmd) {
  Window* w = detail::Find(hwnd);
  if (!w) return nullptr;
  // Siblings are indexed by position in the parent's children, and out-of-range indexes give
  // nullptr: GW_HWNDNEXT on the last sibling asks for index size and gets nullptr.
  auto siblingAt = [&](long index) -> HWND {
    auto& sib = w->parent->children;
    if (index < 0 || index >= static_cast<long>(sib.size())) return nullptr;
    return sib[index]->handle;
  };
  auto& sib = w->parent->children;
  long self = static_cast<long>(std::find(sib.begin(), sib.end(), w) - sib.begin());
  switch (cmd) {
    case GW_HWNDFIRST: return siblingAt(0);
    case GW_HWNDLAST: return siblingAt(static_cast<long>(sib.size()) - 1);
    case GW_HWNDNEXT: return siblingAt(self + 1);
    case GW_HWNDPREV: return siblingAt(self - 1);
    case GW_OWNER: return w->owner ? w->owner->handle : nullptr;
    case GW_CHILD: return w->children.empty() ? nullptr : w->children.front()->handle;
    case GW_ENABLEDPOPUP:
      // The first visible, enabled top-level window owned by w, in z-order.
      for (Window* t : detail::GetState().desktop->children) {
        if (t->owner == w && t->Visible() && !(t->style & WS_DISABLED)) return t->handle;
      }
      return nullptr;
    default: return nullptr;
  }
}

HWND GetTopWindow(HWND parent) {
  Window* p = parent ? detail::Find(parent) : detail::GetState().desktop;
  if (!p || p->children.empty()) return nullptr;
  return p->children.front()->handle;
}

BOOL IsChild(HWND parent, HWND hwnd) {
  Window* p = detail::Find(parent);
  Window* w = detail::Find(hwnd);
  if (!p || !w) return FALSE;
  // The walk goes up only while the window is a child, so an owned top-level window is never a
  // child of its owner, and a window is not its own child.
  for (Window* a = w; a->IsChild(); a = a->parent) {
    if (a->parent == p) return TRUE;
  }
  return FALSE;
}

HWND GetDlgItem(HWND parent, int id) {
  Window* p = detail::Find(parent);
  if (!p) return nullptr;
  // Only direct children are searched, and the first match in z-order wins.
  for (Window* c : p->children) {
    if (c->id == id) return c->handle;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  Window* w = detail::Find(hwnd);
  return w && w->IsChild() ? static_cast<int>(w->id) : 0;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  Window* p = parent ? detail::Find(parent) : detail::GetState().desktop;
  if (!p || !proc) return FALSE;
  // The result is TRUE even when proc stopped the walk early.
  Enumerate(p, proc, lParam);
  return TRUE;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
  if (!proc) return FALSE;
  std::vector<HWND> tops;
  // Only windows under the desktop are passed, so message-only windows are left out.
  for (Window* t : detail::GetState().desktop->children) tops.push_back(t->handle);
  for (HWND t : tops) {
    if (detail::Find(t) && !proc(t, lParam)) break;
  }
  return TRUE;
}

HWND FindWindowW(const char16_t* className, const char16_t* windowName) {
  auto cls = className ? detail::FindClass(className) : nullptr;
  if (className && !cls) return nullptr;
  for (Window* t : detail::GetState().desktop->children) {
    if (cls && t->cls != cls) continue;
    // Window names are compared exactly, with case; only top-level windows under the desktop are
    // searched.
    if (windowName && t->text != windowName) continue;
    return t->handle;
  }
  return nullptr;
}

// ---- Window data ---------------------------------------------------------------------------------

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
  Window* w = detail::Find(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT:
      if (w->IsChild()) return reinterpret_cast<LONG_PTR>(w->parent->handle);
      return w->owner ? reinterpret_cast<LONG_PTR>(w->owner->handle) : 0;
    case GWLP_ID: return w->id;
    case GWL_STYLE: return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->exStyle);
    case GWLP_USERDATA: return w->userData;
    default:
      // Extra slots are reached only at LONG_PTR-aligned byte offsets. With 8-byte slots and 16
      // extra bytes, offset 8 reads slot 1, while offsets 4 and 16 give 0.
      if (index >= 0 && static_cast<size_t>(index) % sizeof(LONG_PTR) == 0 &&
          static_cast<size_t>(index) / sizeof(LONG_PTR) < w->extra.size()) {
        return w->extra[index / sizeof(LONG_PTR)];
      }
      return 0;
  }
}

namespace {

LONG_PTR ChangeStyle(Window* w, int index, DWORD value) {
  HWND hwnd = w->handle;
  DWORD old = index == GWL_STYLE ? w->style : w->exStyle;
  STYLESTRUCT ss{old, value};
  // The WM_STYLECHANGING handler may edit ss.styleNew, and whatever it leaves there is stored. The
  // old value is returned.
  SendMessageW(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
  if ((w = detail::Find(hwnd)) == nullptr) return 0;
  if (index == GWL_STYLE) {
    w->style = ss.styleNew;
  } else {
    // Topmost is a z-order matter: only SetWindowPos changes it.
    DWORD next = (ss.styleNew & ~WS_EX_TOPMOST) | (w->exStyle & WS_EX_TOPMOST);
    bool layeredBefore = (w->exStyle & WS_EX_LAYERED) != 0;
    w->exStyle = next;
    bool layeredAfter = (next & WS_EX_LAYERED) != 0;
    // Switching WS_EX_LAYERED resets every layered attribute. Turning it off also invalidates the
    // window, its frame and all its children so they repaint.
    if (layeredBefore != layeredAfter) {
      w->layeredByUpdate = w->layeredByAttributes = false;
      w->layeredPerPixel = w->layeredColorKey = false;
      w->layeredAlpha = 255;
      if (!layeredAfter) {
        detail::InvalidateWindowArea(w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
      }
    }
    if (w->IsTopLevel()) detail::ReportChange(w, static_cast<int>(WindowChange::Shape));
  }
  SendMessageW(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
  return static_cast<LONG_PTR>(old);
}

}  // namespace

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  Window* w = detail::Find(hwnd);
  if (!w) return 0;
  // The old value is read before the switch. Every branch that stores something returns it.
  LONG_PTR old = GetWindowLongPtrW(hwnd, index);
  switch (index) {
    case GWLP_WNDPROC:
      if (!value) return 0;
      w->proc = reinterpret_cast<WNDPROC>(value);
      return old;
    case GWLP_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); return old;
    case GWLP_HWNDPARENT: {
      if (w->IsChild()) return old;
      Window* o = value ? detail::Find(reinterpret_cast<HWND>(value)) : nullptr;
      // The owner is normalised to its top-level ancestor. The owner chain is then walked so the
      // window cannot end up owning itself.
      if (o) o = detail::TopLevelOf(o);
      for (Window* a = o; a; a = a->owner) {
        if (a == w) return 0;  // no owner cycles
      }
      w->owner = o;
      if (w->IsTopLevel()) detail::ReportChange(w, static_cast<int>(WindowChange::Restacked));
      return old;
    }
    case GWLP_ID: w->id = value; return old;
    case GWL_STYLE:
    case GWL_EXSTYLE: return ChangeStyle(w, index, static_cast<DWORD>(value));
    case GWLP_USERDATA: w->userData = value; return old;
    default:
      if (index >= 0 && static_cast<size_t>(index) % sizeof(LONG_PTR) == 0 &&
          static_cast<size_t>(index) / sizeof(LONG_PTR) < w->extra.size()) {
        w->extra[index / sizeof(LONG_PTR)] = value;
        return old;
      }
      return 0;
  }
}

LONG GetWindowLongW(HWND hwnd, int index) { return static_cast<LONG>(GetWindowLongPtrW(hwnd, index)); }
LONG SetWindowLongW(HWND hwnd, int index, LONG value) {
  // Style values are zero-extended, so a style with the top bit set, such as WS_POPUP, does not
  // sign-extend into a wide LONG_PTR. Other values keep their sign.
  LONG_PTR v = (index == GWL_STYLE || index == GWL_EXSTYLE)
                   ? static_cast<LONG_PTR>(static_cast<DWORD>(value))
                   : static_cast<LONG_PTR>(value);
  return static_cast<LONG>(SetWindowLongPtrW(hwnd, index, v));
}

// ---- Text ----------------------------------------------------------------------------------------

BOOL SetWindowTextW(HWND hwnd, const char16_t* text) {
  if (!detail::Find(hwnd)) return FALSE;
  return SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowTextW(HWND hwnd, char16_t* buffer, int maxCount) {
  if (!buffer || maxCount <= 0) return 0;
  // The buffer is emptied first, so a dead handle still leaves a terminated empty string.
  buffer[0] = 0;
  if (!detail::Find(hwnd)) return 0;
  return static_cast<int>(SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount),
                                       reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND hwnd) {
  return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

std::u16string GetWindowTextString(HWND hwnd) {
  int n = GetWindowTextLengthW(hwnd);
  if (n <= 0) return {};
  // There is room for the terminator. The string is then cut to what was actually copied, which
  // can be shorter if a handler changed the text or answered less.
  std::u16string s(static_cast<size_t>(n) + 1, u'\0');
  int got = GetWindowTextW(hwnd, s.data(), n + 1);
  s.resize(static_cast<size_t>(std::max(0, got)));
  return s;
}

// ---- Properties ----------------------------------------------------------------------------------

BOOL SetPropW(HWND hwnd, const char16_t* name, HANDLE value) {
  Window* w = detail::Find(hwnd);
  if (!w || !name) return FALSE;
  // Setting an existing name replaces its value rather than adding a duplicate. An atom name keeps
  // only its low 16 bits.
  if (detail::Property* p = FindProp(w, name)) {
    p->value = value;
    return TRUE;
  }
  detail::Property p;
  if (IS_INTRESOURCE(name)) {
    p.atom = static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(name));
  } else {
    p.name = name;
  }
  p.value = value;
  w->props.push_back(std::move(p));
  return TRUE;
}

HANDLE GetPropW(HWND hwnd, const char16_t* name) {
  Window* w = detail::Find(hwnd);
  if (!w || !name) return nullptr;
  detail::Property* p = FindProp(w, name);
  return p ? p->value : nullptr;
}

HANDLE RemovePropW(HWND hwnd, const char16_t* name) {
  Window* w = detail::Find(hwnd);
  if (!w || !name) return nullptr;
  detail::Property* p = FindProp(w, name);
  if (!p) return nullptr;
  HANDLE v = p->value;
  // The index is computed from the pointer's offset into the contiguous props storage.
  w->props.erase(w->props.begin() + (p - w->props.data()));
  return v;
}

// ---- Enabled state -------------------------------------------------------------------------------

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = detail::Find(hwnd);
  if (!w) return FALSE;
  bool wasDisabled = (w->style & WS_DISABLED) != 0;
  if (enable && wasDisabled) {
    w->style &= ~WS_DISABLED;
    SendMessageW(hwnd, WM_ENABLE, TRUE, 0);
  } else if (!enable && !wasDisabled) {
    // WM_CANCELMODE goes first and may destroy the window. Then focus inside the window or its
    // descendants is cleared, capture is released, and only after that does WM_ENABLE arrive.
    SendMessageW(hwnd, WM_CANCELMODE, 0, 0);
    if ((w = detail::Find(hwnd)) == nullptr) return FALSE;
    w->style |= WS_DISABLED;
    HWND focus = GetFocus();
    if (focus == hwnd || IsChild(hwnd, focus)) SetFocus(nullptr);
    if (GetCapture() == hwnd) ReleaseCapture();
    SendMessageW(hwnd, WM_ENABLE, FALSE, 0);
  }
  // The previous disabled state is returned; no message is sent when the state does not change.
  return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
  Window* w = detail::Find(hwnd);
  // Only the window's own WS_DISABLED bit is read, not its ancestors'.
  return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

}  // namespace wt
