// The X11 test scene.

#include "platform/x11/X11Scene.h"

#include <chrono>
#include <thread>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/ImageCodecs.h"

#include <X11/Xatom.h>

namespace wt::test {

namespace {

// One message log is shared by every scene window. StartScene and TearDown clear it, and Count,
// Last and SceneLogOf read it.
std::vector<Logged> logged;
// While a scene is up this points at the fixture's dropped list; after TearDown it is null, and
// dropped paths are then read but discarded.
std::vector<std::u16string>* dropSink = nullptr;

// The fill colour lives in the window's user data, where Make stores it.
COLORREF ColorOf(HWND h) {
  return static_cast<COLORREF>(GetWindowLongPtrW(h, GWLP_USERDATA));
}

// Every message is logged before it is handled, including those passed on to DefWindowProcW.
LRESULT SceneProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  logged.push_back(Logged{h, m, w, l});
  switch (m) {
    // The whole client rectangle is filled, not just the invalid part, so each repaint shows one
    // flat colour.
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      RECT r;
      GetClientRect(h, &r);
      HBRUSH brush = CreateSolidBrush(ColorOf(h));
      FillRect(dc, &r, brush);
      DeleteObject(brush);
      EndPaint(h, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN:
      // Only child windows, such as the pad, take the focus on a click; top-level windows are left
      // to activation.
      if (GetWindowLongPtrW(h, GWL_STYLE) & WS_CHILD) SetFocus(h);
      return 0;
    case WM_DROPFILES: {
      auto drop = reinterpret_cast<HDROP>(w);
      // Index 0xFFFFFFFF returns the file count. For each file, a first call returns the length
      // without the terminator, the buffer gets one extra slot for it, and resize then cuts that
      // slot off.
      UINT n = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
      for (UINT i = 0; i < n; ++i) {
        UINT len = DragQueryFileW(drop, i, nullptr, 0);
        std::u16string path(len + 1, u'\0');
        DragQueryFileW(drop, i, path.data(), len + 1);
        path.resize(len);
        if (dropSink) dropSink->push_back(path);
      }
      // The drop handle is released only after every path has been read.
      DragFinish(drop);
      return 0;
    }
    default:
      return DefWindowProcW(h, m, w, l);
  }
}

void RegisterSceneClass() {
  // The flag is set only when registration succeeds, so a failed attempt is retried on the next
  // scene.
  static bool done = false;
  if (done) return;
  WNDCLASSEXW wc;
  wc.lpfnWndProc = SceneProc;
  wc.lpszClassName = u"WtX11Scene";
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
  done = RegisterClassExW(&wc) != 0;
}

// The rectangle is turned into position and size, and the colour is stored after creation for
// WM_PAINT to read.
HWND Make(DWORD ex, DWORD style, const char16_t* title, RECT r, HWND parent, COLORREF color) {
  HWND h = CreateWindowExW(ex, u"WtX11Scene", title, style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                           parent, nullptr, nullptr, nullptr);
  SetWindowLongPtrW(h, GWLP_USERDATA, static_cast<LONG_PTR>(color));
  return h;
}

// Paints the root of a fresh server in a known colour; compositing managers read the same
// pixmap through _XROOTPMAP_ID, so the desktop looks alike with and without one.
void SetDesktopColor(const std::string& display, std::uint32_t rgb) {
  ::Display* d = XOpenDisplay(display.c_str());
  // If the display cannot be opened, the desktop keeps its default background.
  if (!d) return;
  ::Window root = DefaultRootWindow(d);
  // A 1x1 pixmap works because a background pixmap is tiled across the whole root.
  Pixmap p = XCreatePixmap(d, root, 1, 1, static_cast<unsigned>(DefaultDepth(d, DefaultScreen(d))));
  GC gc = XCreateGC(d, p, 0, nullptr);
  XSetForeground(d, gc, rgb);
  XFillRectangle(d, p, gc, 0, 0, 1, 1);
  XFreeGC(d, gc);
  XSetWindowBackgroundPixmap(d, root, p);
  XClearWindow(d, root);
  for (const char* name : {"_XROOTPMAP_ID", "_XSETROOT_ID"}) {
    XChangeProperty(d, root, XInternAtom(d, name, False), XA_PIXMAP, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&p), 1);
  }
  // Without RetainPermanent, closing the connection would free the pixmap that the root and both
  // properties refer to.
  XSetCloseDownMode(d, RetainPermanent);  // the pixmap outlives this connection
  XCloseDisplay(d);
}

}  // namespace

