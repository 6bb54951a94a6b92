// PNG files through libpng's simplified interface: any PNG in, 32-bit BGRA out (straight
// alpha); 24- or 32-bit out.
#include <png.h>

#include <cstring>

#include "platform/gdi/ImageCodecs.h"
#include "platform/kernel/Unicode.h"

namespace wt {
namespace {

// Builds the prefix, then libpng's own message in parentheses when image.message is not empty,
// then a full stop, and converts the UTF-8 text.
std::u16string PngError(const char* prefix, const png_image& image) {
  std::string text = prefix;
  if (image.message[0]) {
    text += " (";
    text += image.message;
    text += ")";
  }
  text += ".";
  return Utf8ToUtf16(text);
}

}  // namespace

DecodedImage DecodePng(std::span<const std::uint8_t> bytes) {
  DecodedImage out;
  out.info.format = ImageFormat::Png;
  png_image image;
  // The simplified reader needs the png_image to start zeroed, with only the version set.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  // At least eight bytes are needed for the signature check, so shorter data is rejected before
  // libpng sees it.
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
    out.error = u"The data is not a PNG image (no PNG signature).";
    return out;
  }
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    out.error = PngError("The PNG image cannot be read", image);
    return out;
  }
  // Besides the pixel cap, each side is kept at or below 0x7FFFFFF, so the int casts below and a
  // stride of width times 4 bytes stay within a signed 32-bit value.
  if (static_cast<std::int64_t>(image.width) * image.height > kMaxImagePixels ||
      image.width > 0x7FFFFFF || image.height > 0x7FFFFFF) {
    png_image_free(&image);
    out.error = u"The PNG image is too large.";
    return out;
  }
  // The file's own format is saved before image.format is overwritten, so hasAlpha and
  // bitsPerPixel describe the source. For example, 16-bit RGBA gives 4 channels times 16, which is
  // 64.
  const png_uint_32 source_format = image.format;
  out.info.hasAlpha = (source_format & PNG_FORMAT_FLAG_ALPHA) != 0;
  out.info.bitsPerPixel = static_cast<int>(PNG_IMAGE_PIXEL_CHANNELS(source_format)) *
                          ((source_format & PNG_FORMAT_FLAG_LINEAR) ? 16 : 8);
  // Asking for PNG_FORMAT_BGRA makes libpng convert every source into the layout that Reset
  // allocates by default: Bgra32, top-down.
  image.format = PNG_FORMAT_BGRA;
  out.bitmap.Reset(static_cast<int>(image.width), static_cast<int>(image.height));
  // Row(0) is the top row and Stride() is the positive padded pitch of a top-down bitmap, so
  // libpng fills the rows downward at the bitmap's own spacing.
  if (!png_image_finish_read(&image, nullptr, out.bitmap.Row(0),
                             static_cast<png_int_32>(out.bitmap.Stride()), nullptr)) {
    out.error = PngError("The PNG image is damaged", image);
    out.bitmap = PixelBitmap();
    png_image_free(&image);
    return out;
  }
  return out;
}

// Returns an empty string on success, otherwise a message; *out holds the encoded file only on
// success.
std::u16string EncodePng(const PixelBitmap& bitmap, std::vector<std::uint8_t>* out, PngAlpha alpha) {
  if (!out) return u"No output buffer for the PNG image.";
  if (bitmap.Empty()) return u"An empty bitmap cannot be written as a PNG image.";
  // The simplified writer takes packed rows; an opaque copy drops the alpha byte.
  PixelBitmap packed = bitmap.Format() == PixelFormat::Bgra32 && alpha == PngAlpha::Opaque
                           ? bitmap.ConvertedTo(PixelFormat::Bgr24)
                           : bitmap;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(packed.Width());
  image.height = static_cast<png_uint_32>(packed.Height());
  // Only two layouts reach libpng: BGRA for a 32-bit copy that keeps alpha, and BGR for 24-bit
  // bitmaps and for opaque copies.
  image.format = packed.Format() == PixelFormat::Bgra32 ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
  const png_int_32 stride = static_cast<png_int_32>(packed.Stride());
  // libpng takes the lowest address and a negative stride for bottom-up memory.
  const void* first_row =
      packed.Order() == RowOrder::TopDown ? packed.Row(0) : packed.Row(packed.Height() - 1);
  // The first call passes a null buffer, so libpng only reports the needed size. The second call
  // writes into a buffer of that size and reports the final size, hence the second resize.
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, first_row, stride, nullptr)) {
    return PngError("The PNG image cannot be written", image);
  }
  out->resize(size);
  if (!png_image_write_to_memory(&image, out->data(), &size, 0, first_row, stride, nullptr)) {
    // On failure the output is emptied, so no partial file remains.
    out->clear();
    return PngError("The PNG image cannot be written", image);
  }
  out->resize(size);
  return {};
}

}  // namespace wt
