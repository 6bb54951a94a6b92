// The real program watched and driven from outside on a test's own X server.

#include "DesktopProgram.h"

#include <chrono>
#include <cstring>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace wt::test {

namespace {

std::int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Walks depth first and appends each viewable window before its own children. Any window that is
// not viewable is skipped together with its subtree, so children of unmapped frames are never
// listed.
void CollectViewable(::Display* d, ::Window w, std::vector<::Window>& out) {
  ::Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(d, w, &root, &parent, &children, &count)) return;
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes a{};
    if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable) {
      out.push_back(children[i]);
      CollectViewable(d, children[i], out);
    }
  }
  if (children) XFree(children);
}

// Returning 0 swallows X errors. Xlib's default handler would exit the process when a window
// disappears between two requests.
int IgnoreErrors(::Display*, XErrorEvent*) { return 0; }

}  // namespace

// At yields 0xFFFFFFFF for points outside the shot, so the result always has w*h entries and areas
// of two shots compare even near the edge.
std::vector<std::uint32_t> Screenshot::Area(int x, int y, int w, int h) const {
  std::vector<std::uint32_t> out;
  for (int row = y; row < y + h; ++row)
    for (int col = x; col < x + w; ++col) out.push_back(At(col, row));
  return out;
}

Desktop::Desktop(const XServer& server) : server_(server) {
  display_ = XOpenDisplay(server.Name().c_str());
  // The handler is process-wide, so it also covers any other X connection in the test.
  if (display_) XSetErrorHandler(IgnoreErrors);  // windows come and go while we look
}

Desktop::~Desktop() {
  if (display_) XCloseDisplay(display_);
}

std::string Desktop::Text(unsigned long window, const char* property) {
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  std::string out;
  // The length is counted in 32-bit units, so at most 16 KiB are read. Properties that are not
  // 8-bit yield an empty string whatever their type.
  if (XGetWindowProperty(display_, window, XInternAtom(display_, property, False), 0, 4096, False, AnyPropertyType,
                         &type, &format, &items, &after, &data) == Success && data) {
    if (format == 8) out.assign(reinterpret_cast<const char*>(data), items);
    XFree(data);
  }
  return out;
}

std::string Desktop::Name(unsigned long window) { return Text(window, "_NET_WM_NAME"); }

std::vector<long> Desktop::Cardinals(unsigned long window, const char* property) {
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<long> out;
  if (XGetWindowProperty(display_, window, XInternAtom(display_, property, False), 0, 1 << 16, False, AnyPropertyType,
                         &type, &format, &items, &after, &data) == Success && data) {
    // Xlib returns format-32 items as longs, so this copy is right even where long is 64 bits.
    if (format == 32) out.assign(reinterpret_cast<const long*>(data), reinterpret_cast<const long*>(data) + items);
    XFree(data);
  }
  return out;
}

std::vector<std::string> Desktop::AtomNames(unsigned long window, const char* property) {
  std::vector<std::string> out;
  // Atoms that have no name are dropped, so the list may be shorter than the property.
  for (long a : Cardinals(window, property)) {
    if (char* name = XGetAtomName(display_, static_cast<Atom>(a))) {
      out.emplace_back(name);
      XFree(name);
    }
  }
  return out;
}

// Returns the first match in the depth-first order of CollectViewable.
unsigned long Desktop::FindWindow(const std::string& title) {
  std::vector<::Window> all;
  CollectViewable(display_, DefaultRootWindow(display_), all);
  for (::Window w : all) {
    if (Name(w) == title) return w;
  }
  return 0;
}

// Polls every 50 ms. A timeout of zero or less returns 0 without looking.
unsigned long Desktop::WaitForWindow(const std::string& title, int timeoutMs) {
  const std::int64_t deadline = NowMs() + timeoutMs;
  while (NowMs() < deadline) {
    if (unsigned long w = FindWindow(title)) return w;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return 0;
}

std::vector<unsigned long> Desktop::TransientsOf(unsigned long owner) {
  std::vector<::Window> all;
  CollectViewable(display_, DefaultRootWindow(display_), all);
  std::vector<unsigned long> out;
  for (::Window w : all) {
    ::Window forWindow = 0;
    if (XGetTransientForHint(display_, w, &forWindow) && forWindow == owner) out.push_back(w);
  }
  return out;
}

WindowBox Desktop::Box(unsigned long window) {
  WindowBox b;
  b.id = window;
  XWindowAttributes a{};
  // When the window is gone, only the id is set and the box stays at zero.
  if (!XGetWindowAttributes(display_, window, &a)) return b;
  ::Window child = 0;
  // The inside origin of the window is mapped into root coordinates. Width and height exclude the
  // X border.
  XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &b.x, &b.y, &child);
  b.width = a.width;
  b.height = a.height;
  return b;
}

Screenshot Desktop::Shoot() {
  Screenshot s;
  ::Window root = DefaultRootWindow(display_);
  XWindowAttributes a{};
  XGetWindowAttributes(display_, root, &a);
  XImage* image = XGetImage(display_, root, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height),
                            AllPlanes, ZPixmap);
  // On failure the shot is 0 by 0, and At then answers 0xFFFFFFFF everywhere.
  if (!image) return s;
  s.width = a.width;
  s.height = a.height;
  s.pixels.resize(static_cast<size_t>(s.width) * s.height);
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) s.pixels[static_cast<size_t>(y) * s.width + x] = XGetPixel(image, x, y) & 0xFFFFFF;
  XDestroyImage(image);
  return s;
}

bool Desktop::Click(int x, int y, int button) {
  return server_.Run({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", std::to_string(button)});
}

bool Desktop::Key(const std::string& keys) { return server_.Run({"xdotool", "key", keys}); }

void Desktop::RequestClose(unsigned long window) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  // An empty event mask sends the message to the client that created the window.
  XSendEvent(display_, window, False, NoEventMask, &e);
  XFlush(display_);
}

void Desktop::RequestState(unsigned long window, const char* state1, const char* state2) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(display_, "_NET_WM_STATE", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = 1;  // add
  e.xclient.data.l[1] = static_cast<long>(XInternAtom(display_, state1, False));
  e.xclient.data.l[2] = state2 ? static_cast<long>(XInternAtom(display_, state2, False)) : 0;
  e.xclient.data.l[3] = 1;  // from an application
  // The request goes to the root with the substructure masks, because that is where the window
  // manager listens.
  XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XFlush(display_);
}

void Desktop::Resize(unsigned long window, int width, int height) {
  XResizeWindow(display_, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XFlush(display_);
}

void Desktop::SetResources(const std::string& text) {
  XChangeProperty(display_, DefaultRootWindow(display_), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  XFlush(display_);
}

void Desktop::FillRoot(std::uint32_t rgb) {
  ::Window root = DefaultRootWindow(display_);
  // The colour is used as the pixel value unchanged, relying on the same RGB visual as Shoot.
  XSetWindowBackground(display_, root, rgb);
  XClearWindow(display_, root);
  XFlush(display_);
}

MainWindowGeometry MainGeometry(const WindowBox& box, int scale) {
  MainWindowGeometry g;
  g.box = box;
  g.scale = scale;
  // The client area is taken as 395 by 96 units times scale, and what is left of the width is
  // split into two equal borders. For example, a 401 by 130 box at (10, 20) with scale 1 has
  // border 3, so clientLeft is 13 and clientTop is 20 + 130 - 96 - 3 = 51.
  int border = (box.width - 395 * scale) / 2;
  g.clientLeft = box.x + border;
  g.clientTop = box.y + box.height - 96 * scale - border;
  return g;
}

}  // namespace wt::test
