// The window system's demonstration scene on a real X server.
//   x11-scene                      shows the scene on $DISPLAY until the main window closes
//   --display :N                   another display
//   --seconds S                    quits after S seconds (reports the CPU time used)
//   --screenshot F.png             saves what the screen shows after the first second

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "DemoScene.h"
#include "platform/display/x11/X11Screen.h"
#include "platform/gdi/ImageCodecs.h"
#include "platform/user/Timer.h"

namespace {

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

std::string screenshotPath;
double idleStartCpu = -1;
std::int64_t idleStartMs = 0;

// The scene is built and painted within the first second; what is used after that is idling.
void StartIdleMeasure(wt::HWND, wt::UINT, wt::UINT_PTR id, wt::DWORD) {
  wt::KillTimer(nullptr, id);
  idleStartCpu = CpuSeconds();
  idleStartMs = wt::GetTickCount64();
}
wt::X11Screen* theScreen = nullptr;

void TakeScreenshot(wt::HWND, wt::UINT, wt::UINT_PTR id, wt::DWORD) {
  wt::KillTimer(nullptr, id);
  wt::PixelBitmap shot = theScreen->Presenter().CaptureScreen();
  std::u16string path(screenshotPath.begin(), screenshotPath.end());
  std::u16string error = shot.Empty() ? u"nothing captured" : wt::SavePngFile(shot, path, wt::PngAlpha::Opaque);
  std::fprintf(stderr, error.empty() ? "screenshot saved to %s\n" : "screenshot failed: %s\n", screenshotPath.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  wt::X11Options options;
  double seconds = -1;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--display" && i + 1 < argc) options.display = argv[++i];
    else if (a == "--seconds" && i + 1 < argc) seconds = std::atof(argv[++i]);
    else if (a == "--screenshot" && i + 1 < argc) screenshotPath = argv[++i];
    else {
      std::fprintf(stderr, "usage: x11-scene [--display :N] [--seconds S] [--screenshot F.png]\n");
      return 2;
    }
  }
  wt::X11Screen screen(options);
  if (!screen.Ok()) {
    std::fprintf(stderr, "%s\n", screen.Error().c_str());
    return 1;
  }
  theScreen = &screen;
  demo::BuildScene(screen.Presenter());
  std::fprintf(stderr, "composition %s, double-click time %d ms\n",
               screen.Presenter().CompositionEnabled() ? "on" : "off", screen.Presenter().DesktopDoubleClickTimeMs());
  if (!screenshotPath.empty()) wt::SetTimer(nullptr, 0, 1000, TakeScreenshot);
  wt::SetTimer(nullptr, 0, 1500, StartIdleMeasure);
  int code = screen.Run(seconds < 0 ? -1 : static_cast<int>(seconds * 1000));
  if (idleStartCpu >= 0) {
    double idle = (wt::GetTickCount64() - idleStartMs) / 1000.0;
    double used = CpuSeconds() - idleStartCpu;
    std::fprintf(stderr, "idle: %.3f s CPU in %.1f s (%.2f%%)\n", used, idle, idle > 0 ? 100.0 * used / idle : 0.0);
  }
  return code < 0 ? 0 : code;
}
