#pragma once
// Reading and writing images: BMP (read 1/4/8-bit palette, 24- and 32-bit; write 24/32-bit),
// PNG (read any, write 32-bit with alpha or 24-bit) and JPEG (read). Every decoder takes a byte
// buffer; the file helpers read or write the whole file. Corrupt or truncated input gives a
// clear error text and never a crash.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/PixelBitmap.h"

namespace wt {

enum class ImageFormat { Unknown, Bmp, Png, Jpeg };

// What the decoder found in the file, besides the pixels.
struct ImageInfo {
  ImageFormat format = ImageFormat::Unknown;
  int bitsPerPixel = 0;    // of the file: 1, 4, 8, 24, 32 for BMP; channels x depth for PNG
  bool hasAlpha = false;   // the file carries an alpha channel (or PNG transparency)
};

// The result of a decode: `bitmap` is set when `error` is empty.
//  - BMP 24-bit and palette images: a Bgr24 bitmap; BMP 32-bit: Bgra32 with the file's fourth
//    byte as alpha.
//  - PNG: always Bgra32 with straight (not premultiplied) alpha; opaque when the file has none.
//  - JPEG: a Bgr24 bitmap (greyscale and CMYK files are converted).
// Rows are top-down in every case.
struct DecodedImage {
  PixelBitmap bitmap;
  ImageInfo info;
  std::u16string error;
  bool ok() const { return error.empty(); }
};

// Images above this many pixels are refused (protects against forged sizes).
constexpr std::int64_t kMaxImagePixels = std::int64_t{1} << 25;

ImageFormat DetectImageFormat(std::span<const std::uint8_t> bytes);
DecodedImage DecodeImage(std::span<const std::uint8_t> bytes);  // by its signature
DecodedImage DecodeBmp(std::span<const std::uint8_t> bytes);
DecodedImage DecodePng(std::span<const std::uint8_t> bytes);
DecodedImage DecodeJpeg(std::span<const std::uint8_t> bytes);
// Reads a whole file (the path in the system's UTF-16 form) and decodes it by its signature.
DecodedImage LoadImageFile(std::u16string_view path);

enum class PngAlpha {
  Keep,    // a 32-bit bitmap is written with its alpha channel
  Opaque,  // written without alpha (24-bit)
};

// Encoders return an error text, empty on success. A 24-bit bitmap is written as 24-bit BMP and
// as PNG without alpha.
std::u16string EncodeBmp(const PixelBitmap& bitmap, std::vector<std::uint8_t>* out);
std::u16string EncodePng(const PixelBitmap& bitmap, std::vector<std::uint8_t>* out,
                         PngAlpha alpha = PngAlpha::Keep);
std::u16string SaveBmpFile(const PixelBitmap& bitmap, std::u16string_view path);
std::u16string SavePngFile(const PixelBitmap& bitmap, std::u16string_view path,
                           PngAlpha alpha = PngAlpha::Keep);

}  // namespace wt
