/*
 * Loads skin pictures into Picture values of top-down RGBA pixels. ReadBmp and ReadPng first read
 * the whole file into memory through Slurp, then parse it: BMP headers are decoded by hand from
 * little-endian fields, while PNG bytes go to libpng through a memory read callback that advances
 * a PngInput cursor. Every failure goes through Fail, which stores the reason when an error string
 * is given and returns a default Picture whose width is 0; callers check that width. SkinPath and
 * ResourcePath build paths under the source tree's skin folder.
 */
#include "SkinFiles_support.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include <png.h>

namespace wt::skintest {
namespace {

// The caller must keep at + 3 inside d; ReadBmp guarantees this by requiring at least 54 bytes
// before reading offsets up to 30. The top byte is widened first so that shifting it by 24 cannot
// reach the sign bit of an int.
std::uint32_t Le32(const std::vector<std::uint8_t>& d, size_t at) {
  return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (static_cast<std::uint32_t>(d[at + 3]) << 24);
}

// Returns false only when the file cannot be opened. An empty file yields an empty vector and
// true, so the format checks reject it.
bool Slurp(const std::string& path, std::vector<std::uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Returns a default Picture, so width 0 is what marks failure.
Picture Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return {};
}

// A read cursor over a buffer the caller owns. at counts the bytes libpng has consumed so far.
struct PngInput {
  const std::uint8_t* data;
  size_t size, at;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t len) {
  auto* in = static_cast<PngInput*>(png_get_io_ptr(png));
  // png_error does not return: it jumps back to the setjmp in ReadPngBytes, so truncated data ends
  // as "corrupt PNG".
  if (in->at + len > in->size) png_error(png, "truncated");
  std::memcpy(out, in->data + in->at, len);
  in->at += len;
}

}  // namespace

Picture ReadBmp(const std::string& path, std::string* error) {
  std::vector<std::uint8_t> d;
  if (!Slurp(path, d)) return Fail(error, "cannot read " + path);
  // 54 bytes is the 14-byte file header plus the 40-byte info header, and every field read below
  // lies inside it.
  if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return Fail(error, "not a BMP");
  auto width = static_cast<std::int32_t>(Le32(d, 18)), height = static_cast<std::int32_t>(Le32(d, 22));
  int bits = d[28] | (d[29] << 8);
  std::uint32_t offset = Le32(d, 10);
  // Offset 30 is the compression field, and only 0 is accepted. A negative height is allowed
  // because it marks top-down row order.
  if (bits != 24 || Le32(d, 30) != 0 || width <= 0 || height == 0) return Fail(error, "not an uncompressed 24-bit BMP");
  bool bottom_up = height > 0;
  int h = bottom_up ? height : -height;
  // Stored rows are padded to a multiple of 4 bytes. For example, width 634 gives 1902 bytes, then
  // 1905 after adding 3, then 1904 after masking.
  size_t row = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
  if (offset + row * static_cast<size_t>(h) > d.size()) return Fail(error, "pixel data truncated");
  Picture p{width, h, 24, std::vector<Rgba>(static_cast<size_t>(width) * h)};
  for (int y = 0; y < h; ++y) {
    // In a bottom-up file the first output row comes from the last stored row.
    const std::uint8_t* src = d.data() + offset + row * static_cast<size_t>(bottom_up ? h - 1 - y : y);
    // BMP stores each pixel as blue, green, red, and every pixel is made fully opaque.
    for (int x = 0; x < width; ++x) p.pixels[static_cast<size_t>(y) * width + x] = {src[3 * x + 2], src[3 * x + 1], src[3 * x], 255};
  }
  return p;
}

Picture ReadPngBytes(const std::uint8_t* data, size_t size, std::string* error) {
  if (size < 8 || png_sig_cmp(data, 0, 8) != 0) return Fail(error, "not a PNG");
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  PngInput input{data, size, 0};
  Picture p;
  // A later png_error inside libpng jumps back here, so this one branch frees the libpng
  // structures both when creation fails and when decoding fails.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return Fail(error, "corrupt PNG");
  }
  png_set_read_fn(png, &input, ReadFromMemory);
  png_read_info(png, info);
  int color_type = png_get_color_type(png, info);
  p.width = static_cast<int>(png_get_image_width(png, info));
  p.height = static_cast<int>(png_get_image_height(png, info));
  // Taken before any transforms, so it reflects the stored format; for example, 8-bit RGBA gives 8
  // × 4 = 32.
  p.bits = png_get_bit_depth(png, info) * png_get_channels(png, info);
  // Together these transforms turn every input into 8-bit RGBA. They add an opaque alpha where the
  // image has none, expand palette and low-depth grey, reduce 16-bit samples to 8, and widen grey
  // to RGB. The buffer below assumes exactly 4 bytes per pixel.
  if (color_type != PNG_COLOR_TYPE_RGBA) png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_read_update_info(png, info);
  std::vector<std::uint8_t> rows(static_cast<size_t>(p.width) * p.height * 4);
  std::vector<png_bytep> pointers(static_cast<size_t>(p.height));
  // Each row pointer points into the one contiguous buffer, at a stride of width × 4 bytes.
  for (int y = 0; y < p.height; ++y) pointers[static_cast<size_t>(y)] = rows.data() + static_cast<size_t>(y) * p.width * 4;
  png_read_image(png, pointers.data());
  png_destroy_read_struct(&png, &info, nullptr);
  p.pixels.resize(static_cast<size_t>(p.width) * p.height);
  for (size_t i = 0; i < p.pixels.size(); ++i) p.pixels[i] = {rows[4 * i], rows[4 * i + 1], rows[4 * i + 2], rows[4 * i + 3]};
  return p;
}

Picture ReadPng(const std::string& path, std::string* error) {
  std::vector<std::uint8_t> d;
  if (!Slurp(path, d)) return Fail(error, "cannot read " + path);
  return ReadPngBytes(d.data(), d.size(), error);
}

// WT_SOURCE_DIR is supplied by the build.
std::string SkinPath(const std::string& name) { return std::string(WT_SOURCE_DIR) + "/skins/dadidu/" + name; }
std::string ResourcePath(const std::string& name) {
  return std::string(WT_SOURCE_DIR) + "/skins/dadidu/resources/" + name;
}

}  // namespace wt::skintest
