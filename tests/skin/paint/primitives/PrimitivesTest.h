#pragma once
// Helpers for the bitmap primitive tests: tiny bitmaps written out pixel by pixel, seeded
// random bitmaps rich in key pixels and extreme channels, and a comparison that names the
// first differing pixel.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "platform/gdi/PixelBitmap.h"
#include "skin/paint/primitives/PixelColor.h"

namespace wt::test {

// A 32-bit bitmap from its pixel values, row by row.
PixelBitmap Bitmap32(int width, int height, std::initializer_list<Pixel32> pixels,
                     RowOrder order = RowOrder::TopDown);
PixelBitmap Filled32(int width, int height, Pixel32 pixel, RowOrder order = RowOrder::TopDown);
std::vector<Pixel32> PixelsOf(const PixelBitmap& bitmap);

// Reads and writes a pixel of a 24- or 32-bit bitmap (24-bit: alpha 0).
Pixel32 Get(const PixelBitmap& bitmap, int x, int y);
void Put(PixelBitmap& bitmap, int x, int y, Pixel32 value);
inline std::uint8_t Byte(Pixel32 p, int index) { return static_cast<std::uint8_t>(p >> (8 * index)); }
inline Pixel32 WithByte(Pixel32 p, int index, std::uint8_t value) {
  return (p & ~(0xFFu << (8 * index))) | static_cast<Pixel32>(value) << (8 * index);
}

class Random {
 public:
  explicit Random(std::uint32_t seed) : engine_(seed) {}
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine_); }
  bool Chance(int percent) { return Int(0, 99) < percent; }
  // Mostly tiny, sometimes wide enough for the vector loops and their tails.
  int Width() { return Chance(30) ? Int(10, 40) : Int(1, 9); }
  double Real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(engine_); }
  std::uint8_t Channel();  // biased toward 0 and 255
  Pixel32 Pixel();         // one in four is the key pixel, a few are key colour with alpha
  PixelBitmap Bitmap(int width, int height, PixelFormat format = PixelFormat::Bgra32);
  RowOrder Order() { return Chance(50) ? RowOrder::TopDown : RowOrder::BottomUp; }

 private:
  std::mt19937 engine_;
};

// Empty string when equal, else a description of the first difference.
std::string Difference(const PixelBitmap& actual, const PixelBitmap& expected);

}  // namespace wt::test
