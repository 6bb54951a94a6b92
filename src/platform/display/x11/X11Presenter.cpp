// The X11 presenter: native windows for the visible top-level windows.

#include "platform/display/x11/X11Presenter.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>

#include "platform/display/x11/PresenterState.h"
#include "platform/gdi/Rect.h"
#include "platform/user/Cursor.h"
#include "platform/user/Input.h"
#include "platform/user/Message.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"

#include <X11/Xatom.h>
#include <X11/cursorfont.h>

namespace wt {

using x11::NativeWindow;
using x11::SurfaceMode;

// When the display cannot be opened the constructor returns at once, leaving the helper window,
// the keyboard, the clipboards and the wake descriptor unset; every public method of X11Presenter
// checks Ok() first for that reason.
X11Presenter::Impl::Impl(const X11Options& options) : conn(options.display) {
  if (!conn.Ok()) return;
  ::Display* d = conn.Dpy();
  XSetWindowAttributes a{};
  a.event_mask = PropertyChangeMask;
  // An input-only 1x1 window placed off screen that listens for property changes. It is created
  // before the clipboards because both selections are owned through it, and key translation and
  // the focus-lost check fall back to it when no native window is active.
  helper = XCreateWindow(d, conn.Root(), -10, -10, 1, 1, 0, CopyFromParent, InputOnly, CopyFromParent,
                         CWEventMask, &a);
  keyboard = std::make_unique<x11::Keyboard>(conn);
  drop = std::make_unique<x11::DropTarget>(conn, [this](POINT p) { return AcceptsFilesAt(p); });
  clipboard = std::make_unique<x11::Clipboard>(conn, helper, conn.A().CLIPBOARD);
  primary = std::make_unique<x11::Clipboard>(conn, helper, XA_PRIMARY);
  // The wake descriptor is an eventfd counter: Wake() adds to it and WaitForEvents() polls it
  // beside the X socket. When eventfd fails it stays -1, Wake() does nothing, and poll() skips the
  // negative descriptor.
  wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  XFlush(d);
}

// Teardown runs while the display is still open: native windows first, then the cached cursors,
// the keyboard and the helper window. XSync then waits until the server has handled every request,
// and only after that is the wake descriptor closed.
X11Presenter::Impl::~Impl() {
  if (!conn.Ok()) return;
  natives.clear();
  ::Display* d = conn.Dpy();
  for (auto& [id, c] : fontCursors) XFreeCursor(d, c);
  if (blankCursor) XFreeCursor(d, blankCursor);
  keyboard.reset();
  if (helper) XDestroyWindow(d, helper);
  XSync(d, False);
  if (wakeFd >= 0) close(wakeFd);
}

// Present() compares each native window's mode with this value and recreates any that differ. The
// mode is Composited only while a compositing manager runs and the server offers an alpha visual.
SurfaceMode X11Presenter::Impl::Mode() const {
  return conn.Composited() ? SurfaceMode::Composited : SurfaceMode::Opaque;
}

NativeWindow* X11Presenter::Impl::NativeOf(HWND hwnd) const {
  auto it = natives.find(hwnd);
  return it == natives.end() ? nullptr : it->second.get();
}

HWND X11Presenter::Impl::HwndOf(::Window xid) const {
  auto it = byXid.find(xid);
  return it == byXid.end() ? nullptr : it->second;
}

// Removes the X id from the lookup before the NativeWindow is destroyed. A pointer grab held for
// this window is released, and the focus record is cleared so that SyncFocus sets the focus again
// for the next active window.
void X11Presenter::Impl::DestroyNative(HWND hwnd) {
  auto it = natives.find(hwnd);
  if (it == natives.end()) return;
  byXid.erase(it->second->Xid());
  if (captureTop == hwnd) {
    XUngrabPointer(conn.Dpy(), CurrentTime);
    captureTop = nullptr;
  }
  if (focusedActive == hwnd) focusedActive = nullptr;
  natives.erase(it);
}

// The layers run from bottom to top, and XRestackWindows wants the topmost window first, so they
// are walked in reverse. Hidden and iconified windows are left out, and fewer than two windows
// need no request. HugOwners follows because a window manager may ignore the order.
void X11Presenter::Impl::Restack(const std::vector<SurfaceLayer>& layers) {
  std::vector<::Window> order;  // top first
  for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
    NativeWindow* n = NativeOf(it->window);
    if (n && n->Mapped() && !n->Iconic()) order.push_back(n->StackHandle());
  }
  if (order.size() > 1) XRestackWindows(conn.Dpy(), order.data(), static_cast<int>(order.size()));
  HugOwners();
}

