// The X connection, its atoms, extensions, visuals and desktop facts.

#include "platform/display/x11/X11Connection.h"

#include <errno.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/gdi/Rect.h"
#include "platform/kernel/Unicode.h"

#include <X11/Xatom.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/Xrandr.h>
#include <X11/extensions/Xrender.h>
#include <X11/extensions/shape.h>

namespace wt::x11 {

namespace {

// A pointer to an Atoms member, so that a single table can fill every atom field from one
// XInternAtoms call.
struct AtomName {
  Atom Atoms::*member;
  const char* name;
};

// Names are interned in this order, and the results are written back by index, so each name must
// sit next to the member it fills.
constexpr AtomName kAtomNames[] = {
    {&Atoms::WM_PROTOCOLS, "WM_PROTOCOLS"},
    {&Atoms::WM_DELETE_WINDOW, "WM_DELETE_WINDOW"},
    {&Atoms::WM_TAKE_FOCUS, "WM_TAKE_FOCUS"},
    {&Atoms::WM_STATE, "WM_STATE"},
    {&Atoms::WM_CHANGE_STATE, "WM_CHANGE_STATE"},
    {&Atoms::UTF8_STRING, "UTF8_STRING"},
    {&Atoms::TARGETS, "TARGETS"},
    {&Atoms::MULTIPLE, "MULTIPLE"},
    {&Atoms::TIMESTAMP, "TIMESTAMP"},
    {&Atoms::INCR, "INCR"},
    {&Atoms::CLIPBOARD, "CLIPBOARD"},
    {&Atoms::ATOM_PAIR, "ATOM_PAIR"},
    {&Atoms::TEXT_PLAIN_UTF8, "text/plain;charset=utf-8"},
    {&Atoms::TEXT, "TEXT"},
    {&Atoms::NET_WM_NAME, "_NET_WM_NAME"},
    {&Atoms::NET_WM_ICON_NAME, "_NET_WM_ICON_NAME"},
    {&Atoms::NET_WM_ICON, "_NET_WM_ICON"},
    {&Atoms::NET_WM_PID, "_NET_WM_PID"},
    {&Atoms::NET_WM_WINDOW_TYPE, "_NET_WM_WINDOW_TYPE"},
    {&Atoms::NET_WM_WINDOW_TYPE_NORMAL, "_NET_WM_WINDOW_TYPE_NORMAL"},
    {&Atoms::NET_WM_WINDOW_TYPE_DIALOG, "_NET_WM_WINDOW_TYPE_DIALOG"},
    {&Atoms::NET_WM_WINDOW_TYPE_UTILITY, "_NET_WM_WINDOW_TYPE_UTILITY"},
    {&Atoms::NET_WM_WINDOW_TYPE_POPUP_MENU, "_NET_WM_WINDOW_TYPE_POPUP_MENU"},
    {&Atoms::NET_WM_WINDOW_TYPE_TOOLTIP, "_NET_WM_WINDOW_TYPE_TOOLTIP"},
    {&Atoms::NET_WM_WINDOW_TYPE_NOTIFICATION, "_NET_WM_WINDOW_TYPE_NOTIFICATION"},
    {&Atoms::NET_WM_STATE, "_NET_WM_STATE"},
    {&Atoms::NET_WM_STATE_SKIP_TASKBAR, "_NET_WM_STATE_SKIP_TASKBAR"},
    {&Atoms::NET_WM_STATE_SKIP_PAGER, "_NET_WM_STATE_SKIP_PAGER"},
    {&Atoms::NET_WM_STATE_ABOVE, "_NET_WM_STATE_ABOVE"},
    {&Atoms::NET_WM_STATE_MODAL, "_NET_WM_STATE_MODAL"},
    {&Atoms::NET_WM_STATE_HIDDEN, "_NET_WM_STATE_HIDDEN"},
    {&Atoms::NET_WM_STATE_FULLSCREEN, "_NET_WM_STATE_FULLSCREEN"},
    {&Atoms::NET_WM_STATE_MAXIMIZED_VERT, "_NET_WM_STATE_MAXIMIZED_VERT"},
    {&Atoms::NET_WM_STATE_MAXIMIZED_HORZ, "_NET_WM_STATE_MAXIMIZED_HORZ"},
    {&Atoms::NET_WORKAREA, "_NET_WORKAREA"},
    {&Atoms::NET_ACTIVE_WINDOW, "_NET_ACTIVE_WINDOW"},
    {&Atoms::NET_WM_CM_S0, "_NET_WM_CM_S0"},
    {&Atoms::MOTIF_WM_HINTS, "_MOTIF_WM_HINTS"},
    {&Atoms::NET_WM_USER_TIME, "_NET_WM_USER_TIME"},
    {&Atoms::XSETTINGS_S0, "_XSETTINGS_S0"},
    {&Atoms::XSETTINGS_SETTINGS, "_XSETTINGS_SETTINGS"},
    {&Atoms::XdndAware, "XdndAware"},
    {&Atoms::XdndEnter, "XdndEnter"},
    {&Atoms::XdndPosition, "XdndPosition"},
    {&Atoms::XdndStatus, "XdndStatus"},
    {&Atoms::XdndLeave, "XdndLeave"},
    {&Atoms::XdndDrop, "XdndDrop"},
    {&Atoms::XdndFinished, "XdndFinished"},
    {&Atoms::XdndSelection, "XdndSelection"},
    {&Atoms::XdndTypeList, "XdndTypeList"},
    {&Atoms::XdndActionCopy, "XdndActionCopy"},
    {&Atoms::TEXT_URI_LIST, "text/uri-list"},
    {&Atoms::WT_SELECTION, "WT_SELECTION"},
};

// Requests on windows that vanish meanwhile (a drag source, a clipboard requestor) fail
// harmlessly; the default handler would end the process. Errors are counted instead.
int errorCount = 0;

// Every X protocol error ends up here; TrapErrors and UntrapErrors read and reset this counter
// around requests that may fail.
int CountError(::Display*, XErrorEvent*) {
  ++errorCount;
  return 0;
}

std::function<void()>& ConnectionLostHandler() {
  // Allocated once and never freed, so the handler is still valid if the connection breaks while
  // static objects are being destroyed at exit.
  static auto* handler = new std::function<void()>;
  return *handler;
}

// Xlib cannot go on once the connection is gone, and its default handler ends the process with
// a message of its own: the program gets to save what it must, says so, and ends with status 1.
[[noreturn]] int ConnectionLost(::Display*) {
  static bool once = false;
  if (!once) {
    once = true;  // a handler that touches the connection again must not come back here
    if (ConnectionLostHandler()) ConnectionLostHandler()();
  }
  // _Exit runs no atexit handlers or destructors and does not flush stdio, which is why stderr is
  // flushed by hand first.
  std::fprintf(stderr, "%s: lost the connection to the display\n", program_invocation_short_name);
  std::fflush(stderr);
  std::_Exit(1);
}

// A whole number from 1 to 8 in an environment variable; 0 when unset or not such a number.
int ScaleFromVariable(const char* name) {
  const char* v = std::getenv(name);
  if (!v || !*v) return 0;
  char* end = nullptr;
  long n = std::strtol(v, &end, 10);
  // The whole string must be a number: "2x" or "9" gives 0, and so does an empty value.
  return (*end == 0 && n >= 1 && n <= 8) ? static_cast<int>(n) : 0;
}

// Xft.dpi from the resources the desktop put on the root window; 0 when there is none.
int ResourceDpi(::Display* d) {
  const char* resources = XResourceManagerString(d);
  if (!resources) return 0;
  std::string_view all(resources);
  for (size_t start = 0; start < all.size();) {
    size_t end = all.find('\n', start);
    if (end == std::string_view::npos) end = all.size();
    std::string_view line = all.substr(start, end - start);
    start = end + 1;
    // Only lines that start with "Xft.dpi:" count; the first such line wins, and the
    // eight-character prefix is then dropped.
    if (line.rfind("Xft.dpi:", 0) != 0) continue;
    line.remove_prefix(8);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    // atoi stops at the first non-digit, so "144.5" reads as 144; text that is not a number gives
    // 0.
    return std::atoi(std::string(line).c_str());
  }
  return 0;
}

int ChooseScale(::Display* d) {
  // WENDTEXT_SCALE wins over GDK_SCALE, and both win over the resource DPI.
  if (int s = ScaleFromVariable("WENDTEXT_SCALE")) return s;
  if (int s = ScaleFromVariable("GDK_SCALE")) return s;
  int dpi = ResourceDpi(d);
  // The DPI gives whole multiples of 96, capped at 8 and used only from 192 up: 144 gives 1, 200
  // gives 2, 288 gives 3.
  return dpi >= 192 ? std::min(8, dpi / 96) : 1;
}

}  // namespace

void SetConnectionLostHandler(std::function<void()> handler) { ConnectionLostHandler() = std::move(handler); }

std::string ToUtf8(std::u16string_view text) { return Utf16ToUtf8(text); }

std::string HostName() {
  long most = sysconf(_SC_HOST_NAME_MAX);
  // When sysconf gives no limit, 255 is used, and one extra zero byte is kept so the name stays
  // terminated even if gethostname truncates it.
  std::vector<char> name(static_cast<size_t>(most > 0 ? most : 255) + 1, '\0');
  if (gethostname(name.data(), name.size() - 1) != 0) return {};
  return std::string(name.data());
}

Connection::Connection(const std::string& displayName) {
  // An empty name passes null, so Xlib falls back to DISPLAY, which the error message then names.
  display_ = XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str());
  if (!display_) {
    const char* env = displayName.empty() ? std::getenv("DISPLAY") : displayName.c_str();
    error_ = std::string("Cannot open the X display \"") + (env ? env : "") + "\".";
    // On failure display_ stays null and nothing else is set up; the destructor checks for this
    // case.
    return;
  }
  // These handlers are process-wide, not per connection, and they share the single errorCount.
  XSetErrorHandler(CountError);
  XSetIOErrorHandler(ConnectionLost);
  screen_ = DefaultScreen(display_);
  scale_ = ChooseScale(display_);
  root_ = RootWindow(display_, screen_);

