#pragma once
// What the skin engine does once at process start: it loads the two default shadow images from
// the program's resources ("acSHDA" for active, "acSHDI" for inactive windows) and, when an
// argument lower-cased is "/acver", shows its version message "Veltrane v7.31".

#include "platform/gdi/PixelBitmap.h"

namespace wt {

void StartSkinEngine();

// The default shadow templates, empty when the resource is missing or does not decode.
const PixelBitmap& DefaultShadowImage(bool active);

}  // namespace wt
