/*
 * Creates bitmap handles. Each function fills a gdi::BitmapObject, either with pixels it owns or
 * with a pointer to a caller's PixelBitmap, and registers it in the GDI handle table.
 * GetBitmapPixels looks a handle up again, checking that it is a bitmap.
 */
#include "platform/gdi/Bitmap.h"

#include "platform/gdi/GdiObjectTable.h"

namespace wt {
namespace {

// 8192 x 8192: beyond any screen or skin image; larger requests fail instead of exhausting memory.
constexpr std::int64_t kMaxBitmapPixels = std::int64_t{1} << 26;

}  // namespace

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT, void** bits, void*, DWORD) {
  if (bits) *bits = nullptr;
  if (!info) return nullptr;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biCompression != BI_RGB || (h.biBitCount != 24 && h.biBitCount != 32)) return nullptr;
  const std::int64_t width = h.biWidth;
  // The height is widened to 64 bits before it is negated, so even the most negative LONG does not
  // overflow.
  const std::int64_t height = h.biHeight < 0 ? -std::int64_t{h.biHeight} : h.biHeight;
  // The product is taken in 64 bits. Example: 10000 x 10000 = 100,000,000 exceeds 2^26 =
  // 67,108,864, so the call fails.
  if (width <= 0 || height <= 0 || width * height > kMaxBitmapPixels) return nullptr;
  auto b = std::make_shared<gdi::BitmapObject>();
  b->owned.Reset(static_cast<int>(width), static_cast<int>(height),
                 h.biBitCount == 32 ? PixelFormat::Bgra32 : PixelFormat::Bgr24,
                 h.biHeight < 0 ? RowOrder::TopDown : RowOrder::BottomUp);
  // For bottom-up rows, the first row in memory is the bottom image row, Height() - 1, matching
  // what BITMAP::bmBits describes.
  if (bits) {
    PixelBitmap& p = b->owned;
    *bits = p.Order() == RowOrder::TopDown ? p.Row(0) : p.Row(p.Height() - 1);
  }
  return static_cast<HBITMAP>(gdi::Register(std::move(b)));
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
  // std::int64_t{width} keeps the product out of int range overflow.
  if (width <= 0 || height <= 0 || std::int64_t{width} * height > kMaxBitmapPixels)
    return nullptr;
  auto b = std::make_shared<gdi::BitmapObject>();
  b->owned.Reset(width, height);
  return static_cast<HBITMAP>(gdi::Register(std::move(b)));
}

// Unlike the two functions above, this one applies no size limit.
HBITMAP CreateBitmapFromPixels(PixelBitmap pixels) {
  auto b = std::make_shared<gdi::BitmapObject>();
  b->owned = std::move(pixels);
  return static_cast<HBITMAP>(gdi::Register(std::move(b)));
}

// The object only points at the caller's bitmap; nothing is copied or owned.
HBITMAP WrapPixelBitmap(PixelBitmap* pixels) {
  if (!pixels) return nullptr;
  auto b = std::make_shared<gdi::BitmapObject>();
  b->pixels = pixels;
  return static_cast<HBITMAP>(gdi::Register(std::move(b)));
}

PixelBitmap* GetBitmapPixels(HBITMAP bitmap) {
  // A handle of another kind, or a stale one, yields nullptr.
  auto* b = gdi::FindAs<gdi::BitmapObject>(bitmap, gdi::Kind::Bitmap);
  return b ? b->pixels : nullptr;
}

}  // namespace wt
