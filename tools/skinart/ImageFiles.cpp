/*
 * Encodes a PixelBitmap as BMP or PNG bytes in memory, then hands them to WriteWhole, which writes
 * a temporary file beside the target and renames it into place. Each pixel is read as one 32-bit
 * word with blue in the low byte, then green, red and alpha in the top byte, which is the layout
 * Canvas::Set writes. Put16 and Put32 build the little-endian BMP header fields. libpng writes
 * through the PngToVector callback into a vector instead of into a file.
 */
#include "ImageFiles.h"

#include <cstdio>
#include <fstream>
#include <vector>

#include <png.h>

namespace wt::skinart {
namespace {

// Low byte first, as BMP headers store numbers: 0x1234 becomes 0x34, 0x12.
void Put16(std::vector<unsigned char>& out, unsigned v) {
  out.push_back(v & 0xFF);
  out.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<unsigned char>& out, unsigned v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Writes next to the target and renames, so a failed run keeps the previous file intact.
bool WriteWhole(const std::string& path, const std::vector<unsigned char>& bytes) {
  // A file already named path + ".tmp" is truncated and reused.
  std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The stream's failure state persists, so this check also catches a failed write; the partial
    // temp file is removed.
    if (!out.flush()) {
      std::remove(temp.c_str());
      return false;
    }
  }
  // If the rename fails, the target keeps its old contents and the temp file is removed.
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

// libpng calls this for each chunk of encoded output; the io pointer is the vector given to
// png_set_write_fn.
void PngToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

}  // namespace

bool WriteBmp24(const std::string& path, const PixelBitmap& bmp) {
  // BMP rows are padded to a multiple of 4 bytes: width 5 gives 15 bytes, padded to 16.
  const unsigned row_bytes = (static_cast<unsigned>(bmp.Width()) * 3 + 3) & ~3u;
  const unsigned image_bytes = row_bytes * static_cast<unsigned>(bmp.Height());
  std::vector<unsigned char> out;
  // 54 is the 14-byte file header plus the 40-byte info header, which is also the offset of the
  // pixels.
  out.reserve(54 + image_bytes);
  out.push_back('B');
  out.push_back('M');
  // File size, reserved zero, pixel offset and info header size, in that order.
  Put32(out, 54 + image_bytes);
  Put32(out, 0);
  Put32(out, 54);
  Put32(out, 40);
  Put32(out, static_cast<unsigned>(bmp.Width()));
  Put32(out, static_cast<unsigned>(bmp.Height()));  // positive: rows stored bottom-up
  Put16(out, 1);
  Put16(out, 24);
  Put32(out, 0);  // no compression
  Put32(out, image_bytes);
  Put32(out, 2835);  // 72 dpi
  Put32(out, 2835);
  Put32(out, 0);
  Put32(out, 0);
  for (int y = bmp.Height() - 1; y >= 0; --y) {
    const std::uint32_t* row = bmp.Row32(y);
    for (int x = 0; x < bmp.Width(); ++x) {
      // BMP stores blue, green, red, which are the low three bytes of the word in that order.
      out.push_back(row[x] & 0xFF);
      out.push_back((row[x] >> 8) & 0xFF);
      out.push_back((row[x] >> 16) & 0xFF);
    }
    for (unsigned pad = static_cast<unsigned>(bmp.Width()) * 3; pad < row_bytes; ++pad) out.push_back(0);
  }
  return WriteWhole(path, out);
}

bool WritePng(const std::string& path, const PixelBitmap& bmp, bool opaque) {
  // No error callbacks are given, so libpng errors return through the setjmp below.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  std::vector<unsigned char> out;
  // Sized for RGBA; the opaque case fills only 3 bytes per pixel.
  std::vector<unsigned char> row(static_cast<size_t>(bmp.Width()) * 4);
  // setjmp returns nonzero when a later libpng call fails; both structs are then freed and nothing
  // is written to disk.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_set_write_fn(png, &out, PngToVector, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(bmp.Width()), static_cast<png_uint_32>(bmp.Height()), 8,
               opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < bmp.Height(); ++y) {
    const std::uint32_t* src = bmp.Row32(y);
    unsigned char* dst = row.data();
    for (int x = 0; x < bmp.Width(); ++x) {
      *dst++ = (src[x] >> 16) & 0xFF;
      *dst++ = (src[x] >> 8) & 0xFF;
      *dst++ = src[x] & 0xFF;
      // Alpha is copied as is, so the PNG holds straight alpha.
      if (!opaque) *dst++ = (src[x] >> 24) & 0xFF;
    }
    png_write_row(png, row.data());
  }
  // The encoded stream is complete only after png_write_end, so the bytes go to disk after it.
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return WriteWhole(path, out);
}

}  // namespace wt::skinart
