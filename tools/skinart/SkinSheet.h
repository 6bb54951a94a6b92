#pragma once
// The contact sheet (docs/skin-sheet.png): two preview windows at 100 %, then every image item
// of the options text cut out by its own rectangle and enlarged 4x on a neutral ground with its
// section and key, then the program's resource images. Key-coloured pixels show as a light
// checkerboard, so rounded corners and stray rectangles are visible at a glance.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TextPainter.h"

namespace wt::skinart {

struct SkinImages {
  PixelBitmap master;
  std::vector<std::pair<std::string, PixelBitmap>> members;    // package images by member name
  std::vector<std::pair<std::string, PixelBitmap>> resources;  // "acSHDA", "SF", ...
  const PixelBitmap* Member(std::string_view upper_name) const;
  const PixelBitmap* Resource(std::string_view name) const;
};

// `problems` receives every item whose rectangle leaves its image or whose frames do not
// divide it evenly.
PixelBitmap PaintSkinSheet(const SkinImages& images, std::string_view options_text, TextPainter& text,
                           std::vector<std::string>& problems);

// A mock main window with shadow, frame, caption, edits, check boxes and buttons as the
// painters will compose them, at (x, y); `active` shows the hot looks (close glow included).
// Returns the size it took.
Box PaintPreview(Canvas& canvas, int x, int y, const SkinImages& images, TextPainter& text, bool active);

// The items of the sections the program's own windows do not show (tabs, group box, combo box,
// progress bar, scroll bar, status bar) put together on a panel, at 100 %.
Box PaintControlsPreview(Canvas& canvas, int x, int y, const SkinImages& images, TextPainter& text);

}  // namespace wt::skinart
