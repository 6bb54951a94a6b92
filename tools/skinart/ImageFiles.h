#pragma once
// Writers for the generated skin files: 24-bit BMP (the master and huge bitmaps) and 8-bit RGBA
// PNG (glows, shadow templates, edit glyphs, the contact sheet). Both return false on any I/O
// failure and never leave a half-written file under the final name.

#include <string>

#include "platform/gdi/PixelBitmap.h"

namespace wt::skinart {

// Bottom-up 24-bit BMP with a 40-byte info header; alpha is dropped.
bool WriteBmp24(const std::string& path, const PixelBitmap& bitmap);

// RGBA PNG with straight alpha. `opaque` writes RGB only (alpha ignored).
bool WritePng(const std::string& path, const PixelBitmap& bitmap, bool opaque = false);

}  // namespace wt::skinart
