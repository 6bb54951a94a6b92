#pragma once
// Test support: a small scene on a real X server of the test's own, shown through the X11
// presenter. A main window (caption, red client, a green child pad that takes the focus when
// clicked, accepts dropped files), a dialog it owns (blue), a click-through layered shadow below
// it (black at half alpha), and a yellow tool popup. Every message the windows get is logged.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/x11/X11Screen.h"
#include "platform/gdi/PixelBitmap.h"
#include "platform/user/User.h"
#include "platform/x11/XServer.h"

#include <X11/Xlib.h>

namespace wt::test {

struct Logged {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

inline constexpr COLORREF kMainColor = RGB(200, 40, 40);
inline constexpr COLORREF kPadColor = RGB(40, 160, 40);
inline constexpr COLORREF kDialogColor = RGB(40, 40, 200);
inline constexpr COLORREF kToolColor = RGB(230, 200, 30);
inline constexpr std::uint32_t kDesktopRgb = 0x3A6EA5;
inline constexpr char16_t kMainTitle[] = u"Wendtext \u2014 \u041F\u0440\u043E\u0431\u0430";

// 0x00RRGGBB of a COLORREF.
constexpr std::uint32_t Rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

struct SceneOptions {
  bool compositor = false;
};

// The parameter says whether a compositing manager runs.
class X11SceneTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { StartScene(SceneOptions{GetParam()}); }
  void TearDown() override;
  void StartScene(const SceneOptions& options);

  // Pumps the program until `done` or the timeout.
  bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 3000);
  // Runs xdotool with these arguments in the background while the program pumps; true when it
  // ended well and `done` (if given) became true.
  bool XdoTool(const std::vector<std::string>& args, const std::function<bool()>& done = nullptr);
  PixelBitmap Screenshot();  // pumps first, so what the program showed is there
  // Also writes the screenshot to the build tree for a look by eye.
  PixelBitmap SaveScreenshot(const std::string& name);

  ::Window Xid(HWND hwnd) { return static_cast<::Window>(screen->Presenter().NativeWindowOf(hwnd)); }
  POINT ScreenPointOf(HWND hwnd, int clientX, int clientY);
  int Count(HWND hwnd, UINT message) const;
  const Logged* Last(HWND hwnd, UINT message) const;

  std::unique_ptr<XServer> server;
  std::unique_ptr<X11Screen> screen;
  ::Display* probe = nullptr;  // the test's own connection for looking at windows
  HWND main = nullptr, pad = nullptr, dialog = nullptr, shadow = nullptr, tool = nullptr;
  std::vector<std::u16string> dropped;
};

// Messages the scene's windows got, in order (one window's only when given).
std::vector<Logged> SceneLogOf(HWND hwnd = nullptr);

// The same scene for behaviour that does not depend on a compositing manager (run once).
class X11PlainSceneTest : public X11SceneTest {};

// Window properties through the test's own connection.
std::string StringProperty(::Display* d, ::Window w, const char* name);
std::vector<long> LongProperty(::Display* d, ::Window w, const char* name);
std::vector<std::string> AtomProperty(::Display* d, ::Window w, const char* name);

}  // namespace wt::test
