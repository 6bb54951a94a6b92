/*
 * Loads the default shadow images once into file-level bitmaps that DefaultShadowImage hands out;
 * before StartSkinEngine runs, both are empty.
 */
#include "skin/data/SkinEngineStart.h"

#include "framework/FormData.h"
#include "platform/gdi/ImageCodecs.h"
#include "skin/data/SkinFileSystemSeam.h"
#include "skin/data/SkinManager.h"
#include "skin/data/SkinManagerHost.h"

namespace wt {
namespace {

PixelBitmap g_shadow_active;
PixelBitmap g_shadow_inactive;

PixelBitmap LoadShadow(std::u16string_view name) {
  auto bytes = FindFormResource(name);
  if (bytes.empty()) return {};
  DecodedImage image = DecodePng(bytes);
  // A missing resource or a PNG that fails to decode yields an empty bitmap instead of an error.
  return image.ok() ? std::move(image.bitmap) : PixelBitmap{};
}

}  // namespace

void StartSkinEngine() {
  g_shadow_active = LoadShadow(u"acSHDA");
  g_shadow_inactive = LoadShadow(u"acSHDI");
  if (HasCommandLineSwitch(u"/acver")) {
    CurrentSkinManagerHost().ShowMessage(u"Veltrane v" + std::u16string(TsSkinManager::kVersion));
  }
}

const PixelBitmap& DefaultShadowImage(bool active) { return active ? g_shadow_active : g_shadow_inactive; }

}  // namespace wt
