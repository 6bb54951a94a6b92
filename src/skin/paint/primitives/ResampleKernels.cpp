/*
 * The two passes of ResampleBitmap. Each output byte is the sum of source bytes times 16.16
 * weights from a Contributions list, shifted down and clamped by WeightedSumToByte. Channels,
 * alpha included, are summed independently.
 */
#include "skin/paint/primitives/ResampleKernels.h"

#include <algorithm>

namespace wt {
namespace {

// Channels is 4 for Bgra32 and 3 for any other format. index * Channels is the byte offset of a
// source pixel, and the target must have the source's height.
template <int Channels>
void RowsScalar(const PixelBitmap& source, PixelBitmap& target, const Contributions& c) {
  const int width = target.Width();
  for (int y = 0; y < source.Height(); ++y) {
    const std::uint8_t* s = source.Row(y);
    std::uint8_t* d = target.Row(y);
    for (int x = 0; x < width; ++x) {
      std::int32_t sum[Channels] = {};
      for (int k = c.start[static_cast<std::size_t>(x)]; k < c.start[static_cast<std::size_t>(x) + 1]; ++k) {
        const std::uint8_t* p = s + c.index[static_cast<std::size_t>(k)] * Channels;
        const std::int32_t w = c.weight[static_cast<std::size_t>(k)];
        for (int ch = 0; ch < Channels; ++ch) sum[ch] += w * p[ch];
      }
      for (int ch = 0; ch < Channels; ++ch) d[x * Channels + ch] = WeightedSumToByte(sum[ch]);
    }
  }
}

}  // namespace

void ResampleRows(const PixelBitmap& source, PixelBitmap& target, const Contributions& columns) {
  if (source.Format() == PixelFormat::Bgra32) RowsScalar<4>(source, target, columns);
  else RowsScalar<3>(source, target, columns);
}

void ResampleColumns(const PixelBitmap& source, PixelBitmap& target, const Contributions& rows) {
  // Each byte of a row is an independent channel, so whole rows are accumulated at once. Weights
  // 16384, 32768 and 16384 over bytes 100, 200 and 100 sum to 9830400, giving 150.
  const std::size_t bytes = static_cast<std::size_t>(target.Width()) * target.BytesPerPixel();
  std::vector<std::int32_t> sum(bytes);
  for (int y = 0; y < target.Height(); ++y) {
    std::fill(sum.begin(), sum.end(), 0);
    for (int k = rows.start[static_cast<std::size_t>(y)]; k < rows.start[static_cast<std::size_t>(y) + 1]; ++k) {
      const std::uint8_t* s = source.Row(rows.index[static_cast<std::size_t>(k)]);
      const std::int32_t w = rows.weight[static_cast<std::size_t>(k)];
      std::int32_t* acc = sum.data();
      for (std::size_t i = 0; i < bytes; ++i) acc[i] += w * s[i];
    }
    std::uint8_t* d = target.Row(y);
    for (std::size_t i = 0; i < bytes; ++i) d[i] = WeightedSumToByte(sum[i]);
  }
}

}  // namespace wt
