// The test's own X clients.

#include "platform/x11/XClients.h"

#include <poll.h>

#include <chrono>
#include <cstring>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace wt::test {

namespace {

// Limits each wait for the peer's next step to 4 seconds. The drag source restarts it after
// sending its drop.
constexpr int kStepTimeoutMs = 4000;

// Uses the steady clock, so deadlines are not moved by changes to the wall clock.
std::int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Next event for `window` (of any type), waiting at most until `deadline`.
bool NextEvent(::Display* d, XEvent* e, std::int64_t deadline) {
  // Events Xlib has already queued are returned first. When the queue is empty, the connection
  // socket is polled in slices of at most 50 ms until the deadline passes, and then false is
  // returned. No window or type is filtered here.
  for (;;) {
    if (XPending(d)) {
      XNextEvent(d, e);
      return true;
    }
    std::int64_t left = deadline - NowMs();
    if (left <= 0) return false;
    pollfd p{ConnectionNumber(d), POLLIN, 0};
    poll(&p, 1, static_cast<int>(std::min<std::int64_t>(left, 50)));
  }
}

// Builds a 32-bit-format client message with five longs. With an empty event mask, XSendEvent
// delivers it to the client that created `to`. The flush sends it at once, so the peer is not left
// waiting for buffered output.
void SendClient(::Display* d, ::Window to, Atom type, long l0, long l1, long l2, long l3, long l4) {
  XClientMessageEvent m{};
  m.type = ClientMessage;
  m.display = d;
  m.window = to;
  m.message_type = type;
  m.format = 32;
  m.data.l[0] = l0;
  m.data.l[1] = l1;
  m.data.l[2] = l2;
  m.data.l[3] = l3;
  m.data.l[4] = l4;
  XSendEvent(d, to, False, NoEventMask, reinterpret_cast<XEvent*>(&m));
  XFlush(d);
}

// The top-level window at a root point that speaks XDnD.
::Window AwareWindowAt(::Display* d, int x, int y) {
  ::Window root = DefaultRootWindow(d), child = 0;
  // Translating a root point to the root itself yields the root's direct child under the point, or
  // 0 over bare root, in which case no window is returned.
  int cx = 0, cy = 0;
  if (!XTranslateCoordinates(d, root, root, x, y, &cx, &cy, &child) || !child) return 0;
  Atom aware = XInternAtom(d, "XdndAware", False);
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  // One ATOM item of XdndAware is read. Only its presence as a single item is checked, not its
  // value; an absent property leaves `data` null and gives 0.
  if (XGetWindowProperty(d, child, aware, 0, 1, False, XA_ATOM, &type, &format, &items, &after, &data) != Success) {
    return 0;
  }
  bool ok = data && items == 1;
  if (data) XFree(data);
  return ok ? child : 0;
}

}  // namespace

// ---- DragSource ------------------------------------------------------------------------------

DragSource::DragSource(std::string display, std::string uriList, int x, int y)
    : display_(std::move(display)), data_(std::move(uriList)), x_(x), y_(y), thread_([this] { Run(); }) {}

// Joining here keeps the thread from outliving the members it writes.
DragSource::~DragSource() {
  if (thread_.joinable()) thread_.join();
}

// Blocks until the exchange is over. outcome_ is read only after the join, so it is never read
// while the thread still writes it.
DragOutcome DragSource::Outcome() {
  if (thread_.joinable()) thread_.join();
  return outcome_;
}

