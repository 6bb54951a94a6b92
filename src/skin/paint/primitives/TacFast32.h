#pragma once
// Fast access to one 32-bit bitmap, and the opaque rectangle fill built on it.
//
// Binding refuses bitmaps below 2 x 2 pixels (the calling operation then does nothing: this is
// how empty and one-pixel controls are skipped) and raises BitmapError for a bitmap that is not
// 32-bit.

#include <cstddef>
#include <cstdint>

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/PixelBitmap.h"
#include "skin/paint/primitives/PixelColor.h"

namespace wt {

// A new 32-bit bitmap with every pixel white with alpha 0 (0x00FFFFFF); some painters rely on
// that start.
PixelBitmap MakeBitmap32(int width, int height);

// True when a bitmap is at least 2 x 2 pixels: the size below which the primitives do nothing.
inline bool IsPaintable(const PixelBitmap& bitmap) {
  return bitmap.Width() >= 2 && bitmap.Height() >= 2;
}
// Raises BitmapError unless the bitmap is 32-bit.
void Require32Bit(const PixelBitmap& bitmap);

class TacFast32 {
 public:
  // False (and nothing bound) below 2 x 2; BitmapError for a bitmap that is not 32-bit.
  bool BindBitmap(PixelBitmap& bitmap);

  PixelBitmap* Bitmap() const { return bitmap_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  std::ptrdiff_t Stride() const { return stride_; }
  Pixel32* Row(int y) const {
    return reinterpret_cast<Pixel32*>(row0_ + static_cast<std::ptrdiff_t>(y) * stride_);
  }

  // The pixel as a colour value (PixelToColor). No bounds check: the caller keeps x, y inside.
  COLORREF PixelAt(int x, int y) const { return PixelToColor(Row(y)[x]); }
  // Writes ColorToPixel(color). No bounds check.
  void SetPixelAt(int x, int y, COLORREF color) { Row(y)[x] = ColorToPixel(color); }

  // Writes `pixel` with its alpha byte set to 255 to rows top..bottom-1 and columns
  // left..right-1 (exclusive rectangle). The part outside the bitmap is left out.
  void FillArea(const RECT& area, Pixel32 pixel);

 private:
  PixelBitmap* bitmap_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  std::ptrdiff_t stride_ = 0;
  std::uint8_t* row0_ = nullptr;
};

// An opaque fill of ColorToPixel(color) (the colour is not resolved); bitmaps below 2 x 2 are
// left alone.
void FillRect32(PixelBitmap& bitmap, const RECT& area, COLORREF color);

}  // namespace wt
