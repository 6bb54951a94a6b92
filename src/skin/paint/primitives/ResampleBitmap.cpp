/*
 * Resizes bitmaps with a separable filter. BuildContributions turns a filter and two sizes into
 * lists of mirrored source indexes with 16.16 integer weights. ResampleRows applies the horizontal
 * list into an intermediate bitmap, and ResampleColumns applies the vertical list into the target.
 */
#include "skin/paint/primitives/ResampleBitmap.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "skin/paint/primitives/BitmapError.h"
#include "skin/paint/primitives/ResampleKernels.h"

namespace wt {

double FilterRadius(ResampleFilter filter) {
  switch (filter) {
    case ResampleFilter::Box: return 0.51;
    case ResampleFilter::Triangle: return 1;
    case ResampleFilter::Hermite: return 1;
    case ResampleFilter::Bell: return 1.5;
    case ResampleFilter::BSpline: return 2;
    case ResampleFilter::Lanczos: return 3;
    case ResampleFilter::Mitchell: return 2;
  }
  return 0.51;
}

double FilterWeight(ResampleFilter filter, double d, double signedDistance) {
  constexpr double pi = std::numbers::pi;
  switch (filter) {
    // A centre exactly half-way between two samples counts only the lower one, since the upper
    // sample sees signedDistance -0.5.
    case ResampleFilter::Box: return d <= 0.5 && signedDistance != -0.5 ? 1 : 0;
    case ResampleFilter::Triangle: return 1 - d;
    case ResampleFilter::Hermite: return d * d * (2 * d - 3) + 1;
    case ResampleFilter::Bell:
      if (d < 0.5) return 0.75 - d * d;
      return 0.5 * ((d - 1.5) * (d - 1.5));
    case ResampleFilter::BSpline:
      if (d < 1) return d * d * (d / 2 - 1) + 2.0 / 3;
      return (2 - d) * (2 - d) * (2 - d) / 6;
    case ResampleFilter::Lanczos:
      if (d == 0) return 1;
      return std::sin(pi * d) * std::sin(d) / (pi * d * d);
    case ResampleFilter::Mitchell:
      if (d < 1) return d * d * (7 * d / 6 - 2) + 8.0 / 9;
      return d * d * (-7 * d / 18 + 2) - 10 * d / 3 + 16.0 / 9;
  }
  return FilterWeight(ResampleFilter::Box, d, signedDistance);
}

namespace {

// An index outside 0..n-1 is mirrored: -k becomes k, k >= n becomes 2n - 1 - k, repeated
// until it lies inside (wide filters on strong shrinks reach past one mirror image).
int MirrorIndex(long long k, long long n) {
  if (n == 1) return 0;
  // With n = 4 the period is 7: k = -1 gives m = 6 and index 1, k = 4 gives index 3, and k = 9
  // gives index 2.
  const long long period = 2 * n - 1;
  long long m = k % period;
  if (m < 0) m += period;
  return static_cast<int>(m >= n ? period - m : m);
}

Contributions BuildContributions(int oldSize, int newSize, ResampleFilter filter) {
  Contributions result;
  result.start.reserve(static_cast<std::size_t>(newSize) + 1);
  const double filterRadius = FilterRadius(filter);
  // Only shrinking changes the scale: scale < 1 divides into the radius and multiplies each
  // weight, so each output still draws a total near 65536, from more source samples.
  const double scale = newSize < oldSize ? static_cast<double>(newSize) / oldSize : 1.0;
  const double radius = filterRadius / scale;
  for (int i = 0; i < newSize; ++i) {
    result.start.push_back(static_cast<int>(result.index.size()));
    // Shrinking 100 to 50 with Triangle gives radius 2, and output 10 has centre 20. Samples j =
    // 19, 20 and 21 (d = 0.5, 0, 0.5) get 16384, 32768 and 16384, which sum to 65536.
    const double centre = static_cast<double>(oldSize) * i / newSize;
    const long long first = static_cast<long long>(std::floor(centre - radius));
    const long long last = static_cast<long long>(std::ceil(centre + radius));
    for (long long j = first; j <= last; ++j) {
      const double signedDistance = (centre - j) * scale;
      const double d = std::fabs(centre - j) * scale;
      // Samples at the radius, or whose weight rounds to zero, get no entry, so runs can differ in
      // length.
      if (!(d < filterRadius)) continue;
      const double weight = std::nearbyint(FilterWeight(filter, d, signedDistance) * scale * 65536);
      if (weight == 0) continue;
      result.index.push_back(MirrorIndex(j, oldSize));
      result.weight.push_back(static_cast<std::int32_t>(weight));
    }
  }
  // The closing entry lets start[o + 1] bound the last output's run too.
  result.start.push_back(static_cast<int>(result.index.size()));
  return result;
}

}  // namespace

void ResampleBitmap(const PixelBitmap& source, PixelBitmap& target, int newWidth,
                    ResampleFilter filter, int newHeight) {
  if (newWidth <= 0 || newHeight <= 0) return;
  // This is checked after the size test, so a non-positive new size returns even for a tiny
  // source.
  if (source.Width() < 2 || source.Height() < 2) throw BitmapError(kSourceBitmapTooSmall);
  if (newWidth == source.Width() && newHeight == source.Height()) {
    if (&source != &target) target = source;
    return;
  }
  // The format is read up front because target may be the source itself, and its Reset would
  // change it.
  const PixelFormat format = source.Format();
  PixelBitmap work(newWidth, source.Height(), format);
  ResampleRows(source, work, BuildContributions(source.Width(), newWidth, filter));
  // This is built before target.Reset because it reads source.Height(), which the Reset changes
  // when target is the source.
  const Contributions vertical = BuildContributions(source.Height(), newHeight, filter);
  target.Reset(newWidth, newHeight, format);  // the source is no longer read
  ResampleColumns(work, target, vertical);
}

}  // namespace wt
