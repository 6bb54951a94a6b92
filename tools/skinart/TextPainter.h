#pragma once
// Labels for the contact sheet and captions for its preview: UTF-8 text rasterised with
// FreeType (grey anti-aliasing, hinting on) and blended into a canvas by coverage.

#include <string>
#include <string_view>

#include "Paint.h"

namespace wt::skinart {

class TextPainter {
 public:
  explicit TextPainter(const std::string& font_path);
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  bool Ok() const { return face_ != nullptr; }
  // Draws `text` with its baseline at y; returns the advance width in pixels.
  int Draw(Canvas& canvas, int x, int baseline, std::string_view utf8, Rgb color, int pixel_size);
  int Measure(std::string_view utf8, int pixel_size);

 private:
  int Run(Canvas* canvas, int x, int baseline, std::string_view utf8, Rgb color, int pixel_size);
  void* library_ = nullptr;  // FT_Library
  void* face_ = nullptr;     // FT_Face
};

}  // namespace wt::skinart