// Runs on the object's own thread with its own connection. It owns XdndSelection through a hidden
// 1 × 1 window and sends Enter and Position to the aware window under the point. It then serves
// events until Finished, a rejection or a timeout: an accepting Status triggers Drop, and a
// SelectionRequest is answered with the URI list.
void DragSource::Run() {
  ::Display* d = XOpenDisplay(display_.c_str());
  if (!d) {
    // Marks the run as over even when no connection could be made; outcome_ then keeps its
    // defaults.
    done_ = true;
    return;
  }
  auto atom = [&](const char* n) { return XInternAtom(d, n, False); };
  Atom enter = atom("XdndEnter"), position = atom("XdndPosition"), status = atom("XdndStatus"),
       drop = atom("XdndDrop"), finished = atom("XdndFinished"), leave = atom("XdndLeave"),
       selection = atom("XdndSelection"), uriList = atom("text/uri-list"), copy = atom("XdndActionCopy");
  ::Window self = XCreateSimpleWindow(d, DefaultRootWindow(d), -10, -10, 1, 1, 0, 0, 0);
  // Ownership is taken before the drag is announced, so the target's conversion request for
  // XdndSelection reaches this window.
  XSetSelectionOwner(d, selection, self, CurrentTime);
  ::Window target = AwareWindowAt(d, x_, y_);
  outcome_.targetFound = target != 0;
  if (target) {
    // Enter carries the source window, the protocol version 5 in the top byte of l[1] with the
    // more-types bit clear, and the single offered type in l[2].
    SendClient(d, target, enter, static_cast<long>(self), 5L << 24, static_cast<long>(uriList), 0, 0);
    // The root position is packed with x in the high 16 bits and y in the low ones, e.g. (300,
    // 200) gives 300 × 65536 + 200 = 19661000. The requested action is copy.
    SendClient(d, target, position, static_cast<long>(self), 0, (static_cast<long>(x_) << 16) | y_, CurrentTime,
               static_cast<long>(copy));
    std::int64_t deadline = NowMs() + kStepTimeoutMs;
    XEvent e;
    bool dropped = false;
    while (NextEvent(d, &e, deadline)) {
      // Only the first Status is acted on; Status messages that arrive after the drop are ignored.
      if (e.type == ClientMessage && e.xclient.message_type == status && !dropped) {
        outcome_.status = true;
        // Bit 0 of l[1] tells whether the target will accept the drop; on a refusal the drag is
        // left with Leave and the wait ends.
        outcome_.accepted = (e.xclient.data.l[1] & 1) != 0;
        if (!outcome_.accepted) {
          SendClient(d, target, leave, static_cast<long>(self), 0, 0, 0, 0);
          break;
        }
        SendClient(d, target, drop, static_cast<long>(self), 0, CurrentTime, 0, 0);
        dropped = true;
        // The deadline restarts so the target gets a full step for its data request and its
        // Finished message.
        deadline = NowMs() + kStepTimeoutMs;
      } else if (e.type == SelectionRequest && e.xselectionrequest.selection == selection) {
        const XSelectionRequestEvent& r = e.xselectionrequest;
        outcome_.dataRequested = true;
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.display = d;
        reply.requestor = r.requestor;
        reply.selection = r.selection;
        reply.target = r.target;
        reply.time = r.time;
        // A reply with property 0 refuses the request; only text/uri-list is given a property.
        reply.property = 0;
        if (r.target == uriList) {
          // The URI list is stored as 8-bit items on the requestor's property, replacing any
          // earlier content, before the notify is sent.
          XChangeProperty(d, r.requestor, r.property, uriList, 8, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(data_.data()), static_cast<int>(data_.size()));
          reply.property = r.property;
        }
        XSendEvent(d, r.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
        XFlush(d);
      } else if (e.type == ClientMessage && e.xclient.message_type == finished) {
        outcome_.finished = true;
        // Bit 0 of Finished's l[1] reports whether the target completed the drop.
        outcome_.success = (e.xclient.data.l[1] & 1) != 0;
        break;
      }
    }
  }
  // Cleanup runs on every path that opened the display, including when no target was found.
  XDestroyWindow(d, self);
  XCloseDisplay(d);
  done_ = true;
}

// ---- ClipboardReader -------------------------------------------------------------------------

ClipboardReader::ClipboardReader(std::string display, std::string target, std::string selection)
    : display_(std::move(display)), target_(std::move(target)), selection_(std::move(selection)),
      thread_([this] { Run(); }) {}

ClipboardReader::~ClipboardReader() {
  if (thread_.joinable()) thread_.join();
}

// Blocks until the request is over; result_ stays empty unless data arrived.
std::optional<std::string> ClipboardReader::Result() {
  if (thread_.joinable()) thread_.join();
  return result_;
}

// Asks the selection's owner to convert it to `target_` into WT_TEST_CLIP on a hidden window, then
// waits for the first SelectionNotify.
void ClipboardReader::Run() {
  ::Display* d = XOpenDisplay(display_.c_str());
  if (!d) {
    done_ = true;
    return;
  }
  ::Window self = XCreateSimpleWindow(d, DefaultRootWindow(d), -10, -10, 1, 1, 0, 0, 0);
  Atom clipboard = XInternAtom(d, selection_.c_str(), False), property = XInternAtom(d, "WT_TEST_CLIP", False);
  XConvertSelection(d, clipboard, XInternAtom(d, target_.c_str(), False), property, self, CurrentTime);
  XFlush(d);
  std::int64_t deadline = NowMs() + kStepTimeoutMs;
  XEvent e;
  while (NextEvent(d, &e, deadline)) {
    // Other events are skipped. The first SelectionNotify ends the wait whatever it says.
    if (e.type != SelectionNotify) continue;
    // Property 0 means the owner refused or had nothing, and result_ stays empty.
    if (e.xselection.property) {
      Atom type = 0;
      int format = 0;
      unsigned long items = 0, after = 0;
      unsigned char* data = nullptr;
      // Reads up to 1 << 20 units of the property and deletes it in the same call. For 8-bit data,
      // `items` is the byte count used for the string.
      if (XGetWindowProperty(d, self, property, 0, 1 << 20, True, AnyPropertyType, &type, &format, &items, &after,
                             &data) == Success && data) {
        result_ = std::string(reinterpret_cast<const char*>(data), items);
        XFree(data);
      }
    }
    break;
  }
  XDestroyWindow(d, self);
  XCloseDisplay(d);
  done_ = true;
}

// ---- ClipboardOwner --------------------------------------------------------------------------

ClipboardOwner::ClipboardOwner(std::string display, std::string utf8, std::string selection)
    : display_(std::move(display)), text_(std::move(utf8)), selection_(std::move(selection)), thread_([this] { Run(); }) {}

// stop_ is set before the join, so the serving loop ends within one 50 ms wait.
ClipboardOwner::~ClipboardOwner() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

// Takes ownership of the selection, confirms it with a round trip, then answers requests until
// stop_ is set.
void ClipboardOwner::Run() {
  ::Display* d = XOpenDisplay(display_.c_str());
  if (!d) return;
  ::Window self = XCreateSimpleWindow(d, DefaultRootWindow(d), -10, -10, 1, 1, 0, 0, 0);
  Atom clipboard = XInternAtom(d, selection_.c_str(), False), utf8 = XInternAtom(d, "UTF8_STRING", False),
       targets = XInternAtom(d, "TARGETS", False);
  XSetSelectionOwner(d, clipboard, self, CurrentTime);
  // XSync makes the server handle the ownership request before the owner is queried; ready_ is
  // false if the window did not become the owner.
  XSync(d, False);
  ready_ = XGetSelectionOwner(d, clipboard) == self;
  while (!stop_) {
    XEvent e;
    // Short waits keep stop_ checked about every 50 ms.
    if (!NextEvent(d, &e, NowMs() + 50)) continue;
    if (e.type != SelectionRequest) continue;
    const XSelectionRequestEvent& r = e.xselectionrequest;
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = d;
    reply.requestor = r.requestor;
    reply.selection = r.selection;
    reply.target = r.target;
    reply.time = r.time;
    // UTF8_STRING gets the text as 8-bit bytes. answered_ counts only these replies.
    if (r.target == utf8) {
      XChangeProperty(d, r.requestor, r.property, utf8, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(text_.data()), static_cast<int>(text_.size()));
      reply.property = r.property;
      ++answered_;
    } else if (r.target == targets) {
      Atom list[] = {targets, utf8};
      XChangeProperty(d, r.requestor, r.property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<unsigned char*>(list), 2);
      reply.property = r.property;
    }
    // Any other target keeps the zeroed property from `reply{}`, which refuses the request.
    XSendEvent(d, r.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    XFlush(d);
  }
  XDestroyWindow(d, self);
  XCloseDisplay(d);
}

}  // namespace wt::test
