// The section painters on the program's own skin, each beside a memcpy of the bytes it paints:
//   BM_ButtonImage      "BUTTON" at 83 x 25, hot state: background over a parent colour,
//                       corner images and the border mask (goal: under 10 microseconds)
//   BM_FormBackground   "FORM" background at 1920 x 1080 (goal: within 3 times the memcpy)
//
//   bench_skin_paint [benchmark flags]

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "skin/data/InternalSkin.h"
#include "skin/data/SkinManager.h"
#include "skin/paint/SectionBackground.h"
#include "skin/paint/primitives/TacFast32.h"

namespace wt {
namespace {

TsSkinManager& Manager() {
  static TsSkinManager* manager = [] {
    auto* m = new TsSkinManager(nullptr);
    AddInternalSkin(*m);
    m->SetSkinName(kInternalSkinName);
    return m;
  }();
  return *manager;
}

void Bytes(benchmark::State& state, std::size_t per_iteration) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * per_iteration));
}

void Memcpy(benchmark::State& state, int width, int height) {
  const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
  std::vector<std::uint8_t> a(bytes, 1), b(bytes);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), bytes);
    benchmark::ClobberMemory();
  }
  Bytes(state, bytes);
}

void BM_MemcpyButton(benchmark::State& state) { Memcpy(state, 83, 25); }

void BM_ButtonImage(benchmark::State& state) {
  TsSkinManager& m = Manager();
  const int index = m.GetSkinIndex(u"BUTTON");
  if (index < 0) {
    state.SkipWithError("the internal skin has no BUTTON section");
    return;
  }
  PixelBitmap b = MakeBitmap32(83, 25);
  ParentBackground parent;
  parent.FillColor = 2434349;
  for (auto _ : state) {
    PaintSectionItem(index, u"BUTTON", parent, -1, -1, &m, b, POINT{0, 0}, RECT{0, 0, 83, 25}, 1, 1);
    benchmark::ClobberMemory();
  }
  Bytes(state, 83 * 25 * 4);
}

void BM_MemcpyFullHd(benchmark::State& state) { Memcpy(state, 1920, 1080); }

void BM_FormBackground(benchmark::State& state) {
  TsSkinManager& m = Manager();
  const int index = m.GetSkinIndex(u"FORM");
  if (index < 0) {
    state.SkipWithError("the internal skin has no FORM section");
    return;
  }
  PixelBitmap b = MakeBitmap32(1920, 1080);
  ParentBackground parent;
  parent.FillColor = 2434349;
  for (auto _ : state) {
    PaintSectionBackground(index, u"FORM", parent, KeyColor, -1, -1, &m, b, POINT{0, 0}, RECT{0, 0, 1920, 1080}, 0);
    benchmark::ClobberMemory();
  }
  Bytes(state, 1920 * 1080 * 4);
}

BENCHMARK(BM_MemcpyButton);
BENCHMARK(BM_ButtonImage);
BENCHMARK(BM_MemcpyFullHd)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FormBackground)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wt

BENCHMARK_MAIN();
