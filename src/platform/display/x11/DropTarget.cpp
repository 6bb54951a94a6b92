// The receiving side of XDnD.

#include "platform/display/x11/DropTarget.h"

#include <unistd.h>

#include <chrono>

#include "platform/kernel/Unicode.h"
#include "platform/user/HostInput.h"

#include <X11/Xatom.h>

namespace wt::x11 {

namespace {

// Milliseconds a drop may take to deliver its uri-list after the Drop message; once SteadyMs
// passes deadline_, CheckTimeout finishes the drop as failed.
constexpr std::int64_t kDropDataTimeoutMs = 5000;

// Value of one hex digit in either case, or -1, which ParseUriList treats as a malformed percent
// escape.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Only `s` is folded to lower case, so `prefix` must be given in lower case: "FILE:/x" matches
// "file:", but a prefix "File:" would never match.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char a = s[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (a != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::int64_t SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::vector<std::u16string> ParseUriList(std::string_view list) {
  std::vector<std::u16string> paths;
  size_t pos = 0;
  while (pos < list.size()) {
    size_t end = list.find('\n', pos);
    if (end == std::string_view::npos) end = list.size();
    std::string_view line = list.substr(pos, end - pos);
    pos = end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\0' || line.back() == ' ')) line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    if (!StartsWithNoCase(line, "file:")) continue;
    std::string_view rest = line.substr(5);
    if (rest.substr(0, 2) == "//") {
      rest.remove_prefix(2);
      size_t slash = rest.find('/');
      if (slash == std::string_view::npos) continue;
      std::string_view host = rest.substr(0, slash);
      if (!host.empty() && host != "localhost") {
        // Another machine's file cannot be opened here, unless the host is this one.
        if (host != HostName()) continue;
      }
      rest.remove_prefix(slash);
    }
    if (rest.empty() || rest.front() != '/') continue;
    std::string bytes;
    bool bad = false;
    for (size_t i = 0; i < rest.size(); ++i) {
      if (rest[i] == '%') {
        // Both digits must exist and be hex: a trailing "%4" or a "%zz" rejects the whole line,
        // while "%41" becomes 'A' (4 * 16 + 1 = 65).
        int hi = i + 2 < rest.size() ? HexValue(rest[i + 1]) : -1;
        int lo = i + 2 < rest.size() ? HexValue(rest[i + 2]) : -1;
        if (hi < 0 || lo < 0) {
          bad = true;
          break;
        }
        bytes.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
      } else {
        bytes.push_back(rest[i]);
      }
    }
    // A decoded %00 would cut the native path short, so such a line is dropped.
    if (bad || bytes.find('\0') != std::string::npos) continue;  // not a usable path
    paths.push_back(PathFromNative(bytes));
  }
  return paths;
}

DropTarget::DropTarget(Connection& c, std::function<bool(POINT)> acceptsAt)
    : c_(c), acceptsAt_(std::move(acceptsAt)) {}

// Ends the current drop: source, target, type flag, acceptance and the pending deadline are
// cleared, while point_ keeps its last value.
void DropTarget::Reset() {
  source_ = 0;
  target_ = 0;
  hasUriList_ = false;
  accepted_ = false;
  deadline_ = 0;
}

// data.l[2] and l[3] stay 0, an empty rectangle, and the action is copy only when accepting.
void DropTarget::SendStatus(bool accept) {
  XClientMessageEvent m{};
  m.type = ClientMessage;
  m.display = c_.Dpy();
  m.window = source_;
  m.message_type = c_.A().XdndStatus;
  m.format = 32;
  m.data.l[0] = static_cast<long>(target_);
  m.data.l[1] = (accept ? 1 : 0) | 2;  // 2: keep sending positions, acceptance varies by window
  m.data.l[4] = accept ? static_cast<long>(c_.A().XdndActionCopy) : 0;
  XSendEvent(c_.Dpy(), source_, False, NoEventMask, reinterpret_cast<XEvent*>(&m));
}

// Tells the source the drop is over and whether it worked, and flushes so the message leaves even
// if no other request follows. Reset then clears deadline_, so later selection answers are
// ignored.
void DropTarget::Finish(bool success) {
  XClientMessageEvent m{};
  m.type = ClientMessage;
  m.display = c_.Dpy();
  m.window = source_;
  m.message_type = c_.A().XdndFinished;
  m.format = 32;
  m.data.l[0] = static_cast<long>(target_);
  m.data.l[1] = success ? 1 : 0;
  m.data.l[2] = success ? static_cast<long>(c_.A().XdndActionCopy) : 0;
  XSendEvent(c_.Dpy(), source_, False, NoEventMask, reinterpret_cast<XEvent*>(&m));
  XFlush(c_.Dpy());
  Reset();
}

bool DropTarget::HandleClientMessage(const XClientMessageEvent& e) {
  const Atoms& at = c_.A();
  if (e.format != 32) return false;
  auto source = static_cast<::Window>(e.data.l[0]);
  if (e.message_type == at.XdndEnter) {
    Reset();
    source_ = source;
    target_ = e.window;
    std::vector<::Atom> types;
    if (e.data.l[1] & 1) {  // more than three types: read the list from the source
      ::Atom type = 0;
      int format = 0;
      unsigned long items = 0, after = 0;
      unsigned char* data = nullptr;
      // The source is another client's window and may already be gone, so errors while reading its
      // type list are trapped.
      c_.TrapErrors();
      if (XGetWindowProperty(c_.Dpy(), source_, at.XdndTypeList, 0, 1024, False, XA_ATOM, &type, &format, &items,
                             &after, &data) == Success && data) {
        const long* list = reinterpret_cast<const long*>(data);
        for (unsigned long i = 0; i < items; ++i) types.push_back(static_cast<::Atom>(list[i]));
        XFree(data);
      }
      c_.UntrapErrors();
    } else {
      for (int i = 2; i < 5; ++i) types.push_back(static_cast<::Atom>(e.data.l[i]));
    }
    // Only text/uri-list matters: without it every position is refused.
    for (::Atom t : types) hasUriList_ = hasUriList_ || t == at.TEXT_URI_LIST;
    return true;
  }
  if (e.message_type == at.XdndPosition) {
    if (source != source_) {
      // A source that skipped Enter (or a new one): take it, but only uri-lists are read anyway.
      Reset();
      source_ = source;
      hasUriList_ = true;
    }
    target_ = e.window;
    // The position packs root x in the high 16 bits and y in the low 16; for example, 0x00640032
    // is x 100, y 50.
    point_ = POINT{c_.FromX(static_cast<LONG>((e.data.l[2] >> 16) & 0xFFFF)), c_.FromX(static_cast<LONG>(e.data.l[2] & 0xFFFF))};
    // Evaluated again on every position, so the Drop acts on the answer for the last point
    // reached.
    accepted_ = hasUriList_ && acceptsAt_(point_);
    SendStatus(accepted_);
    return true;
  }
  if (e.message_type == at.XdndLeave) {
    if (source == source_) Reset();
    return true;
  }
  if (e.message_type == at.XdndDrop) {
    if (source != source_) return true;
    target_ = e.window;
    if (!accepted_) {
      Finish(false);
      return true;
    }
    // The Drop's timestamp goes into the conversion request so that it names the selection as it
    // stood at the drop.
    Time time = static_cast<Time>(e.data.l[2]);
    // Clearing the property first keeps an old value from being read as this drop's answer.
    XDeleteProperty(c_.Dpy(), target_, at.WT_SELECTION);
    XConvertSelection(c_.Dpy(), at.XdndSelection, at.TEXT_URI_LIST, at.WT_SELECTION, target_, time);
    deadline_ = SteadyMs() + kDropDataTimeoutMs;
    return true;
  }
  return false;
}

bool DropTarget::HandleSelectionNotify(const XSelectionEvent& e) {
  const Atoms& at = c_.A();
  // Answers for other selections return false so that another handler can take them.
  if (e.selection != at.XdndSelection) return false;
  // Answers that arrive after Finish or a timeout (deadline_ 0), or that are meant for another
  // window, are consumed and ignored.
  if (!source_ || !deadline_ || e.requestor != target_) return true;
  std::string list;
  bool ok = false;
  if (e.property) {
    ::Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    // Reads up to 1 << 24 32-bit units and deletes the property; an INCR answer or a format other
    // than 8 counts as no data.
    if (XGetWindowProperty(c_.Dpy(), target_, e.property, 0, 1 << 24, True, AnyPropertyType, &type, &format, &items,
                           &after, &data) == Success && data) {
      if (format == 8 && type != at.INCR) {
        list.assign(reinterpret_cast<const char*>(data), items);
        ok = true;
      }
      XFree(data);
    }
  }
  std::vector<std::u16string> paths = ok ? ParseUriList(list) : std::vector<std::u16string>{};
  // Success is reported only when at least one path parsed and QueueFileDrop took the drop.
  bool delivered = !paths.empty() && QueueFileDrop(point_, paths);
  Finish(delivered);
  return true;
}

// nowMs must come from the SteadyMs clock, the same clock deadline_ was set from.
void DropTarget::CheckTimeout(std::int64_t nowMs) {
  if (deadline_ && nowMs >= deadline_) Finish(false);
}

}  // namespace wt::x11
