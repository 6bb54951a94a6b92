#pragma once
// Where the images of a skin come from and how they become 32-bit item images.
// A packed or internal skin names package members ("MASTER.BMP" finds "Master.bmp"); a folder
// skin names files in its folder (a name starting with "/" is a full path). A missing image, one
// that does not decode, or one of width 0 is no error: the caller makes no item.

#include <memory>
#include <string>
#include <string_view>

#include "platform/gdi/PixelBitmap.h"

namespace wt {

class TacSkinConvertor;

enum class SkinImageType { Bitmap, Png, Jpeg };

struct SkinImageSource {
  const TacSkinConvertor* package = nullptr;  // set for packed and internal skins
  std::u16string folder;                      // SkinFolder, ending in "/"
};

// The image `name` of the skin, decoded, or none.
std::unique_ptr<PixelBitmap> LoadSkinImage(const SkinImageSource& source, std::u16string_view name,
                                           SkinImageType type);
// The file `name` in `folder` (or the full path `name`), whatever the skin's own source is.
std::unique_ptr<PixelBitmap> LoadSkinImageFile(std::u16string_view folder, std::u16string_view name,
                                               SkinImageType type);

// Brings a decoded image to the form items use: an image that is not 32-bit becomes 32-bit with
// alpha 255 everywhere except pixels of exactly the key colour FF00FF (alpha 0); for a PNG image,
// every white pixel with alpha 0 becomes 0.
void ConvertTo32(PixelBitmap& image);
void ClearTransparentWhite(PixelBitmap& image);

// The path of `name` in `folder`: `name` itself when it is a full path.
std::u16string SkinFilePath(std::u16string_view folder, std::u16string_view name);

}  // namespace wt
