#pragma once
// Clipping helpers shared by the copy operations: a run of columns (or rows) placed at some
// position and cut to a bitmap, and the row of a parent's background image behind a run.

#include <algorithm>
#include <cstdint>

#include "skin/paint/primitives/ParentBackground.h"
#include "skin/paint/primitives/PixelColor.h"

namespace wt {

// A run of `count` items placed at `position`, cut to 0..limit-1: it starts at `start`, and its
// first `skip` items fell before 0. count <= 0 when nothing is left.
struct RowSpan {
  int start = 0;
  int skip = 0;
  int count = 0;
};
inline RowSpan ClipSpan(long long position, long long count, long long limit) {
  const long long skip = position < 0 ? -position : 0;
  const long long start = position + skip;
  const long long n = std::min(count - skip, limit - start);
  if (n <= 0) return {};
  return {static_cast<int>(start), static_cast<int>(skip), static_cast<int>(n)};
}

// The background pixels behind target columns start .. start+n-1 of one target row: item i
// of the run has its background pixel at row[offset + i] when first <= i < last.
struct BackgroundRow {
  const Pixel32* row = nullptr;  // nullptr: the row lies outside the background image
  long long offset = 0;
  long long first = 0;
  long long last = 0;
  const Pixel32* At(long long i) const { return row + (offset + i); }
};
inline BackgroundRow BackgroundRowAt(const ParentBackground& g, int targetX, int targetY) {
  BackgroundRow result;
  if (!g.Bitmap) return result;
  const long long by = static_cast<long long>(g.OffsetY) + targetY;
  if (by < 0 || by >= g.Bitmap->Height()) return result;
  result.row = g.Bitmap->Row32(static_cast<int>(by));
  result.offset = static_cast<long long>(g.OffsetX) + targetX;
  result.first = -result.offset;
  result.last = g.Bitmap->Width() - result.offset;
  return result;
}

// How a row of n source pixels with key pixels over a background splits: items before
// `inside0` and from `inside1` on have no background pixel; the row ends at `stop`, the first
// key pixel without one (n when there is none). inside0 <= inside1 <= stop whenever the part
// over the image is not empty.
struct KeyedRowPlan {
  int inside0 = 0;
  int inside1 = 0;
  int stop = 0;
};
inline KeyedRowPlan PlanKeyedRow(const Pixel32* s, int n, Pixel32 key, const BackgroundRow& bg) {
  auto findKey = [&](int from, int to) {
    for (int i = from; i < to; ++i)
      if (s[i] == key) return i;
    return to;
  };
  KeyedRowPlan plan;
  if (!bg.row) {
    plan.inside0 = plan.inside1 = n;
  } else {
    plan.inside0 = static_cast<int>(std::clamp<long long>(bg.first, 0, n));
    plan.inside1 = static_cast<int>(std::clamp<long long>(bg.last, plan.inside0, n));
  }
  plan.stop = findKey(0, plan.inside0);
  if (plan.stop < plan.inside0) {
    plan.inside0 = plan.inside1 = plan.stop;
  } else {
    plan.stop = findKey(plan.inside1, n);
  }
  return plan;
}

}  // namespace wt
