// The skinned frame on a real X server, watched from outside: the border window with the frame
// and the shadow hugs the main window through moves (by the caption, with the keyboard, by the window
// manager and with Alt+drag),
// never takes the focus or a taskbar entry, stays directly below the main window whatever else
// is raised, without a window manager, under openbox, and with a compositor.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "DesktopProgram.h"
#include "platform/kernel/TempDir.h"
#include "platform/x11/XServer.h"

// Xlib last: its macros (None, Status, ...) would clash with names of the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace wt {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;
using namespace std::chrono_literals;

const std::string kTitle = "Wendtext Converter";
constexpr std::uint32_t kRoot = 0x00FF00;
// The border window around the main window: the skin's 4-pixel frame and 30-pixel caption
// beyond the window's own, and the shadow band 11, 10, 11, 12 (no compositor) or one more on
// each side (with one).
struct BorderPlace {
  int left, top, extraWidth, extraHeight;
};
constexpr BorderPlace kPlain{12, 14, 24, 27};
constexpr BorderPlace kComposited{13, 15, 26, 29};

std::int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Polls until `done` holds (false when it still does not after the timeout).
bool PollFor(const std::function<bool()>& done, int timeoutMs = 5000) {
  const std::int64_t deadline = NowMs() + timeoutMs;
  while (!done()) {
    if (NowMs() >= deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

// The test's own look at the server's top-level windows, through a connection of its own.
class Watcher {
 public:
  explicit Watcher(const std::string& display) : d_(XOpenDisplay(display.c_str())) {}
  ~Watcher() {
    if (d_) XCloseDisplay(d_);
  }
  bool Ok() const { return d_ != nullptr; }

  // The root's children, bottom to top.
  std::vector<Window> Stack() {
    std::vector<Window> out;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(d_, DefaultRootWindow(d_), &root, &parent, &children, &count)) out.assign(children, children + count);
    if (children) XFree(children);
    return out;
  }
  // The root's child that holds `w`: the window manager's frame around it, or w itself.
  Window TopLevelOf(Window w) {
    for (;;) {
      Window root = 0, parent = 0, *children = nullptr;
      unsigned int count = 0;
      if (!XQueryTree(d_, w, &root, &parent, &children, &count)) return 0;
      if (children) XFree(children);
      if (parent == root || parent == 0) return w;
      w = parent;
    }
  }
  // Position in the stack (-1 when not there).
  int Level(Window w) {
    std::vector<Window> s = Stack();
    auto at = std::find(s.begin(), s.end(), w);
    return at == s.end() ? -1 : static_cast<int>(at - s.begin());
  }
  // Whether `below` lies directly under `above`: no shown window over `below`'s area between.
  bool DirectlyBelow(Window below, Window above) {
    std::vector<Window> s = Stack();
    auto b = std::find(s.begin(), s.end(), below), a = std::find(s.begin(), s.end(), above);
    if (b == s.end() || a == s.end() || b >= a) return false;
    XWindowAttributes area{};
    XGetWindowAttributes(d_, below, &area);
    for (auto w = b + 1; w != a; ++w) {
      XWindowAttributes between{};
      if (!XGetWindowAttributes(d_, *w, &between) || between.map_state != IsViewable) continue;
      const bool apart = between.x >= area.x + area.width || between.x + between.width <= area.x ||
                         between.y >= area.y + area.height || between.y + between.height <= area.y;
      if (!apart) return false;
    }
    return true;
  }
  // Root windows shown now.
  size_t ShownCount() {
    size_t n = 0;
    for (Window w : Stack()) {
      XWindowAttributes a{};
      if (XGetWindowAttributes(d_, w, &a) && a.map_state == IsViewable) ++n;
    }
    return n;
  }
  // Viewable override-redirect windows at the root (border, glow and cover windows).
  std::vector<Window> Popups() {
    std::vector<Window> out;
    for (Window w : Stack()) {
      XWindowAttributes a{};
      if (XGetWindowAttributes(d_, w, &a) && a.override_redirect && a.map_state == IsViewable) out.push_back(w);
    }
    return out;
  }
  // The viewable popup with exactly this box (0 when there is none).
  Window PopupAt(const test::WindowBox& box) {
    for (Window w : Popups()) {
      XWindowAttributes a{};
      XGetWindowAttributes(d_, w, &a);
      if (a.x == box.x && a.y == box.y && a.width == box.width && a.height == box.height) return w;
    }
    return 0;
  }
  // The stack, bottom to top, with each shown window's box (for failure messages).
  std::string Describe() {
    std::string out;
    for (Window w : Stack()) {
      XWindowAttributes a{};
      if (!XGetWindowAttributes(d_, w, &a) || a.map_state != IsViewable) continue;
      out += " " + std::to_string(w) + (a.override_redirect ? "(popup)" : "") + "@" + std::to_string(a.x) + "," +
             std::to_string(a.y) + ":" + std::to_string(a.width) + "x" + std::to_string(a.height);
    }
    return out;
  }
  int Depth(Window w) {
    XWindowAttributes a{};
    return XGetWindowAttributes(d_, w, &a) ? a.depth : 0;
  }
  bool TakesInput(Window w) {
    XWMHints* hints = XGetWMHints(d_, w);
    bool input = hints && (hints->flags & InputHint) && hints->input;
    if (hints) XFree(hints);
    return input;
  }
  Window Focus() {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(d_, &focus, &revert);
    return focus;
  }
  // A plain window of another program over the given box, mapped on top.
  Window OtherWindow(int x, int y, int w, int h) {
    Window other = XCreateSimpleWindow(d_, DefaultRootWindow(d_), x, y, static_cast<unsigned>(w),
                                       static_cast<unsigned>(h), 0, 0, 0x4060A0);
    XStoreName(d_, other, "other");
    XMapRaised(d_, other);
    XSync(d_, False);
    return other;
  }
  void Raise(Window w) {
    XRaiseWindow(d_, w);
    XSync(d_, False);
  }
  // Moves a window as another client (or the window manager, when there is none) does.
  void Move(Window w, int x, int y) {
    XMoveWindow(d_, w, x, y);
    XSync(d_, False);
  }

 private:
  ::Display* d_;
};

struct Scene {
  test::XServer server;
  TempDir dir;
  test::Child program;
  std::unique_ptr<test::Desktop> desktop;
  std::unique_ptr<Watcher> watcher;
  unsigned long window = 0;
  BorderPlace place = kPlain;

  // The border window's expected box for the main window's box now.
  test::WindowBox Expected() {
    const test::WindowBox box = desktop->Box(window);
    return test::WindowBox{0, box.x - place.left, box.y - place.top, box.width + place.extraWidth,
                           box.height + place.extraHeight};
  }
  unsigned long Border() { return watcher->PopupAt(Expected()); }
  // The border window lies right around the main window and directly below it in the stack.
  bool Hugging() {
    unsigned long border = Border();
    return border && watcher->DirectlyBelow(border, watcher->TopLevelOf(window));
  }
  std::string Describe() {
    const test::WindowBox e = Expected();
    return "window " + std::to_string(watcher->TopLevelOf(window)) + ", frame wanted at " + std::to_string(e.x) + "," +
           std::to_string(e.y) + ":" + std::to_string(e.width) + "x" + std::to_string(e.height) + ", caption " +
           (CaptionShown() ? "shown" : "missing") + "; stack:" + watcher->Describe();
  }
  // The caption bar shows on the screen where the frame should be.
  bool CaptionShown() {
    const test::WindowBox b = Expected();
    const test::Screenshot shot = desktop->Shoot();
    for (int x : {b.x + 60, b.x + b.width / 2})
      if (shot.At(x, b.y + place.top + 5) == kRoot) return false;
    return shot.At(b.x + b.width / 2, b.y + 1) != 0xFFFFFFFFu;
  }
};

void CheckFrame(bool windowManager, bool compositor) {
  SCOPED_TRACE(std::string(windowManager ? "under openbox" : "without a window manager") +
               (compositor ? ", with a compositor" : ""));
  Scene s;
  if (!s.server.Ok()) GTEST_SKIP() << s.server.Error();
  if (windowManager && !s.server.StartWindowManager()) GTEST_SKIP() << "openbox is not installed";
  if (compositor && !s.server.StartCompositor()) GTEST_SKIP() << "xcompmgr is not installed";
  s.place = compositor ? kComposited : kPlain;
  WriteBytes(s.dir / "config.ini", "[General]\nTop=150\nLeft=150\n");
  s.desktop = std::make_unique<test::Desktop>(s.server);
  s.watcher = std::make_unique<Watcher>(s.server.Name());
  ASSERT_TRUE(s.desktop->Ok() && s.watcher->Ok());
  s.desktop->FillRoot(kRoot);
  s.program = test::Child({"sh", "-c", std::string("exec ") + WT_BINARY_DIR + "/wendtext --config " +
                                           (s.dir / "config.ini") + " 2>" + (s.dir / "err.txt")},
                          s.server.Name());
  s.window = s.desktop->WaitForWindow(kTitle);
  ASSERT_NE(s.window, 0u) << ReadBytes(s.dir / "err.txt");
  ASSERT_TRUE(PollFor([&] { return s.Hugging() && s.CaptionShown(); })) << "no frame around the window: " << s.Describe();

  // The border window: never focused, no taskbar or pager entry, 32-bit only with a compositor.
  const unsigned long border = s.Border();
  EXPECT_FALSE(s.watcher->TakesInput(border));
  std::vector<std::string> state = s.desktop->AtomNames(border, "_NET_WM_STATE");
  for (const char* wanted : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"})
    EXPECT_NE(std::find(state.begin(), state.end(), wanted), state.end()) << wanted;
  EXPECT_EQ(s.watcher->Depth(border), compositor ? 32 : 24);
  const test::WindowBox b = s.Expected();
  ASSERT_TRUE(s.desktop->Click(b.x + b.width / 2, b.y + s.place.top + 12));  // the caption
  std::this_thread::sleep_for(100ms);
  EXPECT_NE(s.watcher->Focus(), border);

  // Another program's window raised over it: the border stays directly below the main window,
  // also when the main window is raised again.
  const test::WindowBox box = s.desktop->Box(s.window);
  const Window other = s.watcher->OtherWindow(box.x + 100, box.y - 40, 300, 200);
  EXPECT_TRUE(PollFor([&] { return s.watcher->Level(s.watcher->TopLevelOf(other)) > s.watcher->Level(border); }));
  EXPECT_TRUE(s.Hugging()) << "raising another window came between the frame and its window: " << s.Describe();
  s.watcher->Raise(s.watcher->TopLevelOf(s.window));
  EXPECT_TRUE(PollFor([&] { return s.Hugging() && s.watcher->Level(border) > s.watcher->Level(s.watcher->TopLevelOf(other)); }))
      << "the frame stayed below the other window: " << s.Describe();

  // Dragged by the caption (the program's own move): the frame comes along.
  const test::WindowBox before = s.desktop->Box(s.window);
  auto drag = [&](int x, int y, int dx, int dy, bool alt) {
    std::vector<std::string> steps{"xdotool", "mousemove", std::to_string(x), std::to_string(y)};
    if (alt) steps.insert(steps.end(), {"keydown", "alt"});
    // Each step waits a little: a window manager takes a press and a move apart only so.
    steps.insert(steps.end(), {"sleep", "0.1", "mousedown", "1", "sleep", "0.1", "mousemove", std::to_string(x + dx / 2),
                               std::to_string(y + dy / 2), "sleep", "0.1", "mousemove", std::to_string(x + dx),
                               std::to_string(y + dy), "sleep", "0.1", "mouseup", "1"});
    if (alt) steps.insert(steps.end(), {"keyup", "alt"});
    return s.server.Run(steps);
  };
  auto moved = [&](const test::WindowBox& from) {
    return PollFor([&] {
      const test::WindowBox now = s.desktop->Box(s.window);
      return (now.x != from.x || now.y != from.y) && s.Hugging() && s.CaptionShown();
    });
  };
  const test::WindowBox caption = s.Expected();
  // (away from the click above, which a press there would make a double-click of)
  ASSERT_TRUE(drag(caption.x + 80, caption.y + s.place.top + 12, 60, 40, false));
  EXPECT_TRUE(moved(before)) << "the frame did not follow a drag by the caption: " << s.Describe();
  // Moved with the keyboard: Alt+Space opens the window menu (the program's own, or the window
  // manager's where it takes that key), "m" its Move, the arrows move.
  {
    const test::WindowBox at = s.desktop->Box(s.window);
    const size_t shown = s.watcher->ShownCount();
    ASSERT_TRUE(s.desktop->Key("alt+space"));
    ASSERT_TRUE(PollFor([&] { return s.watcher->ShownCount() > shown; })) << "no window menu: " << s.Describe();
    ASSERT_TRUE(s.desktop->Key("m"));
    ASSERT_TRUE(PollFor([&] { return s.watcher->ShownCount() == shown; })) << "the menu stayed: " << s.Describe();
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(s.desktop->Key("Right"));
    ASSERT_TRUE(s.desktop->Key("Return"));
    EXPECT_TRUE(moved(at)) << "the frame did not follow a keyboard move: " << s.Describe();
  }
  if (windowManager) {
    // Moved by the window manager: on request, and with Alt+drag.
    const test::WindowBox at = s.desktop->Box(s.window);
    s.watcher->Move(s.watcher->TopLevelOf(s.window), 300, 260);
    EXPECT_TRUE(moved(at)) << "the frame did not follow a move: " << s.Describe();
    const test::WindowBox then = s.desktop->Box(s.window);
    ASSERT_TRUE(drag(then.x + 200, then.y + 60, -80, 50, true));
    EXPECT_TRUE(moved(then)) << "the frame did not follow Alt+drag: " << s.Describe();
  }

  s.desktop->RequestClose(s.window);
  EXPECT_TRUE(PollFor([&] { return s.program.Finished(); }, 10000));
}

TEST(X11Frame, TheFrameHugsTheWindowWithoutAWindowManager) { CheckFrame(false, false); }
TEST(X11Frame, TheFrameHugsTheWindowUnderAWindowManager) { CheckFrame(true, false); }
TEST(X11Frame, TheFrameHugsTheWindowUnderAWindowManagerWithACompositor) { CheckFrame(true, true); }

}  // namespace
}  // namespace wt
