#pragma once
// Test support: the real program on an Xvfb server of the test's own, watched and driven from
// outside as a user would (screenshots of the root window, xdotool clicks and keys, window
// manager requests), through an X connection of the test's own.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/x11/XServer.h"

typedef struct _XDisplay Display;

namespace wt::test {

// The root window's pixels, 0x00RRGGBB.
struct Screenshot {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height ? pixels[static_cast<size_t>(y) * width + x] : 0xFFFFFFFFu;
  }
  // The pixels of a rectangle, row by row (for comparing an area between two shots).
  std::vector<std::uint32_t> Area(int x, int y, int w, int h) const;
};

struct WindowBox {
  unsigned long id = 0;
  int x = 0, y = 0, width = 0, height = 0;  // root coordinates
};

class Desktop {
 public:
  explicit Desktop(const XServer& server);
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;
  bool Ok() const { return display_ != nullptr; }

  // The viewable window whose _NET_WM_NAME is `title` (0 when there is none).
  unsigned long FindWindow(const std::string& title);
  // Waits up to `timeoutMs` for it.
  unsigned long WaitForWindow(const std::string& title, int timeoutMs = 15000);
  // Viewable windows that name `owner` in WM_TRANSIENT_FOR.
  std::vector<unsigned long> TransientsOf(unsigned long owner);
  WindowBox Box(unsigned long window);
  std::string Name(unsigned long window);
  // An atom list property (names), or a 32-bit cardinal list, of a window.
  std::vector<std::string> AtomNames(unsigned long window, const char* property);
  std::vector<long> Cardinals(unsigned long window, const char* property);
  std::string Text(unsigned long window, const char* property);  // STRING or UTF8_STRING

  Screenshot Shoot();
  // Mouse and keyboard through xdotool (as real input, from outside the program).
  bool Click(int x, int y, int button = 1);
  bool Key(const std::string& keys);
  // Asks the window to close as a window manager's close button does (WM_DELETE_WINDOW).
  void RequestClose(unsigned long window);
  // Sends a _NET_WM_STATE request (1 add) for one or two states to the window manager.
  void RequestState(unsigned long window, const char* state1, const char* state2 = nullptr);
  // Resizes the window as another client would (a configure request).
  void Resize(unsigned long window, int width, int height);
  // Puts resources on the root window, as a desktop does (e.g. "Xft.dpi:\t192\n").
  void SetResources(const std::string& text);
  // Paints the root window in one colour, so that unpainted areas show.
  void FillRoot(std::uint32_t rgb);

 private:
  const XServer& server_;
  ::Display* display_ = nullptr;
};

// The program's window: outer box from X; the client area's origin assuming frame borders of one
// width on the left, right and bottom (the caption takes the rest at the top).
struct MainWindowGeometry {
  WindowBox box;
  int clientLeft = 0, clientTop = 0;
  int scale = 1;
  int X(int clientX) const { return clientLeft + clientX * scale; }
  int Y(int clientY) const { return clientTop + clientY * scale; }
};
MainWindowGeometry MainGeometry(const WindowBox& box, int scale = 1);

}  // namespace wt::test
