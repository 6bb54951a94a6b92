// Throughput of the drawing layer. Text figures are glyphs per second with warm caches (the same
// lines drawn again, as a repainting window does); the first draw of a line pays for shaping
// and rasterising and is measured apart.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"

namespace {

using namespace wt;

// Wraps a white bitmap and a transparent-background DC that draws into it. pixels is declared
// before dc, so it is constructed first, and dc is created from its address.
struct Surface {
  Surface(int w, int h) : pixels(w, h), dc(CreateDCForBitmap(&pixels)) {
    pixels.Fill(0xFFFFFFFF);
    SetBkMode(dc, TRANSPARENT);
  }
  // The destructor body runs before the members are destroyed, so the DC is deleted while its
  // bitmap still exists.
  ~Surface() { DeleteDC(dc); }
  PixelBitmap pixels;
  HDC dc;
};

// The lines are built once and shared by every text benchmark.
const std::vector<std::u16string>& Lines() {
  static const std::vector<std::u16string> lines = {
      u"Convert every listed file below the folder",
      u"/home/user/Documents/projects/website/index.html",
      u"Ansi to Utf-8",
      u"Utf-8 to Ansi",
      u"Start Convert",
      u"Make a backup copy (.bak) before converting",
      u".txt;.html;.htm;.php;.js;.css;.asp;.aspx;.xml;.tpl;",
      u"Done",
  };
  return lines;
}

// Counts UTF-16 code units, which gives one per glyph for these ASCII lines.
std::int64_t GlyphCount() {
  std::int64_t n = 0;
  for (const auto& l : Lines()) n += static_cast<std::int64_t>(l.size());
  return n;
}

void BM_DrawTextWarm(benchmark::State& state) {
  Surface s(600, 20);
  RECT r{0, 0, 600, 20};
  // This untimed first draw of each line pays for shaping and rasterising, so the loop below
  // measures warm caches.
  for (const auto& l : Lines()) DrawTextW(s.dc, l, &r, DT_SINGLELINE);  // warm the caches
  for (auto _ : state) {
    for (const auto& l : Lines()) {
      // A fresh copy of the rectangle makes every draw use the same bounds.
      RECT rr = r;
      benchmark::DoNotOptimize(DrawTextW(s.dc, l, &rr, DT_SINGLELINE | DT_VCENTER));
    }
  }
  // kIsRate divides the total by elapsed time, which gives glyphs per second.
  state.counters["glyphs/s"] =
      benchmark::Counter(static_cast<double>(GlyphCount() * state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawTextWarm);

void BM_TextOutWarm(benchmark::State& state) {
  Surface s(600, 20);
  // Untimed warm-up, as in BM_DrawTextWarm.
  for (const auto& l : Lines()) TextOutW(s.dc, 0, 0, l);
  for (auto _ : state) {
    for (const auto& l : Lines()) benchmark::DoNotOptimize(TextOutW(s.dc, 0, 0, l));
  }
  state.counters["glyphs/s"] =
      benchmark::Counter(static_cast<double>(GlyphCount() * state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TextOutWarm);

// New text each time: shaping and fallback lookups run, glyph images come from the cache.
void BM_DrawTextNewStrings(benchmark::State& state) {
  Surface s(600, 20);
  RECT r{0, 0, 600, 20};
  std::int64_t glyphs = 0, serial = 0;
  for (auto _ : state) {
    std::u16string text = u"Folder number ";
    // Appends the digits of serial * 7919 lowest first, so each iteration gets a different string.
    // For serial 1, 7919 gives "9197".
    for (std::int64_t v = ++serial * 7919; v > 0; v /= 10) text.push_back(static_cast<char16_t>(u'0' + v % 10));
    text += u" converted";
    RECT rr = r;
    DrawTextW(s.dc, text, &rr, DT_SINGLELINE);
    // The length is summed per iteration, because the number of digits grows with serial.
    glyphs += static_cast<std::int64_t>(text.size());
  }
  state.counters["glyphs/s"] = benchmark::Counter(static_cast<double>(glyphs), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawTextNewStrings);

void BM_DrawTextWordBreak(benchmark::State& state) {
  // A 200 px width forces the sentence onto several lines, so word breaking is part of the cost.
  Surface s(200, 100);
  RECT r{0, 0, 200, 100};
  const std::u16string text =
      u"Every file below the folder whose extension is listed is read and written back in the chosen direction.";
  for (auto _ : state) {
    RECT rr = r;
    benchmark::DoNotOptimize(DrawTextW(s.dc, text, &rr, DT_WORDBREAK | DT_CENTER));
  }
  state.counters["glyphs/s"] = benchmark::Counter(
      static_cast<double>(text.size() * state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawTextWordBreak);

void BM_FillRect(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  Surface s(side, side);
  HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
  RECT r{0, 0, side, side};
  for (auto _ : state) benchmark::DoNotOptimize(FillRect(s.dc, &r, brush));
  // Counts 4 bytes per pixel over side x side pixels, which is 40,000 bytes per call for the 100
  // argument.
  state.SetBytesProcessed(state.iterations() * side * side * 4);
  DeleteObject(brush);
}
BENCHMARK(BM_FillRect)->Arg(100)->Arg(1000);

void BM_BitBlt(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  Surface a(side, side), b(side, side);
  for (auto _ : state) benchmark::DoNotOptimize(BitBlt(b.dc, 0, 0, side, side, a.dc, 0, 0, SRCCOPY));
  state.SetBytesProcessed(state.iterations() * side * side * 4);
}
BENCHMARK(BM_BitBlt)->Arg(100)->Arg(1000);

void BM_StretchBlt(benchmark::State& state) {
  Surface a(200, 200), b(500, 500);
  // The benchmark argument is the stretch mode, registered below as COLORONCOLOR and HALFTONE.
  SetStretchBltMode(b.dc, static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(StretchBlt(b.dc, 0, 0, 500, 500, a.dc, 0, 0, 200, 200, SRCCOPY));
  // Items are destination pixels, 500 x 500 = 250,000 per call.
  state.SetItemsProcessed(state.iterations() * 500 * 500);
}
BENCHMARK(BM_StretchBlt)->Arg(COLORONCOLOR)->Arg(HALFTONE);

void BM_RegionUnionOfManyRects(benchmark::State& state) {
  for (auto _ : state) {
    Region r;
    // Adds 200 overlapping 100 x 30 rectangles whose corners step by 37 and 53, wrapped at 1800
    // and 1000. For i = 1 the rectangle is (37, 53) to (137, 83).
    for (int i = 0; i < 200; ++i) r = r.Union(RECT{(i * 37) % 1800, (i * 53) % 1000, (i * 37) % 1800 + 100, (i * 53) % 1000 + 30});
    // Using the rectangle count keeps the unions from being optimised away.
    benchmark::DoNotOptimize(r.Rects().size());
  }
}
BENCHMARK(BM_RegionUnionOfManyRects);

}  // namespace
