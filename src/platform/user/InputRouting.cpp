// Raw input to window messages: hit testing, cursors, activation by click, double clicks,
// capture, mouse-leave tracking and keyboard messages.

#include <cstdlib>
#include <deque>
#include <mutex>

#include "platform/gdi/Rect.h"
#include "platform/user/DragDrop.h"
#include "platform/user/HostInput.h"
#include "platform/user/Input.h"
#include "platform/user/InputState.h"
#include "platform/user/Message.h"
#include "platform/user/MessageQueueInternal.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/WindowHost.h"
#include "platform/user/Window.h"
#include "platform/user/WindowObject.h"
#include "platform/user/WindowPos.h"

namespace wt {

using detail::Window;

namespace {

// Turns queued raw pointer, key, drop, close, move and activation events into window messages.
// Queue* calls from any thread append a RawEvent under the mutex, and the host is woken when the
// caller is not the UI thread. On the UI thread, TakeInputMessage first scans the ready messages,
// then converts raw events one at a time until one yields a message that matches. Conversion
// updates the shared InputState (cursor, key bytes, tracking, last click) and sends synchronous
// messages such as WM_NCHITTEST, WM_SETCURSOR and WM_MOUSEACTIVATE. Because any handler may
// destroy a window, handles are looked up again after each send.
struct RawEvent {
  enum Kind { Move, Button, Wheel, Key, Drop, Close, Moved, AppActivation } kind = Move;
  POINT pt{};
  MouseButton button = MouseButton::Left;
  bool down = false;
  int delta = 0;
  UINT vk = 0;
  char16_t ch = 0;
  std::vector<std::u16string> paths;
  HWND hwnd = nullptr;
  RECT rect{};
};

// events holds unconverted input in arrival order; ready holds messages built by Emit that have
// not yet been handed out.
struct RawQueue {
  std::mutex mutex;
  std::deque<RawEvent> events;
  std::deque<MSG> ready;  // messages made from events, waiting to be taken
};

RawQueue& Raw() {
  // Created on first use and never destroyed, so calls made late in shutdown still find a live
  // queue.
  static auto* q = new RawQueue;
  return *q;
}

void Push(RawEvent e) {
  {
    std::lock_guard lock(Raw().mutex);
    Raw().events.push_back(std::move(e));
  }
  // A push on the UI thread needs no wake, because that thread drains the queue on its next
  // TakeInputMessage.
  if (!IsUserInterfaceThread()) GetWindowHost().Wake();
}

// When min and max are both zero, any message passes; otherwise the message must lie in [min,
// max]. A filter window also accepts messages for its descendants through IsChild.
bool Matches(const MSG& m, HWND filter, UINT min, UINT max) {
  if (!(min == 0 && max == 0) && (m.message < min || m.message > max)) return false;
  if (!filter) return true;
  if (m.hwnd == filter) return true;
  return IsChild(filter, m.hwnd) != FALSE;
}

// Reads only the 0x80 (down) bit of the key bytes. For example, the left button held with Shift
// gives MK_LBUTTON | MK_SHIFT.
WPARAM MouseKeys() {
  detail::InputState& in = detail::Input();
  WPARAM k = 0;
  if (in.keys[VK_LBUTTON] & 0x80) k |= MK_LBUTTON;
  if (in.keys[VK_RBUTTON] & 0x80) k |= MK_RBUTTON;
  if (in.keys[VK_MBUTTON] & 0x80) k |= MK_MBUTTON;
  if (in.keys[VK_SHIFT] & 0x80) k |= MK_SHIFT;
  if (in.keys[VK_CONTROL] & 0x80) k |= MK_CONTROL;
  return k;
}

void Emit(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, POINT pt) {
  MSG m;
  m.hwnd = hwnd;
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  m.time = static_cast<DWORD>(GetWindowHost().NowMs());
  m.pt = pt;
  auto& ready = Raw().ready;
  // Consecutive moves to the same window collapse into the latest one.
  if ((message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE) && !ready.empty() &&
      ready.back().message == message && ready.back().hwnd == hwnd) {
    // Replacing the last message keeps only the newest point and time, so a burst of moves over
    // one window yields a single message. A move to another window, or any other message in
    // between, starts a new entry.
    ready.back() = m;
    return;
  }
  ready.push_back(m);
}

// The window that gets mouse input at a point, and its hit code.
Window* RouteMouse(POINT pt, int* hit) {
  detail::State& s = detail::GetState();
  // While a window holds capture, it gets every pointer event as client input, whatever lies under
  // the point.
  if (Window* c = detail::Find(s.capture)) {
    *hit = HTCLIENT;
    return c;
  }
  std::vector<Window*> skip;
  // Each pass skips the windows that answered HTTRANSPARENT and asks the next window under the
  // point. The guard caps the walk at 64 passes, after which nothing is returned.
  for (int guard = 0; guard < 64; ++guard) {
    Window* w = detail::WindowAt(pt, skip);
    if (!w) return nullptr;
    Window* top = detail::TopLevelOf(w);
    // A disabled top level takes the event itself with HTERROR, without being asked for a hit
    // code, so the caller can pass the click to its modal popup.
    if (top->style & WS_DISABLED) {
      *hit = HTERROR;
      return top;
    }
    HWND h = w->handle;
    int code = static_cast<int>(SendMessageW(h, WM_NCHITTEST, 0, MakePointLParam(pt.x, pt.y)));
    // The hit-test handler may have destroyed the window; the walk then repeats at the same point
    // with the same skip list.
    if (!detail::Find(h)) continue;
    if (code == HTTRANSPARENT) {
      skip.push_back(w);
      continue;
    }
    *hit = code;
    return w;
  }
  return nullptr;
}

// The window that holds the input while `top` is disabled by a modal loop: the topmost visible,
// enabled window that `top` owns, directly or through other owned windows.
Window* ModalPopupOf(Window* top) {
  // Returns the first match in the desktop's child order. A window owned through a chain also
  // counts: popup owned by a dialog that is owned by top.
  for (Window* w : detail::GetState().desktop->children) {
    if (w == top || !w->Visible() || (w->style & WS_DISABLED)) continue;
    for (Window* o = w->owner; o; o = o->owner) {
      if (o == top) return w;
    }
  }
  return nullptr;
}

// Activation asked for a disabled window goes to the modal window that disabled it, as a click
// on a blocked owner brings its dialog forward.
void ActivateOrRedirect(Window* top, UINT how) {
  if (top->style & WS_DISABLED) {
    Window* popup = ModalPopupOf(top);
    if (!popup) return;
    top = popup;
  }
  detail::ActivateWindow(top, how);
}

// Relies on the standard message layout, where up is down + 1 and double click is down + 2, and
// non-client codes keep the same offsets from WM_NCLBUTTONDOWN. For example, right button up gives
// WM_RBUTTONUP in the client and WM_NCRBUTTONUP in the frame.
UINT ButtonMessage(MouseButton b, bool down, bool client, bool dbl) {
  UINT base = b == MouseButton::Left ? WM_LBUTTONDOWN : b == MouseButton::Right ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
  UINT m = base + (down ? (dbl ? 2 : 0) : 1);
  if (!client) m = m - WM_LBUTTONDOWN + WM_NCLBUTTONDOWN;
  return m;
}

void DeliverMouse(const RawEvent& e) {
  detail::InputState& in = detail::Input();
  in.cursor = e.pt;
  if (e.kind == RawEvent::Button) {
    UINT vk = e.button == MouseButton::Left ? VK_LBUTTON : e.button == MouseButton::Right ? VK_RBUTTON : VK_MBUTTON;
    // A press sets 0x80 and flips the toggle bit 0x01; a release clears 0x80 and keeps the toggle
    // bit. Trace: 0x00, press gives 0x81, release gives 0x01, press gives 0x80.
    in.keys[vk] = e.down ? static_cast<BYTE>(0x80 | ((in.keys[vk] & 1) ^ 1)) : static_cast<BYTE>(in.keys[vk] & 1);
  }
  if (e.kind == RawEvent::Wheel) {
    detail::State& s = detail::GetState();
    // The wheel goes to the focus window, else to the active window, and only without either to
    // the window under the pointer. It bypasses leave, hover and click handling.
    HWND target = s.focus ? s.focus : s.active;
    if (!target) {
      int hit = 0;
      Window* w = RouteMouse(e.pt, &hit);
      target = w ? w->handle : nullptr;
    }
    if (target) {
      Emit(target, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<WORD>(MouseKeys()), static_cast<WORD>(e.delta)),
           MakePointLParam(e.pt.x, e.pt.y), e.pt);
    }
    return;
  }
  int hit = HTNOWHERE;
  Window* target = RouteMouse(e.pt, &hit);
  // Leave tracking ends when the pointer routes to another window or to nothing, or when it
  // crosses between client and frame against TME_NONCLIENT. For example, client tracking with hit
  // HTCAPTION gives (false == false), which ends it.
  if (in.tracking.hwnd && (in.tracking.flags & TME_LEAVE)) {
    bool nonClient = (in.tracking.flags & TME_NONCLIENT) != 0;
    if (!target || target->handle != in.tracking.hwnd || ((hit == HTCLIENT) == nonClient)) {
      detail::EndLeaveTracking();
    }
  }
  // A move of more than 2 pixels on either axis restarts the hover timer from the new point. Hover
  // therefore fires only after the pointer stays inside that small box for hoverTime.
  if (in.tracking.hwnd && (in.tracking.flags & TME_HOVER) &&
      (std::abs(e.pt.x - in.tracking.hoverPoint.x) > 2 || std::abs(e.pt.y - in.tracking.hoverPoint.y) > 2)) {
    in.tracking.hoverStart = GetWindowHost().NowMs();
    in.tracking.hoverPoint = e.pt;
  }
  // Recorded before the early return, so CheckHover and leave handling see where the pointer last
  // went, including nowhere.
  in.lastTarget = target ? target->handle : nullptr;
  in.lastHit = hit;
  if (!target) return;
  HWND hwnd = target->handle;
  bool captured = detail::GetState().capture == hwnd;
  bool client = hit == HTCLIENT;
  // Client messages carry client coordinates; frame messages keep screen coordinates and put the
  // hit code in wParam.
  auto messageLParam = [&]() -> LPARAM {
    if (!client) return MakePointLParam(e.pt.x, e.pt.y);
    POINT p = e.pt;
    ScreenToClient(hwnd, &p);
    return MakePointLParam(p.x, p.y);
  };

