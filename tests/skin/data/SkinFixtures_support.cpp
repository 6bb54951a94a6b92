/*
 * Builds inputs for the skin-data tests. Solid bitmaps are encoded into BMP or PNG bytes, and
 * libjpeg makes a flat grey JPEG. Text becomes UTF-8 with a byte-order mark. LoadPacked writes
 * Options.dat and the images into one package and reads it back through the package reader. The
 * options it yields are parsed, and the model is loaded with the given hue and saturation. TempDir
 * makes a unique folder under the build directory and removes it, with everything inside, when
 * destroyed.
 */
#include "skin/data/SkinFixtures.h"

#include <jpeglib.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/gdi/ImageCodecs.h"
#include "platform/kernel/Unicode.h"
#include "skin/data/SkinLoader.h"
#include "skin/data/SkinOptions.h"
#include "skin/data/SkinPack.h"

namespace wt::test {

PixelBitmap Solid24(int width, int height, std::uint32_t rgb) {
  PixelBitmap b(width, height, PixelFormat::Bgr24);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = b.Row(y);
    for (int x = 0; x < width; ++x) {
      // Each pixel is stored as blue, green, red, so the low byte of 0xRRGGBB goes first.
      row[x * 3] = static_cast<std::uint8_t>(rgb);
      row[x * 3 + 1] = static_cast<std::uint8_t>(rgb >> 8);
      row[x * 3 + 2] = static_cast<std::uint8_t>(rgb >> 16);
    }
  }
  return b;
}

PixelBitmap Solid32(int width, int height, std::uint32_t pixel) {
  PixelBitmap b(width, height, PixelFormat::Bgra32);
  b.Fill(pixel);
  return b;
}

std::vector<std::uint8_t> BmpBytes(const PixelBitmap& bitmap) {
  std::vector<std::uint8_t> out;
  EncodeBmp(bitmap, &out);
  return out;
}

std::vector<std::uint8_t> PngBytes(const PixelBitmap& bitmap) {
  std::vector<std::uint8_t> out;
  EncodePng(bitmap, &out, PngAlpha::Keep);
  return out;
}

std::vector<std::uint8_t> JpegBytes(int width, int height, std::uint8_t grey) {
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // jpeg_mem_dest has libjpeg allocate the output buffer, and buffer and size hold the result once
  // compression finishes.
  jpeg_mem_dest(&c, &buffer, &size);
  c.image_width = static_cast<JDIMENSION>(width);
  c.image_height = static_cast<JDIMENSION>(height);
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_start_compress(&c, TRUE);
  // Every scanline is the same row, with all three components set to the grey value, so one row
  // buffer serves the whole image.
  std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3, grey);
  while (c.next_scanline < c.image_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&c, rows, 1);
  }
  jpeg_finish_compress(&c);
  // The encoded bytes are copied out before the compressor is destroyed, and the buffer libjpeg
  // allocated is freed with free.
  std::vector<std::uint8_t> out(buffer, buffer + size);
  jpeg_destroy_compress(&c);
  std::free(buffer);
  return out;
}

std::vector<std::uint8_t> TextBytes(std::u16string_view text) {
  std::string utf8 = "\xEF\xBB\xBF" + Utf16ToUtf8(text);
  return {utf8.begin(), utf8.end()};
}

void LoadPacked(SkinModel& model, std::u16string_view options, const std::vector<PackageMember>& images,
                std::u16string_view common_sections, int hue, int saturation) {
  // Options.dat is always the first member, and the given images follow in order.
  std::vector<PackageMember> members = {{u"Options.dat", TextBytes(options)}};
  members.insert(members.end(), images.begin(), images.end());
  auto bytes = WritePackage(members);
  auto convertor = std::make_unique<TacSkinConvertor>();
  // The convertor reads from bytes without owning them, and it is detached after reading, while
  // bytes still exists.
  convertor->LendSource(bytes);
  PackageReader(convertor);
  convertor->DetachSource();
  SkinOptions parsed = SkinOptions::FromBytes(*convertor->Options);
  SkinOptions common = SkinOptions::FromText(common_sections);
  SkinLoadRequest request;
  request.options = &parsed;
  // An empty common-sections text means none: the request gets null instead of an empty parsed
  // set.
  request.common_sections = common_sections.empty() ? nullptr : &common;
  request.images.package = convertor.get();
  request.hue_offset = hue;
  request.saturation = saturation;
  LoadSkinModel(model, request);
}

TempDir::TempDir() {
  std::string pattern = std::string(WT_BINARY_DIR) + "/skindata_XXXXXX";
  char* made = ::mkdtemp(pattern.data());
  // If mkdtemp fails, the path becomes "/nonexistent/", a folder this code never creates, instead
  // of an empty path that would point at the working directory.
  path_ = PathFromNative(made != nullptr ? std::string(made) + "/" : std::string("/nonexistent/"));
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error-code overload is used so that a failed removal cannot throw out of the destructor.
  std::filesystem::remove_all(native(), ec);
}

std::string TempDir::native() const { return PathToNative(path_); }

void TempDir::Write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const {
  // The file is opened as a temporary and written in binary. The folder for relative must already
  // exist; MakeDir creates it.
  std::ofstream(native() + relative, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void TempDir::MakeDir(const std::string& relative) const {
  std::filesystem::create_directories(native() + relative);
}

}  // namespace wt::test
