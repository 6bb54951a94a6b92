#pragma once
// The inner loops of ResampleBitmap: one pass of weighted sums along rows or along columns.

#include <cstdint>
#include <vector>

#include "platform/gdi/PixelBitmap.h"

namespace wt {

// For every output position o, the source indexes index[start[o] .. start[o+1]-1] with their
// 16.16 weights (which may be negative).
struct Contributions {
  std::vector<int> start;
  std::vector<int> index;
  std::vector<std::int32_t> weight;
};

// The channel value of a weighted sum: sum >> 16 limited to 0..255.
inline std::uint8_t WeightedSumToByte(std::int32_t sum) {
  const std::int32_t v = sum >> 16;
  return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

// Horizontal pass: target column x of every row is the weighted sum of source columns
// (same format, same height).
void ResampleRows(const PixelBitmap& source, PixelBitmap& target, const Contributions& columns);
// Vertical pass: target row y is the weighted sum of source rows (same format, same width).
void ResampleColumns(const PixelBitmap& source, PixelBitmap& target, const Contributions& rows);

}  // namespace wt
