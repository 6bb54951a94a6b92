#pragma once
// The seam between the window system and the screen that shows it. The window system keeps
// windows, their pixels and their messages; a host (the display layer with a headless or an
// X11 presenter) owns the clock, waits for input, and shows the top-level windows' surfaces.
// Without a host installed, a built-in one with a real clock and an unseen 1920 x 1080 screen
// stands in, so the window system works on its own.

#include <cstdint>
#include <vector>

#include "platform/gdi/PixelBitmap.h"
#include "platform/gdi/Region.h"
#include "platform/user/UserTypes.h"

namespace wt {

inline constexpr std::int64_t kNoDeadline = -1;

// What a host learns about a top-level window.
enum class WindowChange {
  Shown,
  Hidden,
  Moved,      // position only; the pixels are unchanged
  Resized,    // the surface was reallocated (and possibly moved)
  Restacked,  // z-order or topmost state
  Shape,      // window region, layered attributes, alpha
  Destroyed,
  Text,       // the caption (a native title bar or task list shows it)
};

// How a top-level window's pixels are laid over what lies below.
struct SurfaceLayer {
  HWND window = nullptr;
  HWND owner = nullptr;
  RECT bounds{};                        // screen coordinates
  const PixelBitmap* pixels = nullptr;  // bounds-sized, 32-bit, top-down
  const Region* shape = nullptr;        // window coordinates; nullptr: the whole rectangle
  bool perPixelAlpha = false;           // pixels carry premultiplied alpha
  BYTE constantAlpha = 255;             // applied on top of per-pixel alpha
  bool useColorKey = false;             // pixels of colorKey are left out
  COLORREF colorKey = 0;
  bool topmost = false;
  bool toolWindow = false;
  bool noActivate = false;
  bool clickThrough = false;  // WS_EX_TRANSPARENT on a layered window: input passes below
};

class WindowHost {
 public:
  virtual ~WindowHost() = default;

  virtual RECT ScreenRect() const = 0;
  virtual RECT WorkArea() const = 0;
  virtual bool CompositionEnabled() const = 0;

  // Milliseconds on the host's clock (real time on a real screen, virtual when headless).
  virtual std::int64_t NowMs() const = 0;
  // True when the clock only moves when the window system moves it (a headless screen), so that
  // worker threads time their waits on it through ClockWait instead of real time.
  virtual bool VirtualClock() const { return false; }
  // Blocks until input arrives, Wake() is called or the clock reaches the deadline (kNoDeadline:
  // no deadline). Returns false when nothing can ever arrive (a headless screen with no
  // deadline), so that a waiting loop can give up instead of hanging.
  virtual bool WaitForInput(std::int64_t deadline_ms) = 0;
  // Thread-safe: a message was posted from another thread.
  virtual void Wake() = 0;
  // Takes in the input that has already arrived, without waiting, so that a loop that never
  // waits (a folder walk pumping messages) still sees clicks, keys and close requests.
  virtual void PollInput() {}

  virtual void WindowChanged(HWND top, WindowChange change) = 0;
  // Pixels of a top-level window's surface changed (window coordinates).
  virtual void SurfaceDamaged(HWND top, const Region& area) = 0;
  // The message loop is idle: show everything that changed since the last call.
  virtual void Present() = 0;
  virtual void CursorChanged(HCURSOR cursor) = 0;
  // The mouse is captured by a window (nullptr: released); a real screen grabs the pointer.
  virtual void CaptureChanged(HWND capture) = 0;
};

// Installs the host (nullptr puts the built-in one back). The host must outlive its use.
void SetWindowHost(WindowHost* host);
WindowHost& GetWindowHost();

// The visible top-level windows as layers, bottom first. Pointers stay valid until the next
// call into the window system.
std::vector<SurfaceLayer> GetSurfaceLayers();
bool GetSurfaceLayer(HWND top, SurfaceLayer* layer);

}  // namespace wt
