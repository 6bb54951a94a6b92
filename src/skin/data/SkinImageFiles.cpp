/*
 * Turns a skin image, named as a package member or as a file in the skin folder, into a 32-bit
 * PixelBitmap. LoadSkinImage uses the package when the source has one and the folder otherwise.
 * Both ways end in Decode, which picks the codec by the caller's type, drops images that fail or
 * have no size, and normalises pixels with ConvertTo32 and, for PNG, ClearTransparentWhite.
 * Failures return null instead of throwing, and only a failed decode leaves a warning.
 */
#include "skin/data/SkinImageFiles.h"

#include "platform/gdi/ImageCodecs.h"
#include "skin/data/SkinFileSystemSeam.h"
#include "skin/data/SkinLoadPlace.h"
#include "skin/data/SkinPack.h"

namespace wt {
namespace {

std::unique_ptr<PixelBitmap> Decode(std::span<const std::uint8_t> bytes, SkinImageType type,
                                    std::u16string_view name) {
  DecodedImage decoded;
  switch (type) {
    case SkinImageType::Bitmap: decoded = DecodeBmp(bytes); break;
    case SkinImageType::Png: decoded = DecodePng(bytes); break;
    case SkinImageType::Jpeg: decoded = DecodeJpeg(bytes); break;
  }
  // A failed decode is recorded as a load warning naming the member or path; a zero-sized image
  // below returns null with no warning.
  if (!decoded.ok()) {
    AddSkinLoadWarning(u"The image \"" + std::u16string(name) + u"\" cannot be decoded and is left out");
    return nullptr;
  }
  if (decoded.bitmap.Width() <= 0 || decoded.bitmap.Height() <= 0) return nullptr;
  auto image = std::make_unique<PixelBitmap>(std::move(decoded.bitmap));
  ConvertTo32(*image);
  // ConvertTo32 returns early for 32-bit input, so a PNG that arrives with alpha keeps it and only
  // its fully transparent white pixels are zeroed.
  if (type == SkinImageType::Png) ClearTransparentWhite(*image);
  return image;
}

}  // namespace

std::u16string SkinFilePath(std::u16string_view folder, std::u16string_view name) {
  if (!name.empty() && name.front() == u'/') return std::u16string(name);
  return ResolveSkinPathNoCase(folder, name);
}

std::unique_ptr<PixelBitmap> LoadSkinImageFile(std::u16string_view folder, std::u16string_view name,
                                               SkinImageType type) {
  if (name.empty()) return nullptr;
  std::u16string path = SkinFilePath(folder, name);
  // A missing file returns null here without reaching ReadSkinFile.
  if (!SkinFileExists(path)) return nullptr;
  std::vector<std::uint8_t> bytes;
  try {
    bytes = ReadSkinFile(path);
  } catch (...) {
    return nullptr;  // an image that cannot be read counts as missing
  }
  return Decode(bytes, type, path);
}

std::unique_ptr<PixelBitmap> LoadSkinImage(const SkinImageSource& source, std::u16string_view name,
                                           SkinImageType type) {
  if (source.package == nullptr) return LoadSkinImageFile(source.folder, name, type);
  const TacImageItem* member = source.package->FindMember(name);
  if (member == nullptr) return nullptr;
  return Decode(member->Data, type, member->Name);
}

void ConvertTo32(PixelBitmap& image) {
  if (image.Format() == PixelFormat::Bgra32) return;
  PixelBitmap converted(image.Width(), image.Height(), PixelFormat::Bgra32);
  for (int y = 0; y < image.Height(); ++y) {
    const std::uint8_t* src = image.Row(y);
    std::uint32_t* dst = converted.Row32(y);
    for (int x = 0; x < image.Width(); ++x, src += 3) {
      // Three bytes per source pixel fill the low 24 bits: bytes 10,20,30 give 0x302010 and then
      // 0xFF302010, while bytes FF,00,FF give the key colour 0xFF00FF, which keeps alpha 0.
      std::uint32_t rgb = src[0] | (src[1] << 8) | (std::uint32_t{src[2]} << 16);
      dst[x] = rgb == 0xFF00FF ? rgb : (rgb | 0xFF000000u);
    }
  }
  image = std::move(converted);
}

void ClearTransparentWhite(PixelBitmap& image) {
  if (image.Format() != PixelFormat::Bgra32) return;
  for (int y = 0; y < image.Height(); ++y) {
    std::uint32_t* row = image.Row32(y);
    for (int x = 0; x < image.Width(); ++x) {
      if (row[x] == 0x00FFFFFFu) row[x] = 0;
    }
  }
}

}  // namespace wt
