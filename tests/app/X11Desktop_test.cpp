// The program on a real X server as a user meets it, watched and driven from outside: a long
// folder walk that stays alive, message boxes that hold the keyboard and mouse.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <thread>

#include "DesktopProgram.h"
#include "platform/kernel/TempDir.h"
#include "platform/x11/XClients.h"
#include "platform/x11/XServer.h"

namespace wt {
namespace {

using testing::Exists;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;
using namespace std::chrono_literals;

const std::string kTitle = "Wendtext Converter";
// WM_NORMAL_HINTS flags of a minimum and a maximum size.
constexpr long kMinSizeFlag = 1 << 4, kMaxSizeFlag = 1 << 5;
const std::string kConverted = "\xEF\xBB\xBFx\r\n";

std::string HostName() {
  char name[256] = {};
  gethostname(name, sizeof name - 1);
  return name;
}

std::int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Runs the program with its settings in the test's folder and its standard error in a file.
test::Child StartProgram(const test::XServer& server, const TempDir& dir, const std::string& env = "") {
  std::string command = "exec env " + (env.empty() ? std::string() : env + " ") + WT_BINARY_DIR +
                        "/wendtext --config " + (dir / "config.ini") + " 2>" + (dir / "err.txt");
  return test::Child({"sh", "-c", command}, server.Name());
}

// The main window once it shows and its first pictures are out (0 when it never shows).
unsigned long SettledMainWindow(test::Desktop& desktop) {
  unsigned long window = desktop.WaitForWindow(kTitle);
  if (window) std::this_thread::sleep_for(500ms);
  return window;
}

bool WaitForExit(test::Child& program, int timeoutMs) {
  const std::int64_t deadline = NowMs() + timeoutMs;
  while (NowMs() < deadline) {
    if (program.Finished()) return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

std::string Folder(int i) {
  std::string n = std::to_string(i);
  return "d" + std::string(3 - n.size(), '0') + n;
}
std::string File(int i) {
  std::string n = std::to_string(i);
  return "f" + std::string(3 - n.size(), '0') + n + ".txt";
}

TEST(X11Desktop, AFolderWalkStaysAliveAndStopsWhenTheWindowCloses) {
  test::XServer server;
  if (!server.Ok()) GTEST_SKIP() << server.Error();
  TempDir dir;
  WriteBytes(dir / "config.ini", "[General]\nTop=100\nLeft=100\nBak=1\n");
  constexpr int kFolders = 150, kFiles = 60;
  mkdir((dir / "tree").c_str(), 0755);
  for (int f = 0; f < kFolders; ++f) {
    std::string folder = dir / ("tree/" + Folder(f));
    mkdir(folder.c_str(), 0755);
    for (int i = 0; i < kFiles; ++i) WriteBytes(folder + "/" + File(i), "x\n");
  }
  test::Child program = StartProgram(server, dir);
  test::Desktop desktop(server);
  ASSERT_TRUE(desktop.Ok());
  unsigned long window = desktop.WaitForWindow(kTitle);
  ASSERT_NE(window, 0u) << ReadBytes(dir / "err.txt");
  std::this_thread::sleep_for(300ms);
  test::MainWindowGeometry g = test::MainGeometry(desktop.Box(window));
  const test::Screenshot idle = desktop.Shoot();
  auto buttons = [&](const test::Screenshot& s) { return s.Area(g.X(303), g.Y(38), 83, 25); };
  auto progress = [&](const test::Screenshot& s) { return s.Area(g.X(8), g.Y(77), 201, 13); };
  auto backupBox = [&](const test::Screenshot& s) { return s.Area(g.X(302), g.Y(75), 16, 19); };

  // The folder dropped on the window starts the walk.
  test::DragSource drop(server.Name(), "file://" + (dir / "tree") + "\r\n", g.X(200), g.Y(20));
  bool disabled = false;
  std::set<std::vector<std::uint32_t>> progressLines;
  const std::int64_t deadline = NowMs() + 20000;
  while (NowMs() < deadline && (!disabled || progressLines.size() < 3)) {
    test::Screenshot s = desktop.Shoot();
    if (buttons(s) != buttons(idle)) disabled = true;
    if (disabled && progress(s) != progress(idle)) progressLines.insert(progress(s));
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_TRUE(disabled) << "the buttons never showed disabled";
  EXPECT_GE(progressLines.size(), 3u) << "the progress line did not follow the folders";

  // Unchecking "Create .bak" applies to the files converted after it.
  ASSERT_TRUE(desktop.Click(g.X(308), g.Y(84)));
  const std::int64_t uncheckedBy = NowMs() + 5000;
  while (NowMs() < uncheckedBy && backupBox(desktop.Shoot()) == backupBox(idle)) std::this_thread::sleep_for(10ms);
  EXPECT_NE(backupBox(desktop.Shoot()), backupBox(idle)) << "the check box did not change on screen";
  std::this_thread::sleep_for(300ms);
  desktop.RequestClose(window);
  ASSERT_TRUE(WaitForExit(program, 15000));
  EXPECT_EQ(program.ExitStatus(), 0);

  int withBackup = 0, withoutBackup = 0, untouched = 0;
  bool orderKept = true;  // once a file had no backup, no later one has one
  for (int f = 0; f < kFolders; ++f) {
    for (int i = 0; i < kFiles; ++i) {
      std::string path = dir / ("tree/" + Folder(f) + "/" + File(i));
      if (ReadBytes(path) != kConverted) {
        ++untouched;
      } else if (Exists(path + ".bak")) {
        ++withBackup;
        if (withoutBackup || untouched) orderKept = false;
      } else {
        ++withoutBackup;
        if (untouched) orderKept = false;
      }
    }
  }
  EXPECT_GT(withBackup, 0);
  EXPECT_GT(withoutBackup, 0) << "unchecking the box changed nothing";
  EXPECT_GT(untouched, 0) << "closing the window did not stop the walk";
  EXPECT_TRUE(orderKept);
  EXPECT_NE(ReadBytes(dir / "config.ini").find("Bak=0"), std::string::npos);
}

TEST(X11Desktop, AMessageBoxHoldsTheKeyboardAndMouseUnderAWindowManager) {
  test::XServer server;
  if (!server.Ok()) GTEST_SKIP() << server.Error();
  if (!server.StartWindowManager()) GTEST_SKIP() << "openbox is not installed";
  TempDir dir;
  WriteBytes(dir / "config.ini", "[General]\nTop=100\nLeft=100\n");
  test::Child program = StartProgram(server, dir);
  test::Desktop desktop(server);
  const unsigned long window = SettledMainWindow(desktop);
  ASSERT_NE(window, 0u) << ReadBytes(dir / "err.txt");
  test::MainWindowGeometry g = test::MainGeometry(desktop.Box(window));

  // "Start Convert" without a folder: the box asks for one.
  ASSERT_TRUE(desktop.Click(g.X(340), g.Y(50)));
  unsigned long box = desktop.WaitForWindow("Wendtext", 5000);
  ASSERT_NE(box, 0u);
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(desktop.TransientsOf(window), std::vector<unsigned long>{box});
  std::vector<std::string> state = desktop.AtomNames(box, "_NET_WM_STATE");
  EXPECT_NE(std::find(state.begin(), state.end(), "_NET_WM_STATE_MODAL"), state.end());

  // A click on the main window's filter, then Tab and Space: the box keeps the keyboard, so
  // Space presses its OK button instead of reaching the window behind.
  ASSERT_TRUE(desktop.Click(g.X(100), g.Y(15)));
  std::this_thread::sleep_for(300ms);
  ASSERT_TRUE(desktop.Key("Tab"));
  ASSERT_TRUE(desktop.Key("space"));
  const std::int64_t goneBy = NowMs() + 5000;
  while (NowMs() < goneBy && desktop.FindWindow("Wendtext")) std::this_thread::sleep_for(20ms);
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(desktop.FindWindow("Wendtext"), 0u) << "a box is still (or again) open";

  desktop.RequestClose(window);
  ASSERT_TRUE(WaitForExit(program, 10000));
  EXPECT_NE(ReadBytes(dir / "config.ini").find("Filter=.txt;.html;"), std::string::npos) << ReadBytes(dir / "config.ini");
}

// A window the user cannot resize says so, and whatever size it is given, every pixel of it is
// painted.
TEST(X11Desktop, AFixedSizeWindowRefusesResizingAndPaintsAllOfItself) {
  constexpr std::uint32_t kRoot = 0xFF00FF;
  for (bool manager : {true, false}) {
    SCOPED_TRACE(manager ? "under openbox" : "without a window manager");
    test::XServer server;
    if (!server.Ok()) GTEST_SKIP() << server.Error();
    if (manager && !server.StartWindowManager()) GTEST_SKIP() << "openbox is not installed";
    TempDir dir;
    WriteBytes(dir / "config.ini", "[General]\nTop=100\nLeft=100\n");
    test::Child program = StartProgram(server, dir);
    test::Desktop desktop(server);
    desktop.FillRoot(kRoot);
    unsigned long window = desktop.WaitForWindow(kTitle);
    ASSERT_NE(window, 0u) << ReadBytes(dir / "err.txt");
    std::this_thread::sleep_for(500ms);
    const test::WindowBox before = desktop.Box(window);
    EXPECT_EQ(before.width, 401);
    EXPECT_EQ(before.height, 125);
    // The process id beside the machine it means something on.
    EXPECT_EQ(desktop.Text(window, "WM_CLIENT_MACHINE"), HostName());
    EXPECT_EQ(desktop.Cardinals(window, "_NET_WM_PID").size(), 1u);
    // WM_NORMAL_HINTS: flags, x, y, width, height, min width and height, max width and height.
    std::vector<long> hints = desktop.Cardinals(window, "WM_NORMAL_HINTS");
    ASSERT_GE(hints.size(), 9u);
    EXPECT_TRUE((hints[0] & kMinSizeFlag) && (hints[0] & kMaxSizeFlag));
    EXPECT_EQ(std::vector<long>(hints.begin() + 5, hints.begin() + 9), (std::vector<long>{401, 125, 401, 125}));
    std::vector<std::string> state;
    if (manager) {
      std::vector<std::string> actions = desktop.AtomNames(window, "_NET_WM_ALLOWED_ACTIONS");
      EXPECT_NE(std::find(actions.begin(), actions.end(), "_NET_WM_ACTION_CLOSE"), actions.end());
      // (openbox offers full screen to every normal window whatever its hints: the program takes
      // that state back, which the size checks below see.)
      for (const char* refused : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"}) {
        EXPECT_EQ(std::find(actions.begin(), actions.end(), refused), actions.end()) << refused;
      }
      desktop.RequestState(window, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ");
      std::this_thread::sleep_for(300ms);
      desktop.RequestState(window, "_NET_WM_STATE_FULLSCREEN");
      std::this_thread::sleep_for(800ms);
      const test::WindowBox requested = desktop.Box(window);
      EXPECT_EQ(requested.width, 401);
      EXPECT_EQ(requested.height, 125);
      state = desktop.AtomNames(window, "_NET_WM_STATE");
      EXPECT_EQ(std::find(state.begin(), state.end(), "_NET_WM_STATE_FULLSCREEN"), state.end());
    }
    desktop.Resize(window, 900, 600);
    std::this_thread::sleep_for(800ms);
    const test::WindowBox after = desktop.Box(window);
    const test::Screenshot shot = desktop.Shoot();
    int unpainted = 0;
    for (int y = std::max(0, after.y); y < std::min(shot.height, after.y + after.height); ++y)
      for (int x = std::max(0, after.x); x < std::min(shot.width, after.x + after.width); ++x)
        if (shot.At(x, y) == kRoot) ++unpainted;
    EXPECT_EQ(unpainted, 0) << "window " << after.width << " x " << after.height;
    EXPECT_EQ(after.width, 401);  // the window asked for its own size back
    EXPECT_EQ(after.height, 125);
    desktop.RequestClose(window);
    EXPECT_TRUE(WaitForExit(program, 10000));
  }
}

// On a high-density screen every window is shown at a whole scale, each pixel a crisp block,
// and clicks reach the control under them.
TEST(X11Desktop, AHighDensityScreenShowsEveryWindowScaledWithInputMappedBack) {
  struct Case {
    const char* how;
    std::string env;
    std::string resources;
  } cases[] = {
      {"WENDTEXT_SCALE", "WENDTEXT_SCALE=2", ""},
      {"GDK_SCALE", "GDK_SCALE=2", ""},
      {"Xft.dpi", "", "Xft.dpi:\t192\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    test::XServer server;
    if (!server.Ok()) GTEST_SKIP() << server.Error();
    TempDir dir;
    WriteBytes(dir / "config.ini", "[General]\nTop=60\nLeft=50\n");
    test::Desktop desktop(server);
    if (!c.resources.empty()) desktop.SetResources(c.resources);
    test::Child program = StartProgram(server, dir, c.env);
    unsigned long window = desktop.WaitForWindow(kTitle);
    ASSERT_NE(window, 0u) << ReadBytes(dir / "err.txt");
    std::this_thread::sleep_for(500ms);
    const test::WindowBox box = desktop.Box(window);
    EXPECT_EQ(box.x, 100);  // the window system's positions and sizes, doubled
    EXPECT_EQ(box.y, 120);
    EXPECT_EQ(box.width, 802);
    EXPECT_EQ(box.height, 250);
    const test::Screenshot shot = desktop.Shoot();
    int blurred = 0;
    for (int y = box.y; y < box.y + box.height; y += 2)
      for (int x = box.x; x < box.x + box.width; x += 2) {
        std::uint32_t p = shot.At(x, y);
        if (shot.At(x + 1, y) != p || shot.At(x, y + 1) != p || shot.At(x + 1, y + 1) != p) ++blurred;
      }
    EXPECT_EQ(blurred, 0);
    // "Start Convert" without a folder: the box that asks for one opens, scaled too.
    test::MainWindowGeometry g = test::MainGeometry(box, 2);
    ASSERT_TRUE(desktop.Click(g.X(340), g.Y(50)));
    unsigned long message = desktop.WaitForWindow("Wendtext", 5000);
    ASSERT_NE(message, 0u) << "the click did not reach the button";
    test::WindowBox boxed = desktop.Box(message);
    EXPECT_EQ(boxed.width % 2, 0);
    EXPECT_GT(boxed.width, 250);
    ASSERT_TRUE(desktop.Key("Return"));
    desktop.RequestClose(window);
    EXPECT_TRUE(WaitForExit(program, 10000));
  }
}

// Text selected in an edit is the desktop's PRIMARY selection; a middle click pastes another
// program's.
TEST(X11Desktop, SelectedTextIsThePrimarySelectionAndAMiddleClickPastesIt) {
  test::XServer server;
  if (!server.Ok()) GTEST_SKIP() << server.Error();
  TempDir dir;
  WriteBytes(dir / "config.ini", "[General]\nTop=100\nLeft=100\nFilter=.txt;.htm;\n");
  test::Child program = StartProgram(server, dir);
  test::Desktop desktop(server);
  const unsigned long window = SettledMainWindow(desktop);
  ASSERT_NE(window, 0u) << ReadBytes(dir / "err.txt");
  test::MainWindowGeometry g = test::MainGeometry(desktop.Box(window));
  ASSERT_TRUE(desktop.Click(g.X(100), g.Y(15)));
  ASSERT_TRUE(desktop.Key("ctrl+a"));
  std::this_thread::sleep_for(300ms);
  test::ClipboardReader reader(server.Name(), "UTF8_STRING", "PRIMARY");
  EXPECT_EQ(reader.Result().value_or("(nothing)"), ".txt;.htm;");
  {
    test::ClipboardOwner other(server.Name(), ".md;", "PRIMARY");
    const std::int64_t readyBy = NowMs() + 5000;
    while (!other.Ready() && NowMs() < readyBy) std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(other.Ready());
    ASSERT_TRUE(desktop.Click(g.X(370), g.Y(15), 2));
    const std::int64_t answeredBy = NowMs() + 5000;
    while (other.Answered() == 0 && NowMs() < answeredBy) std::this_thread::sleep_for(10ms);
    std::this_thread::sleep_for(300ms);
  }
  desktop.RequestClose(window);
  ASSERT_TRUE(WaitForExit(program, 10000));
  EXPECT_NE(ReadBytes(dir / "config.ini").find("Filter=.txt;.htm;.md;\n"), std::string::npos) << ReadBytes(dir / "config.ini");
}

// The X server goes away: the program keeps its settings, says why and ends with status 1.
TEST(X11Desktop, ALostDisplayEndsTheProgramKeepingItsSettings) {
  test::XServer server;
  if (!server.Ok()) GTEST_SKIP() << server.Error();
  TempDir dir;
  WriteBytes(dir / "config.ini", "[General]\nTop=120\nLeft=80\nBak=0\n");
  test::Child program = StartProgram(server, dir);
  {
    test::Desktop desktop(server);
    ASSERT_NE(desktop.WaitForWindow(kTitle), 0u) << ReadBytes(dir / "err.txt");
  }
  std::this_thread::sleep_for(300ms);
  server.Kill();
  ASSERT_TRUE(WaitForExit(program, 10000));
  EXPECT_EQ(program.ExitStatus(), 1);
  const std::string err = ReadBytes(dir / "err.txt");
  EXPECT_NE(err.find("lost the connection to the display"), std::string::npos) << err;
  EXPECT_EQ(err.find("X connection to"), std::string::npos) << err;
  const std::string config = ReadBytes(dir / "config.ini");
  for (const char* key : {"Top=120\n", "Left=80\n", "Bak=0\n", "Filter=.txt;.html;", "A2U=1\n"})
    EXPECT_NE(config.find(key), std::string::npos) << key << " in " << config;
}

}  // namespace
}  // namespace wt
