// The built-in host and the layer view of the top-level windows.

#include "platform/user/WindowHost.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/user/WindowObject.h"

namespace wt {

namespace {

// Stands in when no screen is installed: an unseen 1920 x 1080 screen on the real clock.
class BuiltInHost final : public WindowHost {
 public:
  // The screen and the work area are the same fixed rectangle, with nothing reserved for task
  // bars.
  RECT ScreenRect() const override { return RECT{0, 0, 1920, 1080}; }
  RECT WorkArea() const override { return RECT{0, 0, 1920, 1080}; }
  bool CompositionEnabled() const override { return false; }
  std::int64_t NowMs() const override {
    using namespace std::chrono;
    // The clock counts milliseconds since this host was created, which is the same base
    // WaitForInput measures its deadline against.
    return duration_cast<milliseconds>(steady_clock::now() - start_).count();
  }
  bool WaitForInput(std::int64_t deadline) override {
    if (deadline == kNoDeadline) return false;  // no input can come from an unseen screen
    std::unique_lock lock(mutex_);
    // A deadline is a NowMs value, so it is turned back into a time point from start_; a deadline
    // already past returns at once.
    auto until = start_ + std::chrono::milliseconds(deadline);
    // The predicate lets a Wake that came before the wait end it at once, and clearing woken_
    // afterwards means each Wake ends only one wait.
    wake_.wait_until(lock, until, [&] { return woken_; });
    woken_ = false;
    return true;
  }
  void Wake() override {
    std::lock_guard lock(mutex_);
    woken_ = true;
    wake_.notify_all();
  }
  void WindowChanged(HWND, WindowChange) override {}
  void SurfaceDamaged(HWND, const Region&) override {}
  void Present() override {}
  void CursorChanged(HCURSOR) override {}
  void CaptureChanged(HWND) override {}

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::mutex mutex_;
  std::condition_variable wake_;
  bool woken_ = false;
};

BuiltInHost& BuiltIn() {
  // Created on the heap and never deleted, so the host outlives static destruction.
  static auto* host = new BuiltInHost;
  return *host;
}

// While this is nullptr, GetWindowHost falls back to the built-in host.
WindowHost* installed = nullptr;

bool FillLayer(detail::Window* t, SurfaceLayer* layer) {
  // A window whose redraw is locked still counts as shown. Minimised windows, message-only windows
  // and windows without a surface give no layer. Neither does a layered window before
  // UpdateLayeredWindow or its attributes have supplied content.
  bool shown = t->Visible() || t->redrawLocked;
  if (!shown || !t->surface || t->isMessageRoot || (t->style & WS_MINIMIZE)) return false;
  if ((t->exStyle & WS_EX_LAYERED) && !t->layeredByUpdate && !t->layeredByAttributes) return false;
  *layer = SurfaceLayer{};
  layer->window = t->handle;
  layer->owner = t->owner ? t->owner->handle : nullptr;
  layer->bounds = t->rect;
  layer->pixels = t->surface.get();
  layer->shape = t->hasShape ? &t->shape : nullptr;
  layer->perPixelAlpha = t->layeredByUpdate && t->layeredPerPixel;
  layer->constantAlpha = (t->exStyle & WS_EX_LAYERED) ? t->layeredAlpha : 255;
  layer->useColorKey = (t->exStyle & WS_EX_LAYERED) && t->layeredColorKey;
  layer->colorKey = t->layeredKey;
  layer->topmost = (t->exStyle & WS_EX_TOPMOST) != 0;
  layer->toolWindow = (t->exStyle & WS_EX_TOOLWINDOW) != 0;
  layer->noActivate = (t->exStyle & WS_EX_NOACTIVATE) != 0;
  // Input passes through only when the layered and the transparent styles are both set.
  layer->clickThrough = (t->exStyle & (WS_EX_LAYERED | WS_EX_TRANSPARENT)) == (WS_EX_LAYERED | WS_EX_TRANSPARENT);
  return true;
}

}  // namespace

void SetWindowHost(WindowHost* host) { installed = host; }

WindowHost& GetWindowHost() { return installed ? *installed : BuiltIn(); }

std::vector<SurfaceLayer> GetSurfaceLayers() {
  std::vector<SurfaceLayer> layers;
  auto& tops = detail::GetState().desktop->children;
  // Siblings are stored topmost first, so walking them backwards gives the bottom-first order the
  // layers promise.
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    SurfaceLayer layer;
    if (FillLayer(*it, &layer)) layers.push_back(layer);
  }
  return layers;
}

bool GetSurfaceLayer(HWND top, SurfaceLayer* layer) {
  detail::Window* w = detail::Find(top);
  // Only top-level windows have layers.
  if (!w || !w->IsTopLevel() || !layer) return false;
  return FillLayer(w, layer);
}

}  // namespace wt