  std::vector<char*> names;
  for (const AtomName& a : kAtomNames) names.push_back(const_cast<char*>(a.name));
  std::vector<::Atom> values(names.size());
  // Passing False creates any atom that does not exist yet, so every member gets a valid atom.
  XInternAtoms(display_, names.data(), static_cast<int>(names.size()), False, values.data());
  for (size_t i = 0; i < names.size(); ++i) atoms_.*(kAtomNames[i].member) = values[i];

  int eventBase = 0, errorBase = 0;
  shape_ = XShapeQueryExtension(display_, &eventBase, &errorBase);
  shm_ = XShmQueryExtension(display_);
  // The RandR and XFixes event bases are kept so that their events can be told apart later; the
  // error bases are not used.
  randr_ = XRRQueryExtension(display_, &randrEvent_, &errorBase);
  xfixes_ = XFixesQueryExtension(display_, &xfixesEvent_, &errorBase);
  // Any value, even an empty one, turns shared memory off.
  if (std::getenv("WT_X11_NO_SHM")) shm_ = false;

  defaultVisual_ = DefaultVisual(display_, screen_);
  defaultDepth_ = DefaultDepth(display_, screen_);
  defaultColormap_ = DefaultColormap(display_, screen_);
  XVisualInfo want{};
  want.screen = screen_;
  want.depth = 32;
  want.c_class = TrueColor;
  int count = 0;
  XVisualInfo* infos = XGetVisualInfo(display_, VisualScreenMask | VisualDepthMask | VisualClassMask, &want, &count);
  for (int i = 0; i < count && !alphaVisual_; ++i) {
    XRenderPictFormat* f = XRenderFindVisualFormat(display_, infos[i].visual);
    // The first 32-bit TrueColor visual whose XRender format has an alpha channel is chosen; when
    // there is none, alphaVisual_ stays null.
    if (f && f->type == PictTypeDirect && f->direct.alphaMask) alphaVisual_ = infos[i].visual;
  }
  if (infos) XFree(infos);
  // A window with a non-default visual needs a colormap of that visual, so one is made for the
  // alpha visual.
  if (alphaVisual_) alphaColormap_ = XCreateColormap(display_, root_, alphaVisual_, AllocNone);

