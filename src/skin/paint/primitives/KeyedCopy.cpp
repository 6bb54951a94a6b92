#include "skin/paint/primitives/KeyedCopy.h"

#include <algorithm>
#include <cstdint>

#include "platform/kernel/CpuFeatures.h"
#include "skin/paint/primitives/RowSpan.h"
#include "skin/paint/primitives/TacFast32.h"

namespace wt {
namespace {

enum class KeyMode { Background, BackgroundIsTarget, FillColor, KeepTarget };

// What a run does with its pixels.
enum class RunKind {
  KeepKeyed,        // key pixels stay; others are copied, or-ed with `value`
  FillKeyed,        // key pixels become `value`; others are copied whole
  Opaque,           // every pixel is copied with alpha 255 (no key pixels in the run)
  BackgroundKeyed,  // key pixels take the background pixel; all opaque
};

struct KeyedRun {
  Pixel32* d;
  const Pixel32* s;
  const Pixel32* b;  // background pixels, for BackgroundKeyed
  int n;
  Pixel32 key;
  Pixel32 value;
};

// Every lane reads and writes, the key test only picks the value: the compiler turns the loop
// into vector compares and selects.
template <RunKind Kind>
WT_ALWAYS_INLINE void KeyedRunBody(const KeyedRun& r) {
  Pixel32* const d = r.d;
  const Pixel32* const s = r.s;
  const Pixel32* const b = r.b;
  const Pixel32 key = r.key, value = r.value;
  for (int i = 0, n = r.n; i < n; ++i) {
    const Pixel32 v = s[i];
    if constexpr (Kind == RunKind::KeepKeyed) {
      const Pixel32 old = d[i];
      d[i] = v == key ? old : (v | value);
    } else if constexpr (Kind == RunKind::FillKeyed) {
      d[i] = v == key ? value : v;
    } else if constexpr (Kind == RunKind::Opaque) {
      d[i] = v | kAlphaMask;
    } else {
      const Pixel32 behind = b[i];
      d[i] = (v == key ? behind : v) | kAlphaMask;
    }
  }
}

template <RunKind Kind>
WT_AVX2_TARGET void KeyedRunAvx2(const KeyedRun& r) {
  KeyedRunBody<Kind>(r);
}

template <RunKind Kind>
void CopyRun(const KeyedRun& r) {
  if (r.n <= 0) return;
  if (CpuHasAvx2()) KeyedRunAvx2<Kind>(r);
  else KeyedRunBody<Kind>(r);
}

void CopyBackgroundRow(Pixel32* d, const Pixel32* s, int n, Pixel32 key, const BackgroundRow& bg) {
  const KeyedRowPlan plan = PlanKeyedRow(s, n, key, bg);
  CopyRun<RunKind::Opaque>({d, s, nullptr, std::min(plan.inside0, plan.stop), key, 0});
  if (plan.inside1 > plan.inside0) {
    const int a = plan.inside0;
    CopyRun<RunKind::BackgroundKeyed>({d + a, s + a, bg.At(a), plan.inside1 - a, key, 0});
  }
  if (plan.stop > plan.inside1) {
    const int a = plan.inside1;
    CopyRun<RunKind::Opaque>({d + a, s + a, nullptr, plan.stop - a, key, 0});
  }
}

}  // namespace

void CopyKeyedPart(PixelBitmap& target, const PixelBitmap& source, int x, bool useBackground,
                   const ParentBackground& background, Pixel32 key, RECT area, int y) {
  if (!IsPaintable(target) || !IsPaintable(source)) return;
  Require32Bit(target);
  Require32Bit(source);
  area.left = std::max<LONG>(area.left, 0);
  area.top = std::max<LONG>(area.top, 0);
  area.right = std::min<LONG>(area.right, source.Width() - 1);
  area.bottom = std::min<LONG>(area.bottom, source.Height() - 1);
  if (area.right < area.left || area.bottom < area.top) return;

  KeyMode mode = KeyMode::KeepTarget;
  if (!background.Ready) mode = KeyMode::FillColor;
  else if (useBackground && background.Bitmap)
    mode = background.Bitmap == &target ? KeyMode::BackgroundIsTarget : KeyMode::Background;
  if (mode == KeyMode::Background) Require32Bit(*background.Bitmap);
  const Pixel32 fill = ColorToPixel(background.FillColor) | kAlphaMask;

  const RowSpan span = ClipSpan(x, area.right - area.left + 1, target.Width());
  if (span.count <= 0) return;
  for (int j = 0; j <= area.bottom - area.top; ++j) {
    const long long ty = static_cast<long long>(y) + j;
    if (ty < 0) continue;
    if (ty >= target.Height()) break;
    const Pixel32* s = source.Row32(area.top + j) + area.left + span.skip;
    Pixel32* d = target.Row32(static_cast<int>(ty)) + span.start;
    switch (mode) {
      case KeyMode::Background:
        CopyBackgroundRow(d, s, span.count, key, BackgroundRowAt(background, span.start, static_cast<int>(ty)));
        break;
      case KeyMode::BackgroundIsTarget: CopyRun<RunKind::KeepKeyed>({d, s, nullptr, span.count, key, kAlphaMask}); break;
      case KeyMode::FillColor: CopyRun<RunKind::FillKeyed>({d, s, nullptr, span.count, key, fill}); break;
      case KeyMode::KeepTarget: CopyRun<RunKind::KeepKeyed>({d, s, nullptr, span.count, key, 0}); break;
    }
  }
}

void CopyKeyedPlain(PixelBitmap& target, const PixelBitmap& source, int x, COLORREF key,
                    RECT area, int y) {
  ParentBackground ready;
  ready.Ready = true;
  CopyKeyedPart(target, source, x, false, ready, ColorToPixel(key), area, y);
}

void PutBitmap32(PixelBitmap& target, const PixelBitmap& source, int x, COLORREF key, int y) {
  if (!IsPaintable(target) || !IsPaintable(source)) return;
  Require32Bit(target);
  // Target pixel (tx, ty) shows source pixel (tx - x, ty - y): a bitmap placed partly off the
  // target's top or left shows its lower right part, as any placed image does.
  const RowSpan columns = ClipSpan(x, source.Width(), target.Width());
  const RowSpan rows = ClipSpan(y, source.Height(), target.Height());
  if (columns.count <= 0 || rows.count <= 0) return;
  const bool is32 = source.Format() == PixelFormat::Bgra32;
  const Pixel32 key32 = ColorToPixel(key);
  for (int j = 0; j < rows.count; ++j) {
    Pixel32* d = target.Row32(rows.start + j) + columns.start;
    if (is32) {
      CopyRun<RunKind::KeepKeyed>({d, source.Row32(rows.skip + j) + columns.skip, nullptr, columns.count, key32, kAlphaMask});
      continue;
    }
    const std::uint8_t* s = source.Row(rows.skip + j) + 3 * columns.skip;
    for (int i = 0; i < columns.count; ++i, s += 3) {
      const Pixel32 v = s[0] | static_cast<Pixel32>(s[1]) << 8 | static_cast<Pixel32>(s[2]) << 16;
      if (v != key) d[i] = v | kAlphaMask;
    }
  }
}

}  // namespace wt
