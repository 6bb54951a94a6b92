/*
 * Get and Put read and write one pixel through the bitmap's format, and the other helpers build on
 * them. A 24-bit pixel packs three bytes with blue lowest and reads back with alpha 0. PixelsOf
 * flattens a bitmap row by row into 32-bit values for EXPECT_EQ, and Difference reports the first
 * unequal pixel. Random draws pixels, sizes and row orders from one seeded engine, so a failing
 * case number repeats.
 */
#include "skin/paint/primitives/PrimitivesTest.h"

#include <cstdio>

namespace wt::test {

PixelBitmap Bitmap32(int width, int height, std::initializer_list<Pixel32> pixels, RowOrder order) {
  PixelBitmap bitmap(width, height, PixelFormat::Bgra32, order);
  auto it = pixels.begin();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width && it != pixels.end(); ++x) bitmap.Row32(y)[x] = *it++;
  return bitmap;
}

PixelBitmap Filled32(int width, int height, Pixel32 pixel, RowOrder order) {
  PixelBitmap bitmap(width, height, PixelFormat::Bgra32, order);
  bitmap.Fill(pixel);
  return bitmap;
}

std::vector<Pixel32> PixelsOf(const PixelBitmap& bitmap) {
  std::vector<Pixel32> result;
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) result.push_back(Get(bitmap, x, y));
  return result;
}

Pixel32 Get(const PixelBitmap& bitmap, int x, int y) {
  if (bitmap.Format() == PixelFormat::Bgra32) return bitmap.Row32(y)[x];
  const std::uint8_t* p = bitmap.Row(y) + 3 * x;
  return p[0] | static_cast<Pixel32>(p[1]) << 8 | static_cast<Pixel32>(p[2]) << 16;
}

void Put(PixelBitmap& bitmap, int x, int y, Pixel32 value) {
  if (bitmap.Format() == PixelFormat::Bgra32) {
    bitmap.Row32(y)[x] = value;
    return;
  }
  std::uint8_t* p = bitmap.Row(y) + 3 * x;
  // The alpha byte is dropped for 24-bit bitmaps.
  p[0] = Byte(value, 0);
  p[1] = Byte(value, 1);
  p[2] = Byte(value, 2);
}

std::uint8_t Random::Channel() {
  // Cases 0 and 1 make each extreme at least one draw in eight, since the uniform draw can hit
  // them too.
  switch (Int(0, 7)) {
    case 0: return 0;
    case 1: return 255;
    default: return static_cast<std::uint8_t>(Int(0, 255));
  }
}

Pixel32 Random::Pixel() {
  // Kinds 0 to 3 give the key pixel, one in four. Kind 4 gives the key with a nonzero alpha, one
  // in sixteen.
  const int kind = Int(0, 15);
  if (kind < 4) return kKeyPixel;
  if (kind == 4) return kKeyPixel | static_cast<Pixel32>(Int(1, 255)) << 24;
  return Channel() | static_cast<Pixel32>(Channel()) << 8 | static_cast<Pixel32>(Channel()) << 16 |
         static_cast<Pixel32>(Channel()) << 24;
}

PixelBitmap Random::Bitmap(int width, int height, PixelFormat format) {
  // Each bitmap gets its own random row order, so both layouts meet in one call.
  PixelBitmap bitmap(width, height, format, Order());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) Put(bitmap, x, y, Pixel());
  return bitmap;
}

std::string Difference(const PixelBitmap& actual, const PixelBitmap& expected) {
  char text[160];
  if (actual.Width() != expected.Width() || actual.Height() != expected.Height() ||
      actual.Format() != expected.Format()) {
    std::snprintf(text, sizeof text, "size or format differs: %dx%d vs %dx%d", actual.Width(),
                  actual.Height(), expected.Width(), expected.Height());
    return text;
  }
  for (int y = 0; y < actual.Height(); ++y)
    for (int x = 0; x < actual.Width(); ++x)
      if (Get(actual, x, y) != Get(expected, x, y)) {
        std::snprintf(text, sizeof text, "pixel (%d, %d) is %08X, expected %08X", x, y,
                      Get(actual, x, y), Get(expected, x, y));
        return text;
      }
  return {};
}

}  // namespace wt::test
