// Throughput of the bitmap primitives on full-HD bitmaps, each beside the memory operation that
// bounds it: memset for fills, memcpy of the same bytes for copies and blends.
//
//   bench_paint_primitives [--write-image=FILE.pam] [benchmark flags]
//
// --write-image writes the resampling test image (1920 x 1080, RGBA) for the peer comparison.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "skin/paint/primitives/BitmapPrimitives.h"

namespace wt {
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// Packs 4 bytes per pixel: 1920 x 1080 x 4 = 8,294,400 bytes.
constexpr std::size_t kBytes = static_cast<std::size_t>(kWidth) * kHeight * 4;

// A photo-like test image: smooth gradients with some texture, opaque.
PixelBitmap TestImage() {
  // A 32-bit linear congruential generator with a fixed seed makes the image identical on every
  // run; unsigned arithmetic wraps modulo 2^32.
  PixelBitmap b(kWidth, kHeight);
  std::uint32_t seed = 12345;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      seed = seed * 1664525u + 1013904223u;
      // The top 5 bits give noise in 0..31.
      const std::uint32_t noise = (seed >> 27);
      // Red ramps across the width and green down the height, each with the noise added and masked
      // to 8 bits. At x = 960, 960 * 255 / 1920 = 127 before noise.
      const std::uint32_t r = (x * 255 / kWidth + noise) & 0xFF, g = (y * 255 / kHeight + noise) & 0xFF;
      const std::uint32_t bl = ((x ^ y) & 0xFF);
      // Alpha is 0xFF, so the test image is opaque. Red goes in bits 16-23, green in 8-15 and blue
      // in 0-7.
      b.Row32(y)[x] = 0xFF000000u | r << 16 | g << 8 | bl;
    }
  return b;
}

// A skin-like image: the test image with a quarter of its pixels in key-coloured runs.
PixelBitmap KeyedImage() {
  // Divides the image into 24 x 16 tiles and sets the tiles where the tile column plus tile row is
  // a multiple of 4 to kKeyPixel. That forms diagonal bands covering a quarter of the tiles; the
  // tile at the origin gives 0 and is keyed, and its right neighbour gives 1 and is not.
  PixelBitmap b = TestImage();
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (((x / 24) + (y / 16)) % 4 == 0) b.Row32(y)[x] = kKeyPixel;
  return b;
}

// Reports throughput as the iteration count times the bytes counted per iteration.
void Bytes(benchmark::State& state, std::size_t perIteration) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * perIteration));
}

void BM_Memset(benchmark::State& state) {
  std::vector<std::uint8_t> a(kBytes);
  for (auto _ : state) {
    std::memset(a.data(), 0x5A, kBytes);
    // ClobberMemory forces the stores to count as observable, so the fill is not removed.
    benchmark::ClobberMemory();
  }
  Bytes(state, kBytes);
}
BENCHMARK(BM_Memset);

void BM_FillRect32(benchmark::State& state) {
  PixelBitmap b = MakeBitmap32(kWidth, kHeight);
  for (auto _ : state) {
    FillRect32(b, RECT{0, 0, kWidth, kHeight}, RGB(10, 20, 30));
    benchmark::ClobberMemory();
  }
  Bytes(state, kBytes);
}
BENCHMARK(BM_FillRect32);

void BM_Memcpy(benchmark::State& state) {
  std::vector<std::uint8_t> a(kBytes, 1), b(kBytes);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), kBytes);
    benchmark::ClobberMemory();
  }
  Bytes(state, kBytes);
}
BENCHMARK(BM_Memcpy);

// The bytes of both inputs of a blend.
void BM_MemcpyTwoInputs(benchmark::State& state) {
  // Four separate buffers make both copies read and write distinct memory, as a two-input blend
  // does.
  std::vector<std::uint8_t> a(kBytes, 1), b(kBytes, 2), c(kBytes), d(kBytes);
  for (auto _ : state) {
    std::memcpy(c.data(), a.data(), kBytes);
    std::memcpy(d.data(), b.data(), kBytes);
    benchmark::ClobberMemory();
  }
  Bytes(state, 2 * kBytes);
}
BENCHMARK(BM_MemcpyTwoInputs);

