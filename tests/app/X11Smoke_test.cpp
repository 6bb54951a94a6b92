// The main window on a real X server (an Xvfb of the test's own): it shows, takes a file dropped
// from a drag source through XDnD, converts it, and closes writing its settings.

#include <gtest/gtest.h>

#include <vector>

#include "app/Main.h"
#include "app/WindowProgram.h"
#include "framework/Application.h"
#include "platform/display/x11/X11Screen.h"
#include "platform/kernel/TempDir.h"
#include "platform/kernel/Unicode.h"
#include "platform/user/User.h"
#include "platform/x11/XClients.h"
#include "platform/x11/XServer.h"

// Xlib last: its macros (None, Status, ...) would clash with names of the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace wt {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

// The _NET_WM_ICON of a window, as another client reads it: width, height, pixels, repeated.
std::vector<unsigned long> IconProperty(const std::string& display, unsigned long window) {
  std::vector<unsigned long> values;
  ::Display* d = XOpenDisplay(display.c_str());
  if (!d) return values;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, window, XInternAtom(d, "_NET_WM_ICON", False), 0, 1 << 20, False, XA_CARDINAL, &type,
                         &format, &count, &after, &data) == Success && data && format == 32) {
    auto* longs = reinterpret_cast<unsigned long*>(data);  // Xlib hands 32-bit items as longs
    values.assign(longs, longs + count);
  }
  if (data) XFree(data);
  XCloseDisplay(d);
  return values;
}

TEST(X11Smoke, TheWindowTakesADroppedFileAndConvertsIt) {
  test::XServer server;
  if (!server.Ok()) GTEST_SKIP() << server.Error();
  testing::TempDir dir;
  WriteBytes(dir / "config.ini", "[General]\nTop=120\nLeft=80\n");
  WriteBytes(dir / "dropped.txt", "x\n");
  TForm1::SetSettingsFile(PathFromNative(dir / "config.ini"));
  {
    X11Screen screen(X11Options{server.Name()});
    ASSERT_TRUE(screen.Ok()) << screen.Error();
    TForm1* form = StartApplication();
    Application->SetMessageBoxHandler(nullptr);  // an error box would wait for a user: fail instead
    form->Show();
    screen.Pump();
    EXPECT_EQ(form->Left(), 80);
    EXPECT_EQ(form->Top(), 120);
    // The window manager gets the program's icon at every size it carries, smallest first.
    std::vector<unsigned long> icon = IconProperty(server.Name(), screen.Presenter().NativeWindowOf(form->Handle()));
    std::vector<unsigned long> sizes;
    for (size_t at = 0; at + 1 < icon.size() && icon[at] == icon[at + 1]; at += 2 + icon[at] * icon[at]) {
      sizes.push_back(icon[at]);
    }
    EXPECT_EQ(sizes, (std::vector<unsigned long>{16, 32, 48, 64, 128}));
    if (icon.size() > 2 + 8 * 16 + 8) {
      EXPECT_EQ((icon[2 + 8 * 16 + 8] >> 24) & 0xFF, 0xFFu) << "the tile is opaque inside";
    }
    POINT p = form->ClientToScreen(POINT{200, 48});
    test::DragSource source(server.Name(), "file://" + (dir / "dropped.txt") + "\r\n", p.x, p.y);
    ASSERT_TRUE(screen.PumpUntil([&] { return source.Done() && form->lblProgress->Caption() == u"Done"; }, 10000));
    test::DragOutcome outcome = source.Outcome();
    EXPECT_TRUE(outcome.accepted);
    EXPECT_TRUE(outcome.success);
    EXPECT_EQ(ReadBytes(dir / "dropped.txt"), "\xEF\xBB\xBFx\r\n");
    EXPECT_EQ(ReadBytes(dir / "dropped.txt.bak"), "x\n");

    QueueCloseRequest(form->Handle());
    screen.PumpUntil([] { return Application->Terminated(); }, 5000);
    EXPECT_TRUE(Application->Terminated());
    FinishApplication();
  }
  TForm1::SetSettingsFile(u"");
  EXPECT_EQ(ReadBytes(dir / "config.ini").substr(0, 28), "[General]\nTop=120\nLeft=80\nFi");
}

}  // namespace
}  // namespace wt