  if (e.kind == RawEvent::Move) {
    // WM_SETCURSOR is skipped under capture. Its handler may destroy the window, hence the second
    // lookup.
    if (!captured) {
      SendMessageW(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd),
                   MAKELPARAM(static_cast<WORD>(hit), WM_MOUSEMOVE));
      if (!detail::Find(hwnd)) return;
    }
    // An HTERROR hit, whether from a disabled top level or a handler's answer, gets no move
    // message.
    if (hit == HTERROR) return;
    Emit(hwnd, client ? WM_MOUSEMOVE : WM_NCMOUSEMOVE,
         client ? MouseKeys() : static_cast<WPARAM>(hit), messageLParam(), e.pt);
    return;
  }

  // Releases skip activation and double-click handling and go straight to the routed window.
  if (!e.down) {
    if (hit == HTERROR) return;
    Emit(hwnd, ButtonMessage(e.button, false, client, false), client ? MouseKeys() : static_cast<WPARAM>(hit),
         messageLParam(), e.pt);
    return;
  }

  UINT downMessage = ButtonMessage(e.button, true, client, false);
  if (!captured) {
    SendMessageW(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd),
                 MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(downMessage)));
    if (!(target = detail::Find(hwnd))) return;
    Window* top = detail::TopLevelOf(target);
    // Only a press whose top level is not already active asks WM_MOUSEACTIVATE. Window and top
    // level are looked up again afterwards, because the handler may destroy or change them.
    if (hit != HTERROR && top->handle != detail::GetState().active) {
      LRESULT r = SendMessageW(hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top->handle),
                               MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(downMessage)));
      if (!(target = detail::Find(hwnd))) return;
      top = detail::TopLevelOf(target);
      if ((r == MA_ACTIVATE || r == MA_ACTIVATEANDEAT) && !(top->exStyle & WS_EX_NOACTIVATE) &&
          top->Visible()) {
        detail::ActivateWindow(top, WA_CLICKACTIVE);
        if (!detail::Find(hwnd)) return;
      }
      // The two eat answers swallow the press: no button message is sent and no click is recorded.
      if (r == MA_ACTIVATEANDEAT || r == MA_NOACTIVATEANDEAT) return;
    }
  }
  // A press with HTERROR delivers no click. It activates the top level, or brings forward the
  // modal popup when the top level is disabled.
  if (hit == HTERROR) {
    if (Window* top = detail::Find(hwnd)) ActivateOrRedirect(detail::TopLevelOf(top), WA_CLICKACTIVE);
    return;
  }

  // Double clicks: the same button on the same window, soon and close by.
  std::int64_t now = GetWindowHost().NowMs();
  // The tolerance is half the double-click box on each axis. For example, an SM_CXDOUBLECLK of 4
  // allows 2 pixels of drift.
  bool sameSpot = std::abs(e.pt.x - in.clickPoint.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                  std::abs(e.pt.y - in.clickPoint.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  // A press that was itself a double click cannot start another, so a third quick click is a plain
  // press. Client-area doubles also need CS_DBLCLKS on the window class; frame doubles do not.
  bool dbl = in.clickWindow == hwnd && in.clickMessage == downMessage && !in.lastWasDouble &&
             now - in.clickTime <= static_cast<std::int64_t>(GetDoubleClickTime()) && sameSpot &&
             (!client || (target->cls->style & CS_DBLCLKS));
  // Every delivered press becomes the new reference, including a double click.
  in.clickWindow = hwnd;
  in.clickMessage = downMessage;
  in.clickTime = now;
  in.clickPoint = e.pt;
  in.lastWasDouble = dbl;
  Emit(hwnd, ButtonMessage(e.button, true, client, dbl), client ? MouseKeys() : static_cast<WPARAM>(hit),
       messageLParam(), e.pt);
}

// Gives the text for a key when the host supplies none. Letters follow Shift, and Ctrl+letter
// gives control codes 1 to 26 (Ctrl+C gives 3). Digits give themselves unless Ctrl is held, a few
// named keys give their control characters, and all other keys give 0.
char16_t DefaultCharacter(UINT vk, bool shift, bool ctrl) {
  if (vk >= 'A' && vk <= 'Z') {
    if (ctrl) return static_cast<char16_t>(vk - 'A' + 1);
    return static_cast<char16_t>(shift ? vk : vk - 'A' + 'a');
  }
  if (vk >= '0' && vk <= '9' && !ctrl) return static_cast<char16_t>(vk);
  switch (vk) {
    case VK_SPACE: return u' ';
    case VK_RETURN: return u'\r';
    case VK_BACK: return 8;
    case VK_TAB: return u'\t';
    case VK_ESCAPE: return 0x1B;
    default: return 0;
  }
}

void DeliverKey(const RawEvent& e) {
  detail::InputState& in = detail::Input();
  // Only the low byte is kept, because it indexes the 256-entry key tables.
  UINT vk = e.vk & 0xFF;
  bool wasDown = (in.keys[vk] & 0x80) != 0;
  auto set = [&](UINT k) {
    // Auto-repeat (key already down) keeps the toggle bit, a fresh press flips it, and a release
    // keeps it while clearing 0x80.
    in.keys[k] = e.down ? static_cast<BYTE>(0x80 | (wasDown ? (in.keys[k] & 1) : ((in.keys[k] & 1) ^ 1)))
                        : static_cast<BYTE>(in.keys[k] & 1);
  };
  set(vk);
  // Left and right modifiers also update the generic VK_SHIFT, VK_CONTROL and VK_MENU entries,
  // which are the ones read below and by MouseKeys.
  if (vk == VK_LSHIFT || vk == VK_RSHIFT) set(VK_SHIFT);
  if (vk == VK_LCONTROL || vk == VK_RCONTROL) set(VK_CONTROL);
  if (vk == VK_LMENU || vk == VK_RMENU) set(VK_MENU);
  bool alt = (in.keys[VK_MENU] & 0x80) != 0;
  bool ctrl = (in.keys[VK_CONTROL] & 0x80) != 0;
  bool shift = (in.keys[VK_SHIFT] & 0x80) != 0;
  // The character is stored per key on each press, for CharacterForKey to return later.
  if (e.down) in.keyChars[vk] = e.ch ? e.ch : DefaultCharacter(vk, shift, ctrl);

  detail::State& s = detail::GetState();
  HWND target = s.focus;
  // Alt without Ctrl, F10, and Alt itself become system keys.
  bool sys = (alt && !ctrl) || vk == VK_F10 || vk == VK_MENU;
  if (!target) {
    target = s.active;
    sys = true;  // without a focus window the active window gets system keys
  }
  if (!target) return;
  // lParam holds repeat count 1 and the virtual key in bits 16 to 23. Bit 29 marks Alt and bit 30
  // marks a key already down; a release sets bits 30 and 31. For example, Alt+F4 pressed gives 1 |
  // 0x73 << 16 | 1 << 29.
  LPARAM lp = 1 | (static_cast<LPARAM>(vk & 0xFF) << 16);
  if (alt) lp |= LPARAM{1} << 29;
  if (wasDown) lp |= LPARAM{1} << 30;
  if (!e.down) lp |= (LPARAM{1} << 30) | (LPARAM{1} << 31);
  UINT message = e.down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  Emit(target, message, vk, lp, in.cursor);
}

HWND DropTarget(POINT pt) {
  // Walks from the deepest window at the point up through its parents, stopping before the
  // desktop. The first window with WS_EX_ACCEPTFILES takes the drop; a drop with no target is
  // discarded.
  for (Window* w = detail::WindowAt(pt, {}); w && !w->isDesktop; w = w->parent) {
    if (w->exStyle & WS_EX_ACCEPTFILES) return w->handle;
  }
  return nullptr;
}

void Convert(RawEvent& e) {
  switch (e.kind) {
    case RawEvent::Move:
    case RawEvent::Button:
    case RawEvent::Wheel:
      DeliverMouse(e);
      break;
    case RawEvent::Key:
      DeliverKey(e);
      break;
    case RawEvent::Drop:
      if (HWND target = DropTarget(e.pt)) {
        POINT client = e.pt;
        ScreenToClient(target, &client);
        HDROP drop = detail::CreateDrop(e.paths, client);
        // If posting fails, no receiver will call DragFinish, so the drop handle is released here.
        if (!PostMessageW(target, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0)) DragFinish(drop);
      }
      break;
    case RawEvent::Close:
      if (Window* w = detail::Find(e.hwnd)) {
        // A window blocked by a modal one cannot be closed: its dialog comes forward instead.
        if (w->style & WS_DISABLED) ActivateOrRedirect(w, WA_ACTIVE);
        else Emit(e.hwnd, WM_SYSCOMMAND, SC_CLOSE, 0, detail::Input().cursor);
      }
      break;
    case RawEvent::Moved:
      // The host already moved or resized the window, so the new bounds are applied without
      // z-order or activation changes.
      if (detail::Find(e.hwnd)) {
        SetWindowPos(e.hwnd, nullptr, e.rect.left, e.rect.top, RectWidth(e.rect), RectHeight(e.rect),
                     SWP_NOZORDER | SWP_NOACTIVATE);
      }
      break;
    case RawEvent::AppActivation:
      // The down field carries the active flag. Gaining activation activates the window's top
      // level or its modal popup; losing it deactivates with no window.
      if (e.down) {
        Window* w = detail::Find(e.hwnd);
        if (w) ActivateOrRedirect(detail::TopLevelOf(w), WA_ACTIVE);
      } else {
        detail::ActivateWindow(nullptr, WA_INACTIVE);
      }
      break;
  }
}

}  // namespace