void X11Presenter::Impl::HugOwners() {
  // A window manager decides where its frames go (and may refuse the order above); popups are
  // ours to place: each one that lies directly below its owner, or in the run of its owner's
  // popups directly above it, is put back there beside the owner's frame.
  auto shown = [&](HWND h) {
    NativeWindow* n = NativeOf(h);
    return n && n->Mapped() && !n->Iconic() ? n : nullptr;
  };
  // Example with the stack bottom to top as [P, A, Q, R], where P, Q and R are popups owned by A.
  // At i=1, P goes Below A's stack handle, Q goes Above it, and then R goes Above Q, so the run
  // keeps its order. Only the single window just below the owner is considered.
  for (size_t i = 0; i < stack.size(); ++i) {
    NativeWindow* owner = shown(stack[i].window);
    if (!owner || owner->Role() == x11::WindowRole::Popup) continue;
    XWindowChanges changes{};
    changes.stack_mode = Below;
    changes.sibling = owner->StackHandle();
    if (i > 0 && stack[i - 1].owner == stack[i].window) {
      if (NativeWindow* below = shown(stack[i - 1].window); below && below->Role() == x11::WindowRole::Popup)
        XConfigureWindow(conn.Dpy(), below->Xid(), CWSibling | CWStackMode, &changes);
    }
    changes.stack_mode = Above;
    for (size_t j = i + 1; j < stack.size() && stack[j].owner == stack[i].window; ++j) {
      NativeWindow* above = shown(stack[j].window);
      if (!above || above->Role() != x11::WindowRole::Popup) break;
      XConfigureWindow(conn.Dpy(), above->Xid(), CWSibling | CWStackMode, &changes);
      changes.sibling = above->Xid();
    }
  }
}

// Runs only when the active window changed since the last call. focusedActive is updated even when
// no request is sent (a popup, or an unmapped window), so the focus is not tried again until the
// active window changes.
void X11Presenter::Impl::SyncFocus() {
  HWND active = GetActiveWindow();
  if (active == focusedActive) return;
  focusedActive = active;
  NativeWindow* n = NativeOf(active);
  if (!n || !n->Mapped() || n->Role() == x11::WindowRole::Popup) return;
  // The serial of the coming request is recorded first, so OnFocus can drop FocusIn events caused
  // by earlier focus changes.
  focusSerial = NextRequest(conn.Dpy());
  // Fails harmlessly (counted) while a window manager has not mapped the window yet; it then
  // gives the focus itself.
  XSetInputFocus(conn.Dpy(), n->Xid(), RevertToParent, CurrentTime);
}