  // Watch the desktop: work area and settings (property changes), monitors (RandR) and the
  // compositing manager's selection (XFixes).
  XSelectInput(display_, root_, PropertyChangeMask | StructureNotifyMask);
  if (randr_) XRRSelectInput(display_, root_, RRScreenChangeNotifyMask);
  if (xfixes_) {
    XFixesSelectSelectionInput(display_, root_, atoms_.NET_WM_CM_S0,
                               XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask |
                                   XFixesSelectionClientCloseNotifyMask);
  }
  // This runs last because both refreshes need the interned atoms, and composition also needs the
  // XFixes selection watch to be in place.
  RefreshComposition();
  RefreshScreen();
}

Connection::~Connection() {
  if (!display_) return;
  // The colormap is freed while the display is still open, since it cannot be freed after
  // XCloseDisplay.
  if (alphaColormap_) XFreeColormap(display_, alphaColormap_);
  XCloseDisplay(display_);
}

::Atom Connection::Intern(const char* name) const { return XInternAtom(display_, name, False); }

bool Connection::RefreshComposition() {
  // A compositing manager is taken to be running while any client owns _NET_WM_CM_S0; the return
  // value reports only a change, so the caller can switch surface modes.
  bool now = XGetSelectionOwner(display_, atoms_.NET_WM_CM_S0) != 0;
  bool changed = now != composited_;
  composited_ = now;
  return changed;
}

