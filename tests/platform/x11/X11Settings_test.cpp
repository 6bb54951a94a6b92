// Desktop settings published through XSETTINGS reach the window system while the X11 screen is
// up, and the built-in values come back when it goes.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/x11/X11Screen.h"
#include "platform/user/Input.h"
#include "platform/x11/XServer.h"

#include <X11/Xlib.h>

namespace wt::test {
namespace {

// The XSETTINGS property (little-endian): a string setting, then the double-click time.
std::vector<unsigned char> SettingsWithDoubleClickTime(std::int32_t ms) {
  std::vector<unsigned char> out;
  auto u8 = [&](unsigned v) { out.push_back(static_cast<unsigned char>(v)); };
  auto u16 = [&](unsigned v) { u8(v & 0xFF); u8((v >> 8) & 0xFF); };
  auto u32 = [&](std::uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); };
  auto name = [&](const std::string& n) {
    u16(static_cast<unsigned>(n.size()));
    out.insert(out.end(), n.begin(), n.end());
    while (out.size() % 4) u8(0);
  };
  u8(0);  // LSBFirst
  u8(0), u8(0), u8(0);
  u32(1);  // serial
  u32(2);  // settings
  u8(1), u8(0), name("Net/ThemeName"), u32(0);  // string
  const std::string theme = "Plain";
  u32(static_cast<std::uint32_t>(theme.size()));
  out.insert(out.end(), theme.begin(), theme.end());
  while (out.size() % 4) u8(0);
  u8(0), u8(0), name("Net/DoubleClickTime"), u32(0), u32(static_cast<std::uint32_t>(ms));  // integer
  return out;
}

TEST(X11Settings, DoubleClickTimeFollowsTheDesktopWhileTheScreenIsUp) {
  if (!ProgramAvailable("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  XServer server;
  ASSERT_TRUE(server.Ok()) << server.Error();
  ::Display* d = XOpenDisplay(server.Name().c_str());
  ASSERT_NE(d, nullptr);
  {
    // Without a settings daemon the built-in time stays.
    X11Screen screen(X11Options{server.Name()});
    ASSERT_TRUE(screen.Ok()) << screen.Error();
    EXPECT_EQ(GetDoubleClickTime(), 500u);
  }
  ::Window owner = XCreateSimpleWindow(d, DefaultRootWindow(d), -10, -10, 1, 1, 0, 0, 0);
  ::Atom settings = XInternAtom(d, "_XSETTINGS_SETTINGS", False);
  std::vector<unsigned char> data = SettingsWithDoubleClickTime(321);
  XChangeProperty(d, owner, settings, settings, 8, PropModeReplace, data.data(), static_cast<int>(data.size()));
  XSetSelectionOwner(d, XInternAtom(d, "_XSETTINGS_S0", False), owner, CurrentTime);
  XSync(d, False);
  {
    X11Screen screen(X11Options{server.Name()});
    ASSERT_TRUE(screen.Ok()) << screen.Error();
    EXPECT_EQ(screen.Presenter().DesktopDoubleClickTimeMs(), 321);
    EXPECT_EQ(GetDoubleClickTime(), 321u);
  }
  EXPECT_EQ(GetDoubleClickTime(), 500u);
  XDestroyWindow(d, owner);
  XCloseDisplay(d);
}

}  // namespace
}  // namespace wt::test