// A null handle gives an invisible cursor, made once and then reused. A handle without a shape id
// gets the arrow. Font cursors are created on first use, cached by id and freed in the destructor;
// ids with no mapping below, IDC_ARROW among them, get XC_left_ptr.
Cursor X11Presenter::Impl::CursorFor(HCURSOR handle) {
  ::Display* d = conn.Dpy();
  UINT id = GetCursorShapeId(handle);
  if (!handle || !id) {
    if (handle) id = IDC_ARROW;  // a cursor of our own making: the arrow stands in
    else {
      if (!blankCursor) {
        // A single zero bit serves as both image and mask, so no pixel of the cursor is drawn.
        char zero = 0;
        Pixmap p = XCreateBitmapFromData(d, conn.Root(), &zero, 1, 1);
        XColor black{};
        blankCursor = XCreatePixmapCursor(d, p, p, &black, &black, 0, 0);
        XFreePixmap(d, p);
      }
      return blankCursor;
    }
  }
  auto it = fontCursors.find(id);
  if (it != fontCursors.end()) return it->second;
  unsigned shape = XC_left_ptr;
  switch (id) {
    case IDC_IBEAM: shape = XC_xterm; break;
    case IDC_WAIT: shape = XC_watch; break;
    case IDC_APPSTARTING: shape = XC_watch; break;
    case IDC_CROSS: shape = XC_crosshair; break;
    case IDC_UPARROW: shape = XC_sb_up_arrow; break;
    case IDC_SIZENWSE: shape = XC_bottom_right_corner; break;
    case IDC_SIZENESW: shape = XC_bottom_left_corner; break;
    case IDC_SIZEWE: shape = XC_sb_h_double_arrow; break;
    case IDC_SIZENS: shape = XC_sb_v_double_arrow; break;
    case IDC_SIZEALL: shape = XC_fleur; break;
    case IDC_NO: shape = XC_X_cursor; break;
    case IDC_HAND: shape = XC_hand2; break;
    case IDC_HELP: shape = XC_question_arrow; break;
    default: break;
  }
  Cursor c = XCreateFontCursor(d, shape);
  fontCursors[id] = c;
  return c;
}

// Does nothing until SetRepaintAllHandler has supplied a handler.
void X11Presenter::Impl::RepaintAll() {
  if (repaintAll) repaintAll();
}

// ---- X11Presenter ------------------------------------------------------------------------------

X11Presenter::X11Presenter(const X11Options& options) : impl_(std::make_unique<Impl>(options)) {}

X11Presenter::~X11Presenter() = default;

bool X11Presenter::Ok() const { return impl_->conn.Ok(); }
const std::string& X11Presenter::Error() const { return impl_->conn.Error(); }

namespace {
// An X rectangle in the window system's pixels (whole ones only).
RECT FromX(const x11::Connection& c, const RECT& r) {
  const LONG s = c.Scale();
  // Rounds inward, left and top up and right and bottom down. Example at scale 2: the X rectangle
  // {1, 1, 1921, 1081} becomes {1, 1, 960, 540}.
  return RECT{(r.left + s - 1) / s, (r.top + s - 1) / s, r.right / s, r.bottom / s};
}
}  // namespace

RECT X11Presenter::ScreenRect() const {
  // Without a connection a fixed 1920x1080 screen is reported, and the work area equals it.
  return impl_->conn.Ok() ? FromX(impl_->conn, impl_->conn.ScreenRect()) : RECT{0, 0, 1920, 1080};
}
RECT X11Presenter::WorkArea() const { return impl_->conn.Ok() ? FromX(impl_->conn, impl_->conn.WorkArea()) : ScreenRect(); }
bool X11Presenter::CompositionEnabled() const { return impl_->conn.Ok() && impl_->conn.Composited(); }
// Milliseconds since the start time kept by Impl, not since the steady clock's epoch.
std::int64_t X11Presenter::NowMs() const { return x11::SteadyMs() - impl_->start; }

void X11Presenter::SetRepaintAllHandler(std::function<void()> handler) { impl_->repaintAll = std::move(handler); }

void X11Presenter::SetConnectionLostHandler(std::function<void()> handler) {
  x11::SetConnectionLostHandler(std::move(handler));
}

