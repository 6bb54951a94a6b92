#pragma once
// A device-independent bitmap in memory: 32 bits per pixel (bytes blue, green, red, alpha) or
// 24 bits per pixel (blue, green, red), rows top-down or bottom-up. Pixel loops reach rows through
// Row(); the platform's device contexts draw into the same memory.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wt {

enum class PixelFormat { Bgr24, Bgra32 };

enum class RowOrder { TopDown, BottomUp };

class PixelBitmap {
 public:
  PixelBitmap() = default;
  // Every byte starts at 0; MakeBitmap32 of the skin engine fills its own start value.
  PixelBitmap(int width, int height, PixelFormat format = PixelFormat::Bgra32,
              RowOrder order = RowOrder::TopDown);

  int Width() const { return width_; }
  int Height() const { return height_; }
  PixelFormat Format() const { return format_; }
  RowOrder Order() const { return order_; }
  bool Empty() const { return width_ <= 0 || height_ <= 0; }
  int BytesPerPixel() const { return format_ == PixelFormat::Bgra32 ? 4 : 3; }

  // Byte distance from the start of row y to the start of row y + 1; negative when bottom-up.
  std::ptrdiff_t Stride() const { return order_ == RowOrder::TopDown ? pitch_ : -pitch_; }

  std::uint8_t* Row(int y) { return data_.data() + RowOffset(y); }
  const std::uint8_t* Row(int y) const { return data_.data() + RowOffset(y); }
  // 32-bit rows as little-endian pixel values A<<24 | R<<16 | G<<8 | B.
  std::uint32_t* Row32(int y) { return reinterpret_cast<std::uint32_t*>(Row(y)); }
  const std::uint32_t* Row32(int y) const { return reinterpret_cast<const std::uint32_t*>(Row(y)); }

  // Reallocates; the content is lost (all bytes 0).
  void Reset(int width, int height, PixelFormat format = PixelFormat::Bgra32,
             RowOrder order = RowOrder::TopDown);
  void Fill(std::uint32_t pixel);  // 32-bit bitmaps only

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  // A copy in another format, same row order: 24 to 32 bits gives alpha 0; 32 to 24 drops alpha.
  PixelBitmap ConvertedTo(PixelFormat format) const;

 private:
  std::size_t RowOffset(int y) const {
    int storage_row = order_ == RowOrder::TopDown ? y : height_ - 1 - y;
    return static_cast<std::size_t>(storage_row) * static_cast<std::size_t>(pitch_);
  }

  int width_ = 0;
  int height_ = 0;
  std::ptrdiff_t pitch_ = 0;  // bytes per stored row, rounded up to 4
  PixelFormat format_ = PixelFormat::Bgra32;
  RowOrder order_ = RowOrder::TopDown;
  std::vector<std::uint8_t> data_;
};

}  // namespace wt
