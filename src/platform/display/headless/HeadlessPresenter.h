#pragma once
// A screen in memory: windows are composed into a bitmap, time is a virtual clock that only
// moves when told (or when the program waits for a timer), and input comes from the caller.

#include <cstdint>
#include <mutex>

#include "platform/display/Compositor.h"
#include "platform/display/Presenter.h"
#include "platform/gdi/PixelBitmap.h"

namespace wt {

struct HeadlessOptions {
  int width = 1920;
  int height = 1080;
  int taskbarHeight = 40;  // the work area leaves this strip at the bottom
  bool composition = false;
  COLORREF desktop = kDefaultDesktopColor;
  std::int64_t startMs = 100000;  // the virtual clock's first reading
};

class HeadlessPresenter final : public Presenter {
 public:
  explicit HeadlessPresenter(const HeadlessOptions& options = {});

  RECT ScreenRect() const override;
  RECT WorkArea() const override;
  bool CompositionEnabled() const override { return composition_; }
  std::int64_t NowMs() const override;
  bool VirtualClock() const override { return true; }
  // Never blocks: queued input returns at once; a deadline moves the clock to it (a program that
  // waits for its timer gets it); without either, nothing can arrive and false is returned.
  bool WaitForEvents(std::int64_t deadlineMs) override;
  void Wake() override;
  void Present(const ScreenUpdate& update) override;
  void SetCursor(HCURSOR cursor) override { cursor_ = cursor; }
  void SetCapture(HWND window) override { capture_ = window; }

  void SetClock(std::int64_t ms);
  void SetComposition(bool on) { composition_ = on; }
  const PixelBitmap& Screen() const { return screen_; }
  HCURSOR Cursor() const { return cursor_; }
  // The screen area composed by the last Present (for checking that updates stay local).
  const Region& LastComposed() const { return lastComposed_; }
  std::int64_t ComposedPixels() const { return composedPixels_; }  // since construction

 private:
  HeadlessOptions options_;
  PixelBitmap screen_;
  mutable std::mutex clockMutex_;
  std::int64_t clock_;
  bool woken_ = false;
  bool composition_;
  HCURSOR cursor_ = nullptr;
  HWND capture_ = nullptr;
  Region lastComposed_;
  std::int64_t composedPixels_ = 0;
};

}  // namespace wt
