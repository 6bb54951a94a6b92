#pragma once
// Bitmap objects. An HBITMAP is a PixelBitmap in the handle table, either owned by it or borrowed
// from a caller who keeps it alive (WrapPixelBitmap): both can be selected into a device context,
// and pixel loops reach the same memory through GetBitmapPixels.

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/PixelBitmap.h"

namespace wt {

struct BITMAP {
  LONG bmType = 0;
  LONG bmWidth = 0;
  LONG bmHeight = 0;
  LONG bmWidthBytes = 0;  // bytes per stored row (always positive)
  WORD bmPlanes = 1;
  WORD bmBitsPixel = 32;
  void* bmBits = nullptr;  // the first stored row (the bottom row when bottom-up)
};

constexpr DWORD BI_RGB = 0;
constexpr UINT DIB_RGB_COLORS = 0;

struct BITMAPINFOHEADER {
  DWORD biSize = sizeof(BITMAPINFOHEADER);
  LONG biWidth = 0;
  LONG biHeight = 0;  // positive: bottom-up rows; negative: top-down rows
  WORD biPlanes = 1;
  WORD biBitCount = 32;  // 24 or 32
  DWORD biCompression = BI_RGB;
  DWORD biSizeImage = 0;
  LONG biXPelsPerMeter = 0;
  LONG biYPelsPerMeter = 0;
  DWORD biClrUsed = 0;
  DWORD biClrImportant = 0;
};
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
};

// A 24- or 32-bit bitmap in memory, every byte 0; *bits (if asked) receives the first stored
// row. The device context is ignored. nullptr for other formats, an empty size or more than
// 8192 x 8192 pixels.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits,
                         void* section = nullptr, DWORD offset = 0);
// A 32-bit top-down bitmap, every byte 0, as for the screen. nullptr for an empty size or more
// than 8192 x 8192 pixels.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);

// Takes over a pixel bitmap.
HBITMAP CreateBitmapFromPixels(PixelBitmap pixels);
// Lends a caller's bitmap to the drawing layer; the caller keeps it alive until DeleteObject.
HBITMAP WrapPixelBitmap(PixelBitmap* pixels);
// The pixels behind a bitmap handle, nullptr for a bad handle.
PixelBitmap* GetBitmapPixels(HBITMAP bitmap);

}  // namespace wt
