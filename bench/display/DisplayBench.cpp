// What a repaint costs on a 1920 x 1080 headless screen: composing the whole screen, against
// repainting and composing one 100 x 30 control of a full-screen window with 200 controls.

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/display/headless/HeadlessScreen.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"

namespace {

using namespace wt;

// Paints a filled face, a frame and centred text over the client rectangle, and hands every other
// message to DefWindowProcW.
LRESULT ControlProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT r;
    GetClientRect(h, &r);
    // The two brushes are created on the first paint and then shared by all controls for the life
    // of the process.
    static HBRUSH face = CreateSolidBrush(RGB(236, 238, 242));
    static HBRUSH frame = CreateSolidBrush(RGB(120, 130, 150));
    FillRect(dc, &r, face);
    FrameRect(dc, &r, frame);
    // Text is drawn without filling its background, so the face colour shows through.
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, u"Button", &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    EndPaint(h, &ps);
    return 0;
  }
  return DefWindowProcW(h, m, w, l);
}

// Sets up a 1920 x 1080 headless screen with one popup covering it and 200 children of 100 x 30.
// The children sit in 20 rows and 10 columns, 180 px apart horizontally and 50 px vertically. The
// control at row 10, column 5 sits at (40 + 5 * 180, 30 + 10 * 50) = (940, 530).
struct Scene {
  std::unique_ptr<HeadlessScreen> screen;
  HWND top = nullptr;
  HWND control = nullptr;

  Scene() {
    screen = std::make_unique<HeadlessScreen>(HeadlessOptions{.width = 1920, .height = 1080, .taskbarHeight = 0});
    // Every benchmark builds its own Scene, but the two window classes are registered only once
    // per process.
    static bool registered = false;
    if (!registered) {
      WNDCLASSEXW wc;
      wc.lpfnWndProc = DefWindowProcW;
      // A system colour index plus one, cast to a brush, is the Win32 way to name a system colour
      // as a class background.
      wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
      wc.lpszClassName = u"BenchForm";
      RegisterClassExW(&wc);
      wc.lpfnWndProc = ControlProc;
      // The control class has no background brush, so ControlProc's FillRect alone paints the
      // face.
      wc.hbrBackground = nullptr;
      wc.lpszClassName = u"BenchControl";
      RegisterClassExW(&wc);
      registered = true;
    }
    // WS_CLIPCHILDREN keeps the form from painting under its 200 children.
    top = CreateWindowExW(0, u"BenchForm", u"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 1920, 1080,
                          nullptr, nullptr, nullptr, nullptr);
    for (int row = 0; row < 20; ++row) {
      for (int col = 0; col < 10; ++col) {
        HWND c = CreateWindowExW(0, u"BenchControl", u"", WS_CHILD | WS_VISIBLE, 40 + col * 180, 30 + row * 50,
                                 100, 30, top, nullptr, nullptr, nullptr);
        if (row == 10 && col == 5) control = c;
      }
    }
    // Pumps once so the initial paints finish before any measurement starts.
    screen->Pump();
  }
};

void BM_FullScreenCompose(benchmark::State& state) {
  Scene scene;
  // ComposedPixels is a running total, so the counter reports the increase over the run divided by
  // the number of iterations.
  std::int64_t before = scene.screen->Presenter().ComposedPixels();
  for (auto _ : state) {
    // Damages and presents the whole screen, which measures composition alone with no WM_PAINT
    // sent.
    scene.screen->Display().DamageAll();
    scene.screen->Display().Present();
  }
  state.counters["pixels/iter"] = benchmark::Counter(
      static_cast<double>(scene.screen->Presenter().ComposedPixels() - before) / state.iterations());
}
BENCHMARK(BM_FullScreenCompose)->Unit(benchmark::kMillisecond);

void BM_OneControlUpdate(benchmark::State& state) {
  Scene scene;
  std::int64_t before = scene.screen->Presenter().ComposedPixels();
  for (auto _ : state) {
    InvalidateRect(scene.control, nullptr, TRUE);
    ProcessMessages();  // WM_PAINT of the control, then composition of its area only
  }
  state.counters["pixels/iter"] = benchmark::Counter(
      static_cast<double>(scene.screen->Presenter().ComposedPixels() - before) / state.iterations());
}
BENCHMARK(BM_OneControlUpdate)->Unit(benchmark::kMicrosecond);

void BM_WholeWindowRepaint(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    // RDW_ALLCHILDREN extends the invalidation to all 200 children, and RDW_ERASE makes the form
    // erase with its class brush.
    RedrawWindow(scene.top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    ProcessMessages();  // 201 windows painted, the whole screen composed
  }
}
BENCHMARK(BM_WholeWindowRepaint)->Unit(benchmark::kMillisecond);

void BM_LayeredShadowCompose(benchmark::State& state) {
  Scene scene;
  // The window is created as 1 x 1; UpdateLayeredWindow then gives it its 640 x 480 size and
  // position.
  HWND layered = CreateWindowExW(WS_EX_LAYERED | WS_EX_NOACTIVATE, u"BenchForm", u"", WS_POPUP, 0, 0, 1,
                                 1, nullptr, nullptr, nullptr, nullptr);
  PixelBitmap pixels(640, 480);
  pixels.Fill(0x80000000u);  // half-transparent black, premultiplied
  HDC src = CreateDCForBitmap(&pixels);
  POINT pos{600, 300};
  POINT zero{0, 0};
  SIZE size{640, 480};
  // A constant alpha of 255 with AC_SRC_ALPHA means only the bitmap's per-pixel alpha controls the
  // blend.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  // Gives the window its content before it is shown. SW_SHOWNA then shows it without activating
  // it.
  UpdateLayeredWindow(layered, nullptr, &pos, &size, src, &zero, 0, &blend, ULW_ALPHA);
  ShowWindow(layered, SW_SHOWNA);
  ProcessMessages();
  for (auto _ : state) {
    // Pushes the same bitmap at the same position on each iteration, so only the blend and
    // composition are timed.
    UpdateLayeredWindow(layered, nullptr, &pos, &size, src, &zero, 0, &blend, ULW_ALPHA);
    ProcessMessages();  // 640 x 480 blended over what lies below
  }
  DeleteDC(src);
}
BENCHMARK(BM_LayeredShadowCompose)->Unit(benchmark::kMicrosecond);

}  // namespace
