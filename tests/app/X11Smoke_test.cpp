// The main window on a real X server (an Xvfb of the test's own): it shows, takes a file dropped
// from a drag source through XDnD, converts it, and closes writing its settings.

#include <gtest/gtest.h>

#include "app/Main.h"
#include "app/WindowProgram.h"
#include "framework/Application.h"
#include "platform/display/x11/X11Screen.h"
#include "platform/kernel/TempDir.h"
#include "platform/kernel/Unicode.h"
#include "platform/user/User.h"
#include "platform/x11/XClients.h"
#include "platform/x11/XServer.h"

namespace wt {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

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