// Returns false without work while a dispatch is already running. Otherwise it drains every queued
// event and returns whether there were any.
bool X11Presenter::ProcessPendingEvents() {
  if (!Ok() || impl_->dispatching) return false;
  // Every peek at the message queue polls here; an event handler that peeks must not recurse.
  impl_->dispatching = true;
  ::Display* d = impl_->conn.Dpy();
  bool any = false;
  while (XPending(d)) {
    XEvent e;
    XNextEvent(d, &e);
    impl_->Dispatch(e);
    any = true;
  }
  // Focus loss is decided only after the whole batch. A FocusOut followed by a FocusIn to one of
  // our windows in the same batch clears the pending check, so the application is not deactivated
  // in between.
  if (impl_->focusCheckPending) impl_->CheckFocusLost();
  impl_->drop->CheckTimeout(x11::SteadyMs());
  // Flushes the requests the handlers made (replies, restacks, selection answers).
  XFlush(d);
  impl_->dispatching = false;
  return any;
}

bool X11Presenter::WaitForEvents(std::int64_t deadlineMs) {
  if (!Ok()) return false;
  if (ProcessPendingEvents()) return true;
  ::Display* d = impl_->conn.Dpy();
  int timeout = -1;
  // deadlineMs is on the NowMs() clock and is clamped to between 0 and 2^30 ms; kNoDeadline leaves
  // -1, which makes poll wait without limit.
  if (deadlineMs != kNoDeadline) timeout = static_cast<int>(std::clamp<std::int64_t>(deadlineMs - NowMs(), 0, 1 << 30));
  // The drop deadline is on the SteadyMs() clock, and 0 means none is pending. The shorter wait
  // wins: with a deadline 500 ms away and a drop due in 200 ms, poll waits 200 ms.
  if (std::int64_t dropBy = impl_->drop->Deadline()) {
    int left = static_cast<int>(std::max<std::int64_t>(0, dropBy - x11::SteadyMs()));
    timeout = timeout < 0 ? left : std::min(timeout, left);
  }
  pollfd fds[2] = {{ConnectionNumber(d), POLLIN, 0}, {impl_->wakeFd, POLLIN, 0}};
  int n = poll(fds, 2, timeout);
  // Reading resets the eventfd counter to zero, so the next poll blocks again however many wakes
  // came in.
  if (n > 0 && (fds[1].revents & POLLIN)) {
    std::uint64_t count = 0;
    [[maybe_unused]] ssize_t r = read(impl_->wakeFd, &count, sizeof(count));
  }
  if (n > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
    // Reads what arrived on the socket into Xlib's queue, so that XPending in ProcessPendingEvents
    // sees it.
    XEventsQueued(d, QueuedAfterReading);  // notices a lost connection too (Xlib ends the program)
    ProcessPendingEvents();
  }
  // Once connected this always returns true, whether events came, a wake came or the wait timed
  // out.
  return true;
}

void X11Presenter::Wake() {
  if (impl_->wakeFd < 0) return;
  std::uint64_t one = 1;
  [[maybe_unused]] ssize_t r = write(impl_->wakeFd, &one, sizeof(one));
}