namespace detail {

// Returns the first ready message that matches and whose window still exists; messages without a
// window pass. With no match, it converts one more raw event and scans again, so messages are
// built only as far as needed. With remove false, the message stays queued for a later call.
bool TakeInputMessage(MSG* msg, HWND filter, UINT min, UINT max, bool remove) {
  RawQueue& q = Raw();
  for (;;) {
    for (auto it = q.ready.begin(); it != q.ready.end(); ++it) {
      // Messages for destroyed windows are skipped here and pruned only once the raw queue runs
      // dry.
      if (it->hwnd && !Find(it->hwnd)) continue;
      if (!Matches(*it, filter, min, max)) continue;
      *msg = *it;
      if (remove) q.ready.erase(it);
      return true;
    }
    RawEvent e;
    {
      std::lock_guard lock(q.mutex);
      // The mutex is held only to pop an event, not while Convert runs. Conversion sends messages
      // whose handlers may call Queue*, which locks the same non-recursive mutex.
      if (q.events.empty()) break;
      e = std::move(q.events.front());
      q.events.pop_front();
    }
    Convert(e);
  }
  // Drop messages of dead windows so they do not pile up.
  std::erase_if(q.ready, [](const MSG& m) { return m.hwnd && !Find(m.hwnd); });
  // Hover is checked only when no message matched.
  CheckHover();
  return false;
}

void GetCursorPosition(POINT* p) { *p = Input().cursor; }

char16_t CharacterForKey(UINT virtualKey) { return Input().keyChars[virtualKey & 0xFF]; }

void EndLeaveTracking() {
  InputState& in = Input();
  if (!in.tracking.hwnd || !(in.tracking.flags & TME_LEAVE)) return;
  HWND h = in.tracking.hwnd;
  bool nonClient = (in.tracking.flags & TME_NONCLIENT) != 0;
  // Tracking is cleared before posting, so later moves cannot post the leave a second time.
  in.tracking = MouseTracking{};
  PostMessageW(h, nonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
}

void CheckHover() {
  InputState& in = Input();
  if (!in.tracking.hwnd || !(in.tracking.flags & TME_HOVER)) return;
  // Hover fires once hoverTime milliseconds have passed since hoverStart, and only while the
  // pointer last routed to the tracked window.
  if (GetWindowHost().NowMs() - in.tracking.hoverStart < in.tracking.hoverTime) return;
  if (in.lastTarget != in.tracking.hwnd) return;
  HWND h = in.tracking.hwnd;
  bool nonClient = (in.tracking.flags & TME_NONCLIENT) != 0;
  // Only the hover flag is cleared: leave tracking stays on, and hover must be requested again.
  in.tracking.flags &= ~TME_HOVER;
  POINT p = in.cursor;
  if (nonClient) {
    // WM_NCMOUSEHOVER carries the last hit code and screen coordinates; WM_MOUSEHOVER carries key
    // flags and client coordinates.
    PostMessageW(h, WM_NCMOUSEHOVER, static_cast<WPARAM>(in.lastHit), MakePointLParam(p.x, p.y));
  } else {
    ScreenToClient(h, &p);
    PostMessageW(h, WM_MOUSEHOVER, MouseKeys(), MakePointLParam(p.x, p.y));
  }
}

}  // namespace detail

// Each Queue* call only records an event; routing happens later, when the UI thread takes input.
void QueueMouseMove(POINT screen) {
  RawEvent e;
  e.kind = RawEvent::Move;
  e.pt = screen;
  Push(std::move(e));
}

void QueueMouseButton(MouseButton button, bool down, POINT screen) {
  RawEvent e;
  e.kind = RawEvent::Button;
  e.button = button;
  e.down = down;
  e.pt = screen;
  Push(std::move(e));
}

void QueueMouseWheel(int delta, POINT screen) {
  RawEvent e;
  e.kind = RawEvent::Wheel;
  e.delta = delta;
  e.pt = screen;
  Push(std::move(e));
}

void QueueKey(UINT virtualKey, bool down, char16_t character) {
  RawEvent e;
  e.kind = RawEvent::Key;
  e.vk = virtualKey;
  e.down = down;
  e.ch = character;
  Push(std::move(e));
}

// Empty path lists are refused. On the UI thread, a point with no accepting window is refused at
// once; other threads leave that check to conversion.
bool QueueFileDrop(POINT screen, const std::vector<std::u16string>& paths) {
  if (paths.empty()) return false;
  if (IsUserInterfaceThread() && !DropTarget(screen)) return false;
  RawEvent e;
  e.kind = RawEvent::Drop;
  e.pt = screen;
  e.paths = paths;
  Push(std::move(e));
  return true;
}

void QueueCloseRequest(HWND hwnd) {
  RawEvent e;
  e.kind = RawEvent::Close;
  e.hwnd = hwnd;
  Push(std::move(e));
}

void QueueWindowMoved(HWND hwnd, RECT bounds) {
  RawEvent e;
  e.kind = RawEvent::Moved;
  e.hwnd = hwnd;
  e.rect = bounds;
  Push(std::move(e));
}

// The active flag travels in the event's down field.
void QueueAppActivation(bool active, HWND window) {
  RawEvent e;
  e.kind = RawEvent::AppActivation;
  e.down = active;
  e.hwnd = window;
  Push(std::move(e));
}

bool HasQueuedInput() {
  std::lock_guard lock(Raw().mutex);
  // A non-empty ready queue also counts as pending input, even if none of its messages would match
  // a later filter.
  return !Raw().events.empty() || !Raw().ready.empty();
}

}  // namespace wt
