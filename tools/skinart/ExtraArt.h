#pragma once
// The images the skin carries besides "Master.bmp": the caption-button glows of the package,
// and the program's own resources: the form shadow templates and the edit button glyphs.

#include "MasterArt.h"

namespace wt::skinart {

// A glow image: the hot caption button (width x 17) at (10, 10) inside its soft halo.
PixelBitmap PaintGlow(CaptionGlyph glyph, int button_width);

// "acSHDA" (32 x 32, active) and "acSHDI" (31 x 31, inactive): black, alpha only.
PixelBitmap PaintShadow(bool active);

// "SF", "SR", "SD", "SE", "SC": 48 x 16, normal, hot and pressed frames of 16 x 16.
enum class EditGlyph { File, Folder, Date, Button, Calculator };
PixelBitmap PaintEditGlyph(EditGlyph glyph);

}  // namespace wt::skinart
