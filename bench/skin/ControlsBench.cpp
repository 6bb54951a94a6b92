// The main window with its own skin on the headless screen: what one fade frame of "Start
// Convert" (83 x 25) costs (copy of the old look, blend with the new one, put on the window)
// and what a full repaint of the window's client costs, each beside a memcpy of the same bytes.
// The hover counters say how much of the screen a hover over one button recomposes.
//
//   bench_skin_controls [benchmark flags]

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "app/Main.h"
#include "framework/Application.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "platform/user/StandardControls.h"
#include "platform/user/User.h"

namespace wt {
namespace {

// The program's window, shown once for all benchmarks.
struct Window {
  Window() {
    TForm1::SetSettingsFile(u"/nonexistent/wendtext-bench/config.ini");
    Application->Initialize();
    RegisterStandardControls();
    form = Application->CreateForm<TForm1>(&Form1);
    form->Show();
    screen.Pump();
    Application->ProcessMessages();
  }
  void Advance(std::int64_t ms) {
    const std::int64_t target = screen.Now() + ms;
    for (;;) {
      std::int64_t next = NextTimerDue();
      if (next == kNoDeadline || next > target) break;
      screen.Presenter().SetClock(next);
      Application->ProcessMessages();
    }
    screen.Presenter().SetClock(target);
    Application->ProcessMessages();
  }
  POINT Centre(TControl* c) { return c->ClientToScreen(POINT{c->Width() / 2, c->Height() / 2}); }

  HeadlessScreen screen;
  TForm1* form = nullptr;
};

Window& TheWindow() {
  static auto* window = new Window;
  return *window;
}

void Bytes(benchmark::State& state, std::size_t perIteration) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * perIteration));
}

void BM_FadeFrame(benchmark::State& state) {
  Window& w = TheWindow();
  TsButton* button = w.form->btnConvert;
  w.screen.MoveMouse(w.Centre(button));  // a hover fade starts
  TsFadeTimer* fade = button->Fade();
  if (fade == nullptr) {
    state.SkipWithError("no fade started");
    return;
  }
  fade->SetEnabled(false);  // the benchmark steps it itself
  int step = 1;
  for (auto _ : state) {
    fade->Step = step;
    fade->FadeStep();
    step = step % fade->StepCount + 1;
  }
  Bytes(state, static_cast<std::size_t>(button->Width()) * button->Height() * 4);
  w.screen.MoveMouse(POINT{0, 0});
  w.Advance(500);
}

void BM_MemcpyButtonBytes(benchmark::State& state) {
  const std::size_t bytes = 83 * 25 * 4;
  std::vector<std::uint8_t> a(bytes, 1), b(bytes);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), bytes);
    benchmark::ClobberMemory();
  }
  Bytes(state, bytes);
}

void BM_ClientRepaint(benchmark::State& state) {
  Window& w = TheWindow();
  HWND client = w.form->bg->Handle();
  for (auto _ : state) {
    RedrawWindow(client, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }
  Bytes(state, static_cast<std::size_t>(w.form->ClientWidth()) * w.form->ClientHeight() * 4);
}

void BM_MemcpyClientBytes(benchmark::State& state) {
  const std::size_t bytes = 395 * 96 * 4;
  std::vector<std::uint8_t> a(bytes, 1), b(bytes);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), bytes);
    benchmark::ClobberMemory();
  }
  Bytes(state, bytes);
}

// One hover step: the screen area recomposed when one fade frame of the button is shown.
void BM_HoverRecomposes(benchmark::State& state) {
  Window& w = TheWindow();
  TsButton* button = w.form->btnConvert;
  std::int64_t composed = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    w.screen.MoveMouse(w.Centre(button));
    const std::int64_t before = w.screen.Presenter().ComposedPixels();
    w.Advance(10);  // one frame
    w.screen.Pump();  // shown on the screen
    composed += w.screen.Presenter().ComposedPixels() - before;
    ++frames;
    state.PauseTiming();
    w.screen.MoveMouse(POINT{0, 0});
    w.Advance(500);
    state.ResumeTiming();
  }
  state.counters["pixels_per_frame"] = frames ? static_cast<double>(composed) / frames : 0;
  state.counters["button_pixels"] = button->Width() * button->Height();
}

BENCHMARK(BM_FadeFrame);
BENCHMARK(BM_MemcpyButtonBytes);
BENCHMARK(BM_ClientRepaint);
BENCHMARK(BM_MemcpyClientBytes);
BENCHMARK(BM_HoverRecomposes)->Iterations(50);

}  // namespace
}  // namespace wt

BENCHMARK_MAIN();