void Connection::RefreshScreen() {
  RECT screen{0, 0, DisplayWidth(display_, screen_), DisplayHeight(display_, screen_)};
  if (randr_) {
    if (XRRScreenResources* res = XRRGetScreenResourcesCurrent(display_, root_)) {
      RROutput primary = XRRGetOutputPrimary(display_, root_);
      // Yields the CRTC of a connected output, or 0 when the output is disconnected, has no CRTC
      // or cannot be queried.
      auto crtcOf = [&](RROutput output) -> RRCrtc {
        XRROutputInfo* info = XRRGetOutputInfo(display_, res, output);
        if (!info) return 0;
        RRCrtc c = info->connection == RR_Connected ? info->crtc : 0;
        XRRFreeOutputInfo(info);
        return c;
      };
      RRCrtc crtc = primary ? crtcOf(primary) : 0;
      // The primary output is tried first; if it has no CRTC, the first connected output that has
      // one is used, and with none the whole root size stays.
      for (int i = 0; !crtc && i < res->noutput; ++i) crtc = crtcOf(res->outputs[i]);
      if (crtc) {
        if (XRRCrtcInfo* ci = XRRGetCrtcInfo(display_, res, crtc)) {
          if (ci->width > 0 && ci->height > 0) {
            screen = RECT{ci->x, ci->y, ci->x + static_cast<LONG>(ci->width), ci->y + static_cast<LONG>(ci->height)};
          }
          XRRFreeCrtcInfo(ci);
        }
      }
      XRRFreeScreenResources(res);
    }
  }
  screenRect_ = screen;
  workArea_ = screen;
  ::Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  // _NET_WORKAREA holds x, y, width and height per desktop, and only the first four values are
  // read; format-32 data comes back as longs in Xlib.
  if (XGetWindowProperty(display_, root_, atoms_.NET_WORKAREA, 0, 4, False, XA_CARDINAL, &type, &format,
                         &items, &after, &data) == Success && data) {
    if (format == 32 && items >= 4) {
      const long* v = reinterpret_cast<const long*>(data);
      RECT area{static_cast<LONG>(v[0]), static_cast<LONG>(v[1]), static_cast<LONG>(v[0] + v[2]),
                static_cast<LONG>(v[1] + v[3])};
      RECT within;
      // The work area is clipped to the chosen monitor, and it stays the full screen when they do
      // not overlap; for example screen {0,0,1920,1080} with area 0,32,1920,1048 gives
      // {0,32,1920,1080}.
      if (IntersectRect(&within, &area, &screen)) workArea_ = within;
    }
    XFree(data);
  }
}

