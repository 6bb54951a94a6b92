// What moving a skinned window costs on the headless screen: a pure move repositions the border
// window without repainting its image; an activation change repaints the frame image and pushes
// it. A memcpy of the frame image's bytes is the yardstick.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "framework/Application.h"
#include "framework/CustomForm.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "platform/user/User.h"
#include "skin/data/InternalSkin.h"
#include "skin/common/SkinBroadcast.h"
#include "skin/data/SkinEngineStart.h"
#include "skin/data/SkinManager.h"
#include "skin/frame/FrameSkinning.h"
#include "skin/frame/SkinProvider.h"

namespace {

using namespace wt;

// Startup order: skin engine, framework host and frame skinning are installed before
// Application->Initialize and the manager is loaded before the form is created, so the form's
// creation hook finds a loaded skin.
struct Scene {
  std::unique_ptr<HeadlessScreen> screen;
  TForm* form = nullptr;
  TsSkinProvider* provider = nullptr;

  Scene() {
    screen = std::make_unique<HeadlessScreen>(HeadlessOptions{.width = 1920, .height = 1080, .taskbarHeight = 0});
    StartSkinEngine();
    InstallFrameworkSkinHost();
    InstallFrameSkinning();
    Application->Initialize();
    auto* manager = new TsSkinManager(Application);
    manager->BeginFormLoading();
    AddInternalSkin(*manager);
    // The check in the constructor requires Extended() to be true, so the provider must see
    // extended borders enabled.
    manager->SetExtendedBorders(true);
    manager->SetSkinName(kInternalSkinName);
    manager->Loaded();
    // The main window's shape; the creation hook gives it its provider.
    form = MakeForm<TForm>(Application);
    form->SetBorderStyle(bsSingle);
    form->SetBorderIcons({biSystemMenu});
    form->SetCaption(u"Wendtext Converter");
    form->SetClientSize(395, 96);
    // Keeps the size that SetClientSize produced and places the window at (200, 200), the position
    // BM_MoveStep toggles around.
    form->SetBounds(200, 200, form->Width(), form->Height());
    form->Show();
    // Pumps so the provider exists and has drawn its frame image before the check below.
    screen->Pump();
    provider = TsSkinProvider::Of(form);
    // Exits early, because if any of these is missing the move and activation timings would not
    // involve a skinned frame.
    if (!provider || !provider->Extended() || provider->FrameImage().Pixels().Empty()) {
      std::fprintf(stderr, "the form has no skinned frame: nothing to measure\n");
      std::exit(1);
    }
  }
  // Components are destroyed while the screen still exists, and the screen is reset last.
  ~Scene() {
    Application->DestroyComponents();
    screen.reset();
  }
};

// The scene is built on first use and shared by all three benchmarks, so the skin engine starts
// only once.
Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_MoveStep(benchmark::State& state) {
  Scene& s = TheScene();
  HWND h = s.form->Handle();
  int x = 200;
  for (auto _ : state) {
    // Alternates between 200 and 201, so every call moves the window by one pixel.
    x = x == 200 ? 201 : 200;
    // SWP_NOSIZE, SWP_NOZORDER and SWP_NOACTIVATE make the call change the position only.
    SetWindowPos(h, nullptr, x, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}
BENCHMARK(BM_MoveStep)->Unit(benchmark::kMicrosecond);

void BM_ActivationChange(benchmark::State& state) {
  Scene& s = TheScene();
  HWND h = s.form->Handle();
  bool active = true;
  for (auto _ : state) {
    // Toggling means each message switches the frame between its active and inactive looks.
    active = !active;
    SendMessageW(h, WM_NCACTIVATE, active ? TRUE : FALSE, 0);
  }
}
BENCHMARK(BM_ActivationChange)->Unit(benchmark::kMicrosecond);

void BM_MemcpyFrameImage(benchmark::State& state) {
  Scene& s = TheScene();
  const PixelBitmap& image = s.provider->FrameImage().Pixels();
  // Counts 4 bytes per pixel of the frame image.
  const size_t bytes = static_cast<size_t>(image.Width()) * image.Height() * 4;
  std::vector<unsigned char> from(bytes, 1), to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
  }
  // The label records the frame size the copy was based on.
  state.SetLabel(std::to_string(image.Width()) + "x" + std::to_string(image.Height()));
}
BENCHMARK(BM_MemcpyFrameImage)->Unit(benchmark::kMicrosecond);

}  // namespace
