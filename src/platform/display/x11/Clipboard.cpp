// Text selections: CLIPBOARD and PRIMARY.

#include "platform/display/x11/Clipboard.h"

#include <poll.h>

#include "platform/display/x11/DropTarget.h"
#include "platform/kernel/Unicode.h"

#include <X11/Xatom.h>

namespace wt::x11 {

Clipboard::Clipboard(Connection& c, ::Window window, ::Atom selection)
    : c_(c), window_(window), selection_(selection) {}

void Clipboard::SetText(std::u16string_view text) {
  utf8_ = ToUtf8(text);
  XSetSelectionOwner(c_.Dpy(), selection_, window_, CurrentTime);
  // Ownership is read back from the server instead of assumed, so owned_ reflects whether the
  // claim took effect.
  owned_ = XGetSelectionOwner(c_.Dpy(), selection_) == window_;
}

bool Clipboard::HandleSelectionClear(const XSelectionClearEvent& e) {
  // Events for another window or selection return false, so the caller can offer them elsewhere.
  if (e.window != window_ || e.selection != selection_) return false;
  owned_ = false;
  utf8_.clear();
  return true;
}

bool Clipboard::HandleSelectionRequest(const XSelectionRequestEvent& e) {
  const Atoms& at = c_.A();
  if (e.owner != window_ || e.selection != selection_) return false;
  XSelectionEvent reply{};
  reply.type = SelectionNotify;
  reply.display = e.display;
  reply.requestor = e.requestor;
  reply.selection = e.selection;
  reply.target = e.target;
  reply.time = e.time;
  // A property of 0 in the reply tells the requestor the conversion was refused.
  reply.property = 0;  // refused unless answered below
  ::Atom property = e.property ? e.property : e.target;  // obsolete clients leave it empty
  // Texts too large for one request would need INCR transfers; edits never hold that much.
  const size_t limit = static_cast<size_t>(XMaxRequestSize(c_.Dpy())) * 4 - 256;
  c_.TrapErrors();
  // TARGETS lists the five formats this owner answers, as 32-bit atoms.
  if (owned_ && e.target == at.TARGETS) {
    ::Atom targets[] = {at.TARGETS, at.UTF8_STRING, at.TEXT_PLAIN_UTF8, XA_STRING, at.TEXT};
    XChangeProperty(c_.Dpy(), e.requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(targets), 5);
    reply.property = property;
  } else if (owned_ && (e.target == at.UTF8_STRING || e.target == at.TEXT_PLAIN_UTF8 || e.target == at.TEXT) &&
             utf8_.size() <= limit) {
    ::Atom type = e.target == at.TEXT ? at.UTF8_STRING : e.target;
    XChangeProperty(c_.Dpy(), e.requestor, property, type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8_.data()), static_cast<int>(utf8_.size()));
    reply.property = property;
  } else if (owned_ && e.target == XA_STRING && utf8_.size() <= limit) {
    std::string latin1;
    std::u16string text = Utf8ToUtf16(utf8_);
    // STRING is Latin-1: characters up to U+00FF pass as one byte, others become '?', so "é€" goes
    // out as 0xE9 followed by '?'.
    for (char16_t ch : text) latin1.push_back(ch < 0x100 ? static_cast<char>(ch) : '?');
    XChangeProperty(c_.Dpy(), e.requestor, property, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(latin1.data()), static_cast<int>(latin1.size()));
    reply.property = property;
  }
  // The reply is sent even on refusal, so the requestor does not wait for its timeout.
  XSendEvent(c_.Dpy(), e.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
  c_.UntrapErrors();
  return true;
}

bool Clipboard::WaitFor(int type, XEvent* out, std::int64_t deadline) {
  for (;;) {
    // Only events of the given type for this window are taken from the queue; others stay for the
    // main loop.
    if (XCheckTypedWindowEvent(c_.Dpy(), window_, type, out)) return true;
    std::int64_t left = deadline - SteadyMs();
    if (left <= 0) return false;
    pollfd p{ConnectionNumber(c_.Dpy()), POLLIN, 0};
    // Each wait is capped at 100 ms so the deadline is checked again even if the connection stays
    // quiet.
    poll(&p, 1, static_cast<int>(std::min<std::int64_t>(left, 100)));
    // Reads what arrived on the socket into Xlib's queue, where the next XCheckTypedWindowEvent
    // can find it.
    XEventsQueued(c_.Dpy(), QueuedAfterReading);
  }
}

std::optional<std::string> Clipboard::Request(::Atom target, std::int64_t deadline) {
  const Atoms& at = c_.A();
  // Removes data from an earlier transfer so a late reply cannot be mistaken for this one.
  XDeleteProperty(c_.Dpy(), window_, at.WT_SELECTION);
  XConvertSelection(c_.Dpy(), selection_, target, at.WT_SELECTION, window_, CurrentTime);
  // The request must reach the server before waiting, or the owner never sees it.
  XFlush(c_.Dpy());
  XEvent ev;
  for (;;) {
    if (!WaitFor(SelectionNotify, &ev, deadline)) return std::nullopt;
    // A SelectionNotify for another selection is consumed and the wait continues.
    if (ev.xselection.selection == selection_) break;
  }
  // A property of None is the owner's refusal.
  if (!ev.xselection.property) return std::nullopt;
  auto read = [&](std::string* into, ::Atom* typeOut) {
    ::Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    // Reads up to 1 << 24 32-bit units and deletes the property as it reads; in an INCR transfer,
    // that deletion asks the owner for the next part.
    if (XGetWindowProperty(c_.Dpy(), window_, at.WT_SELECTION, 0, 1 << 24, True, AnyPropertyType, &type, &format,
                           &items, &after, &data) != Success) {
      return false;
    }
    if (data) {
      // Only 8-bit data is kept; other formats still report their type but add no text.
      if (format == 8) into->append(reinterpret_cast<const char*>(data), items);
      XFree(data);
    }
    *typeOut = type;
    return true;
  };
  std::string text;
  ::Atom type = 0;
  if (!read(&text, &type)) return std::nullopt;
  if (type == at.INCR) {
    // The owner sends parts, each after we delete the previous one; an empty part ends it.
    text.clear();
    for (;;) {
      if (!WaitFor(PropertyNotify, &ev, deadline)) return std::nullopt;
      // Other property events, including the deletions made by read, are skipped.
      if (ev.xproperty.atom != at.WT_SELECTION || ev.xproperty.state != PropertyNewValue) continue;
      size_t before = text.size();
      if (!read(&text, &type)) return std::nullopt;
      // A part that adds no bytes ends the transfer.
      if (text.size() == before) break;
    }
  }
  return text;
}

std::optional<std::u16string> Clipboard::GetText(int timeoutMs) {
  // While this client owns the selection, its own text is returned without a round trip through
  // the server.
  if (owned_) return Utf8ToUtf16(utf8_);
  if (!XGetSelectionOwner(c_.Dpy(), selection_)) return std::nullopt;
  // One deadline covers both requests, so the STRING fallback gets only what is left of timeoutMs.
  std::int64_t deadline = SteadyMs() + timeoutMs;
  if (auto utf8 = Request(c_.A().UTF8_STRING, deadline)) return Utf8ToUtf16(*utf8);
  if (auto latin1 = Request(XA_STRING, deadline)) {
    std::u16string out;
    // Latin-1 bytes are the first 256 code points; reading them as unsigned char maps 0xE9 to
    // U+00E9 rather than to a negative value.
    for (unsigned char ch : *latin1) out.push_back(ch);
    return out;
  }
  return std::nullopt;
}

}  // namespace wt::x11
