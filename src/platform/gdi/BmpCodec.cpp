// BMP files: reading 1/4/8-bit palette images, 16- and 32-bit bit-field images and 24/32-bit
// images; writing 24- and 32-bit images.
#include <algorithm>
#include <array>
#include <cstring>

#include "platform/gdi/ImageCodecs.h"

namespace wt {
namespace {

// The values of the BMP header's compression field.
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kAlphaBitFields = 6;

// Little-endian reads. The top byte is cast to 32 bits before the shift by 24, so an int is never
// shifted into its sign bit.
std::uint32_t U16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
std::uint32_t U32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

DecodedImage Fail(const char16_t* message) {
  DecodedImage d;
  d.info.format = ImageFormat::Bmp;
  d.error = message;
  return d;
}

// Extracts a channel through a bit mask and scales it to 8 bits.
struct MaskChannel {
  std::uint32_t mask = 0;
  int shift = 0;
  int bits = 0;

  // shift becomes the position of the lowest set bit, and bits the count of contiguous set bits
  // from there. Example: 0x03E0 gives shift 5, bits 5.
  explicit MaskChannel(std::uint32_t m = 0) : mask(m) {
    if (!m) return;
    while (!((m >> shift) & 1)) ++shift;
    while (shift + bits < 32 && ((m >> (shift + bits)) & 1)) ++bits;
  }
  std::uint8_t Get(std::uint32_t v) const {
    if (!mask) return 0;
    std::uint32_t x = (v & mask) >> shift;
    std::uint32_t max = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
    // The value is scaled to 0..255 with rounding. Example: a 5-bit value of 16 gives (16*255 +
    // 15) / 31 = 132.
    return static_cast<std::uint8_t>((static_cast<std::uint64_t>(x) * 255 + max / 2) / max);
  }
};

// Little-endian writes, the low byte first.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

DecodedImage DecodeBmp(std::span<const std::uint8_t> bytes) {
  const std::size_t size = bytes.size();
  const std::uint8_t* data = bytes.data();
  // The check needs the 14-byte file header plus at least the 12-byte oldest info header.
  if (size < 14 + 12 || data[0] != 'B' || data[1] != 'M')
    return Fail(u"The data is not a BMP image (no \"BM\" signature).");
  // Offset 10 holds where the pixels start; offset 14 holds the info header's size.
  const std::uint32_t pixel_offset = U32(data + 10);
  const std::uint32_t header_size = U32(data + 14);
  // The sum is taken in 64 bits, so a huge header size cannot wrap around and pass the check.
  if (header_size < 12 || 14 + static_cast<std::uint64_t>(header_size) > size)
    return Fail(u"The BMP image is truncated in its header.");

  std::int64_t width, height;
  std::uint32_t bpp, compression = kRgb, colors_used = 0;
  std::size_t palette_entry = 4;
  if (header_size == 12) {  // the oldest header: 16-bit sizes, 3-byte palette entries
    width = U16(data + 18);
    // Width is read unsigned, but height is read as signed 16 bits, so a negative value marks
    // top-down rows here too.
    height = static_cast<std::int16_t>(U16(data + 20));
    bpp = U16(data + 24);
    palette_entry = 3;
  } else {
    // Header sizes between 12 and 40 are rejected.
    if (header_size < 40) return Fail(u"The BMP image has an unknown header.");
    width = static_cast<std::int32_t>(U32(data + 18));
    height = static_cast<std::int32_t>(U32(data + 22));
    bpp = U16(data + 28);
    compression = U32(data + 30);
    colors_used = U32(data + 46);
  }
  const bool top_down = height < 0;
  if (top_down) height = -height;
  if (width <= 0 || height <= 0) return Fail(u"The BMP image has no pixels (width or height 0).");
  // Width fits in 31 bits and height in 32 after negation, so the 64-bit product cannot overflow.
  if (width * height > kMaxImagePixels) return Fail(u"The BMP image is too large.");
  if (compression == kRle8 || compression == kRle4)
    return Fail(u"Run-length compressed BMP images are not supported.");
  if (compression != kRgb && compression != kBitFields && compression != kAlphaBitFields)
    return Fail(u"The BMP image uses an unsupported compression.");
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
    return Fail(u"The BMP image has an unsupported number of bits per pixel.");
  if ((compression == kBitFields || compression == kAlphaBitFields) && bpp != 16 && bpp != 32)
    return Fail(u"The BMP image has bit fields with an unsupported pixel size.");

  // Channel masks: in the header (V4 and later), or after a 40-byte header.
  MaskChannel red, green, blue, alpha;
  // Plain 32-bit images keep their fourth byte as alpha.
  bool has_alpha = bpp == 32;
  if (compression == kBitFields || compression == kAlphaBitFields) {
    const std::size_t masks_at = 14 + 40;
    // The masks are read right after a 40-byte header. There are four masks for alpha bit fields
    // or for headers of 56 bytes or more, otherwise three.
    const int count = compression == kAlphaBitFields || header_size >= 56 ? 4 : 3;
    if (masks_at + 4 * count > size) return Fail(u"The BMP image is truncated in its colour masks.");
    red = MaskChannel(U32(data + masks_at));
    green = MaskChannel(U32(data + masks_at + 4));
    blue = MaskChannel(U32(data + masks_at + 8));
    alpha = MaskChannel(count == 4 ? U32(data + masks_at + 12) : 0);
    has_alpha = alpha.mask != 0;
  } else if (bpp == 16) {
    red = MaskChannel(0x7C00);
    green = MaskChannel(0x03E0);
    blue = MaskChannel(0x001F);
    has_alpha = false;
  }

  std::array<std::uint32_t, 256> palette{};
  if (bpp <= 8) {
    // colors_used 0 means the full 2^bpp entries, and larger counts are capped. Example: bpp 4
    // with colors_used 300 reads 16 entries.
    std::size_t count = colors_used ? colors_used : (1u << bpp);
    count = std::min<std::size_t>(count, std::size_t{1} << bpp);
    const std::size_t palette_at = 14 + header_size +
                                   (compression == kBitFields && header_size == 40 ? 12 : 0);
    if (palette_at + count * palette_entry > size)
      return Fail(u"The BMP image is truncated in its colour table.");
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint8_t* e = data + palette_at + i * palette_entry;
      // Entries are stored as B, G, R; the fourth byte of 4-byte entries is ignored, so palette
      // colours get alpha 0.
      palette[i] = e[0] | (e[1] << 8) | (e[2] << 16);
    }
  }

