/*
 * Sizes, fills and converts the in-memory bitmap. Reset works out the padded row pitch and zeroes
 * the whole buffer, and both the constructor and ConvertedTo build their storage through it.
 */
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
  // Each row is padded to a multiple of 4 bytes: a 5-pixel Bgr24 row holds 15 bytes, and (15 + 3)
  // & ~3 gives a pitch of 16. Negative sizes were already raised to 0, so a zero width gives a
  // pitch of 0.
  pitch_ = (static_cast<std::ptrdiff_t>(width_) * BytesPerPixel() + 3) & ~std::ptrdiff_t{3};
  data_.assign(static_cast<std::size_t>(pitch_) * static_cast<std::size_t>(height_), 0);
}

void PixelBitmap::Fill(std::uint32_t pixel) {
  // A 24-bit bitmap is left as it is, because its pixels cannot hold a 32-bit value.
  if (format_ != PixelFormat::Bgra32) return;
  for (int y = 0; y < height_; ++y) std::fill_n(Row32(y), width_, pixel);
}

PixelBitmap PixelBitmap::ConvertedTo(PixelFormat format) const {
  PixelBitmap out(width_, height_, format, order_);
  int in_bpp = BytesPerPixel();
  int out_bpp = out.BytesPerPixel();
  // Rows are reached through Row() on each side, so row order and the padding of both bitmaps are
  // respected, and only the first three bytes of each pixel are copied as colour.
  for (int y = 0; y < height_; ++y) {
    const std::uint8_t* src = Row(y);
    std::uint8_t* dst = out.Row(y);
    for (int x = 0; x < width_; ++x, src += in_bpp, dst += out_bpp) {
      dst[0] = src[0];
      dst[1] = src[1];
      dst[2] = src[2];
      if (out_bpp == 4) dst[3] = in_bpp == 4 ? src[3] : 0;
    }
  }
  return out;
}

}  // namespace wt
