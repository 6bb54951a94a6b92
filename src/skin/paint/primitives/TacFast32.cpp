/*
 * TacFast32 caches a 32-bit bitmap's size, stride and first row, so Row(y) is one multiply and
 * add. The cache holds only while the bitmap's storage stays as it was when bound. FillArea clips
 * a rectangle and fills it with opaque pixels, using an AVX2-compiled copy of the fill loop when
 * the processor has it.
 */
#include "skin/paint/primitives/TacFast32.h"

#include <algorithm>

#include "skin/paint/primitives/BitmapError.h"
#include "platform/kernel/CpuFeatures.h"

namespace wt {
namespace {

WT_ALWAYS_INLINE void FillPixelsBody(Pixel32* d, std::size_t n, Pixel32 value) {
  for (std::size_t i = 0; i < n; ++i) d[i] = value;
}
WT_AVX2_TARGET void FillPixelsAvx2(Pixel32* d, std::size_t n, Pixel32 value) { FillPixelsBody(d, n, value); }

void FillPixels(Pixel32* d, std::size_t n, Pixel32 value) {
  if (CpuHasAvx2()) FillPixelsAvx2(d, n, value);
  else FillPixelsBody(d, n, value);
}

}  // namespace

PixelBitmap MakeBitmap32(int width, int height) {
  PixelBitmap bitmap(width, height, PixelFormat::Bgra32, RowOrder::TopDown);
  bitmap.Fill(0x00FFFFFF);
  return bitmap;
}

void Require32Bit(const PixelBitmap& bitmap) {
  if (bitmap.Format() != PixelFormat::Bgra32) throw BitmapError(kBitmapFormatNotSupported);
}

bool TacFast32::BindBitmap(PixelBitmap& bitmap) {
  // The size test comes first, so a tiny bitmap of another format returns false without an error.
  if (!IsPaintable(bitmap)) return false;
  Require32Bit(bitmap);
  bitmap_ = &bitmap;
  width_ = bitmap.Width();
  height_ = bitmap.Height();
  // The stride may be negative (bottom-up rows), and Row(y) works either way.
  stride_ = bitmap.Stride();
  row0_ = bitmap.Row(0);
  return true;
}

void TacFast32::FillArea(const RECT& area, Pixel32 pixel) {
  if (!bitmap_) return;
  // Forcing alpha to 255 makes every filled pixel opaque.
  pixel |= kAlphaMask;
  // The rectangle is kept inside the bitmap: a fill never writes past its rows.
  int left = std::max<int>(area.left, 0);
  int right = std::min<int>(area.right, width_);
  int top = std::max<int>(area.top, 0);
  int bottom = std::min<int>(area.bottom, height_);
  if (right <= left || bottom <= top) return;
  std::size_t count = static_cast<std::size_t>(right - left);
  std::ptrdiff_t rowBytes = static_cast<std::ptrdiff_t>(count * 4);
  // With width 10, stride -40 and rows 2..4, Row(4) has the lowest address, and one run of 30
  // pixels covers all three rows.
  if (count == static_cast<std::size_t>(width_) && (stride_ == rowBytes || stride_ == -rowBytes)) {
    // Whole rows stored back to back: one run from the lowest address.
    Pixel32* start = stride_ > 0 ? Row(top) : Row(bottom - 1);
    FillPixels(start, count * static_cast<std::size_t>(bottom - top), pixel);
    return;
  }
  for (int y = top; y < bottom; ++y) FillPixels(Row(y) + left, count, pixel);
}

void FillRect32(PixelBitmap& bitmap, const RECT& area, COLORREF color) {
  TacFast32 fast;
  if (fast.BindBitmap(bitmap)) fast.FillArea(area, ColorToPixel(color));
}

}  // namespace wt