  // Each row is rounded up to whole 4-byte words. Example: width 3 at 24 bpp is 72 bits, (72 + 31)
  // / 32 = 3 words, so 12 bytes.
  const std::uint64_t stride = ((static_cast<std::uint64_t>(width) * bpp + 31) / 32) * 4;
  // pixel_offset is checked first, so size - pixel_offset cannot underflow.
  if (pixel_offset > size || stride * static_cast<std::uint64_t>(height) > size - pixel_offset)
    return Fail(u"The BMP image is truncated in its pixel data.");

  DecodedImage out;
  out.info.format = ImageFormat::Bmp;
  out.info.bitsPerPixel = static_cast<int>(bpp);
  out.info.hasAlpha = has_alpha;
  // The output has four bytes per pixel for every 32-bit image, and for 16-bit images only when an
  // alpha mask is present.
  const bool wide = bpp == 32 || (bpp == 16 && has_alpha);
  out.bitmap.Reset(static_cast<int>(width), static_cast<int>(height),
                   wide ? PixelFormat::Bgra32 : PixelFormat::Bgr24);
  const int out_bpp = out.bitmap.BytesPerPixel();
  for (std::int64_t y = 0; y < height; ++y) {
    const std::uint8_t* src = data + pixel_offset + stride * static_cast<std::uint64_t>(y);
    // Bottom-up files store the bottom image row first.
    const int row = static_cast<int>(top_down ? y : height - 1 - y);
    std::uint8_t* dst = out.bitmap.Row(row);
    for (std::int64_t x = 0; x < width; ++x, dst += out_bpp) {
      std::uint32_t bgr = 0;  // B | G << 8 | R << 16 | A << 24
      switch (bpp) {
        // The most significant bit is the leftmost pixel. Example: x = 9 reads byte 1 shifted
        // right by 6.
        case 1: bgr = palette[(src[x >> 3] >> (7 - (x & 7))) & 1]; break;
        // The high nibble holds the even (left) pixel.
        case 4: bgr = palette[(src[x >> 1] >> (x & 1 ? 0 : 4)) & 0xF]; break;
        case 8: bgr = palette[src[x]]; break;
        case 24: bgr = src[3 * x] | (src[3 * x + 1] << 8) | (src[3 * x + 2] << 16); break;
        case 16:
        case 32: {
          std::uint32_t v = bpp == 16 ? U16(src + 2 * x) : U32(src + 4 * x);
          // Plain 32-bit pixels are copied as stored, their fourth byte becoming alpha.
          if (bpp == 32 && compression == kRgb) {
            bgr = v;
          } else {
            bgr = blue.Get(v) | (green.Get(v) << 8) | (red.Get(v) << 16) |
                  (static_cast<std::uint32_t>(alpha.Get(v)) << 24);
          }
          break;
        }
      }
      dst[0] = static_cast<std::uint8_t>(bgr);
      dst[1] = static_cast<std::uint8_t>(bgr >> 8);
      dst[2] = static_cast<std::uint8_t>(bgr >> 16);
      // For 24-bit output the alpha byte is dropped.
      if (out_bpp == 4) dst[3] = static_cast<std::uint8_t>(bgr >> 24);
    }
  }
  return out;
}

// Writes a 40-byte info header with no palette and bottom-up rows at the bitmap's own 3 or 4 bytes
// per pixel. Returns an empty string on success, otherwise the error message.
std::u16string EncodeBmp(const PixelBitmap& bitmap, std::vector<std::uint8_t>* out) {
  if (!out) return u"No output buffer for the BMP image.";
  if (bitmap.Empty()) return u"An empty bitmap cannot be written as a BMP image.";
  const int bpp = bitmap.BytesPerPixel();
  // Example of rounding each row to 4 bytes: width 3 at 3 bytes per pixel needs 9 bytes and is
  // padded to 12.
  const std::uint32_t stride = (static_cast<std::uint32_t>(bitmap.Width()) * bpp + 3) & ~3u;
  const std::uint32_t image_size = stride * static_cast<std::uint32_t>(bitmap.Height());
  const std::uint32_t offset = 14 + 40;
  out->clear();
  out->reserve(offset + image_size);
  out->push_back('B');
  out->push_back('M');
  // The file-size field: headers plus pixel data.
  Put32(*out, offset + image_size);
  Put32(*out, 0);
  Put32(*out, offset);
  Put32(*out, 40);
  Put32(*out, static_cast<std::uint32_t>(bitmap.Width()));
  Put32(*out, static_cast<std::uint32_t>(bitmap.Height()));  // bottom-up rows
  Put16(*out, 1);
  Put16(*out, static_cast<std::uint32_t>(bpp * 8));
  Put32(*out, kRgb);
  Put32(*out, image_size);
  Put32(*out, 3780);  // 96 dots per inch
  Put32(*out, 3780);
  Put32(*out, 0);
  Put32(*out, 0);
  // Rows go out from Row(Height() - 1) down to Row(0), each padded with zero bytes up to the
  // stride.
  for (int y = bitmap.Height() - 1; y >= 0; --y) {
    const std::uint8_t* row = bitmap.Row(y);
    out->insert(out->end(), row, row + bitmap.Width() * bpp);
    out->resize(out->size() + (stride - bitmap.Width() * bpp), 0);
  }
  return {};
}

}  // namespace wt
