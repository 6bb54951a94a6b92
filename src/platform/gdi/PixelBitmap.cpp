#include "platform/gdi/PixelBitmap.h"

#include <algorithm>

namespace wt {

PixelBitmap::PixelBitmap(int width, int height, PixelFormat format, RowOrder order) {
  Reset(width, height, format, order);
}

void PixelBitmap::Reset(int width, int height, PixelFormat format, RowOrder order) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  format_ = format;
  order_ = order;
  pitch_ = (static_cast<std::ptrdiff_t>(width_) * BytesPerPixel() + 3) & ~std::ptrdiff_t{3};
  data_.assign(static_cast<std::size_t>(pitch_) * static_cast<std::size_t>(height_), 0);
}

void PixelBitmap::Fill(std::uint32_t pixel) {
  if (format_ != PixelFormat::Bgra32) return;
  for (int y = 0; y < height_; ++y) std::fill_n(Row32(y), width_, pixel);
}

}  // namespace wt