// Works in order: windows that are gone, minimised or hidden are handled first; then each layer's
// native window is created or synced, mapped and uploaded; then the stacking record, the stacking
// order and the focus are updated, and the requests are sent.
void X11Presenter::Present(const ScreenUpdate& update) {
  if (!Ok()) return;
  Impl& s = *impl_;
  ::Display* d = s.conn.Dpy();
  const SurfaceMode mode = s.Mode();
  bool restack = !update.removed.empty();

  for (HWND h : update.removed) {
    NativeWindow* n = s.NativeOf(h);
    if (!n) continue;
    if (!IsWindow(h)) {
      s.DestroyNative(h);
    } else if (IsIconic(h)) {
      n->Iconify();
    } else {
      n->Unmap();
    }
  }

  auto changed = [&](HWND h) { return std::find(update.changed.begin(), update.changed.end(), h) != update.changed.end(); };
  bool usedShm = false;
  for (const SurfaceLayer& layer : update.layers) {
    NativeWindow* n = s.NativeOf(layer.window);
    // A new window, or one whose kind or visual no longer fits (styles changed, compositor
    // switched), gets a fresh native window.
    if (n && (n->Mode() != mode || n->Role() != x11::RoleOf(layer.window, layer))) {
      s.DestroyNative(layer.window);
      n = nullptr;
    }
    bool fresh = false;
    if (!n) {
      ::Window transientFor = 0;
      // When the owner has no native window yet, the new window is created without a transient-for
      // owner.
      if (NativeWindow* owner = s.NativeOf(layer.owner)) transientFor = owner->Xid();
      auto created = std::make_unique<NativeWindow>(s.conn, layer.window, layer, mode, transientFor);
      n = created.get();
      s.byXid[n->Xid()] = layer.window;
      s.natives[layer.window] = std::move(created);
      // cursorSet tells a cursor never chosen apart from a null one, which stands for the blank
      // cursor.
      if (s.cursorSet) n->SetCursor(s.CursorFor(s.cursor));
      fresh = true;
      restack = true;
    }
    bool full = fresh;
    if (!fresh && changed(layer.window)) {
      // Sync returns true when its changes need the whole surface uploaded again.
      full = n->Sync(layer) || full;
      restack = true;
    }
    // A window that was unmapped or iconified is mapped, and its whole surface is uploaded.
    if (!n->Mapped() || n->Iconic()) {
      n->Map();
      full = true;
    }
    // A full upload covers the layer's whole surface in the window system's pixels, from the
    // origin to the size of its bounds.
    if (full) {
      n->Upload(layer, {RECT{0, 0, RectWidth(layer.bounds), RectHeight(layer.bounds)}});
    } else {
      // Otherwise only the areas repainted in this window are uploaded, and its shape is taken
      // again from the new pixels.
      for (const auto& [h, area] : update.repainted) {
        if (h != layer.window) continue;
        n->Upload(layer, area.Rects());
        n->ReshapeFromPixels(layer);
      }
    }
    usedShm = usedShm || n->UsedShm();
  }
  // Rebuilt in layer order on every call, because HugOwners also runs later from ConfigureNotify
  // and ReparentNotify events.
  s.stack.clear();
  for (const SurfaceLayer& layer : update.layers) s.stack.push_back({layer.window, layer.owner});
  if (restack) s.Restack(update.layers);
  s.SyncFocus();
  // Shared-memory images must be read before the surfaces are converted into them again.
  if (usedShm) XSync(d, False);
  else XFlush(d);
}

void X11Presenter::SetCursor(HCURSOR cursor) {
  if (!Ok()) return;
  Impl& s = *impl_;
  // Setting the same cursor again sends nothing.
  if (s.cursorSet && cursor == s.cursor) return;
  s.cursor = cursor;
  s.cursorSet = true;
  Cursor c = s.CursorFor(cursor);
  for (auto& [h, n] : s.natives) n->SetCursor(c);
  // While the pointer is grabbed the grab's cursor overrides the window cursors, so the grab is
  // given the new cursor too.
  if (s.captureTop) XChangeActivePointerGrab(s.conn.Dpy(), ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask, c, CurrentTime);
  XFlush(s.conn.Dpy());
}

void X11Presenter::SetCapture(HWND window) {
  if (!Ok()) return;
  Impl& s = *impl_;
  ::Display* d = s.conn.Dpy();
  // The grab goes to the top-level ancestor's native window. A null window, or one whose top level
  // has no mapped native window, releases any grab held.
  HWND top = window ? GetAncestor(window, GA_ROOT) : nullptr;
  NativeWindow* n = s.NativeOf(top);
  if (n && n->Mapped()) {
    // Pointer events keep coming while the button is held outside our windows, and after it.
    int r = XGrabPointer(d, n->Xid(), True,
                         ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask,
                         GrabModeAsync, GrabModeAsync, 0, s.cursorSet ? s.CursorFor(s.cursor) : 0, CurrentTime);
    // A refused grab leaves no capture recorded, so a later release sends no ungrab.
    s.captureTop = r == GrabSuccess ? top : nullptr;
  } else if (s.captureTop) {
    XUngrabPointer(d, CurrentTime);
    s.captureTop = nullptr;
  }
  XFlush(d);
}