void BM_BlendBitmaps(benchmark::State& state) {
  PixelBitmap target = TestImage();
  PixelBitmap source = KeyedImage();
  for (auto _ : state) {
    // The target is blended in place and never reset, so each iteration works on the previous
    // result; the size stays the same.
    BlendBitmaps(target, source, 128);
    benchmark::ClobberMemory();
  }
  // Counts both inputs, to match BM_MemcpyTwoInputs.
  Bytes(state, 2 * kBytes);
}
BENCHMARK(BM_BlendBitmaps);

// CopyKeyedPart in its three modes, the whole image at (0, 0).
void BM_CopyKeyedPart(benchmark::State& state) {
  PixelBitmap source = KeyedImage();
  PixelBitmap target = TestImage();
  PixelBitmap parent = TestImage();
  ParentBackground g;
  // Mode 1 sets Ready with a parent bitmap, mode 2 sets only a fill colour, and mode 3 sets Ready
  // with no bitmap.
  const int mode = static_cast<int>(state.range(0));
  if (mode == 1) {
    g.Ready = true;
    g.Bitmap = &parent;
  } else if (mode == 2) {
    g.FillColor = RGB(1, 2, 3);
  } else {
    g.Ready = true;
  }
  for (auto _ : state) {
    CopyKeyedPart(target, source, 0, true, g, kKeyPixel, RECT{0, 0, kWidth - 1, kHeight - 1}, 0);
    benchmark::ClobberMemory();
  }
  Bytes(state, kBytes);
}
BENCHMARK(BM_CopyKeyedPart)->Arg(1)->Arg(2)->Arg(3)->ArgName("mode");

// CopyMaskedPart in its four modes: a masked item of full-HD picture and mask.
void BM_CopyMaskedPart(benchmark::State& state) {
  // The item is twice the image height. The top half holds the keyed picture and the bottom half
  // holds the mask.
  PixelBitmap item(kWidth, 2 * kHeight);
  const PixelBitmap picture = KeyedImage();
  for (int y = 0; y < kHeight; ++y) {
    std::memcpy(item.Row(y), picture.Row(y), kWidth * 4);
    // Multiplying by 0x010101 repeats one 0..254 value in the three low bytes, which gives a grey
    // mask ramp left to right.
    for (int x = 0; x < kWidth; ++x) item.Row32(kHeight + y)[x] = (x * 255 / kWidth) * 0x010101u;
  }
  PixelBitmap target = TestImage();
  PixelBitmap parent = TestImage();
  ParentBackground g;
  const int mode = static_cast<int>(state.range(0));
  // Together with useBackground, the four modes cover every combination. Mode 1 has Ready and the
  // background, mode 2 has Ready only, mode 3 has the background only, and mode 4 has neither.
  g.Ready = mode <= 2;
  g.Bitmap = &parent;
  const bool useBackground = mode == 1 || mode == 3;
  const RECT whole{0, 0, kWidth, kHeight};
  for (auto _ : state) {
    // The source rectangle spans the whole item, both the picture half and the mask half.
    CopyMaskedPart(whole, whole, target, RECT{0, 0, kWidth, 2 * kHeight}, useBackground, g, item);
    benchmark::ClobberMemory();
  }
  Bytes(state, kBytes);
}
BENCHMARK(BM_CopyMaskedPart)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->ArgName("mode");

void BM_CopyAlphaPart(benchmark::State& state) {
  PixelBitmap source = TestImage();
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) source.Row32(y)[x] = (source.Row32(y)[x] & 0xFFFFFF) | ((x & 0xFF) << 24);
  PixelBitmap target = TestImage();
  const RECT whole{0, 0, kWidth, kHeight};
  for (auto _ : state) {
    CopyAlphaPart(whole, whole, target, false, ParentBackground{}, source);
    benchmark::ClobberMemory();
  }
  Bytes(state, kBytes);
}
BENCHMARK(BM_CopyAlphaPart);

void BM_LayerOver(benchmark::State& state) {
  PixelBitmap source = KeyedImage();
  PixelBitmap target = TestImage();
  for (auto _ : state) {
    LayerOver(target, 0, 0, kKeyPixel, 0.4, RECT{0, 0, kWidth - 1, kHeight - 1}, source);
    benchmark::ClobberMemory();
  }
  Bytes(state, kBytes);
}
BENCHMARK(BM_LayerOver);

