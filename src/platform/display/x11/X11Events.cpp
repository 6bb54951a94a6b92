// X events to window-system input.

#include <algorithm>

#include "platform/display/x11/PresenterState.h"
#include "platform/gdi/Rect.h"
#include "platform/user/HostInput.h"
#include "platform/user/Input.h"
#include "platform/user/Message.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/Xrandr.h>

namespace wt {

using x11::NativeWindow;

namespace {

// Key that produced a character but has no virtual key of its own (a symbol of another layout).
constexpr UINT kVkProcessKey = 0xE5;

// X buttons 4 to 7 are wheel steps; 6 and 7 (sideways) have no message here.
constexpr unsigned kWheelUp = 4, kWheelDown = 5;

}  // namespace

void X11Presenter::Impl::Dispatch(XEvent& e) {
  ::Display* d = conn.Dpy();
  if (conn.HasXFixes() && e.type == conn.XFixesEventBase() + XFixesSelectionNotify) {
    if (conn.RefreshComposition()) {
      // Every surface changes visual: the next update makes fresh native windows.
      std::vector<HWND> tops;
      for (auto& [h, n] : natives) tops.push_back(h);
      for (HWND h : tops) PostMessageW(h, WM_DWMCOMPOSITIONCHANGED, 0, 0);
      RepaintAll();
    }
    return;
  }
  if (conn.HasRandr() && e.type == conn.RandrEventBase() + RRScreenChangeNotify) {
    XRRUpdateConfiguration(&e);
    conn.RefreshScreen();
    RepaintAll();
    return;
  }
  switch (e.type) {
    case Expose: {
      HWND h = HwndOf(e.xexpose.window);
      NativeWindow* n = NativeOf(h);
      SurfaceLayer layer;
      if (n && GetSurfaceLayer(h, &layer)) {
        const LONG s = conn.Scale();  // X pixels to the window system's, covering partial ones
        n->Upload(layer, {RECT{e.xexpose.x / s, e.xexpose.y / s, (e.xexpose.x + e.xexpose.width + s - 1) / s,
                               (e.xexpose.y + e.xexpose.height + s - 1) / s}});
      }
      break;
    }
    case MotionNotify: {
      // Only the latest position of a run of moves matters.
      XEvent next;
      while (XCheckTypedEvent(d, MotionNotify, &next)) e = next;
      QueueMouseMove(POINT{conn.FromX(e.xmotion.x_root), conn.FromX(e.xmotion.y_root)});
      break;
    }
    case ButtonPress:
    case ButtonRelease:
      OnButton(e.xbutton);
      break;
    case EnterNotify:
    case LeaveNotify:
      if (e.xcrossing.mode == NotifyNormal && e.xcrossing.detail != NotifyInferior) {
        QueueMouseMove(POINT{conn.FromX(e.xcrossing.x_root), conn.FromX(e.xcrossing.y_root)});
      }
      break;
    case KeyPress:
    case KeyRelease:
      OnKey(e.xkey);
      break;
    case FocusIn:
    case FocusOut:
      OnFocus(e.xfocus);
      break;
    case ConfigureNotify:
      if (e.xconfigure.window == conn.Root()) {
        conn.RefreshScreen();
        RepaintAll();
      } else {
        OnConfigure(e.xconfigure);
      }
      break;
    case ReparentNotify: {
      NativeWindow* n = NativeOf(HwndOf(e.xreparent.window));
      if (!n) break;
      ::Window frame = 0;
      if (e.xreparent.parent != conn.Root()) {
        // The window manager's frame is the ancestor just below the root.
        ::Window w = e.xreparent.parent, rootReturn = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        for (int guard = 0; guard < 16; ++guard) {
          if (!XQueryTree(d, w, &rootReturn, &parent, &children, &count)) break;
          if (children) XFree(children);
          if (parent == rootReturn) {
            frame = w;
            break;
          }
          w = parent;
        }
      }
      if (frame) {
        byXid[frame] = n->Hwnd();
        // The frame's restacking (a click raising it, another window raised) is news to us.
        XSelectInput(d, frame, StructureNotifyMask);
      }
      n->SetFrame(frame);
      HugOwners();
      break;
    }
    case MapNotify: {
      HWND h = HwndOf(e.xmap.window);
      if (NativeWindow* n = NativeOf(h)) {
        n->SetViewable(true);
        // Mapped again after we iconified it: the window manager restored it (the taskbar).
        if (n->Iconic() && e.xmap.serial >= n->IconifySerial() && IsIconic(h)) {
          PostMessageW(h, WM_SYSCOMMAND, SC_RESTORE, 0);
          n->SetIconic(false);
        }
      }
      break;
    }
    case UnmapNotify:
      if (NativeWindow* n = NativeOf(HwndOf(e.xunmap.window))) n->SetViewable(false);
      break;
    case ClientMessage:
      OnClientMessage(e.xclient);
      break;
    case PropertyNotify:
      OnProperty(e.xproperty);
      break;
    case SelectionRequest:
      if (!clipboard->HandleSelectionRequest(e.xselectionrequest)) primary->HandleSelectionRequest(e.xselectionrequest);
      break;
    case SelectionClear:
      if (!clipboard->HandleSelectionClear(e.xselectionclear)) primary->HandleSelectionClear(e.xselectionclear);
      break;
    case SelectionNotify:
      drop->HandleSelectionNotify(e.xselection);
      break;
    case MappingNotify:
      XRefreshKeyboardMapping(&e.xmapping);
      break;
    default:
      break;
  }
}

void X11Presenter::Impl::OnButton(const XButtonEvent& e) {
  POINT p{conn.FromX(e.x_root), conn.FromX(e.y_root)};
  if (e.button == kWheelUp || e.button == kWheelDown) {
    if (e.type == ButtonPress) QueueMouseWheel(e.button == kWheelUp ? WHEEL_DELTA : -WHEEL_DELTA, p);
    return;
  }
  MouseButton b;
  switch (e.button) {
    case Button1: b = MouseButton::Left; break;
    case Button2: b = MouseButton::Middle; break;
    case Button3: b = MouseButton::Right; break;
    default: return;
  }
  QueueMouseMove(p);
  QueueMouseButton(b, e.type == ButtonPress, p);
}

void X11Presenter::Impl::OnKey(XKeyEvent& e) {
  NativeWindow* focusNative = NativeOf(GetActiveWindow());
  x11::KeyResult k = keyboard->Translate(e, focusNative ? focusNative->Xid() : helper);
  UINT vk = k.virtualKey ? k.virtualKey : (k.character ? kVkProcessKey : 0);
  if (!vk) return;
  QueueKey(vk, e.type == KeyPress, e.type == KeyPress ? k.character : 0);
}

void X11Presenter::Impl::OnFocus(const XFocusChangeEvent& e) {
  if (e.mode == NotifyGrab || e.mode == NotifyUngrab) return;
  if (e.detail == NotifyInferior || e.detail == NotifyPointer) return;
  HWND h = HwndOf(e.window);
  if (!h) return;
  if (e.type == FocusIn) {
    focusCheckPending = false;
    // Stale news of a focus change we made before the latest one.
    if (focusSerial && e.serial < focusSerial) return;
    if (h != GetActiveWindow()) {
      focusedActive = h;
      QueueAppActivation(true, h);
    }
  } else {
    focusCheckPending = true;  // decided once the events of this batch are through
  }
}

void X11Presenter::Impl::CheckFocusLost() {
  focusCheckPending = false;
  ::Window focus = 0;
  int revert = 0;
  XGetInputFocus(conn.Dpy(), &focus, &revert);
  if (HwndOf(focus) || focus == helper) return;  // still ours
  if (GetActiveWindow()) {
    focusedActive = nullptr;
    QueueAppActivation(false, nullptr);
  }
}

void X11Presenter::Impl::OnConfigure(const XConfigureEvent& e) {
  HWND h = HwndOf(e.window);
  NativeWindow* n = NativeOf(h);
  if (!n) return;
  if (n->Role() != x11::WindowRole::Popup && e.window == n->StackHandle()) HugOwners();  // maybe restacked
  if (e.window != n->Xid()) return;
  // Real events carry the size the window has now, whoever set it.
  if (!e.send_event) {
    n->Configured(e.width, e.height);
    const LONG w = conn.ToX(std::max<LONG>(1, RectWidth(n->Bounds()))), ht = conn.ToX(std::max<LONG>(1, RectHeight(n->Bounds())));
    if (x11::FixedSize(h) && (e.width != w || e.height != ht)) {
      // Sized from outside: a window the user cannot resize asks for its own size back.
      XResizeWindow(conn.Dpy(), e.window, static_cast<unsigned>(w), static_cast<unsigned>(ht));
    }
    return;
  }
  // A window manager tells where it put or sized a window with synthetic events in root
  // coordinates; our own moves come back as real events.
  RECT now{conn.FromX(e.x), conn.FromX(e.y), conn.FromX(e.x) + e.width / conn.Scale(),
           conn.FromX(e.y) + e.height / conn.Scale()};
  RECT current{};
  GetWindowRect(h, &current);
  if (x11::FixedSize(h)) {
    now.right = now.left + RectWidth(current);  // only the position is taken
    now.bottom = now.top + RectHeight(current);
  }
  if (!EqualRect(&now, &current)) QueueWindowMoved(h, now);
}

void X11Presenter::Impl::OnClientMessage(const XClientMessageEvent& e) {
  const x11::Atoms& at = conn.A();
  if (e.message_type == at.WM_PROTOCOLS && e.format == 32 && static_cast<::Atom>(e.data.l[0]) == at.WM_DELETE_WINDOW) {
    if (HWND h = HwndOf(e.window)) QueueCloseRequest(h);
    return;
  }
  drop->HandleClientMessage(e);
}

void X11Presenter::Impl::OnProperty(const XPropertyEvent& e) {
  const x11::Atoms& at = conn.A();
  if (e.window == conn.Root()) {
    if (e.atom == at.NET_WORKAREA) conn.RefreshScreen();
    return;
  }
  if (e.atom == at.NET_WM_STATE) {
    RefuseSizeStates(e.window);
    return;
  }
  if (e.atom != at.WM_STATE) return;
  HWND h = HwndOf(e.window);
  NativeWindow* n = NativeOf(h);
  if (!n || e.state != PropertyNewValue) return;
  ::Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(conn.Dpy(), e.window, at.WM_STATE, 0, 2, False, at.WM_STATE, &type, &format, &items, &after,
                         &data) != Success || !data) {
    return;
  }
  long state = (format == 32 && items >= 1) ? *reinterpret_cast<const long*>(data) : 0;
  XFree(data);
  if (state == IconicState && !IsIconic(h)) {
    n->SetIconic(true);
    PostMessageW(h, WM_SYSCOMMAND, SC_MINIMIZE, 0);  // minimised through the window manager
  }
}