void X11Presenter::SetClipboardText(std::u16string_view text) {
  if (!Ok()) return;
  impl_->clipboard->SetText(text);
  XFlush(impl_->conn.Dpy());
}

std::optional<std::u16string> X11Presenter::ClipboardText() {
  if (!Ok()) return std::nullopt;
  return impl_->clipboard->GetText();
}

void X11Presenter::SetPrimaryText(std::u16string_view text) {
  if (!Ok()) return;
  impl_->primary->SetText(text);
  XFlush(impl_->conn.Dpy());
}

std::optional<std::u16string> X11Presenter::PrimaryText() {
  if (!Ok()) return std::nullopt;
  return impl_->primary->GetText();
}

int X11Presenter::DesktopDoubleClickTimeMs() const { return Ok() ? impl_->conn.DoubleClickTimeMs() : 0; }

// Copies the root window into a pixmap with inferiors included, then turns each pixel into an
// opaque 0xAARRGGBB value using the channel masks of the default visual.
PixelBitmap X11Presenter::CaptureScreen() const {
  if (!Ok()) return PixelBitmap();
  const x11::Connection& c = impl_->conn;
  ::Display* d = c.Dpy();
  int w = DisplayWidth(d, c.ScreenNumber()), h = DisplayHeight(d, c.ScreenNumber());
  // Reading the root window directly leaves windows of another depth (32-bit alpha surfaces)
  // undefined; copying it into a pixmap with inferiors included takes the composed picture.
  Pixmap copy = XCreatePixmap(d, c.Root(), static_cast<unsigned>(w), static_cast<unsigned>(h),
                              static_cast<unsigned>(c.OpaqueDepth()));
  XGCValues values{};
  values.subwindow_mode = IncludeInferiors;
  GC gc = XCreateGC(d, copy, GCSubwindowMode, &values);
  XCopyArea(d, c.Root(), copy, gc, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h), 0, 0);
  XFreeGC(d, gc);
  XImage* image = XGetImage(d, copy, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
  XFreePixmap(d, copy);
  if (!image) return PixelBitmap();
  PixelBitmap out(w, h);
  // Counts the trailing zero bits of a mask: 0x00FF00 gives 8, and a zero mask gives 0.
  auto shift = [](unsigned long mask) {
    int s = 0;
    while (mask && !(mask & 1)) {
      mask >>= 1;
      ++s;
    }
    return s;
  };
  // A pixmap has no visual; its pixels are those of the screen's default visual.
  Visual* v = c.OpaqueVisual();
  unsigned long rm = v->red_mask, gm = v->green_mask, bm = v->blue_mask;
  int rs = shift(rm), gs = shift(gm), bs = shift(bm);
  for (int y = 0; y < h; ++y) {
    std::uint32_t* row = out.Row32(y);
    for (int x = 0; x < w; ++x) {
      unsigned long p = XGetPixel(image, x, y);
      // With red_mask 0xFF0000 the shift is 16, so the pixel 0x123456 yields red 0x12.
      std::uint32_t r = static_cast<std::uint32_t>((p & rm) >> rs) & 0xFF;
      std::uint32_t g = static_cast<std::uint32_t>((p & gm) >> gs) & 0xFF;
      std::uint32_t b = static_cast<std::uint32_t>((p & bm) >> bs) & 0xFF;
      row[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
  }
  XDestroyImage(image);
  return out;
}

// Returns 0 for a window that has no native window.
unsigned long X11Presenter::NativeWindowOf(HWND top) const {
  NativeWindow* n = impl_->NativeOf(top);
  return n ? n->Xid() : 0;
}

}  // namespace wt