void BM_BlendColorRect(benchmark::State& state) {
  PixelBitmap target = TestImage();
  for (auto _ : state) {
    BlendColorRect(target, RECT{0, 0, kWidth, kHeight}, 50, RGB(200, 100, 0));
    benchmark::ClobberMemory();
  }
  Bytes(state, kBytes);
}
BENCHMARK(BM_BlendColorRect);

void BM_GrayBitmap(benchmark::State& state) {
  PixelBitmap target = TestImage();
  for (auto _ : state) {
    // GrayBitmap runs in place repeatedly, so after the first iteration it works on an already
    // grey image.
    GrayBitmap(target);
    benchmark::ClobberMemory();
  }
  Bytes(state, kBytes);
}
BENCHMARK(BM_GrayBitmap);

void BM_PutBitmap32(benchmark::State& state) {
  PixelBitmap source = KeyedImage();
  PixelBitmap target = TestImage();
  for (auto _ : state) {
    PutBitmap32(target, source, 0, KeyColor, 0);
    benchmark::ClobberMemory();
  }
  Bytes(state, kBytes);
}
BENCHMARK(BM_PutBitmap32);

// Halving with each filter; Lanczos is the one compared with ImageMagick.
void BM_ResampleHalf(benchmark::State& state) {
  const PixelBitmap source = TestImage();
  PixelBitmap target;
  // DenseRange(0, 6) runs each of the seven filter values.
  const auto filter = static_cast<ResampleFilter>(state.range(0));
  for (auto _ : state) {
    // The image is halved to 960 x 540.
    ResampleBitmap(source, target, kWidth / 2, filter, kHeight / 2);
    benchmark::ClobberMemory();
  }
  // Counts source bytes, not target bytes.
  Bytes(state, kBytes);
}
BENCHMARK(BM_ResampleHalf)->DenseRange(0, 6)->ArgName("filter")->Unit(benchmark::kMillisecond);

void BM_ResampleHalf24(benchmark::State& state) {
  const PixelBitmap image = TestImage();
  PixelBitmap source(kWidth, kHeight, PixelFormat::Bgr24);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) std::memcpy(source.Row(y) + 3 * x, image.Row(y) + 4 * x, 3);
  PixelBitmap target;
  for (auto _ : state) {
    ResampleBitmap(source, target, kWidth / 2, ResampleFilter::Lanczos, kHeight / 2);
    benchmark::ClobberMemory();
  }
  // The 24-bit source has 3 bytes per pixel.
  Bytes(state, static_cast<std::size_t>(kWidth) * kHeight * 3);
}
BENCHMARK(BM_ResampleHalf24)->Unit(benchmark::kMillisecond);

// The resampling test image as a PAM file (RGB_ALPHA), for the peer tool.
bool WriteImage(const std::string& path) {
  const PixelBitmap b = TestImage();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fprintf(f, "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n", kWidth, kHeight);
  std::vector<std::uint8_t> row(kWidth * 4);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const Pixel32 p = b.Row32(y)[x];
      row[4 * x] = static_cast<std::uint8_t>(p >> 16);
      row[4 * x + 1] = static_cast<std::uint8_t>(p >> 8);
      row[4 * x + 2] = static_cast<std::uint8_t>(p);
      row[4 * x + 3] = static_cast<std::uint8_t>(p >> 24);
    }
    std::fwrite(row.data(), 1, row.size(), f);
  }
  // Success depends on fclose, which also reports a failed flush of buffered rows.
  return std::fclose(f) == 0;
}

}  // namespace
}  // namespace wt

// The first --write-image= argument after the program name writes the image and exits without
// running any benchmark. Otherwise all arguments go to the benchmark library.
int main(int argc, char** argv) {
  const std::string flag = "--write-image=";
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (i > 0 && std::strncmp(argv[i], flag.c_str(), flag.size()) == 0) {
      if (!wt::WriteImage(argv[i] + flag.size())) {
        std::fprintf(stderr, "cannot write %s\n", argv[i] + flag.size());
        return 1;
      }
      return 0;
    }
    rest.push_back(argv[i]);
  }
  int count = static_cast<int>(rest.size());
  // Initialize removes the flags it recognises and lowers count. Any argument left over is
  // reported, and the program exits with 1.
  benchmark::Initialize(&count, rest.data());
  if (benchmark::ReportUnrecognizedArguments(count, rest.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