bool Connection::WindowManagerRunning() const {
  ::Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
  ::Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  bool running = false;
  if (XGetWindowProperty(display_, root_, check, 0, 1, False, XA_WINDOW, &type, &format, &items, &after,
                         &data) == Success && data) {
    // Only a single non-zero window ID on the root counts as a running window manager; the window
    // it names is not checked further.
    running = format == 32 && items == 1 && *reinterpret_cast<const long*>(data) != 0;
    XFree(data);
  }
  return running;
}

int Connection::DoubleClickTimeMs() const {
  ::Window owner = XGetSelectionOwner(display_, atoms_.XSETTINGS_S0);
  if (!owner) return 0;
  ::Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  // The settings owner may go away between the two requests; trapping turns the resulting error
  // into a failed read instead of a logged protocol error.
  const_cast<Connection*>(this)->TrapErrors();
  int status = XGetWindowProperty(display_, owner, atoms_.XSETTINGS_SETTINGS, 0, 1 << 16, False,
                                  atoms_.XSETTINGS_SETTINGS, &type, &format, &items, &after, &data);
  const_cast<Connection*>(this)->UntrapErrors();
  if (status != Success || !data) return 0;
  // Layout: byte order, 3 pad, serial, count; then per setting: type, pad, name length, name
  // (padded to 4), serial, value (int: 4 bytes; string: length + padded bytes; colour: 8 bytes).
  std::vector<unsigned char> buf(data, data + items);
  XFree(data);
  // A first byte of 1 marks most-significant-byte-first data; every other value is read as
  // least-significant-byte-first.
  const bool big = !buf.empty() && buf[0] == 1;
  auto u32 = [&](size_t at) -> std::uint32_t {
    // Reads past the end give 0, so a truncated buffer ends the loop instead of being overrun.
    if (at + 4 > buf.size()) return 0;
    const unsigned char* p = buf.data() + at;
    return big ? (std::uint32_t{p[0]} << 24 | p[1] << 16 | p[2] << 8 | p[3])
               : (std::uint32_t{p[3]} << 24 | p[2] << 16 | p[1] << 8 | p[0]);
  };
  auto u16 = [&](size_t at) -> std::uint32_t {
    if (at + 2 > buf.size()) return 0;
    return big ? (buf[at] << 8 | buf[at + 1]) : (buf[at + 1] << 8 | buf[at]);
  };
  auto pad4 = [](size_t n) { return (n + 3) & ~size_t{3}; };
  // The settings count sits at offset 8, and the first setting starts at 12.
  size_t at = 12;
  std::uint32_t n = u32(8);
  for (std::uint32_t i = 0; i < n && at + 8 <= buf.size(); ++i) {
    unsigned kind = buf[at];
    size_t nameLen = u16(at + 2);
    if (at + 4 + nameLen > buf.size()) break;
    std::string_view name(reinterpret_cast<const char*>(buf.data()) + at + 4, nameLen);
    // This skips the header, the padded name and each setting's serial; for example
    // "Net/DoubleClickTime" (19 bytes, padded to 20) puts the value at at + 28.
    size_t value = at + 4 + pad4(nameLen) + 4;
    if (kind == 0) {
      if (name == "Net/DoubleClickTime") {
        auto ms = static_cast<std::int32_t>(u32(value));
        // Only values from 1 to 4999 ms are taken; anything else, or a missing setting, gives 0.
        return ms > 0 && ms < 5000 ? ms : 0;
      }
      at = value + 4;
    } else if (kind == 1) {
      // A string setting's length is padded to 4 bytes before the next setting starts; an unknown
      // type stops the scan, since its size is not known.
      at = value + 4 + pad4(u32(value));
    } else if (kind == 2) {
      at = value + 8;
    } else {
      break;
    }
  }
  return 0;
}

void Connection::TrapErrors() {
  // Syncing first makes errors from earlier requests arrive before the count is reset, so they are
  // not blamed on the trapped requests.
  XSync(display_, False);
  errorCount = 0;
}

bool Connection::UntrapErrors() {
  // Syncing makes the server answer every trapped request, so their errors are counted before
  // reading; traps cannot nest because they share one counter.
  XSync(display_, False);
  bool failed = errorCount != 0;
  errorCount = 0;
  return failed;
}

}  // namespace wt::x11
