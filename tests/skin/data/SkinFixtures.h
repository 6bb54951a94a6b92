#pragma once
// Small skins for the tests: images encoded on the fly, packages written with the package
// writer, temporary skin folders, and a model loaded from them.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/PixelBitmap.h"
#include "skin/data/SkinModel.h"
#include "skin/data/SkinPackWriter.h"

namespace wt::test {

// A 24-bit bitmap filled with 0xRRGGBB.
PixelBitmap Solid24(int width, int height, std::uint32_t rgb);
// A 32-bit bitmap filled with the pixel value A<<24 | R<<16 | G<<8 | B.
PixelBitmap Solid32(int width, int height, std::uint32_t pixel);

std::vector<std::uint8_t> BmpBytes(const PixelBitmap& bitmap);
std::vector<std::uint8_t> PngBytes(const PixelBitmap& bitmap);  // 32-bit with alpha
std::vector<std::uint8_t> JpegBytes(int width, int height, std::uint8_t grey);
std::vector<std::uint8_t> TextBytes(std::u16string_view text);  // UTF-8 with a byte-order mark

// Loads options text and package members into a model as a packed skin does (no hue or
// saturation, no common sections unless given).
void LoadPacked(SkinModel& model, std::u16string_view options, const std::vector<PackageMember>& images,
                std::u16string_view common_sections = {}, int hue = 0, int saturation = 0);

// A temporary folder removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::u16string& path() const { return path_; }  // ends in "/"
  std::string native() const;
  void Write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const;
  void MakeDir(const std::string& relative) const;

 private:
  std::u16string path_;
};

}  // namespace wt::test