void X11Presenter::Impl::RefuseSizeStates(::Window window) {
  HWND h = HwndOf(window);
  NativeWindow* n = NativeOf(h);
  if (!n || window != n->Xid() || !x11::FixedSize(h)) return;
  const x11::Atoms& at = conn.A();
  ::Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(conn.Dpy(), window, at.NET_WM_STATE, 0, 64, False, XA_ATOM, &type, &format, &items, &after,
                         &data) != Success || !data) {
    return;
  }
  std::vector<::Atom> refused;
  if (format == 32) {
    const long* states = reinterpret_cast<const long*>(data);
    for (unsigned long i = 0; i < items; ++i) {
      auto a = static_cast<::Atom>(states[i]);
      if (a == at.NET_WM_STATE_FULLSCREEN || a == at.NET_WM_STATE_MAXIMIZED_VERT || a == at.NET_WM_STATE_MAXIMIZED_HORZ)
        refused.push_back(a);
    }
  }
  XFree(data);
  // A window manager may offer full screen (or maximise) for a window whose size hints say it
  // cannot change size; the window takes the state back, as the user cannot resize it either.
  for (::Atom a : refused) {
    XEvent m{};
    m.xclient.type = ClientMessage;
    m.xclient.window = window;
    m.xclient.message_type = at.NET_WM_STATE;
    m.xclient.format = 32;
    m.xclient.data.l[0] = 0;  // remove
    m.xclient.data.l[1] = static_cast<long>(a);
    m.xclient.data.l[3] = 1;  // from the application
    XSendEvent(conn.Dpy(), conn.Root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &m);
  }
}

bool X11Presenter::Impl::AcceptsFilesAt(POINT screen) const {
  for (HWND h = WindowFromPoint(screen); h; h = GetAncestor(h, GA_PARENT)) {
    if (h == GetDesktopWindow()) break;
    if (GetWindowLongPtrW(h, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) return true;
  }
  return false;
}

}  // namespace wt
