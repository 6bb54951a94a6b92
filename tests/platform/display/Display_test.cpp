// The display: what is recomposed after changes, snapshots, and the headless clock.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/display/headless/HeadlessScreen.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ImageCodecs.h"
#include "platform/kernel/Unicode.h"
#include "platform/user/User.h"

namespace wt {
namespace {

// Leaves every message to default handling, so windows paint only their class background.
LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcW(h, m, w, l); }

HWND Plain(int x, int y, int w, int h, DWORD ex = 0) {
  static bool registered = false;
  // The class is registered once per process. If registration fails the flag stays false and the
  // next call tries again.
  if (!registered) {
    WNDCLASSEXW wc;
    wc.lpfnWndProc = Proc;
    // A system colour index plus one is the Win32 way to name a system-colour brush, here giving
    // the white window background.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1));
    wc.lpszClassName = u"DisplayTestWindow";
    registered = RegisterClassExW(&wc) != 0;
  }
  return CreateWindowExW(ex, u"DisplayTestWindow", u"", WS_POPUP | WS_VISIBLE, x, y, w, h, nullptr, nullptr,
                         nullptr, nullptr);
}

TEST(Display, MovingAWindowRecomposesWhereItWasAndWhereItIs) {
  HeadlessScreen screen(HeadlessOptions{.width = 400, .height = 300});
  HWND w = Plain(10, 10, 50, 40);
  screen.Pump();
  EXPECT_EQ(screen.PixelAt(20, 20), RGB(255, 255, 255));
  // SWP_NOSIZE and SWP_NOZORDER limit the change to position, keeping the 50 by 40 size.
  SetWindowPos(w, nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  screen.Pump();
  // Exactly the old and new rectangles are recomposed, and nothing else on the screen.
  Region expected = Region(RECT{10, 10, 60, 50}).Union(RECT{100, 100, 150, 140});
  EXPECT_EQ(screen.Presenter().LastComposed(), expected);
  EXPECT_EQ(screen.PixelAt(20, 20), kDefaultDesktopColor);
  EXPECT_EQ(screen.PixelAt(120, 120), RGB(255, 255, 255));
  ShowWindow(w, SW_HIDE);
  screen.Pump();
  // Hiding the window exposes the desktop again.
  EXPECT_EQ(screen.PixelAt(120, 120), kDefaultDesktopColor);
}

TEST(Display, LayeredWindowBlendsOverWhatLiesBelow) {
  HeadlessScreen screen(HeadlessOptions{.width = 200, .height = 100, .desktop = RGB(0, 0, 0)});
  Plain(0, 0, 100, 100);  // white
  WNDCLASSEXW wc;
  wc.lpfnWndProc = Proc;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = u"DisplayTestGlass";
  RegisterClassExW(&wc);
  HWND glass = CreateWindowExW(WS_EX_LAYERED, u"DisplayTestGlass", u"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100,
                               nullptr, nullptr, nullptr, nullptr);
  screen.Pump();
  EXPECT_EQ(screen.PixelAt(50, 50), RGB(255, 255, 255));  // layered without attributes: not shown
  ASSERT_TRUE(SetLayeredWindowAttributes(glass, 0, 128, LWA_ALPHA));
  screen.Pump();
  COLORREF p = screen.PixelAt(50, 50);
  // Black at alpha 128 over white leaves 255 * 127 / 255 = 127 in each channel, with 1 of rounding
  // slack.
  EXPECT_NEAR(GetRValue(p), 127, 1);  // half black over white
  BYTE alpha = 0;
  DWORD flags = 0;
  EXPECT_TRUE(GetLayeredWindowAttributes(glass, nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 128);
  EXPECT_EQ(flags, LWA_ALPHA);
  DestroyWindow(glass);
  UnregisterClassW(u"DisplayTestGlass", nullptr);
}

TEST(Display, SnapshotsAreWrittenAsPng) {
  HeadlessScreen screen(HeadlessOptions{.width = 64, .height = 48});
  HWND w = Plain(8, 8, 16, 16);
  screen.Pump();
  auto dir = std::filesystem::temp_directory_path() / "wt-display-test";
  std::filesystem::create_directories(dir);
  std::u16string shot = PathFromNative((dir / "screen.png").string());
  std::u16string win = PathFromNative((dir / "window.png").string());
  // An empty string means success, and any other value is an error message.
  EXPECT_EQ(screen.SaveScreenPng(shot), u"");
  EXPECT_EQ(screen.SaveWindowPng(w, win), u"");
  DecodedImage a = LoadImageFile(shot);
  DecodedImage b = LoadImageFile(win);
  ASSERT_TRUE(a.ok());
  ASSERT_TRUE(b.ok());
  EXPECT_EQ(a.bitmap.Width(), 64);
  EXPECT_EQ(b.bitmap.Width(), 16);
  // Inside the white window the snapshot pixel is opaque white in ARGB.
  EXPECT_EQ(b.bitmap.Row32(3)[3], 0xFFFFFFFFu);
  ShowWindow(w, SW_HIDE);
  // A hidden window cannot be saved and yields an error message.
  EXPECT_NE(screen.SaveWindowPng(w, win), u"");
  std::filesystem::remove_all(dir);
}

TEST(Display, TheHeadlessClockOnlyMovesWhenTold) {
  HeadlessScreen screen;
  std::int64_t t = screen.Now();
  screen.Pump();
  // Pumping does not move the clock; only Advance does.
  EXPECT_EQ(screen.Now(), t);
  screen.Advance(1234);
  EXPECT_EQ(screen.Now(), t + 1234);
  // GetTickCount64 reads the same headless clock.
  EXPECT_EQ(static_cast<std::int64_t>(GetTickCount64()), t + 1234);
}

TEST(Display, ScreenSizeAndWorkAreaComeFromThePresenter) {
  HeadlessScreen screen(HeadlessOptions{.width = 1024, .height = 768, .taskbarHeight = 30});
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // The work area excludes the taskbar height from the bottom: 768 - 30 = 738.
  EXPECT_EQ(work, (RECT{0, 0, 1024, 738}));
  RECT desktop;
  GetWindowRect(GetDesktopWindow(), &desktop);
  EXPECT_EQ(desktop, (RECT{0, 0, 1024, 768}));
}

}  // namespace
}  // namespace wt