// The compositing manager is started before the screen is created, and the check below requires
// the presenter to report composition exactly when it was started.
void X11SceneTest::StartScene(const SceneOptions& options) {
  if (!ProgramAvailable("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  server = std::make_unique<XServer>();
  ASSERT_TRUE(server->Ok()) << server->Error();
  SetDesktopColor(server->Name(), kDesktopRgb);
  if (options.compositor) {
    ASSERT_TRUE(server->StartCompositor()) << "xcompmgr did not start";
  }
  probe = XOpenDisplay(server->Name().c_str());
  ASSERT_NE(probe, nullptr);
  screen = std::make_unique<X11Screen>(X11Options{server->Name()});
  ASSERT_TRUE(screen->Ok()) << screen->Error();
  ASSERT_EQ(screen->Presenter().CompositionEnabled(), options.compositor);
  // The log is cleared and the drop sink attached before any window exists, so creation messages
  // land in this test's log.
  logged.clear();
  dropSink = &dropped;
  RegisterSceneClass();

  // Main is created hidden and shown only after the shadow.
  main = Make(0, WS_OVERLAPPEDWINDOW, kMainTitle, RECT{100, 100, 500, 400}, nullptr, kMainColor);
  DragAcceptFiles(main, TRUE);
  pad = Make(0, WS_CHILD | WS_VISIBLE, u"pad", RECT{20, 20, 180, 80}, main, kPadColor);
  // The shadow is owned by main. It is layered for per-pixel alpha and transparent to the mouse,
  // and its rectangle extends 20 pixels past main's on every side.
  shadow = Make(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, WS_POPUP, u"shadow",
                RECT{80, 80, 520, 420}, main, 0);
  // Black at half alpha, premultiplied: the desktop shows through darkened where no window is.
  PixelBitmap shade(440, 340);
  // The value 0x80000000 is alpha 128 with zero colour, which is the premultiplied form of
  // half-transparent black.
  shade.Fill(0x80000000u);
  HDC source = CreateDCForBitmap(&shade);
  POINT at{80, 80}, origin{0, 0};
  SIZE size{440, 340};
  BLENDFUNCTION blend;
  blend.AlphaFormat = AC_SRC_ALPHA;
  // The position (80,80) and size 440x340 match the shadow's rectangle {80,80,520,420}.
  UpdateLayeredWindow(shadow, nullptr, &at, &size, source, &origin, 0, &blend, ULW_ALPHA);
  DeleteDC(source);
  ShowWindow(shadow, SW_SHOWNOACTIVATE);
  ShowWindow(main, SW_SHOW);
  dialog = Make(0, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, u"Dialog \u03A9", RECT{600, 120, 840, 280}, main,
                kDialogColor);
  tool = Make(WS_EX_TOOLWINDOW, WS_POPUP | WS_VISIBLE, u"tool", RECT{600, 400, 720, 480}, nullptr, kToolColor);
  SetActiveWindow(main);
  // Activation raised the owned windows above main; the shadow belongs right below it.
  SetWindowPos(shadow, main, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  screen->Pump();
  // Pump sends the program's changes to the server, and XSync on the probe makes sure the probe's
  // later queries see them.
  XSync(probe, False);
}

// The drop sink is detached first. The screen is closed before the server it is connected to, and
// the probe connection is closed before the server goes away.
void X11SceneTest::TearDown() {
  dropSink = nullptr;
  screen.reset();
  if (probe) XCloseDisplay(probe);
  probe = nullptr;
  server.reset();
  logged.clear();
}

bool X11SceneTest::PumpUntil(const std::function<bool()>& done, int timeoutMs) {
  return screen->PumpUntil(done, timeoutMs);
}

// The child runs against the test server while the program keeps pumping, because xdotool's input
// must be handled before it can finish. The call returns false on a timeout after 5000 ms or on a
// nonzero exit.
bool X11SceneTest::XdoTool(const std::vector<std::string>& args, const std::function<bool()>& done) {
  std::vector<std::string> argv{"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  Child tool(argv, server->Name());
  bool finished = PumpUntil([&] { return tool.Finished() && (!done || done()); }, 5000);
  return finished && tool.ExitStatus() == 0;
}

PixelBitmap X11SceneTest::Screenshot() {
  screen->Pump();
  // The compositing manager paints a moment later than we do.
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(server && probe ? 150 : 0);
  PumpUntil([&] { return std::chrono::steady_clock::now() >= until; }, 1000);
  return screen->Presenter().CaptureScreen();
}

PixelBitmap X11SceneTest::SaveScreenshot(const std::string& name) {
  PixelBitmap shot = Screenshot();
  if (!shot.Empty()) {
    // The name is widened byte by byte into UTF-16, which is correct only for ASCII names.
    std::string path = std::string(WT_BINARY_DIR) + "/" + name + ".png";
    SavePngFile(shot, std::u16string(path.begin(), path.end()), PngAlpha::Opaque);
  }
  return shot;
}

POINT X11SceneTest::ScreenPointOf(HWND hwnd, int x, int y) {
  POINT p{x, y};
  ClientToScreen(hwnd, &p);
  return p;
}

int X11SceneTest::Count(HWND hwnd, UINT message) const {
  int n = 0;
  for (const Logged& l : logged) n += (l.hwnd == hwnd && l.message == message) ? 1 : 0;
  return n;
}

// The search starts from the end, so it returns the newest entry. The pointer refers into the
// shared log and stays valid only until the next message is logged.
const Logged* X11SceneTest::Last(HWND hwnd, UINT message) const {
  for (auto it = logged.rbegin(); it != logged.rend(); ++it) {
    if (it->hwnd == hwnd && it->message == message) return &*it;
  }
  return nullptr;
}

std::vector<Logged> SceneLogOf(HWND hwnd) {
  std::vector<Logged> out;
  for (const Logged& l : logged) {
    // A null window selects the whole log.
    if (!hwnd || l.hwnd == hwnd) out.push_back(l);
  }
  return out;
}

std::string StringProperty(::Display* d, ::Window w, const char* name) {
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  std::string out;
  // The length passed to Xlib is counted in 32-bit units. Only 8-bit data is kept, embedded NULs
  // included, as WM_CLASS needs; any other format yields an empty string.
  if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 1 << 16, False, AnyPropertyType, &type, &format,
                         &items, &after, &data) == Success && data) {
    if (format == 8) out.assign(reinterpret_cast<const char*>(data), items);
    XFree(data);
  }
  return out;
}

std::vector<long> LongProperty(::Display* d, ::Window w, const char* name) {
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<long> out;
  if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 1 << 20, False, AnyPropertyType, &type, &format,
                         &items, &after, &data) == Success && data) {
    // Xlib hands back 32-bit format data as an array of long, so this copies the items directly.
    if (format == 32) out.assign(reinterpret_cast<const long*>(data), reinterpret_cast<const long*>(data) + items);
    XFree(data);
  }
  return out;
}

std::vector<std::string> AtomProperty(::Display* d, ::Window w, const char* name) {
  std::vector<std::string> out;
  // The atoms are read as longs and turned into their names; an atom without a name is skipped.
  for (long a : LongProperty(d, w, name)) {
    char* n = XGetAtomName(d, static_cast<Atom>(a));
    if (n) {
      out.emplace_back(n);
      XFree(n);
    }
  }
  return out;
}

}  // namespace wt::test
