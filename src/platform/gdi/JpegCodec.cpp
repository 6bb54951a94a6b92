// JPEG files through libjpeg: baseline and progressive, colour, greyscale and CMYK, read into a
// 24-bit bitmap.
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>  // needs size_t and FILE declared first

#include "platform/gdi/ImageCodecs.h"
#include "platform/kernel/Unicode.h"

namespace wt {
namespace {

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnError(j_common_ptr info) {
  auto* err = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, err->message);
  std::longjmp(err->jump, 1);
}

void OnMessage(j_common_ptr, int) {}  // warnings (damaged but readable data) are not printed

// Converts one decoded row to B, G, R. CMYK from JPEG files is stored inverted (Adobe).
void StoreRow(const std::uint8_t* in, int components, bool inverted_cmyk, int width,
              std::uint8_t* out) {
  for (int x = 0; x < width; ++x, out += 3) {
    const std::uint8_t* p = in + x * components;
    if (components == 4) {
      unsigned c = p[0], m = p[1], y = p[2], k = p[3];
      if (!inverted_cmyk) { c = 255 - c; m = 255 - m; y = 255 - y; k = 255 - k; }
      out[0] = static_cast<std::uint8_t>((y * k + 127) / 255);
      out[1] = static_cast<std::uint8_t>((m * k + 127) / 255);
      out[2] = static_cast<std::uint8_t>((c * k + 127) / 255);
    } else {
      out[0] = p[0];
      out[1] = p[1];
      out[2] = p[2];
    }
  }
}

// Runs libpng-style setjmp error handling: nothing with a destructor is created between the
// setjmp and the end of the decode, so a jump out of the library skips no destructor.
bool DecodeInto(std::span<const std::uint8_t> bytes, DecodedImage* out, std::vector<std::uint8_t>* row) {
  jpeg_decompress_struct info;
  ErrorManager err;
  std::memset(&info, 0, sizeof info);
  info.err = jpeg_std_error(&err.base);
  err.base.error_exit = OnError;
  err.base.emit_message = OnMessage;
  err.message[0] = 0;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    std::string text = "The JPEG image is damaged (";
    text += err.message;
    text += ").";
    out->error = Utf8ToUtf16(text);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  if (static_cast<std::int64_t>(info.image_width) * info.image_height > kMaxImagePixels) {
    jpeg_destroy_decompress(&info);
    out->error = u"The JPEG image is too large.";
    return false;
  }
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  const bool adobe = info.saw_Adobe_marker;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
  info.mem->max_memory_to_use = 512L * 1024 * 1024;
  jpeg_start_decompress(&info);
  const int width = static_cast<int>(info.output_width);
  const int height = static_cast<int>(info.output_height);
  const int components = info.output_components;
  out->info.bitsPerPixel = info.num_components * 8;
  out->bitmap.Reset(width, height, PixelFormat::Bgr24);
  row->resize(static_cast<std::size_t>(width) * components);
  while (info.output_scanline < info.output_height) {
    JSAMPROW rows[1] = {row->data()};
    const int y = static_cast<int>(info.output_scanline);
    if (jpeg_read_scanlines(&info, rows, 1) != 1) break;
    StoreRow(row->data(), components, adobe, width, out->bitmap.Row(y));
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

DecodedImage DecodeJpeg(std::span<const std::uint8_t> bytes) {
  DecodedImage out;
  out.info.format = ImageFormat::Jpeg;
  if (bytes.size() < 3 || bytes[0] != 0xFF || bytes[1] != 0xD8 || bytes[2] != 0xFF) {
    out.error = u"The data is not a JPEG image (no JPEG signature).";
    return out;
  }
  std::vector<std::uint8_t> row;
  if (!DecodeInto(bytes, &out, &row)) out.bitmap = PixelBitmap();
  return out;
}

}  // namespace wt
